/*
 * Checks how JSON animation data is parsed, refused and loaded by name. Document, kClip and Layer
 * wrap small documents around one fragment, so a case shows little more than the part under test.
 * Content is tested through Parse, which returns null and an error text for bad input and a
 * controller for good input. Loading by name works from a data folder and reports failures to the
 * log, so those tests need a TestWorld to read it. The last test loads the authored animator files
 * themselves, so a broken data file fails here too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/animation/AnimationAssets.h"
#include "platform/animation/AnimatorHash.h"
#include "platform/app/Paths.h"
#include "tests/support/TestWorld.h"

namespace {

// Both arguments are the bare contents of a JSON array: objects joined by commas, or an empty
// string for no elements. The parameters are fixed in the order Speed, Go, Mode, so their indices
// are 0, 1 and 2, and conditions have a float, a trigger and an int to name.
std::string Document(const std::string& clips, const std::string& layers) {
    return R"({"clips": [)" + clips +
           R"(], "parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"},
               {"name": "Mode", "type": "int"}], "layers": [)" +
           layers + "]}";
}

// Layer's Idle state refers to this clip by name, so a document that uses Layer has to define a
// clip called Idle.
const std::string kClip = R"({"name": "Idle", "length": 1})";

// The argument is the bare contents of Idle's transition array. Run has neither clip nor
// transitions, which the parser accepts, and serves as the target.
std::string Layer(const std::string& transitions) {
    return R"({"name": "Base", "states": [{"name": "Idle", "clip": "Idle", "transitions": [)" + transitions +
           R"(]}, {"name": "Run"}]})";
}

// A refusal is a null result plus a message that leads to the place by name or index, such as clip
// 'A', then curve 0.
TEST(AnimatorDataTest, WrongDataIsRefusedNamingWhere) {
    struct Case {
        std::string json;
        // Only a part of the expected message, so a row can leave out the leading place names it
        // is not about.
        std::string error;
    };
    // Some rows depend on details that are easy to lose in an edit. The second-curve row omits the
    // path in curve 0 and gives an empty one in curve 1; the two count as the same path and so
    // collide. The canTransitionToSelf row has an exitTime, since without one the transition would
    // be refused for another reason. Speed is a float and takes neither 'if' nor 'equals', while
    // 'greater' does fit the int Mode, which leaves the missing threshold as the fault.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"clip": []})", "unknown key 'clip'"},
        {Document(R"({"name": "Idle", "length": 0})", ""), "clip 'Idle': 'length' must be above 0"},
        {Document(kClip + "," + kClip, ""), "clip 'Idle': a second clip of that name"},
        {Document(
             R"({"name": "A", "length": 1, "curves": [{"path": "Arm", "property": "scale", "keys": []}]})",
             ""),
         "clip 'A': curve 0: 'property' is \"position\" or \"rotation\""},
        {Document(R"({"name": "A", "length": 1, "curves": [{"property": "position",
                      "keys": [[0.5, 0, 0, 0], [0.2, 0, 0, 0]]}]})",
                  ""),
         "clip 'A': curve 0: keys must be in increasing time order"},
        {Document(
             R"({"name": "A", "length": 1, "curves": [{"property": "position", "keys": [[2, 0, 0, 0]]}]})",
             ""),
         "key time outside the clip"},
        {Document(R"({"name": "A", "length": 1, "curves": [{"property": "position", "keys": [[0, 0, 0]]}]})",
                  ""),
         "a key is [time, x, y, z]"},
        {Document(R"({"name": "A", "length": 1, "curves": [{"property": "position", "keys": [[0, 0, 0, 0]]},
                      {"path": "", "property": "position", "keys": [[0, 1, 0, 0]]}]})",
                  ""),
         "curve 1: a second curve for the same path and property"},
        {Document(R"({"name": "A", "length": 1, "events": [{"time": 1.5, "function": "F"}]})", ""),
         "clip 'A': event 0: 'time' must lie within the clip"},
        {Document(kClip, Layer(R"({"to": "Run"})")),
         "transition 0: a transition needs a condition or an exit time"},
        {Document(kClip, Layer(R"({"to": "Walk", "exitTime": 1})")),
         "transition 0: no state 'Walk' in the layer"},
        {Document(kClip, Layer(R"({"to": "Run", "conditions": [{"parameter": "Jump", "mode": "if"}]})")),
         "condition 0: unknown parameter 'Jump'"},
        {Document(kClip, Layer(R"({"to": "Run", "conditions": [{"parameter": "Speed", "mode": "if"}]})")),
         "mode 'if' does not fit the parameter's type"},
        {Document(kClip, Layer(R"({"to": "Run", "conditions": [{"parameter": "Speed", "mode": "equals",
                                 "threshold": 1}]})")),
         "mode 'equals' does not fit"},
        {Document(kClip, Layer(R"({"to": "Run", "conditions": [{"parameter": "Mode", "mode": "greater"}]})")),
         "missing 'threshold'"},
        {Document(kClip, Layer(R"({"to": "Run", "exitTime": 1, "canTransitionToSelf": true})")),
         "unknown key 'canTransitionToSelf'"},
        {Document(kClip, R"({"name": "Base", "states": []})"),
         "layer 'Base': a layer needs at least one state"},
        {Document(kClip, R"({"name": "Base", "states": [{"name": "A", "clip": "Missing"}]})"),
         "no clip 'Missing'"},
        {Document(kClip, R"({"name": "Base", "defaultState": "B", "states": [{"name": "A"}]})"),
         "no state 'B' for 'defaultState'"},
        {Document(kClip, R"({"name": "Base", "states": [{"name": "A"}, {"name": "A"}]})"),
         "state 'A': a second state of that name"},
        {Document(kClip, R"({"name": "Base", "states": [{"name": "A", "speedParameter": "Mode"}]})"),
         "'speedParameter' must name a float parameter"},
        {R"({"parameters": [{"name": "Go", "type": "trigger", "default": true}]})",
         "a trigger has no default"},
        {R"({"parameters": [{"name": "X", "type": "vector"}]})", "'type' is float, int, bool or trigger"},
        {R"({"humanoid": {"hips": "Hips", "tail": "Hips/Tail"}})", "'humanoid': no role 'tail'"},
        {R"({"humanoid": {"hips": "Hips", "spine": "Hips"}})", "'humanoid': path 'Hips' has two roles"},
        {R"({"humanoid": {"head": ""}})", "a bone path must be a non-empty string"},
        {R"({"humanoid": ["Hips"]})", "'humanoid' maps roles to child paths"},
        {R"({"humanoid": {}})", "'humanoid' maps no role"},
        {R"({"layers": [{"name": "Base", "ikPass": true, "states": [{"name": "A"}]}]})",
         "layer 'Base': 'ikPass' needs a 'humanoid' map"},
    };
    for (const Case& c : cases) {
        // The rows have no names, so the trace prints the JSON to show which one failed.
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_EQ(AnimationAssets::Parse(c.json, "bad", error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << "error was: " << error;
    }
}

TEST(AnimatorDataTest, AGoodDocumentKeepsWhatItSays) {
    std::string error;
    // The events are listed late one first, 1 before 0.5, and their arguments are a fraction and a
    // whole number, so the checks below can see both the sorting and the choice of argument type.
    auto controller = AnimationAssets::Parse(
        Document(R"({"name": "Idle", "length": 2, "loop": true, "curves": [
                    {"path": "Arm", "property": "position", "keys": [[0, 0, 0, 0]]},
                    {"path": "Arm", "property": "rotation", "keys": [[0, 0, 0, 0]]}],
                    "events": [{"time": 1, "function": "B", "arg": 2.5}, {"time": 0.5, "function": "A", "arg": 3}]})",
                 Layer(R"({"to": "Run", "exitTime": 0.5, "duration": 0.2, "offset": 0.1,
                          "conditions": [{"parameter": "Go", "mode": "if"}]})")),
        "good", error);
    // The checks below dereference the controller, so a failed parse has to end the test here.
    ASSERT_NE(controller, nullptr) << error;
    const AnimationClip& clip = controller->library.clips[0];
    EXPECT_TRUE(clip.loop);
    EXPECT_EQ(controller->library.bindings.size(), 2u) << "one binding per path and property";
    ASSERT_EQ(clip.events.size(), 2u);
    EXPECT_EQ(clip.events[0].function, "A") << "events are kept in time order";
    // any_cast wants the exact stored type and throws otherwise: 3 must be held as an int, and 2.5
    // as a float rather than a double.
    EXPECT_EQ(std::any_cast<int>(clip.events[0].argument), 3);
    EXPECT_EQ(std::any_cast<float>(clip.events[1].argument), 2.5f);
    const AnimatorTransition& transition = controller->layers[0].states[0].transitions[0];
    EXPECT_TRUE(transition.hasExitTime);
    EXPECT_EQ(transition.exitTime, 0.5f);
    EXPECT_EQ(transition.duration, 0.2f);
    EXPECT_EQ(transition.offset, 0.1f);
    // Run names no clip, and -1 stands for that.
    EXPECT_EQ(controller->layers[0].states[1].clip, -1);
    // The lookup goes by the hash of the name and gives the position in the parameter list: Speed
    // 0, Go 1, Mode 2.
    EXPECT_EQ(controller->FindParameter(AnimatorHash("Mode")), 2);
}

TEST(AnimatorDataTest, DataNamesCannotLeaveTheFolder) {
    struct Case {
        const char* name;
        bool valid;
    };
    // A name is one or more parts joined by single slashes, with no extension. Empty parts are
    // refused, as at a leading, trailing or doubled slash, and so are names with dots or spaces.
    // Digits, hyphens and underscores are accepted.
    const Case cases[] = {{"soldier", true},
                          {"weapons/ak-47_v2", true},
                          {"", false},
                          {"../secrets", false},
                          {"/etc/passwd", false},
                          {"a//b", false},
                          {"a/", false},
                          {"a b", false},
                          {"door.json", false}};
    for (const Case& c : cases)
        EXPECT_EQ(AnimationAssets::IsValidName(c.name), c.valid) << c.name;
    TestWorld world;
    // A bad name gives null and a logged error, so callers have to check the result.
    EXPECT_EQ(AnimationAssets::Controller("../soldier"), nullptr);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "not a valid data name"));
}

TEST(AnimatorDataTest, ControllersLoadOnceByNameFromTheDataFolder) {
    TestWorld world;
    const std::string dir = world.TempDir() + "/data";
    std::filesystem::create_directories(dir + "/animators");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the first load reads it. The name turret maps to animators/turret.json under the
    // data folder.
    std::ofstream(dir + "/animators/turret.json") << R"({"clips": [{"name": "Spin", "length": 1}]})";
    ::setenv("OFFLINE_SHOOTER_DATA_DIR", dir.c_str(), 1);
    // The loads run while the variable points at the temporary folder. Their results are checked
    // only after it has been unset, so a failing ASSERT cannot leave the setting behind for later
    // tests.
    auto first = AnimationAssets::Controller("turret");
    auto again = AnimationAssets::Controller("turret");
    auto clips = AnimationAssets::Clips("turret");
    auto missing = AnimationAssets::Controller("nothing");
    ::unsetenv("OFFLINE_SHOOTER_DATA_DIR");
    // Drops what was loaded from the temporary folder, so a later test does not get this turret
    // from the cache.
    AnimationAssets::ClearCache();
    ASSERT_NE(first, nullptr);
    // Compares pointers: the second call has to return the same object, not an equal one parsed
    // again.
    EXPECT_EQ(first, again);
    EXPECT_EQ(first->name, "turret");
    ASSERT_NE(clips, nullptr);
    EXPECT_NE(clips->Find("Spin"), nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(world.Logged(LogLevel::Error, "cannot read"));
}

TEST(AnimatorDataTest, EveryShippedAnimatorFileLoads) {
    const std::filesystem::path dir = Paths::AuthoredDataDir() + "/animators";
    // directory_iterator throws when the folder is missing, so that case is reported here first.
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int files = 0;
    // Looks at the folder itself and not into subfolders.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        std::string error;
        EXPECT_NE(AnimationAssets::LoadFile(entry.path().string(), error), nullptr) << error;
    }
    // Without this check an empty folder would pass, because the loop would have tested nothing.
    EXPECT_GT(files, 0);
}

}  // namespace
