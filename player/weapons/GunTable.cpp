/*
 * Turns the gun file's JSON into a checked list of weapons and answers lookups on it. Game loads
 * once through Load, which reads the text and hands it to Parse; ReadTable then builds each weapon
 * from its class preset, its own fields and its store block. Each finished weapon goes through
 * CheckGun, and the full list through CheckGunSet. The first broken rule stops the work, and its
 * message travels back up through the error strings. The caller's table is replaced only after
 * everything has passed.
 */
#include "player/weapons/GunTable.h"

#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <type_traits>

#include "platform/app/BoundedFile.h"
#include "platform/app/BoundedJson.h"
#include "platform/app/Paths.h"
#include "platform/core/Log.h"
#include "player/weapons/GunFields.h"
#include "player/weapons/GunTableChecks.h"

using nlohmann::json;

namespace {
// Counted in bytes, so an accented letter in UTF-8 uses more than one. The messages below spell
// out 200 and 64 by hand and must change with these limits.
constexpr std::size_t kMaxText = 200;
constexpr std::size_t kMaxWeapons = 64;
// The order must match GunClass, because positions are cast to the enum and back: "shotgun" at
// position 2 is GunClass::Shotgun.
constexpr std::array kClassNames = {"pistol", "rifle", "shotgun", "sniper", "melee", "grenade"};

// The match is exact, including case, and `out` keeps its value when no name fits.
bool ClassFromName(const std::string& name, GunClass& out) {
    for (std::size_t i = 0; i < kClassNames.size(); ++i)
        if (name == kClassNames[i]) {
            out = static_cast<GunClass>(i);
            return true;
        }
    return false;
}

// A stream prints six significant digits, so a float 0.3 widened to double still reads as 0.3 in a
// message.
std::string NumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Both bounds are inclusive. `out` may already hold the refused number when this returns false, so
// callers use it only on success.
bool ReadNumber(const json& value, double min, double max, double& out, std::string& problem) {
    // The comma stores the message and then yields false as the return value; the other readers
    // use the same form.
    if (!value.is_number()) return problem = "must be a number", false;
    out = value.get<double>();
    if (!std::isfinite(out) || out < min || out > max)
        return problem = NumberText(out) + " is outside " + NumberText(min) + ".." + NumberText(max), false;
    return true;
}

// The type of the member that the field points to decides which JSON kind is accepted. `problem`
// describes only the value; the caller puts the weapon and field name in front.
template <class Record>
bool ReadField(const GunField<Record>& field, const json& value, Record& record, std::string& problem) {
    return std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(record.*member)>;
            double number = 0;
            if constexpr (std::is_same_v<T, bool>) {
                if (!value.is_boolean()) return problem = "must be true or false", false;
                record.*member = value.get<bool>();
            } else if constexpr (std::is_same_v<T, int>) {
                // Needed before ReadNumber, which would accept 2.5 and leave the cast to cut it
                // down to 2. A value written as 3.0 is refused too.
                if (!value.is_number_integer()) return problem = "must be a whole number", false;
                // Checking the range first keeps the cast defined: even the default bounds of plus
                // or minus 1e9 fit a 32-bit int.
                if (!ReadNumber(value, field.min, field.max, number, problem)) return false;
                record.*member = static_cast<int>(number);
            } else if constexpr (std::is_same_v<T, float>) {
                if (!ReadNumber(value, field.min, field.max, number, problem)) return false;
                record.*member = static_cast<float>(number);
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (!value.is_string()) return problem = "must be text", false;
                const auto& text = value.get_ref<const std::string&>();
                if (text.size() > kMaxText) return problem = "is longer than 200 characters", false;
                record.*member = text;
            } else {
                constexpr std::size_t parts = std::is_same_v<T, Vector3> ? 3 : 4;
                if (!value.is_array() || value.size() != parts)
                    return problem = "must be a list of " + std::to_string(parts) + " numbers", false;
                // Parts are gathered here first, so a bad third number leaves the record's vector
                // or colour as it was.
                std::array<float, 4> read{};
                for (std::size_t i = 0; i < parts; ++i) {
                    if (!ReadNumber(value[i], field.min, field.max, number, problem)) return false;
                    read[i] = static_cast<float>(number);
                }
                if constexpr (std::is_same_v<T, Vector3>)
                    record.*member = Vector3(read[0], read[1], read[2]);
                else
                    record.*member = Color(read[0], read[1], read[2], read[3]);
            }
            return true;
        },
        field.member);
}

