#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

/// One campaign level layout as authored in data/levels/layouts/<mode>/<n>.json: the place's
/// geometry and light, the player's spawn point, the soldiers who stand there, the spawners and waves
/// that bring more, cover spots and vault or leap links.
struct Layout {
    /// A box, upright cylinder or ball in a lit colour; solid, and ground where it is flat on top.
    struct Shape {
        std::string name;
        PrimitiveType kind = PrimitiveType::Box;
        /// Centre, size (a cylinder's y is half its height, as its mesh is two units tall) and Euler
        /// angles in degrees.
        Vector3 at;
        Vector3 size{1, 1, 1};
        Vector3 turn;
        Color color = Color::white;
    };
    struct Lamp {
        Vector3 at;
        Color color = Color::white;
        float range = 10.0f;
        float intensity = 1.0f;
    };
    struct Look {
        Color sky;
        Color ambient;
        Vector3 sunAngles{50, -30, 0};
        Color sunColor = Color::white;
        float sunIntensity = 1.0f;
        bool fog = false;
        Color fogColor;
        float fogStart = 0.0f;
        float fogEnd = 0.0f;
    };
    /// A soldier standing at his post, walking between the patrol points when there are any.
    struct Soldier {
        Vector3 at;
        float yaw = 0.0f;
        std::vector<Vector3> patrol;
    };
    /// A trickle spawner: `alive` soldiers at a time, `total` in all, from its places to its destinations.
    struct Trickle {
        std::vector<Vector3> places;
        std::vector<Vector3> destinations;
        int total = 0;
        int alive = 3;
        float startDelay = 3.0f;
        float delay = 10.0f;
    };
    /// The wave spawner: one wave after another, of `sizes[i]` soldiers each, round its points.
    struct Waves {
        std::vector<Vector3> points;
        std::vector<int> sizes;
        Vector3 patrol;
        Vector3 escape;
        float diameter = 6.0f;
        float firstDelay = 1.0f;
        float between = 3.0f;
        bool grenades = false;
    };
    /// One wave of the cover mode: the cover the player fights it from, and its enemies, `total` of them,
    /// at most `alive` at once, `delay` seconds apart, from its places to its destinations, where the first
    /// to reach a slot takes cover there.
    struct CoverWave {
        Vector3 stand;
        std::vector<Vector3> places;
        std::vector<Vector3> destinations;
        std::vector<Vector3> slots;
        int total = 0;
        int alive = 3;
        float delay = 10.0f;
        bool grenades = false;
    };
    struct Link {
        Vector3 from;
        Vector3 to;
        bool leap = false;
        bool both = true;
    };

    /// LevelSelectionNew's mode and the layout's number within it.
    int mode = 0;
    int number = 0;
    std::string name;
    /// What the player sees, in a few words.
    std::string place;
    Vector3 boundsMin;
    Vector3 boundsMax;
    Look look;
    std::vector<Shape> shapes;
    std::vector<Lamp> lamps;
    Vector3 spawn;
    float spawnYaw = 0.0f;
    std::vector<Soldier> soldiers;
    std::vector<Trickle> spawners;
    std::optional<Waves> waves;
    /// The cover mode's waves, in order.
    std::vector<CoverWave> coverWaves;
    std::vector<Vector3> cover;
    std::vector<Link> links;
    /// The enemy helicopter flies over this layout.
    bool helicopter = false;
    /// Where the secret crate stands, on layouts that have one.
    std::optional<Vector3> secretCrate;
    /// Seconds of a timed layout; 0 for none.
    int timeLimit = 0;

    /// Every soldier the layout brings in: those at their posts, the spawners' totals and the waves (the
    /// cover mode's too).
    int EnemyCount() const;
    bool Inside(const Vector3& p) const;
};
