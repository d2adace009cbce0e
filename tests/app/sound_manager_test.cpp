/*
 * Runs the sound manager on a real mixer, with SDL's dummy audio driver and short wave files
 * written for each test. Time moves only through Frames, 0.1 s a step by default, so fades can be
 * checked to exact fractions. The tests hold sounds by the id that playing returns and look them
 * up again, since a finished sound is let go and its lookup gives null.
 */
#include "app/sound_manager.h"

#include <cstdlib>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/sound_settings.h"
#include "app_fakes.h"
#include "engine/core/log.h"
#include "engine/render/world_view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "fixed_camera.h"
#include "support/base/wave_file.h"

namespace Vorn {
namespace {

using Testing::FixedCamera;

using Testing::WriteWave;

class SoundManagerTest : public ::testing::Test {
protected:
    static std::filesystem::path Folder() {
        // Set before the mixer is built, so that no sound device is needed. The process id in the
        // folder's name keeps test programs that run at the same time apart.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto folder = std::filesystem::temp_directory_path() / ("vorn_app_sounds_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        WriteWave(folder / "home_bgm.wav", 5.0f);
        WriteWave(folder / "map_bgm.wav", 5.0f);
        WriteWave(folder / "click.wav", 5.0f);
        return folder;
    }
    void SetUp() override { Engine::Log::SetEcho(false); }
    void TearDown() override {
        Engine::Log::SetEcho(true);
        std::filesystem::remove_all(folder);
    }

    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) manager.Update(seconds);
    }

    // The order of these members matters: Folder() sets the driver and writes the files, the mixer
    // then takes the folder, and the manager takes the mixer. They are destroyed in reverse, so
    // the manager goes before the mixer it uses.
    std::filesystem::path folder = Folder();
    Engine::AudioMixer mixer{folder};
    SoundManager manager{mixer};
};

