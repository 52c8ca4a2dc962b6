// Helpers of the physics tests: objects with bodies and colliders in one call, and a
// component that writes every physics event it receives into a journal.
#pragma once

#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace physicstest {

using namespace engine;

inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

/// Notes "<label> <Event> <other object's name>" for each event it receives.
class EventRecorder : public Behaviour {
    ENGINE_COMPONENT(EventRecorder)
public:
    EventRecorder() = default;
    explicit EventRecorder(std::string l) : label(std::move(l)) {}
    std::string label;
    std::vector<Collision> collisions; // every collision enter received
    void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other->gameObject()->name); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other->gameObject()->name); }
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        Note("CollisionEnter", c.collider->gameObject()->name);
    }
    void OnCollisionExit(const Collision& c) override {
        Note("CollisionExit", c.collider->gameObject()->name);
    }

private:
    void Note(const char* what, const std::string& other) {
        Events().push_back(label + " " + what + " " + other);
    }
};

inline GameObject* At(const std::string& name, const Vector3& position) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(position);
    return g;
}

inline BoxCollider* AddBox(GameObject* g, const Vector3& size, bool trigger = false) {
    auto* c = g->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
}

inline SphereCollider* AddSphere(GameObject* g, float radius, bool trigger = false) {
    auto* c = g->AddComponent<SphereCollider>();
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return c;
}

inline Rigidbody* AddBody(GameObject* g, float mass = 1, bool gravity = true) {
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(mass);
    rb->SetUseGravity(gravity);
    return rb;
}

/// A static floor whose top face is at y = 0.
inline GameObject* Ground(const std::string& name = "Ground") {
    GameObject* g = At(name, Vector3(0, -0.5f, 0));
    AddBox(g, Vector3(20, 1, 20));
    return g;
}

class PhysicsFixture : public testsupport::EngineFixture {
public:
    void SetUp() override {
        EngineFixture::SetUp();
        Events().clear();
    }
    std::vector<std::string> TakeEvents() {
        auto e = Events();
        Events().clear();
        return e;
    }
};

} // namespace physicstest