template <class Record>
const GunField<Record>* FindField(std::span<const GunField<Record>> fields, const std::string& name) {
    for (const auto& field : fields)
        if (name == field.name) return &field;
    return nullptr;
}

// Applies every key of `object` as a tuning field except those `skip` names; `where` leads each message.
bool ApplyTuning(const json& object, const std::set<std::string>& skip, GunData& gun,
                 const std::string& where, std::string& error) {
    // Keys handled before a bad one have already changed `gun`; that does no harm because
    // ReadTable drops the weapon on failure.
    for (const auto& [key, value] : object.items()) {
        if (skip.count(key)) continue;
        const GunField<GunData>* field = FindField(TuningFields(), key);
        if (!field) return error = where + ": unknown field \"" + key + "\"", false;
        std::string problem;
        if (!ReadField(*field, value, gun, problem))
            return error = where + ", field \"" + key + "\": " + problem, false;
    }
    return true;
}

// Unlike tuning fields, store fields have no fallback: the first loop refuses extra keys and the
// second refuses missing ones, so the object must hold exactly the listed set.
bool ReadStore(const json& object, GunData& gun, std::string& error) {
    const std::string where = DescribeGun(gun) + ", store";
    if (!object.is_object()) return error = where + ": must be an object", false;
    for (const auto& [key, value] : object.items())
        if (!FindField(StoreFields(), key)) return error = where + ": unknown field \"" + key + "\"", false;
    for (const auto& field : StoreFields()) {
        const auto found = object.find(field.name);
        if (found == object.end()) return error = where + ": field \"" + field.name + "\" is missing", false;
        std::string problem;
        if (!ReadField(field, *found, gun.store, problem))
            return error = where + ", field \"" + field.name + "\": " + problem, false;
    }
    gun.hasStore = true;
    return true;
}

// Index and name are read first because DescribeGun builds the later messages from them.
bool ReadWeapon(const json& entry, const json& classes, GunData& gun, std::string& error) {
    if (!entry.is_object()) return error = "a weapon entry is not an object", false;
    const auto index = entry.find("index");
    // The order matters: the kind is tested before comparing, and the range before the value is
    // narrowed to int.
    if (index == entry.end() || !index->is_number_integer() || *index < 0 || *index > 99)
        return error = "a weapon entry has no \"index\" from 0 to 99", false;
    gun.index = index->get<int>();
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty() ||
        name->get_ref<const std::string&>().size() > kMaxText)
        return error = "weapon " + std::to_string(gun.index) + ": field \"name\" must be text", false;
    gun.name = name->get<std::string>();
    const auto kind = entry.find("class");
    if (kind == entry.end() || !kind->is_string() || !ClassFromName(kind->get<std::string>(), gun.gunClass))
        return error = DescribeGun(gun) +
                       ", field \"class\": must be one of pistol, rifle, shotgun, sniper, "
                       "melee, grenade",
               false;
    // The preset goes in before the weapon's own fields so that the weapon wins: a preset fireRate
    // of 0.1 and an entry's 0.12 give 0.12. Nothing is skipped here, so every preset key must be a
    // tuning field.
    const auto preset = classes.find(kind->get<std::string>());
    if (preset != classes.end() &&
        !ApplyTuning(*preset, {}, gun, DescribeGun(gun) + " through class \"" + preset.key() + "\"", error))
        return false;
    if (!ApplyTuning(entry, {"index", "name", "class", "store"}, gun, DescribeGun(gun), error)) return false;
    const auto store = entry.find("store");
    // A missing store is accepted at this point; CheckGun decides from the index whether there
    // must be one.
    return store == entry.end() || ReadStore(*store, gun, error);
}

