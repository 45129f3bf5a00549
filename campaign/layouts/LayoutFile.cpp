/*
 * Turns the JSON text of a layout into a Layout, section by section, with one Reader passed
 * through all the section readers. A bad field neither throws nor ends the pass: the Reader notes
 * it and hands back a fallback, and reading goes on, while loops over list entries stop before
 * their next turn. The sections write straight into the caller's Layout, so after a failure it may
 * be part-filled and must not be used. Limits that concern one field or one section are checked
 * here; how places, links and records fit together is judged later by LayoutRules.
 */
#include "campaign/layouts/LayoutFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "campaign/levels/CampaignMode.h"
#include "menu/LevelSelectionNew.h"
#include "platform/app/BoundedJson.h"

namespace {

using Json = nlohmann::json;

// Walks a layout document, keeping the first problem with the path of the field that has it.
class Reader {
public:
    // Empty as long as everything read so far was good; this text is the Reader's whole error
    // state.
    std::string problem;

    bool ok() const { return problem.empty(); }

    // Later problems are dropped, since a fallback handed back after the first one can break a
    // further check that the file itself would have passed.
    void Fail(const std::string& where, const std::string& what) {
        if (ok()) problem = where + ": " + what;
    }

    // A null counts as absent. The result points into the document, so it must not outlive it.
    // Callers make sure that `object` is a JSON object first, otherwise the complaint would be
    // about a missing key instead of the wrong kind.
    const Json* Field(const Json& object, const char* key, const std::string& where, bool required = true) {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null()) {
            if (required) Fail(where + key, "missing");
            return nullptr;
        }
        return &*it;
    }

    // The fallback covers an absent field silently, but a field that is present with the wrong
    // kind is a problem even when it is optional.
    float Number(const Json& object, const char* key, const std::string& where, float fallback,
                 bool required = false) {
        const Json* value = Field(object, key, where, required);
        if (!value) return fallback;
        // The kind is tested first because get<double>() throws on a value that is not a number.
        if (!value->is_number() || !std::isfinite(value->get<double>())) {
            Fail(where + key, "not a finite number");
            return fallback;
        }
        return value->get<float>();
    }

