/*
 * Plays decoded sounds on SDL_mixer channels and tracks each as a voice, found by its id. Play
 * pairs a clip with a free channel; other calls change the voice's state, and Apply turns that
 * state, with the group, master and distance gains, into channel volume and panning. Stop only
 * marks a voice: Update, which has to run regularly, moves the fades on, removes faded or finished
 * voices and returns their channels. Without a device the same calls work on silent voices.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>
#include <glm/geometric.hpp>

#include "engine/core/log.h"

namespace Vorn::Engine {

// Owns one decoded chunk and frees it on destruction, so copying is barred to prevent a second
// free. The chunk is null for a clip made without a device.
class AudioClip {
public:
    explicit AudioClip(Mix_Chunk* chunk) : chunk(chunk) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip() { Mix_FreeChunk(chunk); }

    Mix_Chunk* chunk;
};

namespace {

constexpr int firstChannels = 16;
constexpr std::array<const char*, 2> extensions = {".ogg", ".wav"};

// Opens 44.1 kHz, signed 16-bit stereo; a buffer of 1024 frames lasts about 23 ms.
bool OpenMixer() { return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0; }

// Judges the name by its text alone, without looking at the disk: "a/../b" is refused although it
// would stay inside. The root-name test also refuses a Windows name like "C:x", which is not
// absolute.
bool IsInsideFolder(const std::filesystem::path& name) {
    if (name.empty() || name.is_absolute() || name.has_root_name()) return false;
    return std::none_of(name.begin(), name.end(), [](const auto& part) { return part == ".."; });
}

}  // namespace

/// The opened device and the channels it mixes; absent when there is no device at all.
struct AudioMixer::Device {
    // Two flags, because the subsystem can start and the mixer still fail to open. Close then
    // undoes only what worked, and can be called again.
    bool audioStarted = false;
    bool mixerOpen = false;
    std::vector<bool> channelsInUse;

    Device() {
        if (Start()) return;
        // No device: the dummy driver plays into nothing at the real pace, so clips still load and end on time.
        Close();
        // The failed start has to be closed first because SDL picks its driver when the audio
        // subsystem starts. The hint is reset afterwards so that it governs this one start only.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const bool started = Start();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!started) {
            Close();
            Log::Info("No audio output: the game runs without sound");
        }
    }

    ~Device() { Close(); }

    bool Start() {
        audioStarted = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        mixerOpen = audioStarted && OpenMixer();
        if (!mixerOpen) return false;
        Mix_Init(MIX_INIT_OGG);
        channelsInUse.assign(static_cast<std::size_t>(Mix_AllocateChannels(firstChannels)), false);
        return true;
    }

    void Close() {
        if (mixerOpen) {
            Mix_HaltChannel(-1);
            Mix_CloseAudio();
            Mix_Quit();
        }
        if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        mixerOpen = audioStarted = false;
        channelsInUse.clear();
    }

    // Picks the lowest free channel. When all are taken the count doubles: with 16 busy it asks
    // for 32 and returns channel 16. The iterator is taken afresh because resize can invalidate
    // the old one.
    int TakeChannel() {
        auto free = std::find(channelsInUse.begin(), channelsInUse.end(), false);
        if (free == channelsInUse.end()) {
            const auto count = channelsInUse.size();
            channelsInUse.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(count * 2))), false);
            free = channelsInUse.begin() + static_cast<std::ptrdiff_t>(count);
        }
        *free = true;
        return static_cast<int>(free - channelsInUse.begin());
    }

    void GiveBack(int channel) {
        Mix_HaltChannel(channel);
        // Panning stays on a channel; the next voice on it starts centred.
        Mix_SetPanning(channel, 255, 255);
        channelsInUse[static_cast<std::size_t>(channel)] = false;
    }
};

struct AudioMixer::Voice {
    AudioGroup group;
    std::shared_ptr<const AudioClip> clip;
    int channel = -1;  // -1 when the voice is silent: no clip or no device
    float volume = 0.0f;
    float fadeFrom = 0.0f;
    float target = 0.0f;
    float fadeSeconds = 0.0f;
    float fadeElapsed = 0.0f;
    bool paused = false;
    bool stopping = false;
    bool ended = false;
    bool positional = false;
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;

    // Falls in a straight line between the two distances: with 1 and 500, a distance of 250.5
    // gives 0.5. Equal distances are settled by the early returns, before the division could see a
    // zero.
    float DistanceGain(glm::vec3 ear) const {
        if (!positional) return 1.0f;
        const float distance = glm::length(position - ear);
        if (distance <= minDistance) return 1.0f;
        if (distance >= maxDistance) return 0.0f;
        return (maxDistance - distance) / (maxDistance - minDistance);
    }

    // The sideways share of the direction: a sound 3 to the right and 4 up gives 3 / 5 = 0.6. At
    // the ear itself there is no direction, so it is centred.
    float Pan(glm::vec3 ear) const {
        if (!positional) return 0.0f;
        const float distance = glm::length(position - ear);
        return distance > 0.0f ? std::clamp((position.x - ear.x) / distance, -1.0f, 1.0f) : 0.0f;
    }

    // Starts from the current volume, so a fade that interrupts another goes on without a jump.
    void FadeTo(float to, float seconds) {
        fadeFrom = volume;
        target = std::clamp(to, 0.0f, 1.0f);
        fadeSeconds = seconds;
        fadeElapsed = 0.0f;
    }

    void Advance(float seconds) {
        if (volume == target) return;
        fadeElapsed += seconds;
        const float fraction = fadeSeconds > 0.0f ? std::min(fadeElapsed / fadeSeconds, 1.0f) : 1.0f;
        // The end value is assigned, not calculated, because Update compares a stopping voice's
        // volume with exactly 0.
        volume = fraction >= 1.0f ? target : fadeFrom + (target - fadeFrom) * fraction;
    }
};

AudioMixer::AudioMixer(std::filesystem::path soundsFolder)
    : folder(std::move(soundsFolder)), device(std::make_unique<Device>()) {
    if (!device->mixerOpen) device.reset();
}

AudioMixer::~AudioMixer() {
    // Voices give back their channels while the device still exists, and the mixer drops its clips
    // before the device closes.
    for (auto& [id, voice] : voices) Release(*voice);
    voices.clear();
    clips.clear();
    device.reset();
}

// Also true when the dummy driver was opened, so it does not promise audible sound.
bool AudioMixer::HasDevice() const { return device != nullptr; }

// Failed loads are cached as null too, so a missing file is logged once and not looked for again
// under that name.
std::shared_ptr<const AudioClip> AudioMixer::Clip(std::string_view name) {
    const std::string key(name);
    if (auto found = clips.find(key); found != clips.end()) return found->second;
    auto clip = Load(key);
    clips.emplace(key, clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioMixer::Load(const std::string& name) {
    const std::filesystem::path relative(name);
    if (!IsInsideFolder(relative)) {
        Log::Error("The sound \"{}\" is not a name inside {}", name, folder.string());
        return nullptr;
    }
    std::filesystem::path file = folder / relative;
    // The extension is appended, not replaced: "step" tries step.ogg and then step.wav, and
    // "door.open", if no such file exists, tries door.open.ogg.
    if (!relative.has_extension() || !std::filesystem::is_regular_file(file)) {
        for (const char* extension : extensions) {
            auto candidate = folder / (name + extension);
            if (std::filesystem::is_regular_file(candidate)) {
                file = candidate;
                break;
            }
        }
    }
    if (!std::filesystem::is_regular_file(file)) {
        Log::Error("The sound file {}{} is missing", (folder / relative).string(),
                   relative.has_extension() ? "" : ".ogg (or .wav)");
        return nullptr;
    }
    if (!device) return std::make_shared<AudioClip>(nullptr);  // nothing to decode for
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) {
        Log::Error("The sound {} cannot be read: {}", file.string(), Mix_GetError());
        return nullptr;
    }
    return std::make_shared<AudioClip>(chunk);
}

VoiceId AudioMixer::Play(const std::shared_ptr<const AudioClip>& clip, AudioGroup group, PlayOptions options) {
    auto voice = std::make_unique<Voice>();
    voice->group = group;
    voice->clip = clip;
    voice->volume = options.fadeInSeconds > 0.0f ? 0.0f : std::clamp(options.volume, 0.0f, 1.0f);
    voice->FadeTo(options.volume, options.fadeInSeconds);
    if (device && clip && clip->chunk) {
        voice->channel = device->TakeChannel();
        // The volume is set before playback starts, because the channel still holds the level of
        // its previous voice.
        Apply(*voice);
        if (Mix_PlayChannel(voice->channel, clip->chunk, options.loop ? -1 : 0) < 0) {
            Log::Warning("A sound could not start: {}", Mix_GetError());
            device->GiveBack(voice->channel);
            voice->channel = -1;
        }
    }
    // A silent voice has nothing to play out, so it ends at the next frame.
    voice->ended = voice->channel < 0;
    const VoiceId id = nextVoice++;
    voices.emplace(id, std::move(voice));
    return id;
}

VoiceId AudioMixer::PlayMusic(const std::shared_ptr<const AudioClip>& clip, PlayOptions options, float fadeOutSeconds) {
    // The old music must be stopped first, or the new voice, being in the same group, would be
    // stopped with it. With a fade-out the two overlap.
    StopAll(AudioGroup::Music, fadeOutSeconds);
    return Play(clip, AudioGroup::Music, options);
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    auto found = voices.find(id);
    return found == voices.end() ? nullptr : found->second.get();
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    auto found = voices.find(id);
    return found == voices.end() ? nullptr : found->second.get();
}

void AudioMixer::SetVolume(VoiceId id, float volume, float fadeSeconds) {
    // A stopping voice ignores volume changes, since a new fade target could keep it from reaching
    // 0.
    if (auto* voice = Find(id); voice && !voice->stopping) {
        voice->FadeTo(volume, fadeSeconds);
        if (fadeSeconds <= 0.0f) voice->Advance(0.0f);
        Apply(*voice);
    }
}

// Leaves the voice in the table until Update removes it, which lets StopAll call this while
// walking the table. With no fade time, Advance(0) jumps straight to 0.
void AudioMixer::Stop(VoiceId id, float fadeOutSeconds) {
    if (auto* voice = Find(id)) {
        voice->stopping = true;
        voice->FadeTo(0.0f, fadeOutSeconds);
        if (fadeOutSeconds <= 0.0f) voice->Advance(0.0f);
        Apply(*voice);
    }
}

void AudioMixer::Pause(VoiceId id) {
    if (auto* voice = Find(id); voice && !voice->paused) {
        voice->paused = true;
        if (voice->channel >= 0) Mix_Pause(voice->channel);
    }
}

void AudioMixer::Resume(VoiceId id) {
    if (auto* voice = Find(id); voice && voice->paused) {
        voice->paused = false;
        if (voice->channel >= 0) Mix_Resume(voice->channel);
    }
}

void AudioMixer::StopAll(AudioGroup group, float fadeOutSeconds) {
    for (auto& [id, voice] : voices) {
        if (voice->group == group) Stop(id, fadeOutSeconds);
    }
}

void AudioMixer::PauseAll(AudioGroup group) {
    for (auto& [id, voice] : voices) {
        if (voice->group == group) Pause(id);
    }
}

void AudioMixer::ResumeAll(AudioGroup group) {
    for (auto& [id, voice] : voices) {
        if (voice->group == group) Resume(id);
    }
}

// Paused and fading voices count as playing, and so does a stopped one until the next Update.
bool AudioMixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

bool AudioMixer::IsPaused(VoiceId id) const {
    const auto* voice = Find(id);
    return voice && voice->paused;
}

float AudioMixer::VolumeOf(VoiceId id) const {
    const auto* voice = Find(id);
    return voice ? voice->volume : 0.0f;
}

int AudioMixer::VoiceCount(AudioGroup group) const {
    return static_cast<int>(std::count_if(voices.begin(), voices.end(),
                                          [group](const auto& entry) { return entry.second->group == group; }));
}

void AudioMixer::SetGroupVolume(AudioGroup group, float volume) {
    groupVolumes[static_cast<std::size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [id, voice] : voices) Apply(*voice);
}

float AudioMixer::GroupVolume(AudioGroup group) const { return groupVolumes[static_cast<std::size_t>(group)]; }

void AudioMixer::SetMasterVolume(float volume) {
    masterVolume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [id, voice] : voices) Apply(*voice);
}

float AudioMixer::MasterVolume() const { return masterVolume; }

void AudioMixer::SetListener(glm::vec3 position) {
    listener = position;
    for (auto& [id, voice] : voices) {
        if (voice->positional) Apply(*voice);
    }
}

void AudioMixer::SetPosition(VoiceId id, glm::vec3 position) {
    Voice* voice = Find(id);
    if (!voice) return;
    voice->positional = true;
    voice->position = position;
    Apply(*voice);
}

// Keeps 0 <= minimum <= maximum, which DistanceGain relies on: (10, 5) becomes (10, 10), full
// volume up to 10 and silence beyond.
void AudioMixer::SetDistances(VoiceId id, float minDistance, float maxDistance) {
    Voice* voice = Find(id);
    if (!voice) return;
    voice->minDistance = std::max(minDistance, 0.0f);
    voice->maxDistance = std::max(maxDistance, voice->minDistance);
    Apply(*voice);
}

float AudioMixer::DistanceGainOf(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->DistanceGain(listener) : 0.0f;
}

float AudioMixer::PanOf(VoiceId id) const {
    const Voice* voice = Find(id);
    return voice ? voice->Pan(listener) : 0.0f;
}

void AudioMixer::Apply(Voice& voice) {
    if (voice.channel < 0) return;
    // A voice volume of 0.5 and a group volume of 0.5, with the other gains at 1, give 0.25, which
    // is 32 of the 128 in MIX_MAX_VOLUME.
    const float heard = voice.volume * groupVolumes[static_cast<std::size_t>(voice.group)] * masterVolume *
                        voice.DistanceGain(listener);
    Mix_Volume(voice.channel, static_cast<int>(std::lround(heard * static_cast<float>(MIX_MAX_VOLUME))));
    if (voice.positional) {
        // The camera never turns, so the ear's right is the world's x; the far side fades to a fifth.
        const float pan = voice.Pan(listener);
        // Lowers only the far side: a pan of 0.5 gives the left 255 * 0.6 = 153 and the right 255,
        // and a pan of 1 gives the left 51.
        const auto side = [](float share) { return static_cast<Uint8>(std::lround(255.0f * (1.0f - 0.8f * share))); };
        Mix_SetPanning(voice.channel, side(std::max(pan, 0.0f)), side(std::max(-pan, 0.0f)));
    }
}

// Has to run before a voice is erased, or its channel stays marked as taken. The -1 makes a second
// call do nothing.
void AudioMixer::Release(Voice& voice) {
    if (voice.channel >= 0 && device) device->GiveBack(voice.channel);
    voice.channel = -1;
}

void AudioMixer::Update(float seconds) {
    for (auto it = voices.begin(); it != voices.end();) {
        Voice& voice = *it->second;
        // Fades advance for paused voices too, so a paused voice stopped with a fade is still
        // removed.
        voice.Advance(seconds);
        Apply(voice);
        const bool faded = voice.stopping && voice.volume == 0.0f;
        // A paused voice is kept whatever its channel reports. A looping one keeps its channel
        // playing, so it leaves through Stop.
        const bool playedOut = voice.ended || (voice.channel >= 0 && !voice.paused && !Mix_Playing(voice.channel));
        if (faded || playedOut) {
            Release(voice);
            it = voices.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Vorn::Engine
