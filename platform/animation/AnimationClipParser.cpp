/*
 * Reads one clip from JSON into a library, checking it as it goes. ReadClip takes the name and
 * length first, because key and event times are checked against that length, then passes curves,
 * events and root motion to their own readers. Curves refer to the library's shared bindings by
 * index, and events draw their numbers from its counter. Bad data throws ParseError, and the clip
 * joins the library only after everything has been read.
 */
#include <algorithm>
#include <vector>

#include "platform/animation/AnimationJson.h"

namespace animation_json {
namespace {
// Finds or adds the entry, so two clips moving the same child share one binding. Entries are only
// appended here, which keeps indexes already handed out valid.
int Binding(AnimationClipLibrary& library, const std::string& path, CurveProperty property) {
    for (std::size_t i = 0; i < library.bindings.size(); ++i)
        if (library.bindings[i].path == path && library.bindings[i].property == property)
            return static_cast<int>(i);
    library.bindings.push_back({path, property});
    return static_cast<int>(library.bindings.size()) - 1;
}

// Keys are [time, x, y, z]: a position, or Euler angles in degrees for a rotation.
template <class T, class Convert>
KeyframeCurve<T> ReadKeys(const json& keys, float length, Convert convert) {
    // An empty array is refused, so a curve without keys can only mean that none was given;
    // HasRootMotion relies on that.
    if (!keys.is_array() || keys.empty()) throw ParseError("keys must be a non-empty array");
    std::vector<Keyframe<T>> out;
    for (const json& key : keys) {
        if (!key.is_array() || key.size() != 4 ||
            !std::all_of(key.begin(), key.end(), [](const json& v) { return v.is_number(); }))
            throw ParseError("a key is [time, x, y, z]");
        float time = key[0].get<float>();
        // Both ends count as inside: a 2 s clip takes keys at 0 and at 2.
        if (time < 0.0f || time > length) throw ParseError("key time outside the clip");
        // Equal times are refused too, which leaves a span above 0 between neighbouring keys.
        if (!out.empty() && time <= out.back().time)
            throw ParseError("keys must be in increasing time order");
        out.push_back(
            {time, convert(Vector3(key[1].get<float>(), key[2].get<float>(), key[3].get<float>()))});
    }
    return KeyframeCurve<T>(std::move(out));
}

KeyframeCurve<Vector3> PositionKeys(const json& keys, float length) {
    return ReadKeys<Vector3>(keys, length, [](const Vector3& v) { return v; });
}

KeyframeCurve<Quaternion> RotationKeys(const json& keys, float length) {
    return ReadKeys<Quaternion>(keys, length, [](const Vector3& v) { return Quaternion::Euler(v); });
}

void ReadCurve(const json& item, AnimationClip& clip, AnimationClipLibrary& library) {
    CheckKeys(item, {"path", "property", "keys"});
    std::string path;
    if (auto it = item.find("path"); it != item.end()) {
        if (!it->is_string()) throw ParseError("'path' must be a string");
        path = it->get<std::string>();
    }
    std::string property = Text(Required(item, "property"), "'property'");
    const json& keys = Required(item, "keys");
    // Duplicates are judged by binding index within this clip's own list, so another clip may
    // still animate the same path and property.
    auto checkNew = [&](const auto& curves, int binding) {
        for (const auto& curve : curves)
            if (curve.binding == binding) throw ParseError("a second curve for the same path and property");
        return binding;
    };
    if (property == "position") {
        int binding = checkNew(clip.positions, Binding(library, path, CurveProperty::LocalPosition));
        clip.positions.push_back({binding, PositionKeys(keys, clip.length)});
    } else if (property == "rotation") {
        int binding = checkNew(clip.rotations, Binding(library, path, CurveProperty::LocalRotation));
        clip.rotations.push_back({binding, RotationKeys(keys, clip.length)});
    } else {
        throw ParseError("'property' is \"position\" or \"rotation\", not " + Quoted(property));
    }
}

MessageArg EventArgument(const json& value) {
    // Integers are tested first because is_number is true for them as well, and 3 would otherwise
    // be passed as a float.
    if (value.is_number_integer()) return MessageArg(value.get<int>());
    if (value.is_number()) return MessageArg(value.get<float>());
    if (value.is_boolean()) return MessageArg(value.get<bool>());
    if (value.is_string()) return MessageArg(value.get<std::string>());
    throw ParseError("'arg' must be a number, a bool or a string");
}

void ReadEvent(const json& item, AnimationClip& clip, AnimationClipLibrary& library) {
    CheckKeys(item, {"time", "function", "arg"});
    AnimationEvent event;
    // The fallback of -1 fails the range check below, so an event without a time is rejected.
    event.time = Number(item, "time", -1.0f);
    if (event.time < 0.0f || event.time > clip.length) throw ParseError("'time' must lie within the clip");
    event.function = Text(Required(item, "function"), "'function'");
    if (auto it = item.find("arg"); it != item.end()) event.argument = EventArgument(*it);
    // Numbers are given in reading order, before ReadClip sorts the events, so `index` need not
    // follow time.
    event.index = library.eventCount++;
    clip.events.push_back(std::move(event));
}

void ReadRootMotion(const json& item, AnimationClip& clip) {
    CheckKeys(item, {"position", "rotation"});
    // Either part may be given alone; the other curve then stays empty.
    if (auto it = item.find("position"); it != item.end()) clip.rootPosition = PositionKeys(*it, clip.length);
    if (auto it = item.find("rotation"); it != item.end()) clip.rootRotation = RotationKeys(*it, clip.length);
}

}  // namespace

void ReadClip(const json& item, AnimationClipLibrary& library) {
    CheckKeys(item, {"name", "length", "loop", "curves", "events", "rootMotion"});
    AnimationClip clip;
    clip.name = Text(Required(item, "name"), "'name'");
    InContext("clip " + Quoted(clip.name), [&] {
        if (library.Find(clip.name)) throw ParseError("a second clip of that name");
        clip.length = Number(item, "length", 0.0f);
        // A missing length falls back to 0 and is refused here, as the players divide by it; the
        // negated test refuses NaN too.
        if (!(clip.length > 0.0f)) throw ParseError("'length' must be above 0");
        clip.loop = Flag(item, "loop", false);
        int n = 0;
        for (const json& curve : ArrayOrEmpty(item, "curves"))
            InContext("curve " + std::to_string(n++), [&] { ReadCurve(curve, clip, library); });
        n = 0;
        for (const json& event : ArrayOrEmpty(item, "events"))
            InContext("event " + std::to_string(n++), [&] { ReadEvent(event, clip, library); });
        // A stable sort keeps events at the same time in file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        if (auto it = item.find("rootMotion"); it != item.end())
            InContext("rootMotion", [&] { ReadRootMotion(*it, clip); });
    });
    // Added last, so the duplicate-name check above cannot find the clip itself.
    library.clips.push_back(std::move(clip));
}

}  // namespace animation_json