    int Integer(const Json& object, const char* key, const std::string& where, int fallback, int lo, int hi,
                bool required = false) {
        const Json* value = Field(object, key, where, required);
        if (!value) return fallback;
        // 5.0 is refused as well, because the parser stores it as a floating-point number. The
        // range is compared as long long before narrowing: 4294967297 cast straight to a 32-bit
        // int would become 1 and pass.
        if (!value->is_number_integer() || value->get<long long>() < lo || value->get<long long>() > hi) {
            Fail(where + key, "not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
            return fallback;
        }
        return value->get<int>();
    }

    // An absent flag is false. Numbers and texts such as 1 or "true" are refused, not converted.
    bool Flag(const Json& object, const char* key, const std::string& where) {
        const Json* value = Field(object, key, where, false);
        if (!value) return false;
        if (!value->is_boolean()) {
            Fail(where + key, "not true or false");
            return false;
        }
        return value->get<bool>();
    }

    // Absent text comes back empty without a problem, so a caller that needs one of certain words
    // has to refuse the empty text itself, as the shape, mode and move checks do.
    std::string Text(const Json& object, const char* key, const std::string& where) {
        const Json* value = Field(object, key, where, false);
        if (!value) return {};
        if (!value->is_string() || value->get_ref<const std::string&>().size() > 200) {
            Fail(where + key, "not a text of at most 200 characters");
            return {};
        }
        return value->get<std::string>();
    }

    // Takes the value itself, for points that are list entries or were looked up by the caller;
    // the overload below takes a key and requires it to be there.
    Vector3 Point(const Json& value, const std::string& where) {
        if (!value.is_array() || value.size() != 3) {
            Fail(where, "not three numbers");
            return {};
        }
        float v[3] = {};
        for (std::size_t i = 0; i < 3; ++i) {
            if (!value[i].is_number() || !std::isfinite(value[i].get<double>())) {
                Fail(where, "not three finite numbers");
                return {};
            }
            v[i] = value[i].get<float>();
        }
        return {v[0], v[1], v[2]};
    }

    Vector3 Point(const Json& object, const char* key, const std::string& where) {
        const Json* value = Field(object, key, where);
        return value ? Point(*value, where + key) : Vector3{};
    }

    // Three parts are read and alpha is set to 1. Parts on a 0 to 255 scale are refused: [255,
    // 128, 0] fails on its first part.
    Color Colour(const Json& object, const char* key, const std::string& where) {
        const Vector3 c = Point(object, key, where);
        if (c.x < 0 || c.x > 1 || c.y < 0 || c.y > 1 || c.z < 0 || c.z > 1)
            Fail(where + key, "a colour's parts run from 0 to 1");
        return {c.x, c.y, c.z, 1.0f};
    }

    // Null means either absent or faulty; ok() tells the two apart. The length is checked before
    // any entry is read, so callers may loop over or reserve for the whole list.
    const Json* List(const Json& object, const char* key, const std::string& where, std::size_t most,
                     bool required = false) {
        const Json* value = Field(object, key, where, required);
        if (!value) return nullptr;
        if (!value->is_array()) {
            Fail(where + key, "not a list");
            return nullptr;
        }
        if (value->size() > most) {
            Fail(where + key, "more than " + std::to_string(most) + " entries");
            return nullptr;
        }
        return value;
    }

    // An absent list gives no points and no problem, so sections that need at least one point test
    // for an empty result afterwards. The loop ends at the first bad point, which is named by its
    // index, as in "waves.points[2]".
    std::vector<Vector3> Points(const Json& object, const char* key, const std::string& where) {
        std::vector<Vector3> out;
        if (const Json* list = List(object, key, where, LayoutFile::kMaxPoints))
            for (std::size_t i = 0; i < list->size() && ok(); ++i)
                out.push_back(Point((*list)[i], where + key + "[" + std::to_string(i) + "]"));
        return out;
    }

    // Null means absent or not an object. With `required` false an absent section is simply
    // skipped by the caller.
    const Json* Object(const Json& object, const char* key, const std::string& where, bool required = true) {
        const Json* value = Field(object, key, where, required);
        if (value && !value->is_object()) {
            Fail(where + key, "not an object");
            return nullptr;
        }
        return value;
    }
};

// Ends in a dot so that a key can be added directly: At("links", 2) + "move" gives
// "links[2].move".
std::string At(const char* list, std::size_t i) {
    return std::string(list) + "[" + std::to_string(i) + "].";
}

// Names must match exactly, in lower case. For any other name `out` keeps the value it had.
bool ShapeKind(const std::string& name, PrimitiveType& out) {
    if (name == "box")
        out = PrimitiveType::Box;
    else if (name == "cylinder")
        out = PrimitiveType::Cylinder;
    else if (name == "sphere")
        out = PrimitiveType::Sphere;
    else
        return false;
    return true;
}

// The look and its sun are required; the fog is optional.
void ReadLook(Reader& r, const Json& doc, Layout::Look& look) {
    const Json* l = r.Object(doc, "look", "");
    if (!l) return;
    look.sky = r.Colour(*l, "sky", "look.");
    look.ambient = r.Colour(*l, "ambient", "look.");
    if (const Json* sun = r.Object(*l, "sun", "look.")) {
        look.sunAngles = r.Point(*sun, "angles", "look.sun.");
        look.sunColor = r.Colour(*sun, "color", "look.sun.");
        look.sunIntensity = r.Number(*sun, "intensity", "look.sun.", 1.0f);
    }
    if (const Json* fog = r.Object(*l, "fog", "look.", false)) {
        // Having a fog section at all is what switches the fog on; there is no separate flag in
        // the file.
        look.fog = true;
        look.fogColor = r.Colour(*fog, "color", "look.fog.");
        look.fogStart = r.Number(*fog, "start", "look.fog.", 0.0f, true);
        look.fogEnd = r.Number(*fog, "end", "look.fog.", 0.0f, true);
        // Linear fog fades over the distance between start and end, so that distance must be above
        // zero: 10 to 60 passes, 10 to 10 does not.
        if (r.ok() && !(look.fogStart >= 0 && look.fogEnd > look.fogStart))
            r.Fail("look.fog", "the fog must end beyond where it starts");
    }
}

void ReadShapes(Reader& r, const Json& doc, Layout& out) {
    // The list has to be present, though an empty one passes here; the ground rule then finds
    // nothing under the spawn point.
    const Json* list = r.List(doc, "shapes", "", LayoutFile::kMaxShapes, true);
    if (!list) return;
    out.shapes.reserve(list->size());
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
        const Json& s = (*list)[i];
        const std::string where = At("shapes", i);
        if (!s.is_object()) {
            r.Fail(where, "not an object");
            return;
        }
        Layout::Shape shape;
        shape.name = r.Text(s, "name", where);
        if (!ShapeKind(r.Text(s, "shape", where), shape.kind))
            r.Fail(where + "shape", "not box, cylinder or sphere");
        shape.at = r.Point(s, "at", where);
        shape.size = r.Point(s, "size", where);
        shape.turn = r.Point(s, "turn", where);
        shape.color = r.Colour(s, "color", where);
        // A side of 0 would leave a shape without volume, and the ground test relies on sizes
        // being positive when it halves them.
        if (r.ok() && !(shape.size.x > 0 && shape.size.y > 0 && shape.size.z > 0 && shape.size.x <= 1000 &&
                        shape.size.y <= 1000 && shape.size.z <= 1000))
            r.Fail(where + "size", "each side must be above 0 and at most 1000");
        out.shapes.push_back(std::move(shape));
    }
}

