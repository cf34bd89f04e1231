#include "engine/gl/audio_device.h"

#include <string>

#include "engine/log.h"
#include "engine/sound.h"

namespace orb::gl {

AudioDevice::AudioDevice(Audio& audio, Log& log) : audio_(audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warn(std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        log.warn(std::string("no sound: cannot open an audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    channels_ = have.channels;
    mixer_ = std::make_unique<Mixer>(have.freq);
    audio_.setOutput([mixer = mixer_.get()](const Clip& clip, float volume) { mixer->play(clip, volume); });
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (device_ == 0) return;
    audio_.setOutput(nullptr);
    SDL_CloseAudioDevice(device_);  // stops the callback before the mixer goes
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
    device->mixer_->mix(reinterpret_cast<float*>(stream), frames, device->channels_);
}

}  // namespace orb::gl
