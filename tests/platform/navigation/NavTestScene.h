#pragma once
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/navigation/OffMeshLink.h"
#include "platform/scene/SceneManager.h"
#include "tests/support/TestWorld.h"

// Small levels built from boxes, for the navigation tests.
namespace navtest {

/// A box of level geometry given by its centre and full size in world space.
inline GameObject& Box(const std::string& name, const Vector3& center, const Vector3& size,
                       NavMeshArea area = NavMeshArea::Walkable) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(center);
    auto& geometry = object.AddComponent<NavMeshGeometry>();
    geometry.size = size;
    geometry.area = area;
    return object;
}

/// A floor slab whose top is at `top`, spanning x0..x1 and z0..z1.
inline GameObject& Floor(float x0, float x1, float z0, float z1, float top = 0.0f) {
    return Box("Floor", {(x0 + x1) * 0.5f, top - 0.25f, (z0 + z1) * 0.5f}, {x1 - x0, 0.5f, z1 - z0});
}

/// A wall 3 m high standing on the floor, spanning x0..x1 and z0..z1.
inline GameObject& Wall(float x0, float x1, float z0, float z1) {
    return Box("Wall", {(x0 + x1) * 0.5f, 1.5f, (z0 + z1) * 0.5f}, {x1 - x0, 3.0f, z1 - z0});
}

/// The scene's navigation mesh marker.
inline NavMeshLevel& Level(const std::string& levelFile, const NavMeshBuildSettings& settings = {}) {
    auto& level = GameObject::Create("Navigation").AddComponent<NavMeshLevel>();
    level.levelFile = levelFile;
    level.settings = settings;
    return level;
}

/// An agent standing at `position`.
inline NavMeshAgent& Agent(const std::string& name, const Vector3& position) {
    GameObject& object = GameObject::Create(name);
    object.transform().SetPosition(position);
    return object.AddComponent<NavMeshAgent>();
}

/// An authored link from `start` to `end`.
inline OffMeshLink& Link(const std::string& name, const Vector3& start, const Vector3& end,
                         bool bidirectional = true) {
    GameObject& from = GameObject::Create(name);
    from.transform().SetPosition(start);
    GameObject& to = GameObject::Create(name + " end");
    to.transform().SetPosition(end);
    to.transform().SetParent(&from.transform());
    auto& link = from.AddComponent<OffMeshLink>();
    link.startTransform = &from.transform();
    link.endTransform = &to.transform();
    link.biDirectional = bidirectional;
    return link;
}

/// Registers `build` as a scene and loads it at once.
inline void Load(TestWorld& world, const std::function<void()>& build, const std::string& name = "NavTest") {
    SceneManager::RegisterScene(name, build);
    world.Boot(name);
}

/// Horizontal distance, for positions whose height follows the mesh surface.
inline float Flat(const Vector3& a, const Vector3& b) {
    return Vector3::Distance({a.x, 0.0f, a.z}, {b.x, 0.0f, b.z});
}

}  // namespace navtest
