// Event: an ordered list of listeners that an event source invokes (a button's click, an
// event trigger entry, a relay component's contacts). Listeners are plain callables,
// removed by the id that AddListener returns, or bound to an object's member function,
// removed by naming the same object and function again. A listener bound to an engine
// object that has been destroyed is skipped. A call works on a snapshot: listeners added
// or removed by a listener take effect from the next call.
#pragma once

#include "engine/core/Object.h"
#include "engine/log/Log.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <class... Args> class Event {
public:
    using Callback = std::function<void(Args...)>;

    /// Appends a listener; the id removes it again.
    ListenerId AddListener(Callback callback) {
        entries.push_back({nextId, {}, {}, std::move(callback)});
        return nextId++;
    }
    /// Appends `method` on `target`. Adding the same pair twice adds it twice (as with callables).
    template <class T> ListenerId AddListener(T* target, void (T::*method)(Args...)) {
        Entry e{nextId, Key(target, method), {}, [target, method](Args... a) { (target->*method)(a...); }};
        if constexpr (std::is_base_of_v<Object, T>) e.owner = static_cast<const Object*>(target)->Id();
        entries.push_back(std::move(e));
        return nextId++;
    }
    /// Removes the listener with this id (no-op when there is none).
    void RemoveListener(ListenerId id) {
        std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
    }
    /// Removes every listener bound to this object and member function.
    template <class T> void RemoveListener(T* target, void (T::*method)(Args...)) {
        std::string key = Key(target, method);
        std::erase_if(entries, [&](const Entry& e) { return e.key == key; });
    }
    void RemoveAllListeners() { entries.clear(); }
    size_t GetListenerCount() const { return entries.size(); }

    /// Calls the listeners present now, in order; a listener's exception is logged and the
    /// remaining listeners still run (what an event source such as a button wants).
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries;
        for (const Entry& e : snapshot) {
            if (Gone(e)) continue;
            try {
                e.callback(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Exception in an event listener: ") + ex.what());
            } catch (...) {
                Log::Error("Unknown exception in an event listener");
            }
        }
    }
    /// Calls the listeners present now, in order; a listener's exception ends the call and
    /// reaches the caller, whose own boundary reports it.
    void InvokePassingErrors(Args... args) const {
        const std::vector<Entry> snapshot = entries;
        for (const Entry& e : snapshot)
            if (!Gone(e)) e.callback(args...);
    }

private:
    struct Entry {
        ListenerId id;
        std::string key; // identity of a member-function listener, empty for callables
        ObjectId owner;  // set when the target is an engine object
        Callback callback;
    };
    static bool Gone(const Entry& e) { return e.owner != ObjectId{} && !Object::Find(e.owner); }
    template <class T> static std::string Key(T* target, void (T::*method)(Args...)) {
        std::string key(reinterpret_cast<const char*>(&target), sizeof(target));
        char bytes[sizeof(method)];
        std::memcpy(bytes, &method, sizeof(method));
        key.append(bytes, sizeof(method));
        return key;
    }
    std::vector<Entry> entries;
    ListenerId nextId = 1;
};

} // namespace engine
