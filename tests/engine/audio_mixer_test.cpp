/*
 * Drives the audio mixer through its public calls and checks fades, voice lifetimes, distance gain
 * and error logging. The fixture selects SDL's dummy driver and writes a few clips into a
 * temporary folder before a test makes its mixer, so the order matters. Fades advance by the
 * seconds handed to Update and not by the clock, which lets tests compare exact volumes. Log
 * entries other than Info gather in errors, where tests count them.
 */
#include "engine/audio/audio_mixer.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/base/wave_file.h"

namespace Vorn::Engine {
namespace {

using Testing::WriteWave;

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string at once, because the setenv below may invalidate the pointer that
        // getenv returned.
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) previousDriver = driver;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The test's name is part of the path, so different tests don't share a folder.
        folder = std::filesystem::temp_directory_path() /
                 ("vorn_sounds_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "ui");
        WriteWave(folder / "click.wav", 0.05f);
        WriteWave(folder / "ui" / "tab.wav", 0.05f);
        WriteWave(folder / "home_bgm.wav", 0.5f);
        // This file exists but can't be decoded, which is a different failure from a missing clip.
        std::ofstream(folder / "broken.ogg") << "this is not a sound";
        Log::SetEcho(false);
        // The callback captures this, so it must be removed before the fixture dies.
        listener = Log::AddListener([this](const LogEntry& entry) {
            if (entry.level != LogLevel::Info) errors.push_back(entry.message);
        });
    }

