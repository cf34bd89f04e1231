/*
 * Checks the mixer that sums playing clips into a buffer of float samples. Each test plays clips
 * into a Mixer, then pulls frames with mix, which moves every voice on, so the order of play and
 * mix calls sets when a clip starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/false_warnings.h"
#include "engine/gl/mixer.h"
#include "engine/sound.h"

namespace orb::gl {
namespace {

// The default rate equals the mixers' own, so one clip sample lasts one frame.
Clip clip(std::vector<float> samples, int rate = 44100) {
    Clip c;
    ORB_FALSE_RESTRICT_BEGIN
    c.name = "c";
    ORB_FALSE_RESTRICT_END
    c.rate = rate;
    c.samples = std::move(samples);
    return c;
}

std::vector<float> mix(Mixer& mixer, int frames, int channels = 1) {
    // Filled with 99 so that a sample the mixer fails to write shows up, even where silence is
    // expected.
    std::vector<float> out(static_cast<size_t>(frames * channels), 99.0f);
    mixer.mix(out.data(), frames, channels);
    return out;
}

TEST(Mixer, PlaysAClipScaledByItsVolumeThenSilence) {
    Mixer mixer(44100);
    mixer.play(clip({0.5f, -0.5f, 0.25f}), 0.5f);
    EXPECT_EQ(mix(mixer, 5), (std::vector<float>{0.25f, -0.25f, 0.125f, 0.0f, 0.0f}));
    // A voice that has run out is dropped by mix itself.
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, OverlappingVoicesAddUpAndClip) {
    Mixer mixer(44100);
    mixer.play(clip({0.25f, 0.75f, 0.75f, -0.75f}), 1.0f);
    auto first = mix(mixer, 1);
    mixer.play(clip({0.5f, 0.5f, -0.5f}), 1.0f);  // starts one frame later
    auto rest = mix(mixer, 3);
    EXPECT_EQ(first[0], 0.25f);
    EXPECT_EQ(rest, (std::vector<float>{1.0f, 1.0f, -1.0f}));  // 1.25 and -1.25 clipped
}

TEST(Mixer, VoicesContinueAcrossCallsAndFillEveryChannel) {
    Mixer mixer(44100);
    mixer.play(clip({0.1f, 0.2f, 0.3f}), 1.0f);
    // Two frames of two channels are four floats, each frame's sample repeated side by side.
    EXPECT_EQ(mix(mixer, 2, 2), (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f}));
    EXPECT_EQ(mix(mixer, 2, 2), (std::vector<float>{0.3f, 0.3f, 0.0f, 0.0f}));
}

TEST(Mixer, ResamplesClipsToTheDeviceRate) {
    Mixer mixer(44100);
    // The clip advances half a sample a frame, at 0, 0.5, 1, 1.5 and 2, with values between
    // samples interpolated.
    mixer.play(clip({0.0f, 1.0f}, 22050), 1.0f);  // each clip sample lasts two device frames
    auto out = mix(mixer, 5);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
    EXPECT_FLOAT_EQ(out[2], 1.0f);
    EXPECT_FLOAT_EQ(out[3], 0.5f);  // fading to silence past the last sample
    EXPECT_FLOAT_EQ(out[4], 0.0f);
}

TEST(Mixer, IgnoresSilentAndEmptyPlays) {
    Mixer mixer(44100);
    // No samples, no volume and a rate of 0 each keep a voice from being made.
    mixer.play(clip({}), 1.0f);
    mixer.play(clip({0.5f}), 0.0f);
    mixer.play(clip({0.5f}, 0), 1.0f);
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(mix(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

// The game may let a clip go while it still sounds.
TEST(Mixer, VoiceOutlivesItsClip) {
    Mixer mixer(44100);
    {
        // The clip is destroyed before mixing, so the voice must not depend on the caller's
        // object.
        Clip c = clip({0.5f, 0.5f});
        mixer.play(c, 1.0f);
    }
    EXPECT_EQ(mix(mixer, 2), (std::vector<float>{0.5f, 0.5f}));
}

// What was played while no device was opening is dropped when none opens.
TEST(Mixer, ClearDropsEveryVoice) {
    Mixer mixer(44100);
    mixer.play(clip({0.5f, 0.5f}), 1.0f);
    mixer.play(clip({0.25f}), 1.0f);
    mixer.clear();
    EXPECT_EQ(mixer.voiceCount(), 0u);
    EXPECT_EQ(mix(mixer, 2), (std::vector<float>{0.0f, 0.0f}));
}

}  // namespace
}  // namespace orb::gl
