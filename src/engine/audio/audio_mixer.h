#pragma once
/// The sound of the game: clips by name from the content's sounds folder, played as voices in three groups (music,
/// sound effects, interface sounds), each voice with its own fades, scaled by one volume per group and a master
/// volume. One music track plays at a time; a new one fades the old one out. Without an audio device everything
/// runs on in silence, and nothing is logged as an error for that. Use it on the main thread and call Update once a
/// frame: fades move and ended voices are let go there. The device's channels belong to one mixer: keep one alive at
/// a time.

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/vec3.hpp>

namespace Vorn::Engine {

enum class AudioGroup { Music, Sound, Interface };

/// A decoded clip. Voices keep the clip they play alive.
class AudioClip;

struct PlayOptions {
    float volume = 1.0f;
    bool loop = false;
    /// Seconds from silence to `volume`; 0 starts at full volume.
    float fadeInSeconds = 0.0f;
};

/// A voice's number; 0 is no voice. Numbers are not reused within one mixer.
using VoiceId = int;

class AudioMixer {
public:
    /// Opens the audio device, or carries on without one.
    explicit AudioMixer(std::filesystem::path soundsFolder);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer();

    bool HasDevice() const;

    /// The clip `name` (a relative path in the sounds folder, with or without ".ogg" or ".wav"), read once.
    /// A missing or unreadable file logs one error naming it and answers null, then and on later requests.
    std::shared_ptr<const AudioClip> Clip(std::string_view name);

    /// Starts the clip on a voice of its own. A null clip still gives a voice, which stays silent and ends at the
    /// next Update.
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, AudioGroup group, PlayOptions options = {});
    /// Fades every music voice out over `fadeOutSeconds` (at once when 0) and starts the clip as the music.
    VoiceId PlayMusic(const std::shared_ptr<const AudioClip>& clip, PlayOptions options = {},
                      float fadeOutSeconds = 1.0f);

    /// Moves the voice's volume to `volume` (clamped to 0..1) over the seconds given, from where it is now.
    void SetVolume(VoiceId voice, float volume, float fadeSeconds = 0.0f);
    /// Fades the voice to silence and ends it.
    void Stop(VoiceId voice, float fadeOutSeconds = 0.0f);
    void Pause(VoiceId voice);
    void Resume(VoiceId voice);

    void StopAll(AudioGroup group, float fadeOutSeconds = 0.0f);
    void PauseAll(AudioGroup group);
    void ResumeAll(AudioGroup group);

    /// Whether the voice still exists: it is let go when it has been stopped and faded, or when its clip has
    /// played out without a loop.
    bool IsPlaying(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    /// The voice's own volume, before the group and master volumes; 0 for no voice.
    float VolumeOf(VoiceId voice) const;
    int VoiceCount(AudioGroup group) const;

    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const;
    void SetMasterVolume(float volume);
    float MasterVolume() const;

    /// Where the ear is, in world units; positional voices are heard by their distance from it.
    void SetListener(glm::vec3 position);
    /// Makes the voice positional at a world point. A positional voice is heard in full within its minimum
    /// distance, fades linearly to silence at its maximum distance and is silent beyond it; it leans to the ear on
    /// its side.
    void SetPosition(VoiceId voice, glm::vec3 position);
    /// The voice's distance range (1 and 500 unless set); a maximum below the minimum is raised to it.
    void SetDistances(VoiceId voice, float minDistance, float maxDistance);
    /// What the voice's distance leaves of its volume: 1 for a voice that is not positional, 0 for no voice.
    float DistanceGainOf(VoiceId voice) const;
    /// Where a positional voice sits between the ears: -1 all left, 1 all right, 0 ahead (or not positional).
    float PanOf(VoiceId voice) const;

    /// Advances the fades by the frame's real duration and lets go of ended voices.
    void Update(float seconds);

private:
    struct Voice;
    struct Device;

    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;
    void Apply(Voice& voice);
    void Release(Voice& voice);
    std::shared_ptr<const AudioClip> Load(const std::string& name);

    std::filesystem::path folder;
    std::unique_ptr<Device> device;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
    std::map<VoiceId, std::unique_ptr<Voice>> voices;  // by number, so that a frame walks them in a fixed order
    std::array<float, 3> groupVolumes = {1.0f, 1.0f, 1.0f};
    float masterVolume = 1.0f;
    glm::vec3 listener{0.0f};
    VoiceId nextVoice = 1;
};

}  // namespace Vorn::Engine
