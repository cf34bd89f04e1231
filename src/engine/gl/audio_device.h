#pragma once

#include <atomic>
#include <string>
#include <thread>

#include <SDL2/SDL.h>

#include "engine/gl/mixer.h"

namespace orb {

class Audio;
class Log;

namespace gl {

// The sound output: an SDL audio device fed by a Mixer, which receives every
// clip the game plays. Without a device the game runs silent.
//
// The device opens on a thread of its own: on a machine without sound, SDL's
// audio start and the stop after it can take a tenth of a second, which the
// first frame does not wait for. Clips played while it opens are mixed from
// their start once it is open, and dropped if it does not open.
class AudioDevice {
public:
    static constexpr int kRate = 44100;  // SDL converts when the device runs at another rate

    AudioDevice(Audio& audio, Log& log);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Called on the game thread every frame: once the device has opened or
    // failed to, logs a failure and stops feeding the mixer.
    void poll();

private:
    enum class State { Opening, Open, Failed };
    void open();  // on opener_
    static void callback(void* self, Uint8* stream, int bytes);

    Audio& audio_;
    Log& log_;
    Mixer mixer_{kRate};
    std::atomic<State> state_{State::Opening};
    bool settled_ = false;      // poll() has seen the outcome (game thread only)
    std::string failure_;       // written by the opener before it sets Failed
    SDL_AudioDeviceID device_ = 0;  // written by the opener before it sets Open
    int channels_ = 2;
    std::thread opener_;
};

}  // namespace gl
}  // namespace orb
