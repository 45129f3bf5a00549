/*
 * Holds a parsed layout against the rules of its level and returns the first one broken, as text
 * led by the rule's name, or an empty string when all of them hold. Check first makes sure that
 * the file holds the layout asked for and that its links are short enough, then goes through
 * bounds, ground, sniper sight and what the records demand. The ground test looks at the layout's
 * own shapes, without physics, and is shared by the ground and crate rules. The tables at the top
 * stand in for the level records when those could not be read.
 */
#include "campaign/layouts/LayoutRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "campaign/layouts/LayoutFile.h"
#include "campaign/layouts/LayoutSightLines.h"
#include "menu/LevelSelectionNew.h"
#include "platform/math/Mathf.h"

namespace {

// Numbers in these three tables are Assault layouts; other modes get no for an answer, or a limit
// of 0. Layout 21 is in all of them: without records it must have the helicopter, a crate and 90
// s.
constexpr std::array kHelicopterLayouts = {10, 16, 19, 21, 25, 30};
constexpr std::array kSecretCrateLayouts = {3, 5, 8, 14, 21, 26, 29};
constexpr std::array<std::pair<int, int>, 5> kTimeLimits = {
    {{18, 80}, {21, 90}, {24, 110}, {26, 240}, {27, 360}}};
// A soldier or the player stands on a flat top at most this far below his feet (and not above them).
constexpr float kStandAbove = 0.3f;
// Leaves room for feet placed slightly inside the surface.
constexpr float kStandBelow = 0.05f;
// Where the flat top must reach round the feet.
constexpr float kFootRoom = 0.3f;
// One navigation tile: 64 voxels of a sixth of a metre.
constexpr float kTileWidth = 64.0f / 6.0f;

std::string Where(const Vector3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

std::string Broken(const char* rule, const std::string& what) {
    return std::string(rule) + ": " + what;
}

// Boxes alone count as ground, tilted by less than a degree about x and z; yaw is free. Angles are
// compared as written, so 359.5 counts as tilted.
bool Flat(const Layout::Shape& s) {
    return s.kind == PrimitiveType::Box && std::abs(s.turn.x) < 1.0f && std::abs(s.turn.z) < 1.0f;
}

// Whether p stands on the flat top of some box: its footprint, turned by the box's yaw, holds p.
bool OnGround(const Layout& layout, const Vector3& p) {
    for (const Layout::Shape& s : layout.shapes) {
        if (!Flat(s)) continue;
        // `at` is the middle of the box. A floor at y = -0.5 with height 1 has its top at 0 and
        // holds feet from -0.05 to 0.3.
        const float top = s.at.y + s.size.y * 0.5f;
        if (p.y < top - kStandBelow || p.y > top + kStandAbove) continue;
        // Turning the offset back by the yaw lets the footprint be compared along the box's own
        // sides. For a box of 10 by 2 m turned 90 degrees, a point 4 m along world z gives lx = -4
        // and lz = 0, within 4.7 and 0.7, so it is on the box.
        const float a = -s.turn.y * Mathf::Deg2Rad;
        const float dx = p.x - s.at.x;
        const float dz = p.z - s.at.z;
        const float lx = dx * std::cos(a) + dz * std::sin(a);
        const float lz = -dx * std::sin(a) + dz * std::cos(a);
        // Each box is judged alone, so a point less than 0.3 m from the seam of two floor boxes
        // fails both, and a box narrower than 0.6 m holds nobody.
        if (std::abs(lx) <= s.size.x * 0.5f - kFootRoom && std::abs(lz) <= s.size.z * 0.5f - kFootRoom)
            return true;
    }
    return false;
}

// Every place the layout names, with what it is, for the bounds rule.
template <class Visit>
void EachPlace(const Layout& l, Visit&& visit) {
    // A new kind of place in Layout has to be visited here too, or the bounds rule will not see
    // it. Shapes are not visited, so they may reach beyond the bounds.
    visit("the spawn point", l.spawn);
    for (const auto& s : l.soldiers) {
        visit("a soldier", s.at);
        for (const Vector3& p : s.patrol)
            visit("a patrol point", p);
    }
    for (const auto& t : l.spawners) {
        for (const Vector3& p : t.places)
            visit("a spawner's place", p);
        for (const Vector3& p : t.destinations)
            visit("a spawner's destination", p);
    }
    if (l.waves) {
        for (const Vector3& p : l.waves->points)
            visit("a wave point", p);
        visit("the waves' patrol point", l.waves->patrol);
        visit("the waves' escape point", l.waves->escape);
    }
    for (const auto& w : l.coverWaves) {
        visit("a wave's cover", w.stand);
        for (const Vector3& p : w.places)
            visit("a wave's place", p);
        for (const Vector3& p : w.destinations)
            visit("a wave's destination", p);
        for (const Vector3& p : w.slots)
            visit("a wave's cover slot", p);
    }
    for (const Vector3& p : l.cover)
        visit("a cover spot", p);
    for (const auto& k : l.links) {
        visit("a link's start", k.from);
        visit("a link's end", k.to);
    }
    for (const auto& lamp : l.lamps)
        visit("a lamp", lamp.at);
    if (l.secretCrate) visit("the secret crate", *l.secretCrate);
}

std::string CheckBounds(const Layout& l) {
    const Vector3 lo = l.boundsMin;
    const Vector3 hi = l.boundsMax;
    // Needed before the places are tested: with crossed or equal corners the box has no inside to
    // speak of.
    if (!(lo.x < hi.x && lo.y < hi.y && lo.z < hi.z))
        return Broken(LayoutRules::kBounds, "the bounds' minimum is not below their maximum");
    std::string problem;
    EachPlace(l, [&](const char* what, const Vector3& p) {
        // EachPlace cannot be stopped early, so the first place found outside is kept and the
        // others are passed over.
        if (problem.empty() && !l.Inside(p))
            problem = Broken(LayoutRules::kBounds, std::string(what) + " at " + Where(p) + " is outside");
    });
    return problem;
}

// Covers the places where someone starts or arrives, plus the destinations of cover waves. Patrol
// points, spawner destinations, cover slots and links are not required to have a flat box under
// them.
std::string CheckGround(const Layout& l) {
    if (!OnGround(l, l.spawn))
        return Broken(LayoutRules::kSpawnOnGround, "nothing flat to stand on under " + Where(l.spawn));
    auto off = [&l](const Vector3& p) { return !OnGround(l, p); };
    for (const auto& s : l.soldiers)
        if (off(s.at))
            return Broken(LayoutRules::kSoldiersOnGround,
                          "a soldier at " + Where(s.at) + " stands on nothing");
    for (const auto& t : l.spawners)
        for (const Vector3& p : t.places)
            if (off(p))
                return Broken(LayoutRules::kSoldiersOnGround,
                              "a spawner's place " + Where(p) + " is on nothing");
    if (l.waves)
        for (const Vector3& p : l.waves->points)
            if (off(p))
                return Broken(LayoutRules::kSoldiersOnGround, "a wave point " + Where(p) + " is on nothing");
    for (const auto& w : l.coverWaves) {
        if (off(w.stand))
            return Broken(LayoutRules::kSoldiersOnGround,
                          "a wave's cover " + Where(w.stand) + " is on nothing");
        for (const auto* points : {&w.places, &w.destinations})
            for (const Vector3& p : *points)
                if (off(p))
                    return Broken(LayoutRules::kSoldiersOnGround,
                                  "a wave's place or destination " + Where(p) + " is on nothing");
    }
    return {};
}

// A sniper shoots from where the level puts him: every place a soldier stands or arrives is in his sight.
std::string CheckSniperSight(const Layout& l) {
    std::string problem;
    auto see = [&](const Vector3& p, const char* what) {
        // Hidden gives a description when the place cannot be seen and an empty text when it can;
        // after the first description no more sight lines are tested.
        if (problem.empty()) problem = LayoutSightLines::Hidden(l, p, what);
    };
    for (const auto& s : l.soldiers) {
        see(s.at, "a soldier");
        for (const Vector3& p : s.patrol)
            see(p, "a patrol point");
    }
    for (const auto& t : l.spawners)
        for (const Vector3& p : t.places)
            see(p, "a spawner's place");
    if (l.waves) {
        for (const Vector3& p : l.waves->points)
            see(p, "a wave point");
        // The escape point is left out on purpose of the rule: soldiers do not have to be visible
        // where they leave.
        see(l.waves->patrol, "the waves' patrol point");
    }
    return problem.empty() ? problem : Broken(LayoutRules::kSniperSight, problem);
}

// The record's marks and objectives say what the place has; without the record, the game's own tables.
std::string CheckRecordsNeeds(const Layout& l, int mode, int number, const LayoutFacts& facts) {
    // A mark or an objective is enough on its own. The comparison then works both ways, so a
    // helicopter that nothing calls for is refused just like a missing one.
    const bool helicopter =
        facts.known ? facts.helicopter || facts.asksForHelicopter : LayoutRules::HasHelicopter(mode, number);
    if (l.helicopter != helicopter)
        return Broken(LayoutRules::kHelicopter, helicopter ? "the helicopter flies over this layout"
                                                           : "no helicopter flies over this layout");
    const bool crate = facts.known ? facts.secretCrate || facts.asksForSecretCrate
                                   : LayoutRules::HasSecretCrate(mode, number);
    if (l.secretCrate.has_value() != crate)
        return Broken(LayoutRules::kSecretCrate,
                      crate ? "this layout needs a secret crate" : "this layout has no secret crate");
    if (l.secretCrate && !OnGround(l, *l.secretCrate))
        return Broken(LayoutRules::kSecretCrate,
                      "the crate at " + Where(*l.secretCrate) + " stands on nothing");
    const int limit = facts.known ? facts.timeLimit : LayoutRules::TimeLimit(mode, number);
    if (l.timeLimit != limit)
        return Broken(LayoutRules::kTimed, "the time limit is " + std::to_string(l.timeLimit) +
                                               " s, it must be " + std::to_string(limit) + " s");
    // Checked with known records alone, since the tables hold no quotas. Exactly as many soldiers
    // as the quota is enough: 20 for 20 passes, 19 does not.
    if (facts.known && l.EnemyCount() < facts.killQuota)
        return Broken(LayoutRules::kQuota, std::to_string(l.EnemyCount()) + " soldiers for a quota of " +
                                               std::to_string(facts.killQuota));
    return {};
}

template <std::size_t N>
bool Listed(const std::array<int, N>& list, int mode, int layout) {
    return mode == LevelSelectionNew::ASSAULT && std::ranges::find(list, layout) != list.end();
}

}  // namespace

bool LayoutRules::HasHelicopter(int mode, int layout) {
    return Listed(kHelicopterLayouts, mode, layout);
}

bool LayoutRules::HasSecretCrate(int mode, int layout) {
    return Listed(kSecretCrateLayouts, mode, layout);
}

int LayoutRules::TimeLimit(int mode, int layout) {
    if (mode != LevelSelectionNew::ASSAULT) return 0;
    for (const auto& [number, seconds] : kTimeLimits)
        if (number == layout) return seconds;
    return 0;
}

// The order matters: the later rules are judged by `mode` and `number`, which say nothing about
// the file until its own are known to match.
std::string LayoutRules::Check(const Layout& l, int mode, int number, const LayoutFacts& facts) {
    if (l.mode != mode || l.number != number)
        return Broken(kIdentity, "it holds " + std::string(LayoutFile::ModeName(l.mode)) + " layout " +
                                     std::to_string(l.number));
    // The length is measured straight through space, height included, against 64 / 6 = 10.67 m. A
    // link 8 m along x and 8 m along z is 11.3 m long and fails, although neither part alone is
    // too long.
    for (const auto& k : l.links)
        if ((k.to - k.from).magnitude() > kTileWidth)
            return Broken(kLinks, "the link from " + Where(k.from) + " to " + Where(k.to) + " is too long");
    if (std::string problem = CheckBounds(l); !problem.empty()) return problem;
    if (std::string problem = CheckGround(l); !problem.empty()) return problem;
    if (mode == LevelSelectionNew::SNIPER)
        if (std::string problem = CheckSniperSight(l); !problem.empty()) return problem;
    return CheckRecordsNeeds(l, mode, number, facts);
}
