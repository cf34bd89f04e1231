/*
 * Mixes playing clips into the device's output. play() adds voices and mix() advances them,
 * sharing voices_ under one mutex.
 */
#include "engine/gl/mixer.h"

#include <algorithm>

#include "engine/sound.h"

namespace orb::gl {

void Mixer::play(const Clip& clip, float volume) {
    if (clip.samples.empty() || clip.rate <= 0 || volume <= 0.0f) return;
    Voice v;
    v.samples = clip.samples;
    // A 22050 Hz clip on a 44100 Hz device steps by 0.5, so each clip sample spans two output
    // frames.
    v.step = static_cast<double>(clip.rate) / static_cast<double>(rate_);
    v.volume = volume;
    // Locked only after the samples are copied, so mix() does not wait for the copy.
    std::lock_guard lock(mutex_);
    voices_.push_back(std::move(v));
}

void Mixer::mix(float* out, int frames, int channels) {
    std::lock_guard lock(mutex_);
    for (int f = 0; f < frames; ++f) {
        float sum = 0.0f;
        for (Voice& v : voices_) {
            const size_t n = v.samples.size();
            const size_t i = static_cast<size_t>(v.position);
            if (i >= n) continue;
            // Linear interpolation between neighbouring clip samples.
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            // The last sample fades towards silence, which avoids reading past the end.
            const float next = i + 1 < n ? v.samples[i + 1] : 0.0f;
            sum += v.volume * (v.samples[i] + frac * (next - v.samples[i]));
            v.position += v.step;
        }
        sum = std::clamp(sum, -1.0f, 1.0f);
        for (int c = 0; c < channels; ++c) out[f * channels + c] = sum;
    }
    // Erased after the loop, so voices_ is not changed while being iterated.
    std::erase_if(voices_, [](const Voice& v) { return static_cast<size_t>(v.position) >= v.samples.size(); });
}

void Mixer::clear() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

size_t Mixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

}  // namespace orb::gl