bool ReadTable(const json& document, std::vector<GunData>& weapons, std::string& error) {
    if (!document.is_object()) return error = "the gun file must hold an object", false;
    for (const auto& [key, value] : document.items())
        if (key != "classes" && key != "weapons")
            return error = "unknown top-level field \"" + key + "\"", false;
    // A named object, so that `classes` can refer to it for the rest of the function without
    // copying either choice.
    const json none = json::object();
    const auto classesAt = document.find("classes");
    const json& classes = classesAt == document.end() ? none : *classesAt;
    if (!classes.is_object()) return error = "\"classes\" must be an object", false;
    for (const auto& [key, value] : classes.items()) {
        GunClass ignored;
        if (!ClassFromName(key, ignored)) return error = "unknown class \"" + key + "\"", false;
        if (!value.is_object()) return error = "class \"" + key + "\" must be an object", false;
    }
    const auto list = document.find("weapons");
    if (list == document.end() || !list->is_array() || list->empty())
        return error = "\"weapons\" must be a list of weapons", false;
    if (list->size() > kMaxWeapons) return error = "more than 64 weapons", false;
    for (const json& entry : *list) {
        GunData gun;
        if (!ReadWeapon(entry, classes, gun, error)) return false;
        // Runs on the merged result, so a rule can be met by defaults, preset and entry together.
        if (std::string problem = CheckGun(gun); !problem.empty()) return error = problem, false;
        weapons.push_back(std::move(gun));
    }
    // An empty string means the set is sound, so success also clears any older message in `error`.
    error = CheckGunSet(weapons);
    return error.empty();
}
}  // namespace

std::string_view GunClassName(GunClass gunClass) {
    return kClassNames[static_cast<std::size_t>(gunClass)];
}

bool GunTable::Parse(std::string_view text, GunTable& out, std::string& error) {
    // A fresh string, so a message left in the caller's `error` cannot be mistaken for a parse
    // failure.
    std::string problem;
    const json document = BoundedJson::Parse(text, problem);
    if (!problem.empty()) return error = problem, false;
    std::vector<GunData> weapons;
    if (!ReadTable(document, weapons, error)) return false;
    out.weapons = std::move(weapons);
    return true;
}

// The path is put in front of parse errors only; a read error is passed on as BoundedFile wrote
// it.
bool GunTable::Load(const std::string& path, GunTable& out, std::string& error) {
    std::string text;
    if (!BoundedFile::ReadExisting(path, text, error, kFileLimit)) return false;
    if (Parse(text, out, error)) return true;
    error = path + ": " + error;
    return false;
}

const GunTable& GunTable::Game() {
    // Initialised once, even with several threads calling. A refused file is not tried again: the
    // table stays empty and lookups give nullptr, which callers must handle.
    static const GunTable table = [] {
        GunTable loaded;
        std::string error;
        if (!Load(Paths::AuthoredDataDir() + "/guns.json", loaded, error))
            Debug::LogError("The gun table was refused: " + error);
        return loaded;
    }();
    return table;
}

// The pointer leads into this table's own list, so it is good only until the table is parsed into
// again or destroyed.
const GunData* GunTable::Find(int index) const {
    for (const GunData& gun : weapons)
        if (gun.index == index) return &gun;
    return nullptr;
}

const GunData* GunTable::Gun(int storeIndex) const {
    // Narrower than Find: index 26 is in the table, yet Gun(26) gives nullptr because it is not on
    // sale.
    if (storeIndex < 0 || storeIndex >= kGunCount) return nullptr;
    return Find(storeIndex);
}

const GunData* GunTable::FirstOfClass(GunClass gunClass) const {
    for (const GunData& gun : weapons)
        if (gun.gunClass == gunClass) return &gun;
    return nullptr;
}
