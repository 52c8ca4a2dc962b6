#include "engine/physics/Joint.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/CloneMap.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <cassert>

namespace engine {

Joint::Joint(const Joint& o)
    : Component(o), connected(o.connected), anchorValue(o.anchorValue), axisValue(o.axisValue),
      collide(o.collide) {
    // The frame on a connected body is in that body's local space and suits a copy too;
    // a frame in world space belongs to where the original stood.
    if (o.frameCaptured && o.connected.Id() != ObjectId{}) {
        frameCaptured = true;
        connectedAnchorValue = o.connectedAnchorValue;
        connectedRotation = o.connectedRotation;
    }
}

Joint::~Joint() {
    assert(!slot && "a Joint is destroyed only after OnDisable");
}

Rigidbody* Joint::connectedBody() const {
    return connected.Get();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connected = body;
    frameCaptured = false;
    Changed();
}

void Joint::SetAnchor(const Vector3& a) {
    anchorValue = a;
    frameCaptured = false;
    Changed();
}

void Joint::SetAxis(const Vector3& a) {
    axisValue = a;
    frameCaptured = false;
    Changed();
}

void Joint::SetEnableCollision(bool value) {
    collide = value;
    Changed();
}

bool Joint::IsBuilt() const {
    return slot && slot->constraint != nullptr;
}

void Joint::OnEnable() {
    PhysicsWorld::Current().Register(*this);
}

void Joint::OnDisable() {
    if (slot) PhysicsWorld::Current().Unregister(*this);
}

void Joint::RemapReferences(const CloneMap& map) {
    map.Remap(connected);
}

void Joint::Changed() {
    if (slot) PhysicsWorld::Current().JointChanged(*this);
}

void Joint::ReadCommon(Joint& j, FieldReader& r) {
    r.ReadComponentRef("connectedBody", j.connected);
    r.Read("anchor", j.anchorValue);
    r.Read("axis", j.axisValue);
    r.Read("enableCollision", j.collide);
}

} // namespace engine