void ReadLamps(Reader& r, const Json& doc, Layout& out) {
    const Json* list = r.List(doc, "lamps", "", LayoutFile::kMaxPeople);
    if (!list) return;
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
        const Json& l = (*list)[i];
        const std::string where = At("lamps", i);
        if (!l.is_object()) return r.Fail(where, "not an object");
        Layout::Lamp lamp;
        lamp.at = r.Point(l, "at", where);
        lamp.color = r.Colour(l, "color", where);
        lamp.range = r.Number(l, "range", where, 10.0f);
        lamp.intensity = r.Number(l, "intensity", where, 1.0f);
        // A lamp may be dark, with intensity 0, but its range must be above 0. Left out, they are
        // 10 m and 1.
        if (r.ok() && !(lamp.range > 0 && lamp.range <= 200 && lamp.intensity >= 0 && lamp.intensity <= 8))
            r.Fail(where, "a lamp's range runs to 200 m and its intensity to 8");
        out.lamps.push_back(lamp);
    }
}

// A soldier needs only a place. Without a patrol he has no points to walk, and LayoutPeople leaves
// him at his post.
void ReadSoldiers(Reader& r, const Json& doc, Layout& out) {
    const Json* list = r.List(doc, "soldiers", "", LayoutFile::kMaxPeople);
    if (!list) return;
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
        const Json& s = (*list)[i];
        const std::string where = At("soldiers", i);
        if (!s.is_object()) return r.Fail(where, "not an object");
        Layout::Soldier soldier;
        soldier.at = r.Point(s, "at", where);
        soldier.yaw = r.Number(s, "yaw", where, 0.0f);
        soldier.patrol = r.Points(s, "patrol", where);
        out.soldiers.push_back(std::move(soldier));
    }
}

// Places are required but destinations may be empty, unlike in a cover wave.
void ReadSpawners(Reader& r, const Json& doc, Layout& out) {
    const Json* list = r.List(doc, "spawners", "", LayoutFile::kMaxPoints);
    if (!list) return;
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
        const Json& s = (*list)[i];
        const std::string where = At("spawners", i);
        if (!s.is_object()) return r.Fail(where, "not an object");
        Layout::Trickle spawner;
        spawner.places = r.Points(s, "places", where);
        spawner.destinations = r.Points(s, "destinations", where);
        // The fallback 0 lies outside the range of 1 to 256, which does no harm because a missing
        // total is already a problem.
        spawner.total = r.Integer(s, "total", where, 0, 1, static_cast<int>(LayoutFile::kMaxPeople), true);
        spawner.alive = r.Integer(s, "alive", where, 3, 1, 16);
        spawner.startDelay = r.Number(s, "startDelay", where, 3.0f);
        spawner.delay = r.Number(s, "delay", where, 10.0f);
        if (r.ok() && spawner.places.empty()) r.Fail(where + "places", "a spawner needs a place");
        if (r.ok() && !(spawner.startDelay >= 0 && spawner.delay >= 0))
            r.Fail(where, "delays cannot be negative");
        out.spawners.push_back(std::move(spawner));
    }
}

