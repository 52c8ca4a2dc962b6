/*
 * Keeps a joint's settings and passes changes to the physics world while the joint is registered.
 * OnEnable registers it through `slot`, and OnDisable unregisters it; in between, each setter
 * stores its value and then calls Changed(), which does nothing on an empty slot. Setters for the
 * connected body, anchor and axis also drop the captured frame, since it was taken for the old
 * geometry.
 */
#include "engine/physics/Joint.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/CloneMap.h"
#include "engine/log/Assert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

Joint::Joint(const Joint& o)
    : Component(o), connected(o.connected), anchorValue(o.anchorValue), axisValue(o.axisValue),
      collide(o.collide) {
    // The frame on a connected body is in that body's local space and suits a copy too;
    // a frame in world space belongs to where the original stood.
    if (o.slot.frameCaptured && o.connected.Id() != ObjectId{}) {
        slot.frameCaptured = true;
        slot.connectedAnchor = o.slot.connectedAnchor;
        slot.connectedRotation = o.slot.connectedRotation;
    }
}

Joint::~Joint() {
    ENGINE_ASSERT(!slot, "a Joint is destroyed only after OnDisable");
}

Rigidbody* Joint::connectedBody() const {
    return connected.Get();
}

bool Joint::ConnectedBodyDestroyed() const {
    // A destroyed body leaves its id behind while Get() gives null; a joint never connected has
    // the empty id and yields false.
    return connected.Id() != ObjectId{} && !connected.Get();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connected = body;
    slot.frameCaptured = false;
    Changed();
}

void Joint::SetAnchor(const Vector3& a) {
    anchorValue = a;
    slot.frameCaptured = false;
    Changed();
}

void Joint::SetAxis(const Vector3& a) {
    axisValue = a;
    slot.frameCaptured = false;
    Changed();
}

void Joint::SetEnableCollision(bool value) {
    // The captured frame stays, because this flag does not alter where the bodies are held.
    collide = value;
    Changed();
}

bool Joint::IsBuilt() const {
    return slot && slot->constraint != nullptr;
}

void Joint::OnEnable() {
    PhysicsWorld::Current().Impl().Register(*this, slot);
}

void Joint::OnDisable() {
    if (slot) PhysicsWorld::Current().Impl().Unregister(*slot.record);
}

void Joint::RemapReferences(const CloneMap& map) {
    map.Remap(connected);
}

void Joint::Changed() {
    if (slot) PhysicsWorld::Current().Impl().JointChanged(*slot.record);
}

void Joint::ReadCommon(Joint& j, FieldReader& r) {
    // Fields are written directly, without Changed(), so a joint that is already registered would
    // not pass them on.
    r.ReadComponentRef("connectedBody", j.connected);
    r.Read("anchor", j.anchorValue);
    r.Read("axis", j.axisValue);
    r.Read("enableCollision", j.collide);
}

} // namespace engine
