#pragma once
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/platform/math/MathAssertions.h"

// Small builders for physics scenes in tests.
namespace physics_test {

inline GameObject& Place(const std::string& name, const Vector3& position, int layer = 0) {
    GameObject& object = GameObject::Create(name);
    object.layer = layer;
    object.transform().SetPosition(position);
    return object;
}

inline BoxCollider& AddBox(GameObject& object, const Vector3& size = Vector3::one) {
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

inline SphereCollider& AddSphere(GameObject& object, float radius = 0.5f) {
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(radius);
    return sphere;
}

inline CapsuleCollider& AddCapsule(GameObject& object, float radius = 0.5f, float height = 2.0f) {
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.SetRadius(radius);
    capsule.SetHeight(height);
    return capsule;
}

/// A static box: a floor, a wall, a crate.
inline BoxCollider& StaticBox(const std::string& name, const Vector3& position, const Vector3& size,
                              int layer = 0) {
    return AddBox(Place(name, position, layer), size);
}

/// A wide floor whose top face is at y = 0.
inline BoxCollider& Floor(float width = 40.0f) {
    return StaticBox("Floor", Vector3(0, -0.5f, 0), Vector3(width, 1, width));
}

/// A two-triangle square in the y = 0 plane facing up, of half size `half`.
inline std::shared_ptr<const TriangleMesh> UpFacingSquare(float half) {
    return TriangleMesh::Create({{-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}},
                                {0, 1, 2, 0, 2, 3});
}

/// Writes "<label>.<Callback>(<other object>)" for every trigger and collision callback it gets.
class ContactLog : public Behaviour {
public:
    ContactLog(std::vector<std::string>& journal, std::string label)
        : journal(&journal), label(std::move(label)) {}
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override { Keep("CollisionEnter", collision); }
    void OnCollisionStay(const Collision& collision) override { Keep("CollisionStay", collision); }
    void OnCollisionExit(const Collision& collision) override { Keep("CollisionExit", collision); }

    /// The contacts of the latest collision callback, copied.
    std::vector<ContactPoint> lastContacts;
    /// Its relative velocity.
    Vector3 lastRelativeVelocity;

private:
    void Note(const char* callback, Collider& other) {
        journal->push_back(label + "." + callback + "(" + other.name() + ")");
    }
    void Keep(const char* callback, const Collision& collision) {
        Note(callback, *collision.collider);
        lastContacts.assign(collision.contacts.begin(), collision.contacts.end());
        lastRelativeVelocity = collision.relativeVelocity;
    }
    std::vector<std::string>* journal;
    std::string label;
};

/// The entries of a journal that mention `text`.
inline std::vector<std::string> Matching(const std::vector<std::string>& journal, const std::string& text) {
    std::vector<std::string> found;
    for (const auto& line : journal)
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

}  // namespace physics_test