// Waves are optional as a whole, but once the section is there its points, sizes, patrol and
// escape must all be given. It is filled in a local first, so `out.waves` stays empty when the
// file has no such section.
void ReadWaves(Reader& r, const Json& doc, Layout& out) {
    const Json* w = r.Object(doc, "waves", "", false);
    if (!w) return;
    Layout::Waves waves;
    waves.points = r.Points(*w, "points", "waves.");
    // One number for each wave, in order: [4, 6, 8] is three waves of four, six and eight
    // soldiers. With at most 64 entries of at most 32, the total stays within 2048.
    if (const Json* sizes = r.List(*w, "sizes", "waves.", LayoutFile::kMaxPoints, true)) {
        for (std::size_t i = 0; i < sizes->size() && r.ok(); ++i) {
            const Json& n = (*sizes)[i];
            if (!n.is_number_integer() || n.get<long long>() < 1 || n.get<long long>() > 32)
                r.Fail("waves.sizes[" + std::to_string(i) + "]", "a wave has 1 to 32 soldiers");
            else
                waves.sizes.push_back(n.get<int>());
        }
    }
    waves.patrol = r.Point(*w, "patrol", "waves.");
    waves.escape = r.Point(*w, "escape", "waves.");
    waves.diameter = r.Number(*w, "diameter", "waves.", 6.0f);
    waves.firstDelay = r.Number(*w, "firstDelay", "waves.", 1.0f);
    waves.between = r.Number(*w, "between", "waves.", 3.0f);
    waves.grenades = r.Flag(*w, "grenades", "waves.");
    // Points gives an empty result for an absent list as well as for an empty one, so this one
    // test catches both.
    if (r.ok() && waves.points.empty()) r.Fail("waves.points", "the waves need a point to come in at");
    if (r.ok() && waves.sizes.empty()) r.Fail("waves.sizes", "the waves need at least one wave");
    if (r.ok() &&
        !(waves.diameter >= 0 && waves.diameter <= 50 && waves.firstDelay >= 0 && waves.between >= 0))
        r.Fail("waves", "the spread runs to 50 m and the delays cannot be negative");
    out.waves = std::move(waves);
}

// The order of the list is kept. Each entry needs a stand, a place to come in at and a
// destination; slots may be empty.
void ReadCoverWaves(Reader& r, const Json& doc, Layout& out) {
    const Json* list = r.List(doc, "coverWaves", "", LayoutFile::kMaxPoints);
    if (!list) return;
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
        const Json& w = (*list)[i];
        const std::string where = At("coverWaves", i);
        if (!w.is_object()) return r.Fail(where, "not an object");
        Layout::CoverWave wave;
        wave.stand = r.Point(w, "stand", where);
        wave.places = r.Points(w, "places", where);
        wave.destinations = r.Points(w, "destinations", where);
        wave.slots = r.Points(w, "slots", where);
        wave.total = r.Integer(w, "total", where, 0, 1, static_cast<int>(LayoutFile::kMaxPeople), true);
        wave.alive = r.Integer(w, "alive", where, 3, 1, 16);
        wave.delay = r.Number(w, "delay", where, 10.0f);
        wave.grenades = r.Flag(w, "grenades", where);
        if (r.ok() && wave.places.empty()) r.Fail(where + "places", "a wave needs a place to come in at");
        if (r.ok() && wave.destinations.empty())
            r.Fail(where + "destinations", "a wave needs a place to go to");
        // Unlike a spawner's delays, this one has an upper end as well: 600 passes and 601 does
        // not.
        if (r.ok() && !(wave.delay >= 0 && wave.delay <= 600))
            r.Fail(where + "delay", "runs from 0 to 600 s");
        out.coverWaves.push_back(std::move(wave));
    }
}

