#pragma once
#include <array>
#include <string>
#include <string_view>

/// How much health the player had left at the end of his last three Assault levels, and whether the
/// last one was lost. Kept as JSON under "HPStats"; recorded, not read by any game rule.
struct BulletDamage {
    /// Three samples have been collected since the record was created.
    bool isActive = false;
    /// The last Assault level ended in failure.
    bool isFailed = false;
    /// The slot the next sample goes into, 0 to 2.
    int count = 0;
    /// Health left at the end of the last levels, each 0 to 100.
    std::array<float, 3> hps{};

    /// Adds one sample (clamped to 0..100) to the ring of three.
    void AddHealth(float val);
    /// The mean of the samples, 0..100; 1 until three have been collected.
    float GetAvg() const;
    /// The record as the store keeps it: {"isActive":..,"isFailed":..,"count":..,"hps":[..,..,..]}.
    std::string ToJson() const;
    /// Reads a stored record; false (with `problem` set, `out` untouched) when the text is not one:
    /// not JSON, a missing or mistyped field, an `hps` of another length than 3 or a `count` outside 0..2.
    static bool FromJson(std::string_view text, BulletDamage& out, std::string& problem);
};