TEST_F(SoundManagerTest, ASoundAtAnObjectIsHeardByItsDistanceFromTheCameraAndEndsWithTheObject) {
    Engine::World world;
    auto& eye = world.ActiveScene().CreateObject("Camera").AddComponent<FixedCamera>();
    eye.camera.position = {0.0f, 0.0f, 0.0f};
    Engine::GameObject& torch = world.ActiveScene().CreateObject("Torch");
    torch.Transform().SetPosition({0.0f, 0.0f, 6.0f});

    const auto crackle = manager.PlaySound("click", 1.0f, true, 0.0f, torch);
    const auto plain = manager.PlaySound("click", 1.0f, true);
    Audio& audio = *manager.GetAudio(crackle);
    // Full up to 2 and silent from 10: at a distance of 6 the gain is 1 - (6 - 2) / (10 - 2) =
    // 0.5, and at 1 it is full.
    audio.Set3DDistances(2.0f, 10.0f);
    EXPECT_TRUE(audio.IsPositional());
    EXPECT_FALSE(manager.GetAudio(plain)->IsPositional());
    Frames(1);
    EXPECT_FLOAT_EQ(mixer.DistanceGainOf(audio.Voice()), 0.5f);
    torch.Transform().SetPosition({0.0f, 0.0f, 1.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(mixer.DistanceGainOf(audio.Voice()), 1.0f);
    audio.Set3DMaxDistance(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(mixer.DistanceGainOf(audio.Voice()), 1.0f) << "a maximum under the minimum is the minimum";
    // With both distances now at 0.5, the torch at 1 is beyond the maximum and falls silent.
    audio.Set3DMinDistance(0.5f);
    Frames(1);
    EXPECT_EQ(mixer.DistanceGainOf(audio.Voice()), 0.0f);

    torch.DestroyNow();
    Frames(1);
    EXPECT_EQ(manager.GetAudio(crackle), nullptr) << "a looping sound must not outlive the object it sounds from";
    EXPECT_NE(manager.GetAudio(plain), nullptr);
}

TEST_F(SoundManagerTest, ANewTrackFadesTheOldOneOutWithItsOwnTime) {
    const auto home = manager.PlayMusic("home_bgm", 1.0f, true, false, 1.0f, 0.5f);
    // 1.2 s is past the one-second fade-in, so the old track is at full volume when the new one
    // starts.
    Frames(12);
    ASSERT_FLOAT_EQ(manager.GetAudio(home)->Volume(), 1.0f);
    const auto map = manager.PlayMusic("map_bgm", 1.0f, true);
    Frames(2);
    // 0.2 s of the old track's 0.5 s fade-out is 40 %, which leaves 0.6. The new track rises at
    // its own pace, to 0.2.
    EXPECT_FLOAT_EQ(manager.GetAudio(home)->Volume(), 0.6f);
    EXPECT_NEAR(manager.GetAudio(map)->Volume(), 0.2f, 1e-6f);
    Frames(3);
    EXPECT_EQ(manager.GetAudio(home), nullptr) << "silent after its half second and let go";
    EXPECT_EQ(manager.GetAudio("map_bgm")->AudioID(), map);
}

TEST_F(SoundManagerTest, ASoundWithoutFadeIsFullAtOnceAndSilentAFrameAfterItsStop) {
    const auto id = manager.PlaySound("click", 0.8f, true);
    Frames(1);
    EXPECT_FLOAT_EQ(manager.GetAudio(id)->Volume(), 0.8f);
    manager.GetAudio(id)->Stop();
    Frames(1);
    EXPECT_EQ(manager.GetAudio(id), nullptr);
    EXPECT_EQ(mixer.VoiceCount(Engine::AudioGroup::Sound), 0);
}

TEST_F(SoundManagerTest, SetVolumeRisesWithTheFadeInAndFallsWithTheFadeOut) {
    const auto id = manager.PlayMusic("home_bgm", 0.5f, true, false, 1.0f, 0.25f);
    Frames(10);
    Audio& audio = *manager.GetAudio(id);
    audio.SetVolume(1.0f);
    Frames(1);
    // The fade covers the gap between the old and the new volume: 0.1 s of 1 s is a tenth of the
    // 0.5 still to go, so 0.5 becomes 0.55.
    EXPECT_NEAR(audio.Volume(), 0.55f, 1e-6f) << "a tenth of the one-second fade-in";
    Frames(10);
    audio.SetVolume(0.0f);
    Frames(1);
    EXPECT_NEAR(audio.Volume(), 0.6f, 1e-6f) << "a quarter... no: 0.1 of 0.25 s is 40 % of the way down";
}

TEST_F(SoundManagerTest, StoppingAClipWithoutAFadeReachesSilence) {
    manager.PlayMusic("home_bgm", 1.0f, true, false, 0.0f, 0.0f);
    Frames(1);
    // Stops by clip name alone, without being given the manager.
    AudioClipExtension::Stop("home_bgm");
    Frames(2);
    EXPECT_EQ(manager.GetAudio("home_bgm"), nullptr);
    // A name that is not playing must be let through without an exception.
    AudioClipExtension::Stop("not_playing", 0.5f);
}

TEST_F(SoundManagerTest, ASceneLoadDropsSoundsAndMusicThatDoesNotPersist) {
    manager.PlaySound("click", 1.0f, true);
    manager.PlayMusic("home_bgm", 1.0f, true, true);
    Frames(5);
    manager.PlayMusic("map_bgm", 1.0f, true, false, 1.0f, 1.0f, 5.0f);
    Frames(1);
    // One frame of 0.1 s leaves home_bgm still fading, so the load meets both tracks. home_bgm was
    // started as persistent and map_bgm was not.
    manager.OnLevelFinishedLoading();
    EXPECT_EQ(manager.GetAudio("click"), nullptr);
    EXPECT_EQ(manager.GetAudio("map_bgm"), nullptr);
    EXPECT_NE(manager.GetAudio("home_bgm"), nullptr) << "still fading out, and persistent";
}

TEST_F(SoundManagerTest, TheSettingsSetTheGroupVolumesFromThePreferences) {
    Testing::TempPreferences store;
    auto& preferences = store.preferences;
    SoundSettings settings(preferences);
    EXPECT_FALSE(settings.Init(nullptr));
    ASSERT_TRUE(settings.Init(&manager));
    EXPECT_FLOAT_EQ(manager.globalMusicVolume, 0.6f);
    EXPECT_FLOAT_EQ(manager.globalUISoundsVolume, 0.6f);
    settings.SetMusicOn(false);
    EXPECT_FALSE(settings.MusicOn());
    manager.PlayMusic("home_bgm", 1.0f, true, false, 0.0f);
    // The group volume reaches the mixer when the manager updates, so each switch needs a frame
    // before it is checked.
    Frames(1);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(Engine::AudioGroup::Music), 0.0f);
    settings.SetMusicOn(true);
    Frames(1);
    EXPECT_FLOAT_EQ(mixer.GroupVolume(Engine::AudioGroup::Music), 0.6f);
    // Switching the music off and on again must leave the stored volume as it was, so it comes
    // back at 0.6.
    EXPECT_FLOAT_EQ(preferences.GetFloat("global_music"), 0.6f);
    settings.SetSoundOn(false);
    // A second object on the same preferences shows that the switch is stored there and not just
    // held in the first one.
    SoundSettings again(preferences);
    again.Init(&manager);
    EXPECT_FALSE(again.SoundOn());
}

}  // namespace
}  // namespace Vorn
