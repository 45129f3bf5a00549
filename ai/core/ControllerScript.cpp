/*
 * Keeps one flat list of the scene's targets and pushes enemy lists out to them, so agents need
 * not search for each other. Adding or removing a record, or changing its team with the update
 * flag set, leads to a rebuild that calls into each record's senses. Those calls, like the sound
 * broadcasts, can come back here and alter the list while it is being walked, which shapes the
 * loops below. The remaining queries answer from the same list or from the cover spots and parkour
 * links. In Assault, rebuilds, removals and sounds return at once.
 */
#include "ai/core/ControllerScript.h"

#include <algorithm>

#include "ai/cover/CoverNodeScript.h"
#include "ai/navigation/TacticalNavLink.h"
#include "ai/senses/TargetScript.h"
#include "menu/LevelSelectionNew.h"
#include "platform/core/GameObject.h"
#include "platform/core/StaticReset.h"

namespace CombatAI {

bool ControllerScript::isSimpleAI = false;
Ref<ControllerScript> ControllerScript::currentController;
bool ControllerScript::pMode = false;

namespace {
// The comma expression discards whatever the registration returns and yields true, so a namespace
// constant can run it during static initialisation. The handler is needed because static members
// outlive any single controller object.
const bool registered = (StaticReset::Register("CombatAI::ControllerScript",
                                               [] {
                                                   ControllerScript::isSimpleAI = false;
                                                   ControllerScript::currentController = nullptr;
                                                   ControllerScript::pMode = false;
                                               }),
                         true);

constexpr float kClosestTargetStart = 9999999.0f;
// Compared with squared distances, so a target must be more than about 1.41 units away. This also
// keeps an agent from finding its own record at distance zero.
constexpr float kClosestTargetMinimum = 2.0f;
constexpr float kFarthestParkourLink = 1e12f;

bool Contains(std::span<const int> ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A target hides from team queries with a negative priority (and when its senses are gone).
bool Visible(const Target& target) {
    const TargetScript* script = target.targetScript.get();
    return script && script->targetPriority >= 0.0f;
}
}  // namespace

bool ControllerScript::EveryoneIsAnEnemy() {
    const int mode = LevelSelectionNew::modeSelection;
    return mode == LevelSelectionNew::FREEFORALL || mode == LevelSelectionNew::BR;
}

// Publishes the mode flags and the controller pointer that other scripts read, then gathers the
// cover nodes by tag. The similarity distance is squared in place, 3 becoming 9, so running this
// twice on one object would square it again.
void ControllerScript::Awake() {
    (void)registered;
    isSimpleAI = LevelSelectionNew::modeSelection == LevelSelectionNew::ASSAULT;
    currentController = this;
    gameObject().tag = "AI Controller";
    pMode = usePerformanceMode;
    minDistForDynamicCoverSimilarity *= minDistForDynamicCoverSimilarity;
    coverNodeScripts.clear();
    for (GameObject* cover : GameObject::FindGameObjectsWithTag("Cover"))
        if (auto* node = cover->GetComponent<CoverNodeScript>()) coverNodeScripts.emplace_back(node);
}

// The rebuild runs before the identifier is returned, so the new target's senses may receive their
// first enemy list while the caller has not yet stored its number. In Assault the record is still
// appended and numbered, but no lists go out.
int ControllerScript::AddTarget(int teamID, Ref<Transform> transformToAdd, Ref<TargetScript> targetScript) {
    ++currentID;
    currentTargets.emplace_back(currentID, teamID, transformToAdd, targetScript);
    UpdateAllEnemiesEnemyLists();
    return currentID;
}

void ControllerScript::RemoveTargetFromTargetList(int id) {
    if (isSimpleAI) return;
    // Live senses are matched by the identifier they carry themselves; the number stored in the
    // record serves only when the senses are gone. An unknown identifier changes nothing and
    // triggers no rebuild.
    auto found = std::find_if(currentTargets.begin(), currentTargets.end(), [id](const Target& target) {
        const TargetScript* script = target.targetScript.get();
        return script ? script->myUniqueID == id : target.uniqueIdentifier == id;
    });
    if (found == currentTargets.end()) return;
    currentTargets.erase(found);
    UpdateAllEnemiesEnemyLists();
}

void ControllerScript::UpdateAllEnemiesEnemyLists() {
    if (isSimpleAI) return;
    // An agent's reaction to its new list may change the registry again; that change is then rebuilt
    // once this pass ends, so nobody walks a list that moved under it.
    if (rebuilding) {
        rebuildAgain = true;
        return;
    }
    rebuilding = true;
    // Runs again from the first record whenever a nested request set the flag, because agents
    // served earlier in the pass hold lists from before the change. It ends after a pass in which
    // no reaction asked for another.
    do {
        rebuildAgain = false;
        const bool freeForAll = EveryoneIsAnEnemy();
        // Indexing with a fresh size check stays valid if a reaction appends a target and the
        // vector reallocates; iterators would not.
        for (std::size_t i = 0; i < currentTargets.size(); ++i) {
            TargetScript* senses = currentTargets[i].targetScript.get();
            if (!senses) continue;
            // The senses copy the list before acting on it, so the registry itself can be handed over.
            if (!freeForAll) GetCurrentTargetsWithIDs(senses->enemyTeamsIDs, scratchTargets);
            // In the free-for-all modes the whole registry goes out with no team or visibility
            // filter, so it includes the receiver's own record and targets with negative priority.
            senses->UpdateEnemyAndAllyLists(freeForAll ? currentTargets : scratchTargets);
        }
    } while (rebuildAgain);
    rebuilding = false;
}

// Overwrites the caller's buffer rather than returning a new vector, so repeated rebuilds can
// reuse its capacity. An empty team list gives an empty result.
void ControllerScript::GetCurrentTargetsWithIDs(std::span<const int> ids, std::vector<Target>& out) const {
    out.clear();
    for (const Target& target : currentTargets)
        if (Contains(ids, target.teamID) && Visible(target)) out.push_back(target);
}

void ControllerScript::GetCurrentAIsWithIDs(std::span<const int> ids,
                                            std::vector<Ref<Transform>>& out) const {
    out.clear();
    for (const Target& target : currentTargets)
        if (Contains(ids, target.teamID) && Visible(target)) out.push_back(target.transform);
}

void ControllerScript::GetCurrentAIsWithinRadius(std::span<const int> ids, float rad, const Vector3& origin,
                                                 std::vector<Ref<Transform>>& out) const {
    out.clear();
    // Comparing squares avoids a root per target. The test is strict: with a radius of 10 the
    // limit is 100, and a target exactly 10 away is left out.
    const float limit = rad * rad;
    for (const Target& target : currentTargets) {
        const Transform* where = target.transform.get();
        if (!where || !Contains(ids, target.teamID) || !Visible(target)) continue;
        if ((where->position() - origin).sqrMagnitude() < limit) out.push_back(target.transform);
    }
}

bool ControllerScript::TargetOnTeamsInRadius(std::span<const int> ids, float rad,
                                             const Vector3& origin) const {
    const float limit = rad * rad;
    for (const Target& target : currentTargets) {
        const Transform* where = target.transform.get();
        if (where && Contains(ids, target.teamID) && Visible(target) &&
            (where->position() - origin).sqrMagnitude() < limit)
            return true;
    }
    return false;
}

// Looks at neither team nor priority, so callers may get an ally or a hidden target. Empty when
// nothing lies strictly between the two limits.
std::optional<Target> ControllerScript::GetClosestTarget(const Vector3& eye, float squaredLimit) const {
    std::optional<Target> closest;
    float best = kClosestTargetStart;
    for (const Target& target : currentTargets) {
        const Transform* where = target.transform.get();
        if (!where) continue;
        const float d2 = (where->position() - eye).sqrMagnitude();
        if (d2 > kClosestTargetMinimum && d2 < squaredLimit && d2 < best) {
            best = d2;
            closest = target;
        }
    }
    return closest;
}

void ControllerScript::HearAt(const Target& target, const Vector3& pos, float radius) {
    const Transform* where = target.transform.get();
    TargetScript* senses = target.targetScript.get();
    if (where && senses && (where->position() - pos).sqrMagnitude() < radius * radius) senses->HearSound(pos);
}

void ControllerScript::CreateSound(const Vector3& pos, float radius, std::span<const int> teams) {
    if (isSimpleAI) return;
    for (std::size_t i = 0; i < currentTargets.size(); ++i) {
        // A copy, because hearing the sound may change the registry and leave a reference into the
        // vector dangling.
        const Target target = currentTargets[i];
        if (Contains(teams, target.teamID)) HearAt(target, pos, radius);
    }
}

void ControllerScript::CreateSound(const Vector3& pos, float radius) {
    if (isSimpleAI) return;
    for (std::size_t i = 0; i < currentTargets.size(); ++i) {
        const Target target = currentTargets[i];
        HearAt(target, pos, radius);
    }
}

bool ControllerScript::isDynamicCoverSpotCurrentlyUsed(const Vector3& spot) const {
    if (isSimpleAI) return false;
    // With the default distance, a used spot 2.9 away gives 8.41, under 9, and blocks the new one;
    // a spot exactly 3 away does not.
    return std::any_of(
        currentDynamicCoverSpots.begin(), currentDynamicCoverSpots.end(),
        [&](const Vector3& used) { return (used - spot).sqrMagnitude() < minDistForDynamicCoverSimilarity; });
}

void ControllerScript::AddACoverSpot(const Vector3& spot) {
    currentDynamicCoverSpots.push_back(spot);
}

void ControllerScript::RemoveACoverSpot(const Vector3& spot) {
    // Looks for an equal position, not merely a similar one, so callers must pass the spot they
    // added. One entry goes per call, and an unknown spot is ignored.
    auto found = std::find(currentDynamicCoverSpots.begin(), currentDynamicCoverSpots.end(), spot);
    if (found != currentDynamicCoverSpots.end()) currentDynamicCoverSpots.erase(found);
}

void ControllerScript::AddParkourLink(Ref<TacticalNavLink> link) {
    parkourLinks.push_back(link);
}

bool ControllerScript::GetClosestParkourLink(const Vector3& p, Ref<TacticalNavLink>& linkObj) const {
    if (parkourLinks.empty()) return false;
    // The first link is the fallback if no candidate beats the starting bound. Links that are gone
    // are skipped in the search, so true means the list has entries, not that the reference still
    // resolves.
    linkObj = parkourLinks.front();
    float best = kFarthestParkourLink;
    for (const Ref<TacticalNavLink>& link : parkourLinks) {
        const TacticalNavLink* candidate = link.get();
        if (!candidate) continue;
        const float d2 = (candidate->position - p).sqrMagnitude();
        if (d2 < best) {
            best = d2;
            linkObj = link;
        }
    }
    return true;
}

void ControllerScript::ChangeAgentsTeam(int uI, int newTeam, bool shouldUpdateTargetListsNow) {
    for (Target& target : currentTargets)
        if (target.uniqueIdentifier == uI) target.teamID = newTeam;
    // Passing false lets a caller move several agents and rebuild once at the end; until then
    // agents keep lists based on the old teams.
    if (shouldUpdateTargetListsNow) UpdateAllEnemiesEnemyLists();
}

}  // namespace CombatAI
