#pragma once
// A sound as the engine knows it: its name and length. Players run for `length` seconds of engine time; the
// backend decodes `file` when it really plays. Shared (std::shared_ptr) between the resource cache and players.
#include <cmath>
#include <string>
#include <utility>

namespace engine {

struct AudioClip {
    std::string name;  // last part of the resource path, e.g. "A" for "Sounds/Letters/A"
    std::string file;  // the file it came from (empty for clips made in code)
    float length = 0.0f;  // seconds
    int samples = 0;      // sample frames (per channel)
    int frequency = 0;    // frames per second
    int channels = 0;

    AudioClip() = default;
    // A clip made in code (tests, generated sounds): no file behind it.
    AudioClip(std::string clipName, float seconds, int sampleRate = 44100, int channelCount = 1)
        : name(std::move(clipName)),
          length(seconds),
          samples(static_cast<int>(std::lround(static_cast<double>(seconds) * sampleRate))),
          frequency(sampleRate),
          channels(channelCount) {}
};

}  // namespace engine
