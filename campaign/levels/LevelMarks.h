#pragma once

/// What a level's record says the level has beyond its objectives, so that the authored layouts and the
/// level designer can read it in one place: the helicopter, a secret crate, a timer, the lucky boxes at
/// its end and the gun offer at its start. The game's own tables decide these; the loader refuses a
/// record that says otherwise.
struct LevelMarks {
    bool helicopter = false;
    bool secretCrate = false;
    /// Seconds on the layout's timer; 0: untimed.
    int timeLimit = 0;
    bool luckyBox = false;
    bool startGun = false;
};
