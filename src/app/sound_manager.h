#pragma once
/// The game's player of music, sound effects and interface sounds over the engine's mixer. One music track plays at
/// a time: a new one fades the old one out with its own fade-out time. Every voice fades toward its target with its
/// own fade-in and fade-out times, scaled by a master volume and one volume per group, which the sound settings set.
/// Call Update once a frame: it moves the fades, lets go of ended voices and advances the mixer.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/ref.h"

namespace Vorn::Engine {
class GameObject;
}

namespace Vorn {

class SoundManager;

/// One playing clip with its fade.
class Audio {
public:
    enum class AudioType : std::int32_t { Music = 0, Sound = 1, UISound = 2 };

    void Play() { Play(initTargetVolume); }
    void Play(float volume);
    /// Fades to silence with the audio's fade-out time, then ends.
    void Stop();
    void Pause();
    void Resume();
    /// Moves toward the volume with the fade-in time when it rises and the fade-out time when it falls.
    void SetVolume(float volume);
    void SetVolume(float volume, float fadeSeconds);
    void SetVolume(float volume, float fadeSeconds, float startVolume);
    /// The distance range of a sound played at an object: full within the minimum, silent from the maximum on.
    void Set3DMinDistance(float distance) { Set3DDistances(distance, maxDistance); }
    void Set3DMaxDistance(float distance) { Set3DDistances(minDistance, distance); }
    void Set3DDistances(float min, float max);

    std::int32_t AudioID() const { return audioID; }
    AudioType Type() const { return audioType; }
    const std::string& Clip() const { return initClip; }
    float Volume() const { return volume; }
    float TargetVolume() const { return targetVolume; }
    bool IsPlaying() const { return playing; }
    bool IsPaused() const { return paused; }
    bool IsStopping() const { return stopping; }
    bool Persist() const { return persist; }
    /// Whether it is heard from where its source object stands.
    bool IsPositional() const { return positional; }
    /// The mixer's voice it plays on.
    Engine::VoiceId Voice() const { return voice; }

    float fadeInSeconds = 0.0f;
    float fadeOutSeconds = 0.0f;

private:
    friend class SoundManager;
    Audio(SoundManager& manager, std::int32_t id, AudioType type, std::string clip, bool loop, bool persist,
          float volume, float fadeIn, float fadeOut);
    void Step(float seconds);
    void RestartFade(float from, float to);
    void FollowSource();

    SoundManager& manager;
    std::int32_t audioID;
    AudioType audioType;
    std::string initClip;
    bool loop;
    bool persist;
    float volume = 0.0f;
    float targetVolume;
    float initTargetVolume;
    float tempFadeSeconds = -1.0f;
    float fadeInterpolater = 0.0f;
    float onFadeStartVolume = 0.0f;
    Engine::VoiceId voice = 0;
    Engine::Ref<Engine::GameObject> sourceTransform;
    bool positional = false;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool playing = false;
    bool paused = false;
    bool stopping = false;
    bool activated = false;
};

class SoundManager {
public:
    explicit SoundManager(Engine::AudioMixer& mixer);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    /// The manager alive, or null; never makes one.
    static SoundManager* Instance();

    std::int32_t PlayMusic(std::string_view clip, float volume = 1.0f, bool loop = false, bool persist = false,
                           float fadeIn = 1.0f, float fadeOut = 1.0f, float currentMusicFadeOut = -1.0f);
    std::int32_t PlaySound(std::string_view clip, float volume = 1.0f, bool loop = false, float fadeIn = 0.0f);
    /// A sound heard from where the object stands, by its distance from the active scene's camera. It ends with
    /// the object.
    std::int32_t PlaySound(std::string_view clip, float volume, bool loop, float fadeIn,
                           Engine::GameObject& sourceTransform);
    std::int32_t PlayUISound(std::string_view clip, float volume = 1.0f);

    /// Stops every music track; a positive fade-out replaces each track's own first.
    void StopAllMusic(float fadeOutSeconds = -1.0f);
    void StopAllSounds();
    void StopAllUISounds();
    void StopAll(float musicFadeOutSeconds = -1.0f);
    void PauseAll();
    void PauseAllMusic();
    void PauseAllSounds();
    void PauseAllUISounds();
    void ResumeAll();
    void ResumeAllMusic();
    void ResumeAllSounds();
    void ResumeAllUISounds();

    Audio* GetAudio(std::int32_t id);
    /// The first audio of the clip: music, then sounds, then interface sounds.
    Audio* GetAudio(std::string_view clip);

    /// Drops what does not outlive a scene: every sound, and music that is not persistent and has started.
    void OnLevelFinishedLoading();
    void Update(float seconds);

    bool ignoreDuplicateMusic = false;
    bool ignoreDuplicateSounds = false;
    bool ignoreDuplicateUISounds = false;
    float globalVolume = 1.0f;
    float globalMusicVolume = 0.5f;
    float globalSoundsVolume = 1.0f;
    float globalUISoundsVolume = 0.6f;

private:
    friend class Audio;
    using Group = std::map<std::int32_t, std::unique_ptr<Audio>>;

    std::int32_t Start(Group& group, Audio::AudioType type, std::string_view clip, float volume, bool loop,
                       bool persist, float fadeIn, float fadeOut, bool ignoreDuplicate,
                       Engine::GameObject* source = nullptr);
    void PlaceListener();
    void StepGroup(Group& group, float seconds);
    void Drop(Group& group, std::int32_t id);
    float FactorOf(Audio::AudioType type) const;
    template <typename Action>
    static void ForEach(Group& group, Action action);

    Engine::AudioMixer& mixer;
    Group musicAudio;
    Group soundsAudio;
    Group UISoundsAudio;
    std::vector<std::int32_t> ids;  // reused every frame
};

/// The forms in which game code plays a clip, through the manager alive.
namespace AudioClipExtension {
std::int32_t PlayMusic(std::string_view clip, float volume = 1.0f, bool loop = false, bool persist = false,
                       float fadeIn = 1.0f, float fadeOut = 1.0f, float currentMusicFadeOut = -1.0f);
std::int32_t PlaySound(std::string_view clip, float volume = 1.0f, bool loop = false);
std::int32_t PlaySound(std::string_view clip, float volume, bool loop, Engine::GameObject& sourceTransform);
std::int32_t PlayUISound(std::string_view clip, float volume = 1.0f);
/// Stops the clip's first audio with this fade-out time.
void Stop(std::string_view clip, float fadeOutSeconds);
/// Stops the clip's first audio with its own fade-out time.
void Stop(std::string_view clip);
}  // namespace AudioClipExtension

}  // namespace Vorn
