#pragma once
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/UIEvent.h"
#include "platform/video/VideoClip.h"

class Texture2D;

/// Which clock a video runs on.
enum class VideoTimeUpdateMode {
    /// Game time: slows with the time scale and stops at 0.
    GameTime,
    /// Real frame time: runs on while the game is slowed or frozen.
    UnscaledGameTime,
};

/// A video player stand-in: plays a clip's length on a game clock and raises its events at the exact
/// frames a real player would, showing a plain colour that changes with each video frame in a texture a
/// UI image can show (ShowAsSprite). Preparing takes one frame; Play prepares first when needed.
class VideoPlayer : public Behaviour {
public:
    /// The clip played.
    std::shared_ptr<const VideoClip> clip;
    /// Starts over at the end (each end raises loopPointReached).
    bool isLooping = false;
    /// Plays when enabled.
    bool playOnAwake = true;
    /// Speed of the video clock (1 = the clip's own pace; below 0 counts as 0).
    float playbackSpeed = 1.0f;
    /// The clock the video runs on.
    VideoTimeUpdateMode timeUpdateMode = VideoTimeUpdateMode::UnscaledGameTime;

    /// Raised once preparation is done.
    UIEvent<VideoPlayer&> prepareCompleted;
    /// Raised when playback starts (after any preparation).
    UIEvent<VideoPlayer&> started;
    /// Raised each time the clip reaches its end, looping or not.
    UIEvent<VideoPlayer&> loopPointReached;
    /// Raised when a clip that does not loop has played to its end and stopped.
    UIEvent<VideoPlayer&> finished;

    /// The frame's picture; made with the player.
    VideoPlayer();

    /// Gets the clip ready (done at the next frame); nothing without a clip.
    void Prepare();
    /// Plays from where it is (preparing first when needed).
    void Play();
    /// Holds the video where it is.
    void Pause();
    /// Stops, goes back to the start and lets the preparation go.
    void Stop();

    /// Whether the clip is ready to play.
    bool isPrepared() const { return prepared; }
    /// Whether the video clock runs (after preparation when Play asked for it).
    bool isPlaying() const { return playing; }
    /// Seconds into the clip.
    double time() const { return clock; }
    /// Moves to `seconds` (limited to the clip's length).
    void SetTime(double seconds);
    /// The clip's length in seconds (0 without a clip).
    double length() const;
    /// The frame shown now.
    long frame() const;
    /// The picture of the frame shown.
    const std::shared_ptr<Texture2D>& texture() const { return picture; }
    /// Registers the picture as a sprite of this name, so a UI image naming it shows the video.
    void ShowAsSprite(const std::string& spriteName);

    /// Plays when playOnAwake is set.
    void OnEnable() override;
    /// Stops.
    void OnDisable() override;
    /// Finishes preparing, moves the clock and raises the events of this frame.
    void Update() override;

private:
    void FinishPreparing();
    void Advance(double seconds);
    void ShowFrame();

    std::shared_ptr<Texture2D> picture;
    double clock = 0.0;
    long shownFrame = -1;
    bool prepared = false;
    bool preparing = false;
    bool playing = false;
    bool playWhenPrepared = false;
};
