#pragma once

#include <memory>

#include <SDL2/SDL.h>

#include "engine/gl/mixer.h"

namespace orb {

class Audio;
class Log;

namespace gl {

// The sound output: an SDL audio device fed by a Mixer, which receives every
// clip the game plays. Without a device the game runs silent.
class AudioDevice {
public:
    AudioDevice(Audio& audio, Log& log);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    static void callback(void* self, Uint8* stream, int bytes);

    Audio& audio_;
    SDL_AudioDeviceID device_ = 0;
    int channels_ = 1;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace gl
}  // namespace orb