    // The mixer is a local of the test body and is already destroyed here, so the folder can go.
    void TearDown() override {
        Log::RemoveListener(listener);
        Log::SetEcho(true);
        std::filesystem::remove_all(folder);
        if (previousDriver) {
            setenv("SDL_AUDIODRIVER", previousDriver->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

    // Empty when the variable was not set, in which case TearDown unsets it instead of leaving an
    // empty value.
    std::optional<std::string> previousDriver;

    std::filesystem::path folder;
    std::vector<std::string> errors;
    int listener = 0;
};

TEST_F(AudioMixerTest, AMissingOrBrokenClipLogsOneErrorNamingItsFile) {
    AudioMixer mixer(folder);
    EXPECT_TRUE(mixer.Clip("click"));
    EXPECT_TRUE(mixer.Clip("ui/tab.wav"));
    EXPECT_TRUE(errors.empty());

    // Six failing asks must leave two errors, one for each name, so a clip asked for repeatedly
    // doesn't flood the log.
    for (int ask = 0; ask < 3; ++ask) {
        EXPECT_FALSE(mixer.Clip("homescene_rain"));
        EXPECT_FALSE(mixer.Clip("broken"));
    }
    // An ASSERT, because the next lines index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("homescene_rain.ogg"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("broken.ogg"), std::string::npos) << errors[1];

    // A path leading upwards and an absolute one both give no clip and log one error each: 2 + 2 =
    // 4.
    EXPECT_FALSE(mixer.Clip("../click"));
    EXPECT_FALSE(mixer.Clip("/etc/passwd"));
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(AudioMixerTest, VoicesFadeInAndOutAndAreLetGoWhenSilent) {
    AudioMixer mixer(folder);
    auto clip = mixer.Clip("click");
    // The clip loops, so only the stop can end this voice. After 0.5 of 1 second the fade stands
    // at half of 0.8, which is 0.4.
    const VoiceId voice = mixer.Play(clip, AudioGroup::Sound, {.volume = 0.8f, .loop = true, .fadeInSeconds = 1.0f});
    EXPECT_EQ(mixer.VolumeOf(voice), 0.0f);
    mixer.Update(0.5f);
    EXPECT_FLOAT_EQ(mixer.VolumeOf(voice), 0.4f);
    // The fade has now had 1.25 seconds for its 1 second and must not overshoot 0.8.
    mixer.Update(0.75f);
    EXPECT_EQ(mixer.VolumeOf(voice), 0.8f);  // lands exactly

    mixer.Stop(voice, 0.5f);
    mixer.Update(0.25f);
    EXPECT_FLOAT_EQ(mixer.VolumeOf(voice), 0.4f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Update(0.25f);
    EXPECT_FALSE(mixer.IsPlaying(voice));

    // Without a fade the voice is at its volume at once, and a stop silences it by the next frame.
    const VoiceId quick = mixer.Play(clip, AudioGroup::Interface, {.volume = 0.6f, .loop = true});
    EXPECT_EQ(mixer.VolumeOf(quick), 0.6f);
    mixer.Stop(quick);
    EXPECT_EQ(mixer.VolumeOf(quick), 0.0f);
    mixer.Update(0.016f);
    EXPECT_FALSE(mixer.IsPlaying(quick));

    // A fade time below zero means at once: a stop can never hang halfway.
    const VoiceId hasty = mixer.Play(clip, AudioGroup::Sound, {.loop = true});
    mixer.Stop(hasty, -1.0f);
    mixer.Update(0.016f);
    EXPECT_FALSE(mixer.IsPlaying(hasty));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AudioMixerTest, ANewTrackFadesTheOldOneOut) {
    AudioMixer mixer(folder);
    auto music = mixer.Clip("home_bgm");
    const VoiceId home = mixer.PlayMusic(music, {.volume = 1.0f, .loop = true});
    // The last argument is the old track's fade-out time. Both tracks count as music while they
    // overlap. After 0.25 seconds the old one is at 1 - 0.25 / 0.5 = 0.5 and the new one at 0.25 /
    // 1 = 0.25.
    const VoiceId map = mixer.PlayMusic(music, {.volume = 1.0f, .loop = true, .fadeInSeconds = 1.0f}, 0.5f);
    EXPECT_EQ(mixer.VoiceCount(AudioGroup::Music), 2);
    mixer.Update(0.25f);
    EXPECT_FLOAT_EQ(mixer.VolumeOf(home), 0.5f);
    EXPECT_FLOAT_EQ(mixer.VolumeOf(map), 0.25f);
    mixer.Update(0.25f);
    EXPECT_FALSE(mixer.IsPlaying(home));
    EXPECT_TRUE(mixer.IsPlaying(map));
    EXPECT_EQ(mixer.VoiceCount(AudioGroup::Music), 1);
}

TEST_F(AudioMixerTest, AClipWithoutLoopEndsAndIsLetGo) {
    AudioMixer mixer(folder);
    const VoiceId once = mixer.Play(mixer.Clip("click"), AudioGroup::Sound);
    const VoiceId looping = mixer.Play(mixer.Clip("click"), AudioGroup::Sound, {.loop = true});
    const VoiceId paused = mixer.Play(mixer.Clip("click"), AudioGroup::Sound);
    mixer.Pause(paused);
    // A null clip still gets a voice that counts as playing until the next Update, even one of
    // zero seconds.
    const VoiceId silent = mixer.Play(nullptr, AudioGroup::Sound);
    EXPECT_TRUE(mixer.IsPlaying(silent));
    mixer.Update(0.0f);
    EXPECT_FALSE(mixer.IsPlaying(silent));

    // The end of a clip needs real time, hence the sleep. The loop allows 300 x 10 ms = 3 seconds
    // and leaves as soon as the voice is gone.
    for (int frame = 0; frame < 300 && mixer.IsPlaying(once); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        mixer.Update(0.01f);
    }
    EXPECT_FALSE(mixer.IsPlaying(once));
    EXPECT_TRUE(mixer.IsPlaying(looping));
    EXPECT_TRUE(mixer.IsPaused(paused));
}

TEST_F(AudioMixerTest, APositionalVoiceFadesWithItsDistanceFromTheListener) {
    AudioMixer mixer(folder);
    const VoiceId plain = mixer.Play(mixer.Clip("click"), AudioGroup::Sound, {.loop = true});
    const VoiceId torch = mixer.Play(mixer.Clip("click"), AudioGroup::Sound, {.loop = true});
    mixer.SetDistances(torch, 2.0f, 10.0f);
    mixer.SetPosition(torch, {0.0f, 0.0f, 5.0f});
    struct Case {
        glm::vec3 listener;
        float gain;
    };
    // The torch is at z = 5 with full volume up to 2 and silence from 10. A listener at z = -1 is
    // 6 away: (10 - 6) / (10 - 2) = 0.5. The one at (6, 0, -3) is exactly 10 away and hears
    // nothing.
    for (const Case& heard :
         {Case{{0.0f, 0.0f, 5.0f}, 1.0f}, Case{{0.0f, 0.0f, 3.0f}, 1.0f}, Case{{0.0f, 0.0f, -1.0f}, 0.5f},
          Case{{6.0f, 0.0f, -3.0f}, 0.0f}, Case{{0.0f, 40.0f, 5.0f}, 0.0f}}) {
        mixer.SetListener(heard.listener);
        EXPECT_FLOAT_EQ(mixer.DistanceGainOf(torch), heard.gain) << heard.listener.x << " " << heard.listener.z;
        // This voice was given no position, so the listener's place doesn't affect it.
        EXPECT_EQ(mixer.DistanceGainOf(plain), 1.0f);
    }
    // A range given backwards still ends in silence rather than dividing by nothing.
    mixer.SetDistances(torch, 4.0f, 1.0f);
    // With the range reversed the gain drops in one step at 4: distance 4 is still full, 4.5 is
    // silent.
    mixer.SetListener({0.0f, 0.0f, 9.0f});
    EXPECT_EQ(mixer.DistanceGainOf(torch), 1.0f);
    mixer.SetListener({0.0f, 0.0f, 9.5f});
    EXPECT_EQ(mixer.DistanceGainOf(torch), 0.0f);
    EXPECT_EQ(mixer.DistanceGainOf(0), 0.0f);
    EXPECT_TRUE(mixer.IsPlaying(torch));
}

TEST_F(AudioMixerTest, WithoutAnAudioDeviceTheGameRunsOnQuietly) {
    // Replaces the dummy driver before the mixer is made.
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    AudioMixer mixer(folder);
    const VoiceId voice = mixer.Play(mixer.Clip("click"), AudioGroup::Sound, {.loop = true});
    mixer.SetGroupVolume(AudioGroup::Sound, 0.0f);
    mixer.Update(0.016f);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // The message is evaluated only on failure, so front is not called on an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace Vorn::Engine
