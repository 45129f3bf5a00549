#pragma once
#include <span>
#include <string>
#include <variant>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "player/weapons/GunData.h"

/// One authored field of a gun record: its name in data/guns.json, where it lands and the values it
/// may take (numbers only; a vector's parts and a colour's channels each within the bounds).
template <class Record>
struct GunField {
    using Member = std::variant<int Record::*, float Record::*, bool Record::*, Vector3 Record::*,
                                std::string Record::*, Color Record::*>;
    const char* name;
    Member member;
    double min = -1e9;
    double max = 1e9;
};

/// The tuning fields a gun entry or a class preset may set.
std::span<const GunField<GunData>> TuningFields();
/// The store asset's fields, all of which a gun on sale must set.
std::span<const GunField<StoreWeapon>> StoreFields();
