// A message bus keyed by K: per key, the listeners in registration order. Delivery is
// synchronous and nested: a send returns after every listener (and every send a listener
// makes) has run. S is the concrete bus, a plain singleton; it gives each key its payload
// type, so this generic part passes payloads on untyped.
#pragma once

#include "game/core/BroadcastCallBack.h"
#include "game/core/Singleton.h"

#include <algorithm>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace game {

template <class K, class S> class BaseSend : public Singleton<S> {
public:
    /// Listeners per key, in registration order. A list is made on first registration
    /// and kept, even when it becomes empty.
    std::unordered_map<K, std::vector<BroadcastCallBack>> broadcastTable;

protected:
    BaseSend() = default;

    /// Appends `listener` unless an equal one is registered for `type` already.
    void BaseRegisterMsg(K type, const BroadcastCallBack& listener) {
        auto& list = broadcastTable[type];
        if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
    }

    /// Removes the listener equal to `listener`; nothing happens when there is none.
    void BaseUnregisterMsg(K type, const BroadcastCallBack& listener) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end()) return;
        auto& list = it->second;
        if (auto pos = std::find(list.begin(), list.end(), listener); pos != list.end()) list.erase(pos);
    }

    /// Calls every listener of `type` with `payload`, in registration order, over a copy of
    /// the list: listeners added or removed meanwhile do not change this send. An exception
    /// from a listener ends the send (the rest are not called) and reaches the caller.
    void BaseSendMsg(K type, const void* payload) {
        auto it = broadcastTable.find(type);
        if (it == broadcastTable.end() || it->second.empty()) return;
        const auto& list = it->second;
        // The copy lives on the stack for the usual few listeners; no allocation per send.
        constexpr size_t kInline = 8;
        if (list.size() <= kInline) {
            Slot copy[kInline];
            const size_t n = list.size();
            for (size_t i = 0; i < n; ++i)
                new (&copy[i].listener) BroadcastCallBack(list[i]);
            for (size_t i = 0; i < n; ++i)
                copy[i].listener(payload);
        } else {
            const std::vector<BroadcastCallBack> copy = list;
            for (const auto& listener : copy)
                listener(payload);
        }
    }


private:
    // Storage for one copied listener, left uninitialised until a listener is copied in
    // (listeners are trivially copyable and destructible).
    union Slot {
        Slot() {}
        BroadcastCallBack listener;
    };
    static_assert(std::is_trivially_copyable_v<BroadcastCallBack> &&
                  std::is_trivially_destructible_v<BroadcastCallBack>);
};

} // namespace game
