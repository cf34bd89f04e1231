#pragma once

#include <mutex>
#include <vector>

namespace orb {

struct Clip;

namespace gl {

// A small software mixer: every played clip becomes a voice that runs to its
// end, overlapping the others. play() is called from the game thread, mix()
// from the audio device's thread.
class Mixer {
public:
    explicit Mixer(int deviceRate) : rate_(deviceRate) {}

    void play(const Clip& clip, float volume);
    // Fills `frames` frames of `channels` interleaved samples (the same sound
    // on every channel), clipped to -1..1. Finished voices are dropped.
    void mix(float* out, int frames, int channels);
    size_t voiceCount() const;
    // Drops every voice.
    void clear();

private:
    struct Voice {
        std::vector<float> samples;  // a copy: the clip may go before the voice ends
        double position = 0.0;       // in clip samples
        double step = 1.0;           // clip samples per device frame
        float volume = 1.0f;
    };
    int rate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
};

}  // namespace gl
}  // namespace orb
