// A bus listener: one receiver and one of its member operations (or a free function), for
// one payload struct. Two listeners are equal when receiver and operation are the same, so a
// receiver can unregister with a newly made listener for the same operation.
#pragma once

#include "engine/core/Object.h"

#include <type_traits>

namespace game {

class BroadcastCallBack {
public:
    /// Listener calling `receiver->*Method(msg)` with the payload of type Msg, or
    /// `receiver->*Method()` when the operation ignores the payload. A receiver that is an
    /// engine object (a window, a component) is known by its identity: once destroyed it is
    /// skipped, and a new object at the same address is a different receiver.
    template <class Msg, auto Method, class R> static BroadcastCallBack Of(R* receiver) {
        static_assert(std::is_invocable_v<decltype(Method), R*, const Msg&> ||
                          std::is_invocable_v<decltype(Method), R*>,
                      "a listener operation takes the message's payload struct (const MsgOf<T>&) or nothing");
        BroadcastCallBack cb;
        cb.receiver = receiver;
        if constexpr (std::is_base_of_v<engine::Object, R>)
            cb.receiverId = static_cast<engine::Object*>(receiver)->Id();
        cb.operation = &OperationTag<Method>::kTag;
        cb.invoke = &CallMember<Msg, Method, R>;
        return cb;
    }
    /// Listener calling a free function, with the payload or without; equal to another
    /// listener of the same function.
    template <class Msg> static BroadcastCallBack Of(void (*function)(const Msg&)) {
        BroadcastCallBack cb;
        cb.function = reinterpret_cast<void (*)()>(function);
        cb.invoke = &CallFunction<Msg>;
        return cb;
    }
    static BroadcastCallBack Of(void (*function)()) {
        BroadcastCallBack cb;
        cb.function = function;
        cb.invoke = &CallNullary;
        return cb;
    }

    /// Calls the listener with `payload`, which points at the Msg it was made for: the bus
    /// keys listeners by message type and each type has one payload struct.
    void operator()(const void* payload) const { invoke(*this, payload); }
    bool operator==(const BroadcastCallBack& o) const {
        return receiver == o.receiver && receiverId == o.receiverId && operation == o.operation &&
               function == o.function;
    }

private:
    BroadcastCallBack() = default;
    using Invoke = void (*)(const BroadcastCallBack&, const void*);

    // One distinct address per operation: function addresses could be merged by the linker.
    template <auto Method> struct OperationTag { static inline const char kTag = 0; };
    template <class Msg, auto Method, class R>
    static void CallMember(const BroadcastCallBack& cb, const void* payload) {
        if constexpr (std::is_base_of_v<engine::Object, R>)
            if (!engine::Object::Find(cb.receiverId)) return;
        R* r = static_cast<R*>(cb.receiver);
        if constexpr (std::is_invocable_v<decltype(Method), R*, const Msg&>)
            (r->*Method)(*static_cast<const Msg*>(payload));
        else
            (r->*Method)();
    }
    // The function was stored from a void (*)(const Msg&): converting back is exact.
    template <class Msg> static void CallFunction(const BroadcastCallBack& cb, const void* payload) {
        reinterpret_cast<void (*)(const Msg&)>(cb.function)(*static_cast<const Msg*>(payload));
    }
    static void CallNullary(const BroadcastCallBack& cb, const void*) { cb.function(); }

    void* receiver = nullptr;
    engine::ObjectId receiverId;
    const void* operation = nullptr;
    void (*function)() = nullptr;
    Invoke invoke = nullptr;
};

} // namespace game
