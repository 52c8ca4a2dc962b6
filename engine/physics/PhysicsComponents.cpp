// Content readers of the physics components. Field names are the components' own;
// a value out of range is an error naming the field.
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <map>

namespace engine {

namespace {

// Fail must not return for an unknown name, because the iterator is then the map's end and must
// not be dereferenced. Names match exactly, including case.
RigidbodyConstraints ConstraintByName(const std::string& name, FieldReader& r) {
    using C = RigidbodyConstraints;
    static const std::map<std::string, C> names = {
        {"None", C::None},
        {"FreezePositionX", C::FreezePositionX},
        {"FreezePositionY", C::FreezePositionY},
        {"FreezePositionZ", C::FreezePositionZ},
        {"FreezeRotationX", C::FreezeRotationX},
        {"FreezeRotationY", C::FreezeRotationY},
        {"FreezeRotationZ", C::FreezeRotationZ},
        {"FreezePosition", C::FreezePosition},
        {"FreezeRotation", C::FreezeRotation},
        {"FreezeAll", C::FreezeAll},
    };
    auto it = names.find(name);
    if (it == names.end()) r.Fail("field \"constraints\": unknown constraint \"" + name + "\"");
    return it->second;
}

// "constraints": "FreezeAll" or ["FreezePositionX", "FreezeRotation"].
void ReadConstraints(Rigidbody& rb, FieldReader& r) {
    const nlohmann::json* raw = r.Raw("constraints");
    if (!raw) return;
    // The list is gathered from None and set once at the end, so it replaces the body's
    // constraints instead of adding to them. ["FreezePositionX", "FreezeRotation"] joins the two
    // values with the | operator, and an empty list sets None. Without the field, the early return
    // above leaves the body's constraints as they are.
    RigidbodyConstraints c = RigidbodyConstraints::None;
    if (raw->is_string()) {
        c = ConstraintByName(raw->get<std::string>(), r);
    } else if (raw->is_array()) {
        for (const auto& e : *raw) {
            if (!e.is_string()) r.Fail("field \"constraints\" must be a name or a list of names");
            c = c | ConstraintByName(e.get<std::string>(), r);
        }
    } else {
        r.Fail("field \"constraints\" must be a name or a list of names");
    }
    rb.SetConstraints(c);
}

// Each setter runs only when Read returns true, so a field left out keeps the value the body
// already has. That is also why f and b can be shared between fields: a stale value is never
// passed on.
void ReadRigidbody(Rigidbody& rb, FieldReader& r) {
    float f = 0;
    if (r.Read("mass", f)) {
        // Written as a negated test so that NaN is refused too; f <= 0 would let it through.
        if (!(f > 0)) r.Fail("field \"mass\" must be above 0");
        rb.SetMass(f);
    }
    if (r.Read("drag", f)) {
        if (f < 0) r.Fail("field \"drag\" must not be negative");
        rb.SetDrag(f);
    }
    if (r.Read("angularDrag", f)) {
        if (f < 0) r.Fail("field \"angularDrag\" must not be negative");
        rb.SetAngularDrag(f);
    }
    bool b = false;
    if (r.Read("useGravity", b)) rb.SetUseGravity(b);
    if (r.Read("isKinematic", b)) rb.SetIsKinematic(b);
    ReadConstraints(rb, r);
    std::string mode;
    if (r.Read("collisionDetectionMode", mode)) {
        if (mode == "Discrete")
            rb.SetCollisionDetectionMode(CollisionDetectionMode::Discrete);
        else if (mode == "Continuous")
            rb.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        else
            r.Fail("field \"collisionDetectionMode\" must be \"Discrete\" or \"Continuous\"");
    }
}

// The part shared by the three collider readers, each of which calls it before reading its own
// shape fields.
void ReadColliderCommon(Collider& c, FieldReader& r) {
    bool b = false;
    if (r.Read("isTrigger", b)) c.SetIsTrigger(b);
    if (r.Read("enabled", b)) c.SetEnabled(b);
    float f = 0;
    if (r.Read("friction", f)) {
        if (f < 0) r.Fail("field \"friction\" must not be negative");
        c.SetFriction(f);
    }
    if (r.Read("bounciness", f)) {
        // Both ends are allowed: 0 and 1 pass.
        if (f < 0 || f > 1) r.Fail("field \"bounciness\" must be between 0 and 1");
        c.SetBounciness(f);
    }
}

float ReadLength(FieldReader& r, const char* key, float value) {
    r.Read(key, value);
    if (value < 0) r.Fail(std::string("field \"") + key + "\" must not be negative");
    return value;
}

void ReadBox(BoxCollider& c, FieldReader& r) {
    ReadColliderCommon(c, r);
    Vector3 v(0);
    if (r.Read("center", v)) c.SetCenter(v);
    if (r.Read("size", v)) {
        // SetSize would quietly take the absolute value, so a negative length has to be caught
        // before the call to be reported as a content error.
        if (v.x < 0 || v.y < 0 || v.z < 0) r.Fail("field \"size\" must not be negative");
        c.SetSize(v);
    }
}

void ReadSphere(SphereCollider& c, FieldReader& r) {
    ReadColliderCommon(c, r);
    Vector3 v(0);
    if (r.Read("center", v)) c.SetCenter(v);
    c.SetRadius(ReadLength(r, "radius", c.radius()));
}

void ReadCapsule(CapsuleCollider& c, FieldReader& r) {
    ReadColliderCommon(c, r);
    Vector3 v(0);
    if (r.Read("center", v)) c.SetCenter(v);
    c.SetRadius(ReadLength(r, "radius", c.radius()));
    // Height is not checked against the radius: radius 0.5 with height 0.6 is accepted and makes a
    // sphere, as 0.6 is below 2 * 0.5.
    c.SetHeight(ReadLength(r, "height", c.height()));
    const nlohmann::json* dir = r.Raw("direction");
    if (!dir) return;
    // The order of the tests matters: IsInt comes first because get<int> throws on a string such
    // as "X". The range is checked here because SetDirection clamps, which would hide a wrong
    // number instead of reporting it. The comparisons below are between JSON values, so another
    // type simply does not match and ends in Fail.
    if (ContentJson::IsInt(*dir) && dir->get<int>() >= 0 && dir->get<int>() <= 2)
        c.SetDirection(dir->get<int>());
    else if (*dir == "X")
        c.SetDirection(0);
    else if (*dir == "Y")
        c.SetDirection(1);
    else if (*dir == "Z")
        c.SetDirection(2);
    else
        r.Fail("field \"direction\" must be 0, 1, 2 or \"X\", \"Y\", \"Z\"");
}

} // namespace

// Ties each component type to the function that reads its fields. The body and collider readers
// have internal linkage, so this is how they are reached from outside, while the joints bring
// their own static Read. A new physics component needs a line here as well as a reader.
void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>(ReadRigidbody);
    ComponentRegistry::Register<BoxCollider>(ReadBox);
    ComponentRegistry::Register<SphereCollider>(ReadSphere);
    ComponentRegistry::Register<CapsuleCollider>(ReadCapsule);
    ComponentRegistry::Register<FixedJoint>(FixedJoint::Read);
    ComponentRegistry::Register<HingeJoint>(HingeJoint::Read);
    ComponentRegistry::Register<CharacterJoint>(CharacterJoint::Read);
}

} // namespace engine
