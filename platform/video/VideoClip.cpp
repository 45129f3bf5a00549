/*
 * Creates clips at least one frame long and converts their seconds to whole frames.
 */
#include "platform/video/VideoClip.h"

#include <algorithm>
#include <cmath>

long VideoClip::frameCount() const {
    // Rounds to the nearest frame: 2.51 seconds at 30 is 75.3, so 75.
    return std::max(1L, std::lround(length * frameRate));
}

std::shared_ptr<const VideoClip> VideoClip::Create(std::string name, double length) {
    auto clip = std::make_shared<VideoClip>();
    clip->name = std::move(name);
    clip->length = std::max(length, 1.0 / clip->frameRate);
    return clip;
}
