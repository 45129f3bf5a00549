#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/PoseBuffer.h"

/// What a single-clip player does at a clip's end. Default takes the clip's own loop flag (Loop or
/// Once); Once stops there holding the last pose; ClampForever holds it and keeps playing.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

/// One clip of a single-clip player and how it plays.
class AnimationState {
public:
    /// The clip's name and length in seconds.
    const std::string& name() const { return source->name; }
    float length() const { return source->length; }
    /// Playback speed of this clip (below 0 counts as 0).
    float speed = 1.0f;
    /// End behaviour (Default: the player's wrap mode, else the clip's loop flag).
    WrapMode wrapMode = WrapMode::Default;
    /// Seconds played since the clip began (keeps growing while it loops).
    float time = 0.0f;
    /// time in clip lengths.
    float normalizedTime() const { return time / source->length; }
    void SetNormalizedTime(float value) { time = value * source->length; }
    /// Whether the clip is playing.
    bool enabled() const { return playing; }
    /// Its blend weight (0..1; it changes during a cross-fade).
    float weight() const { return blendWeight; }

private:
    friend class Animation;
    const AnimationClip* source = nullptr;
    bool playing = false;
    bool entered = false;
    float blendWeight = 0.0f;
    float targetWeight = 0.0f;
    float fadeSpeed = 0.0f;
    // The stretch played in the latest evaluation (from < 0: none), for its events.
    float stretchFrom = -1.0f;
    float stretchTo = 0.0f;
    bool stretchIncludesFrom = false;
    WrapMode stretchWrap = WrapMode::Once;
};

/// The single-clip player: plays clips of a library by name on its object, by game time, with
/// speed and wrap mode per clip, cross-fades between them, and fires their events. Advanced in the
/// animation phase; it writes only what its playing clips animate.
class Animation : public AnimatedBehaviour {
public:
    /// A player without clips (SetClips gives it some).
    Animation() = default;
    /// A player of `clips`, `defaultClip` being what Play() and playAutomatically play.
    explicit Animation(std::shared_ptr<const AnimationClipLibrary> clips, std::string defaultClip = {});

    /// Uses a clip library (every clip stops).
    void SetClips(std::shared_ptr<const AnimationClipLibrary> clips);
    /// The clip Play() plays.
    std::string defaultClip;
    /// Plays the default clip when the component is first enabled.
    bool playAutomatically = true;
    /// The wrap mode of clips whose own mode is Default (Default here: each clip's loop flag).
    WrapMode wrapMode = WrapMode::Default;

    /// Plays a clip, stopping every other; one already playing goes on where it is (Rewind restarts it).
    /// False, with a warning, when there is no clip of that name.
    bool Play(std::string_view name);
    bool Play() { return Play(defaultClip); }
    /// Fades a clip in over `fadeLength` seconds while the others fade out.
    bool CrossFade(std::string_view name, float fadeLength = 0.3f);
    /// Stops every clip, or one, rewinding it; the pose stays where it is.
    void Stop();
    void Stop(std::string_view name);
    /// Back to the start of a clip, or of every clip.
    void Rewind(std::string_view name);
    void Rewind();
    /// Whether any clip, or the named one, is playing.
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// A clip's state by name, or nullptr.
    AnimationState* GetState(std::string_view name);
    const AnimationState* GetState(std::string_view name) const;
    /// How many clips the player has.
    int GetClipCount() const { return static_cast<int>(states.size()); }

    /// Advances by `deltaTime` seconds now and writes the pose (the animation phase calls this).
    void Evaluate(float deltaTime);

    /// Binds the clips to the object's transforms, joins the animation phase and, the first time,
    /// plays the default clip when playAutomatically is set.
    void OnEnable() override;
    /// One frame: Evaluate by game time.
    void AdvanceFrame() override;

private:
    WrapMode EffectiveWrap(const AnimationState& state) const;
    void StartState(AnimationState& state, float weight);
    static void StopState(AnimationState& state);
    void FireEvents();

    std::shared_ptr<const AnimationClipLibrary> library;
    std::vector<AnimationState> states;
    PoseBuffer pose;
    AnimationEventDispatcher events;
    bool autoPlayed = false;
};
