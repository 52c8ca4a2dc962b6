// A bus listener: one receiver and one of its member operations (or a free function).
// Two listeners are equal when receiver and operation are the same, so a receiver can
// unregister with a newly made listener: BroadcastCallBack::Of<&ShopWindow::OnUseItemChange>(this).
#pragma once

#include "engine/core/Object.h"
#include "game/core/MsgPayload.h"

#include <type_traits>

namespace game {

class BroadcastCallBack {
public:
    /// Listener calling `receiver->*Method(payload)`. A receiver that is an engine object
    /// (a window, a component) is known by its identity: once destroyed it is skipped, and a
    /// new object at the same address is a different receiver.
    template <auto Method, class R> static BroadcastCallBack Of(R* receiver) {
        static_assert(std::is_invocable_v<decltype(Method), R*, const MsgPayload&>,
                      "a listener operation takes (const MsgPayload&)");
        BroadcastCallBack cb;
        cb.receiver = receiver;
        if constexpr (std::is_base_of_v<engine::Object, R>)
            cb.receiverId = static_cast<engine::Object*>(receiver)->Id();
        cb.operation = &OperationTag<Method>::kTag;
        cb.invoke = &CallMember<Method, R>;
        return cb;
    }
    /// Listener calling a free function; equal to another listener of the same function.
    static BroadcastCallBack Of(void (*function)(const MsgPayload&)) {
        BroadcastCallBack cb;
        cb.function = function;
        cb.invoke = &CallFunction;
        return cb;
    }

    void operator()(const MsgPayload& payload) const { invoke(*this, payload); }
    bool operator==(const BroadcastCallBack& o) const {
        return receiver == o.receiver && receiverId == o.receiverId && operation == o.operation &&
               function == o.function;
    }

private:
    BroadcastCallBack() = default;
    using Invoke = void (*)(const BroadcastCallBack&, const MsgPayload&);

    // One distinct address per operation: function addresses could be merged by the linker.
    template <auto Method> struct OperationTag { static inline const char kTag = 0; };
    template <auto Method, class R>
    static void CallMember(const BroadcastCallBack& cb, const MsgPayload& payload) {
        if constexpr (std::is_base_of_v<engine::Object, R>)
            if (!engine::Object::Find(cb.receiverId)) return;
        (static_cast<R*>(cb.receiver)->*Method)(payload);
    }
    static void CallFunction(const BroadcastCallBack& cb, const MsgPayload& payload) { cb.function(payload); }

    void* receiver = nullptr;
    engine::ObjectId receiverId;
    const void* operation = nullptr;
    void (*function)(const MsgPayload&) = nullptr;
    Invoke invoke = nullptr;
};

} // namespace game
