#include "engine/gl/audio_device.h"

#include <string>

#include "engine/log.h"
#include "engine/sound.h"

namespace orb::gl {

AudioDevice::AudioDevice(Audio& audio, Log& log) : audio_(audio), log_(log) {
    audio_.setOutput([this](const Clip& clip, float volume) { mixer_.play(clip, volume); });
    opener_ = std::thread([this] { open(); });
}

AudioDevice::~AudioDevice() {
    if (opener_.joinable()) opener_.join();
    if (!settled_ && state_ == State::Failed) log_.warn(failure_);
    audio_.setOutput(nullptr);
    if (state_ != State::Open) return;
    SDL_CloseAudioDevice(device_);  // stops the callback before the mixer goes
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Only the audio subsystem is started and stopped here; the game thread
// starts the others before this thread exists and stops them after it ends.
void AudioDevice::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = std::string("no sound: ") + SDL_GetError();
        state_ = State::Failed;
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        failure_ = std::string("no sound: cannot open an audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);  // the slow part, off the game thread
        state_ = State::Failed;
        return;
    }
    device_ = device;
    channels_ = have.channels;
    state_ = State::Open;
    SDL_PauseAudioDevice(device_, 0);
}

void AudioDevice::poll() {
    if (settled_ || state_ == State::Opening) return;
    settled_ = true;
    opener_.join();
    if (state_ == State::Failed) {
        log_.warn(failure_);
        audio_.setOutput(nullptr);
        mixer_.clear();
    }
}

void AudioDevice::callback(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<AudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float)) / device->channels_;
    device->mixer_.mix(reinterpret_cast<float*>(stream), frames, device->channels_);
}

}  // namespace orb::gl