// Cover spots and links are both optional lists, each with up to 256 entries.
void ReadTactics(Reader& r, const Json& doc, Layout& out) {
    if (const Json* list = r.List(doc, "cover", "", LayoutFile::kMaxPeople)) {
        for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
            if (!(*list)[i].is_object()) return r.Fail(At("cover", i), "not an object");
            out.cover.push_back(r.Point((*list)[i], "at", At("cover", i)));
        }
    }
    if (const Json* list = r.List(doc, "links", "", LayoutFile::kMaxPeople)) {
        for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
            const Json& l = (*list)[i];
            const std::string where = At("links", i);
            if (!l.is_object()) return r.Fail(where, "not an object");
            Layout::Link link;
            link.from = r.Point(l, "from", where);
            link.to = r.Point(l, "to", where);
            const std::string move = r.Text(l, "move", where);
            if (move != "vault" && move != "leap") r.Fail(where + "move", "not vault or leap");
            link.leap = move == "leap";
            // Flag alone would turn a missing field into false. A link that does not mention
            // "both" gets true, so its presence is tested first.
            link.both = !l.contains("both") || r.Flag(l, "both", where);
            out.links.push_back(link);
        }
    }
}

}  // namespace

// `out` is left as it was when the text is too large or is not a JSON object; after that point it
// is cleared and filled even if a field turns out bad.
bool LayoutFile::Parse(std::string_view text, Layout& out, std::string& problem) {
    // Checked before parsing, so an oversized text costs no parsing work. The limit is 512 * 1024
    // = 524288 bytes.
    if (text.size() > kMaxBytes) {
        problem = "larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    const Json doc = BoundedJson::Parse(text, problem, kMaxDepth);
    // A discarded document is how the parser reports failure; `problem` has been handed to it for
    // the reason.
    if (doc.is_discarded()) return false;
    if (!doc.is_object()) {
        problem = "not a JSON object";
        return false;
    }
    Reader r;
    out = Layout{};
    const std::string mode = r.Text(doc, "mode", "");
    out.mode = ModeOf(mode);
    // An unknown name gives -1. The ok() test keeps a text of the wrong kind from being judged as
    // a name too.
    if (r.ok() && out.mode < 0) r.Fail("mode", "not assault, sniper or cover");
    out.number = r.Integer(doc, "layout", "", 0, 1, 999, true);
    out.name = r.Text(doc, "name", "");
    out.place = r.Text(doc, "place", "");
    // Both corners are required here, but whether the minimum lies below the maximum is left to
    // the bounds rule.
    if (const Json* bounds = r.Object(doc, "bounds", "")) {
        out.boundsMin = r.Point(*bounds, "min", "bounds.");
        out.boundsMax = r.Point(*bounds, "max", "bounds.");
    }
    ReadLook(r, doc, out.look);
    ReadShapes(r, doc, out);
    ReadLamps(r, doc, out);
    if (const Json* spawn = r.Object(doc, "spawn", "")) {
        out.spawn = r.Point(*spawn, "at", "spawn.");
        out.spawnYaw = r.Number(*spawn, "yaw", "spawn.", 0.0f);
    }
    ReadSoldiers(r, doc, out);
    ReadSpawners(r, doc, out);
    ReadWaves(r, doc, out);
    ReadCoverWaves(r, doc, out);
    ReadTactics(r, doc, out);
    out.helicopter = r.Flag(doc, "helicopter", "");
    // The crate is optional, while the keyed Point would demand it. The presence test must also
    // come before the lookup, because operator[] on a const document must not be given a missing
    // key.
    if (doc.contains("secretCrate") && !doc["secretCrate"].is_null())
        out.secretCrate = r.Point(doc["secretCrate"], "secretCrate");
    // 0 stands for no limit, which is also what a file without the field gets; the longest is 3600
    // s, one hour.
    out.timeLimit = r.Integer(doc, "timeLimit", "", 0, 0, 3600);
    // On success this leaves `problem` empty, whatever the caller had in it.
    problem = r.problem;
    return r.ok();
}

// The modes' names and layout counts are the campaign's own.
std::string_view LayoutFile::ModeName(int mode) {
    return CampaignMode::Name(mode);
}

// The result rests on what FromName returns, so a failed lookup gives -1 whatever it may have left
// in `mode`.
int LayoutFile::ModeOf(std::string_view name) {
    int mode = -1;
    return CampaignMode::FromName(name, mode) ? mode : -1;
}

int LayoutFile::LayoutCount(int mode) {
    return CampaignMode::LayoutCount(mode);
}
