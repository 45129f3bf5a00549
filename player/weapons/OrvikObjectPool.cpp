/*
 * Fills each ring once at start, then serves objects by moving an index round it, so a spawn
 * creates nothing and a return leaves the order alone. Awake publishes the shared pointer before
 * Start builds the rings, so a spawn between the two finds no objects and gets nullptr. Spawning
 * and recycling both pass the same ring check before they index.
 */
#include "player/weapons/OrvikObjectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Templates.h"

Ref<OrvikObjectPool> OrvikObjectPool::instance;

void OrvikObjectPool::Awake() {
    instance = this;
}

void OrvikObjectPool::OnDestroy() {
    // Cleared only while it still names this pool: if another pool has woken and taken the pointer
    // over, destroying this one must leave it in place.
    if (instance == this) instance = nullptr;
}

void OrvikObjectPool::Start() {
    myTransform = &transform();
    if (!FPSWalkerCapsule)
        if (GameObject* player = GameObject::FindWithTag("Player"))
            FPSWalkerCapsule = player->GetComponent<Collider>();
    for (MultiDimensionalPool& pool : objRegistry)
        Fill(pool);
}

// A ring with no template name or a size of zero or less stays empty without an error. It keeps
// its place in the registry, so the indices of later rings do not shift.
void OrvikObjectPool::Fill(MultiDimensionalPool& pool) {
    pool.nextActive = 0;
    pool.pooledObjs.clear();
    if (pool.templateName.empty() || pool.poolSize <= 0) return;
    const Template* from = Templates::Find(pool.templateName);
    if (!from) {
        Debug::LogError("Object pool: no template \"" + pool.templateName + "\"");
        return;
    }
    pool.pooledObjs.reserve(static_cast<std::size_t>(pool.poolSize));
    for (int i = 0; i < pool.poolSize; ++i) {
        GameObject& copy =
            Instantiate(*from, myTransform->position(), myTransform->rotation(), myTransform.get());
        if (pool.ignorePlayerCollision && FPSWalkerCapsule)
            if (Collider* own = copy.GetComponent<Collider>())
                Physics::IgnoreCollision(*own, *FPSWalkerCapsule);
        copy.SetActive(false);
        pool.pooledObjs.emplace_back(copy);
    }
}

bool OrvikObjectPool::WarnBadIndex(int objRegIndex) const {
    // The range is tested before the index is used. The empty test also guards the remainder in
    // SpawnPooledObj, which divides by the ring's size.
    if (objRegIndex >= 0 && objRegIndex < static_cast<int>(objRegistry.size()) &&
        !objRegistry[static_cast<std::size_t>(objRegIndex)].pooledObjs.empty())
        return false;
    Debug::LogError("Object pool: ring " + std::to_string(objRegIndex) + " has no objects");
    return true;
}

GameObject* OrvikObjectPool::SpawnPooledObj(int objRegIndex, const Vector3& spawnPosition,
                                            const Quaternion& spawnRotation) {
    if (WarnBadIndex(objRegIndex)) return nullptr;
    MultiDimensionalPool& pool = objRegistry[static_cast<std::size_t>(objRegIndex)];
    GameObject* obj = pool.pooledObjs[static_cast<std::size_t>(pool.nextActive)].get();
    // Moves on before the null check, so a destroyed object costs one failed spawn per lap instead
    // of blocking the ring. With 3 objects the index runs 0, 1, 2, 0.
    pool.nextActive = (pool.nextActive + 1) % static_cast<int>(pool.pooledObjs.size());
    if (!obj) return nullptr;  // destroyed by the scene: the ring keeps its place and skips it
    // Taking over an object still in use: off and on again ends the timed calls and routines of its
    // last use (a returned object's have already ended), so an old timer cannot cut the new use short.
    if (obj->activeSelf()) obj->SetActive(false);
    obj->SetActive(true);
    obj->transform().SetPositionAndRotation(spawnPosition, spawnRotation);
    return obj;
}

GameObject* OrvikObjectPool::RecyclePooledObj(int objRegIndex, GameObject& obj) {
    if (WarnBadIndex(objRegIndex)) return nullptr;
    // Matches by address, so an object from another ring is refused unchanged. nextActive is not
    // touched: a returned object waits for its turn.
    for (const Ref<GameObject>& pooled : objRegistry[static_cast<std::size_t>(objRegIndex)].pooledObjs) {
        if (pooled.get() != &obj) continue;
        obj.transform().SetParent(myTransform.get());
        obj.SetActive(false);
        return &obj;
    }
    Debug::LogError("Object pool: \"" + obj.name + "\" is not an object of ring " +
                    std::to_string(objRegIndex));
    return nullptr;
}
