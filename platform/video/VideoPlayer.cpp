/*
 * Runs a clip's clock and paints a colour for the frame it has reached. Play on an unprepared clip
 * leaves a request that the next Update completes through FinishPreparing; later Updates move the
 * clock in Advance, which raises the end events and repaints through ShowFrame. Listeners run in
 * the middle of these steps and may change the state, so the flags are set before an event and
 * read again after it.
 */
#include "platform/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/Texture.h"
#include "platform/time/Time.h"

namespace {
// Frames of the stand-in picture step through the hues once every this many frames.
constexpr long kHueCycle = 60;
}  // namespace

VideoPlayer::VideoPlayer() : picture(std::make_shared<Texture2D>(16, 9)) {
    picture->name = "video";
    picture->Fill(Color32(0, 0, 0, 255));
    picture->Apply();
}

double VideoPlayer::length() const {
    return clip ? clip->length : 0.0;
}

long VideoPlayer::frame() const {
    if (!clip) return 0;
    // The clock may rest exactly at the end: 2 seconds at 30 gives 60, which is capped to the last
    // index, 59.
    return std::min(static_cast<long>(clock * clip->frameRate), clip->frameCount() - 1);
}

void VideoPlayer::Prepare() {
    if (!clip || prepared) return;
    preparing = true;
}

void VideoPlayer::Play() {
    if (!clip) return;
    // Playing again after the end starts over; a paused clip goes on from where it was.
    if (clock >= clip->length) clock = 0.0;
    if (prepared) {
        if (!playing) {
            playing = true;
            started.Invoke(*this);
        }
        return;
    }
    playWhenPrepared = true;
    Prepare();
}

void VideoPlayer::Pause() {
    playing = false;
    // Also withdraws a Play still waiting, so the preparation completes without starting playback.
    playWhenPrepared = false;
}

void VideoPlayer::Stop() {
    playing = false;
    playWhenPrepared = false;
    prepared = false;
    preparing = false;
    clock = 0.0;
    // No real frame is -1, so the next ShowFrame repaints over the black even at frame 0.
    shownFrame = -1;
    picture->Fill(Color32(0, 0, 0, 255));
    picture->Apply();
}

void VideoPlayer::SetTime(double seconds) {
    clock = std::clamp(seconds, 0.0, length());
    if (prepared) ShowFrame();
}

void VideoPlayer::ShowAsSprite(const std::string& spriteName) {
    SpriteLibrary::Register(spriteName, Sprite::Create(picture));
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::FinishPreparing() {
    preparing = false;
    prepared = true;
    ShowFrame();
    prepareCompleted.Invoke(*this);
    // A prepareCompleted listener may have called Pause, which clears the first flag, or Stop,
    // which clears the second.
    if (playWhenPrepared && prepared) {
        playWhenPrepared = false;
        playing = true;
        started.Invoke(*this);
    }
}

void VideoPlayer::Update() {
    if (!clip) return;
    if (preparing) {
        // Playback starts on the frame the preparation ends; its clock moves from the next one.
        FinishPreparing();
        return;
    }
    if (!playing) return;
    const float step =
        timeUpdateMode == VideoTimeUpdateMode::GameTime ? Time::deltaTime : Time::unscaledDeltaTime;
    Advance(static_cast<double>(step) * std::max(0.0f, playbackSpeed));
}

void VideoPlayer::Advance(double seconds) {
    clock += seconds;
    // A listener may stop, pause or hide the player; each end is raised only while it still plays.
    while (playing && clip && clock >= clip->length) {
        if (!isLooping) {
            // The state is settled before the events, so a listener that calls Play finds the
            // clock at the end and restarts from 0.
            clock = clip->length;
            playing = false;
            ShowFrame();
            loopPointReached.Invoke(*this);
            finished.Invoke(*this);
            return;
        }
        // Subtracting keeps the overshoot. A 2 second clip whose clock reaches 6.2 goes to 4.2,
        // 2.2 and 0.2, raising the event three times.
        clock -= clip->length;
        loopPointReached.Invoke(*this);
    }
    if (playing) ShowFrame();
}

void VideoPlayer::ShowFrame() {
    const long now = frame();
    if (now == shownFrame) return;
    shownFrame = now;
    // Frame 75 is 15 into its cycle of 60, a hue of 0.25.
    const float hue = static_cast<float>(now % kHueCycle) / static_cast<float>(kHueCycle);
    picture->Fill(Color32(Color::HSVToRGB(hue, 0.8f, 0.9f)));
    picture->Apply();
}
