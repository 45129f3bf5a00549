#pragma once
#include <memory>
#include <string>

/// A film the video player stands in for: a name, a length and a frame size and rate. The player shows
/// plain changing colours in its place, so only the timing is real.
struct VideoClip {
    /// The clip's name (or the address it would stream from).
    std::string name;
    /// Seconds; at least one frame.
    double length = 1.0;
    /// Frames per second.
    double frameRate = 30.0;
    /// The frame's width in pixels.
    int width = 16;
    /// The frame's height in pixels.
    int height = 9;

    /// Frames in the clip (at least 1).
    long frameCount() const;
    /// A clip of this name and length (limited to at least one frame at 30 frames a second).
    static std::shared_ptr<const VideoClip> Create(std::string name, double length);
};
