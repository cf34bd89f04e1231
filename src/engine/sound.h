#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orb {

// A sound clip, mono float samples.
struct Clip {
    std::string name;
    int rate = 44100;
    std::vector<float> samples;
};

// Every clip play goes through here: it is recorded (tests read it back) and
// handed to the output, if a sound device is open.
class Audio {
public:
    struct Played {
        std::string clip;
        float volume;
    };
    using Output = std::function<void(const Clip&, float volume)>;

    void play(const Clip& clip, float volume);
    void setOutput(Output out) { output_ = std::move(out); }

    const std::vector<Played>& played() const { return played_; }
    std::vector<Played> drain();

    // Clips made at start-up, by name.
    const Clip* clip(const std::string& name) const;
    const Clip& addClip(Clip clip);
    // The clip of that name, made by `make` the first time it is asked for.
    template <class Make>
    const Clip& clipOr(const std::string& name, Make make) {
        if (const Clip* c = clip(name)) return *c;
        return addClip(make());
    }

private:
    std::vector<Played> played_;
    size_t drained_ = 0;
    Output output_;
    std::unordered_map<std::string, std::unique_ptr<Clip>> clips_;
};

// The sound source of a scene object: plays clips once, overlapping.
class SoundSource {
public:
    explicit SoundSource(Audio& audio) : audio_(audio) {}
    void playOneShot(const Clip& clip, float volume) { audio_.play(clip, volume); }

private:
    Audio& audio_;
};

namespace synth {
// Short synthesised clips, so the game needs no sound files.
Clip tone(std::string name, const std::vector<float>& freqs, float noteSeconds, float decay);
Clip noiseHit(std::string name, float seconds, float pitch);
}  // namespace synth

}  // namespace orb
