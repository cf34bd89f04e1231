/*
 * Records each clip play and passes it to the output when one is set, keeps clips by name, and
 * synthesises clips as mono samples. The record only grows: drain() returns what was added since
 * its last call by moving an index, so played() still shows the whole run. The synth functions
 * depend on their arguments alone, so equal arguments give equal samples.
 */
#include "engine/sound.h"

#include <cmath>
#include <cstdint>

namespace orb {

void Audio::play(const Clip& clip, float volume) {
    played_.push_back({clip.name, volume});
    if (output_) output_(clip, volume);
}

std::vector<Audio::Played> Audio::drain() {
    std::vector<Played> out(played_.begin() + static_cast<std::ptrdiff_t>(drained_), played_.end());
    drained_ = played_.size();
    return out;
}

const Clip* Audio::clip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second.get();
}

const Clip& Audio::addClip(Clip clip) {
    auto& slot = clips_[clip.name];
    // A second clip of the same name frees the first, so references and pointers to the old one
    // dangle.
    slot = std::make_unique<Clip>(std::move(clip));
    return *slot;
}

namespace synth {

namespace {
constexpr float kTwoPi = 6.28318530718f;
}

Clip tone(std::string name, const std::vector<float>& freqs, float noteSeconds, float decay) {
    Clip c;
    c.name = std::move(name);
    const int per = static_cast<int>(noteSeconds * static_cast<float>(c.rate));
    for (float f : freqs) {
        for (int i = 0; i < per; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(c.rate);
            // The ramp from 0 to 1 over the first 5 ms (t * 200) keeps a note from starting with a
            // click.
            float env = std::exp(-decay * t) * std::min(1.0f, t * 200.0f);
            float s = std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * 2.0f * f * t);
            c.samples.push_back(0.6f * env * s);
        }
    }
    return c;
}

Clip noiseHit(std::string name, float seconds, float pitch) {
    Clip c;
    c.name = std::move(name);
    const int n = static_cast<int>(seconds * static_cast<float>(c.rate));
    uint32_t state = 0x12345u;
    float low = 0.0f;
    for (int i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, map to the range from -1 to just under 1.
        float noise = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        low += 0.2f * (noise - low);
        float t = static_cast<float>(i) / static_cast<float>(c.rate);
        float env = std::exp(-18.0f * t);
        c.samples.push_back(env * (0.5f * low + 0.5f * std::sin(kTwoPi * pitch * t)));
    }
    return c;
}

}  // namespace synth
}  // namespace orb
