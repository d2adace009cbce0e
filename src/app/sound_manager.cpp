/*
 * Turns each request for a clip into an Audio that holds one mixer voice, kept by id in the map of
 * its group. Play, Stop and SetVolume just set up a fade; the volume moves when Update steps the
 * groups, so a new voice stays silent and a stopped one keeps its voice until then. Step reports
 * the end of an audio through its flags, and StepGroup then drops it. The free functions at the
 * end reach the manager through a file-wide pointer.
 */
#include "app/sound_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/world_view.h"
#include "engine/scene/game_object.h"

namespace Vorn {

namespace {
SoundManager* instance = nullptr;
// Shared by the three groups, so an id tells one audio from all others whatever its group. It
// counts up from 0, which keeps ids apart from the -1 that means no manager.
std::int32_t audioCounter = 0;

Engine::AudioGroup GroupOf(Audio::AudioType type) {
    switch (type) {
        case Audio::AudioType::Music: return Engine::AudioGroup::Music;
        case Audio::AudioType::Sound: return Engine::AudioGroup::Sound;
        case Audio::AudioType::UISound: return Engine::AudioGroup::Interface;
    }
    // Reached just for a number outside the enum, which C++ lets an enum class hold.
    return Engine::AudioGroup::Sound;
}
}  // namespace

// The volume given is where the first fade is headed; the current volume starts at 0. A second
// copy stays in initTargetVolume for a Play called without a number.
Audio::Audio(SoundManager& manager, std::int32_t id, AudioType type, std::string clip, bool loop, bool persist,
             float volume, float fadeIn, float fadeOut)
    : fadeInSeconds(fadeIn),
      fadeOutSeconds(fadeOut),
      manager(manager),
      audioID(id),
      audioType(type),
      initClip(std::move(clip)),
      loop(loop),
      persist(persist),
      targetVolume(volume),
      initTargetVolume(volume) {}

// Progress goes back to 0 because Step measures it from the start volume stored here. Keeping the
// old progress would make the volume jump.
void Audio::RestartFade(float from, float to) {
    onFadeStartVolume = from;
    targetVolume = to;
    fadeInterpolater = 0.0f;
}

// Starts a voice when there is none or the last one has ended; otherwise it just fades the running
// voice to the new target.
void Audio::Play(float target) {
    auto& mixer = manager.mixer;
    if (voice == 0 || !mixer.IsPlaying(voice)) {
        Engine::PlayOptions options;
        // The voice begins silent so that nothing is heard at full volume before the first Step
        // sets the fade's level.
        options.volume = 0.0f;
        options.loop = loop;
        voice = mixer.Play(initClip.empty() ? nullptr : mixer.Clip(initClip), GroupOf(audioType), options);
        if (positional) {
            mixer.SetDistances(voice, minDistance, maxDistance);
            FollowSource();
        }
    }
    playing = true;
    RestartFade(volume, std::clamp(target, 0.0f, 1.0f));
}

// The voice plays on while it fades. Step frees it once the volume is 0 and this flag is set.
void Audio::Stop() {
    RestartFade(volume, 0.0f);
    stopping = true;
}

void Audio::Pause() {
    manager.mixer.Pause(voice);
    // This flag keeps StepGroup from dropping the audio while its voice is not playing.
    paused = true;
}

void Audio::Resume() {
    manager.mixer.Resume(voice);
    paused = false;
}

void Audio::SetVolume(float target) {
    const float clamped = std::clamp(target, 0.0f, 1.0f);
    // Rising takes the fade-in time, falling the fade-out time.
    SetVolume(clamped, clamped > targetVolume ? fadeInSeconds : fadeOutSeconds, volume);
}

void Audio::SetVolume(float target, float fadeSeconds) { SetVolume(target, fadeSeconds, volume); }

// The other overloads end here. The fade time given overrides the audio's own times until Step
// finds the volume at its target; -1 means no override, so the own times apply.
void Audio::SetVolume(float target, float fadeSeconds, float startVolume) {
    RestartFade(startVolume, std::clamp(target, 0.0f, 1.0f));
    tempFadeSeconds = fadeSeconds;
}

// The range is stored as well as passed on, because Play hands it to each new voice of a
// positional sound.
void Audio::Set3DDistances(float min, float max) {
    minDistance = min;
    maxDistance = max;
    manager.mixer.SetDistances(voice, min, max);
}

void Audio::FollowSource() {
    if (Engine::GameObject* source = sourceTransform.Get())
        manager.mixer.SetPosition(voice, source->Transform().Position());
}

void Audio::Step(float seconds) {
    auto& mixer = manager.mixer;
    // The voice has ended by itself or is held. StepGroup drops the audio after this unless it is
    // paused.
    if (!mixer.IsPlaying(voice)) {
        playing = false;
        return;
    }
    // The sound belongs to its object: once the object is gone nothing could ever stop it, so it ends with it.
    if (positional && !sourceTransform) {
        mixer.Stop(voice);
        // Paused is cleared too, since StepGroup would otherwise keep the audio.
        stopping = playing = paused = false;
        return;
    }
    FollowSource();
    // Marks that the audio has been stepped with a live voice, which OnLevelFinishedLoading uses
    // to tell old music from music just requested.
    activated = true;
    if (volume == targetVolume) {
        tempFadeSeconds = -1.0f;
    } else {
        fadeInterpolater += seconds;
        const float fade = tempFadeSeconds != -1.0f ? tempFadeSeconds
                           : volume > targetVolume  ? fadeOutSeconds
                                                    : fadeInSeconds;
        // A fade of no time, or of none given, arrives at once instead of never.
        const float fraction = fade > 0.0f ? std::clamp(fadeInterpolater / fade, 0.0f, 1.0f) : 1.0f;
        // From 0.2 to 1.0 over 2 seconds, 0.5 seconds in: the fraction is 0.25 and the volume 0.2
        // + 0.8 * 0.25 = 0.4.
        volume = onFadeStartVolume + (targetVolume - onFadeStartVolume) * fraction;
    }
    mixer.SetVolume(voice, volume);
    // Comparing with exactly 0 works because a finished fade to 0 computes start + (0 - start).
    // Silence alone does not end an audio: after SetVolume(0) it plays on unheard and can be
    // raised again.
    if (volume == 0.0f && stopping) {
        mixer.Stop(voice);
        stopping = playing = paused = false;
        return;
    }
    playing = true;
}

SoundManager::SoundManager(Engine::AudioMixer& mixer) : mixer(mixer) {
    if (instance) Engine::Log::Warning("A second sound manager replaces the first");
    instance = this;
}

// Voices belong to the mixer, so they are stopped here before the audios that know their ids are
// gone. The mixer must therefore outlive the manager.
SoundManager::~SoundManager() {
    for (auto* group : {&musicAudio, &soundsAudio, &UISoundsAudio}) {
        for (auto& [id, audio] : *group) mixer.Stop(audio->voice);
    }
    // A manager that was already replaced must not clear the pointer to its successor.
    if (instance == this) instance = nullptr;
}

SoundManager* SoundManager::Instance() { return instance; }

std::int32_t SoundManager::Start(Group& group, Audio::AudioType type, std::string_view clip, float volume, bool loop,
                                 bool persist, float fadeIn, float fadeOut, bool ignoreDuplicate,
                                 Engine::GameObject* source) {
    if (clip.empty()) Engine::Log::Error("Sound Manager: Audio clip is null, cannot play music");
    // A duplicate keeps its own volume, loop and fades; the caller gets its id and the new values
    // are ignored.
    if (ignoreDuplicate) {
        for (auto& [id, audio] : group) {
            if (audio->initClip == clip) return id;
        }
    }
    const std::int32_t id = audioCounter++;
    auto audio =
        std::unique_ptr<Audio>(new Audio(*this, id, type, std::string(clip), loop, persist, volume, fadeIn, fadeOut));
    // Must come before Play, which sets the distances and position of a new voice just when the
    // audio is already positional.
    if (source) {
        audio->sourceTransform = Engine::Ref<Engine::GameObject>(*source);
        audio->positional = true;
    }
    audio->Play();
    group.emplace(id, std::move(audio));
    return id;
}

std::int32_t SoundManager::PlayMusic(std::string_view clip, float volume, bool loop, bool persist, float fadeIn,
                                     float fadeOut, float currentMusicFadeOut) {
    // Checked before StopAllMusic, because afterwards the matching track would already be fading
    // out. That is why Start is told not to look for duplicates itself.
    if (ignoreDuplicateMusic) {
        for (auto& [id, audio] : musicAudio) {
            if (audio->initClip == clip) return id;
        }
    }
    // The old tracks stay in the group while they fade, so old and new music overlap for that
    // time.
    StopAllMusic(currentMusicFadeOut);
    return Start(musicAudio, Audio::AudioType::Music, clip, volume, loop, persist, fadeIn, fadeOut, false);
}

std::int32_t SoundManager::PlaySound(std::string_view clip, float volume, bool loop, float fadeIn) {
    // Sounds get a fade-out time of 0, so Stop silences them at the next Step unless SetVolume has
    // set another time.
    return Start(soundsAudio, Audio::AudioType::Sound, clip, volume, loop, false, fadeIn, 0.0f, ignoreDuplicateSounds);
}

std::int32_t SoundManager::PlaySound(std::string_view clip, float volume, bool loop, float fadeIn,
                                     Engine::GameObject& sourceTransform) {
    return Start(soundsAudio, Audio::AudioType::Sound, clip, volume, loop, false, fadeIn, 0.0f, ignoreDuplicateSounds,
                 &sourceTransform);
}

std::int32_t SoundManager::PlayUISound(std::string_view clip, float volume) {
    return Start(UISoundsAudio, Audio::AudioType::UISound, clip, volume, false, false, 0.0f, 0.0f,
                 ignoreDuplicateUISounds);
}

// The action must not add to or remove from the group while this loop walks it. Stop, Pause and
// Resume just change the audio, so they fit; removal is left to StepGroup.
template <typename Action>
void SoundManager::ForEach(Group& group, Action action) {
    for (auto& [id, audio] : group) action(*audio);
}

void SoundManager::StopAllMusic(float fadeOutSeconds) {
    ForEach(musicAudio, [fadeOutSeconds](Audio& audio) {
        // Zero counts as not given, like the default -1: each track then keeps its own time
        // instead of being cut off.
        if (fadeOutSeconds > 0.0f) audio.fadeOutSeconds = fadeOutSeconds;
        audio.Stop();
    });
}
void SoundManager::StopAllSounds() {
    ForEach(soundsAudio, [](Audio& audio) { audio.Stop(); });
}
void SoundManager::StopAllUISounds() {
    ForEach(UISoundsAudio, [](Audio& audio) { audio.Stop(); });
}
void SoundManager::StopAll(float musicFadeOutSeconds) {
    StopAllMusic(musicFadeOutSeconds);
    StopAllSounds();
    StopAllUISounds();
}
void SoundManager::PauseAllMusic() {
    ForEach(musicAudio, [](Audio& audio) { audio.Pause(); });
}
void SoundManager::PauseAllSounds() {
    ForEach(soundsAudio, [](Audio& audio) { audio.Pause(); });
}
void SoundManager::PauseAllUISounds() {
    ForEach(UISoundsAudio, [](Audio& audio) { audio.Pause(); });
}
void SoundManager::PauseAll() {
    PauseAllMusic();
    PauseAllSounds();
    PauseAllUISounds();
}
void SoundManager::ResumeAllMusic() {
    ForEach(musicAudio, [](Audio& audio) { audio.Resume(); });
}
void SoundManager::ResumeAllSounds() {
    ForEach(soundsAudio, [](Audio& audio) { audio.Resume(); });
}
void SoundManager::ResumeAllUISounds() {
    ForEach(UISoundsAudio, [](Audio& audio) { audio.Resume(); });
}
void SoundManager::ResumeAll() {
    ResumeAllMusic();
    ResumeAllSounds();
    ResumeAllUISounds();
}

// Null when the id is unknown or its audio has ended. The pointer stays valid until the audio is
// dropped, which Update can do, so keep the id across frames rather than the pointer.
Audio* SoundManager::GetAudio(std::int32_t id) {
    for (auto* group : {&musicAudio, &soundsAudio, &UISoundsAudio}) {
        if (auto found = group->find(id); found != group->end()) return found->second.get();
    }
    return nullptr;
}

// Within a group the map runs by rising id, so of several audios of one clip the oldest is
// answered.
Audio* SoundManager::GetAudio(std::string_view clip) {
    for (auto* group : {&musicAudio, &soundsAudio, &UISoundsAudio}) {
        for (auto& [id, audio] : *group) {
            if (audio->initClip == clip) return audio.get();
        }
    }
    return nullptr;
}

float SoundManager::FactorOf(Audio::AudioType type) const {
    switch (type) {
        case Audio::AudioType::Music: return globalMusicVolume;
        case Audio::AudioType::Sound: return globalSoundsVolume;
        case Audio::AudioType::UISound: return globalUISoundsVolume;
    }
    return 1.0f;
}

// Stops the voice before the erase, which destroys the audio and with it the voice id. References
// to that audio dangle afterwards.
void SoundManager::Drop(Group& group, std::int32_t id) {
    if (auto found = group.find(id); found != group.end()) {
        mixer.Stop(found->second->voice);
        group.erase(found);
    }
}

void SoundManager::StepGroup(Group& group, float seconds) {
    // Walks a copy of the ids because Drop erases from the map during the loop.
    ids.clear();
    for (const auto& [id, audio] : group) ids.push_back(id);
    for (const auto id : ids) {
        auto found = group.find(id);
        if (found == group.end()) continue;
        Audio& audio = *found->second;
        audio.Step(seconds);
        if (!audio.playing && !audio.paused) Drop(group, id);
    }
}

// The oldest sound whose source still exists decides the scene, and the search ends there even if
// that scene has no camera. With no such sound the listener stays where it was.
void SoundManager::PlaceListener() {
    // The ear is the camera of the scene that the positional sounds play in.
    for (const auto& [id, audio] : soundsAudio) {
        const Engine::GameObject* source = audio->sourceTransform.Get();
        if (!source) continue;
        if (const Engine::Camera* camera = Engine::FindWorldCamera(source->World()))
            mixer.SetListener(camera->position);
        return;
    }
}

// Volumes are read again each call, so a changed setting is passed on at the next Update. The
// mixer advances last, once the levels and positions of this frame are in place.
void SoundManager::Update(float seconds) {
    mixer.SetMasterVolume(globalVolume);
    for (const auto type : {Audio::AudioType::Music, Audio::AudioType::Sound, Audio::AudioType::UISound}) {
        mixer.SetGroupVolume(GroupOf(type), FactorOf(type));
    }
    PlaceListener();
    StepGroup(musicAudio, seconds);
    StepGroup(soundsAudio, seconds);
    StepGroup(UISoundsAudio, seconds);
    mixer.Update(seconds);
}

void SoundManager::OnLevelFinishedLoading() {
    ids.clear();
    for (const auto& [id, audio] : musicAudio) {
        // Music requested for the new scene but not yet stepped is spared, even when it is not
        // persistent. Ids are collected first so that Drop does not erase under the loop.
        if (!audio->persist && audio->activated) ids.push_back(id);
    }
    for (const auto id : ids) Drop(musicAudio, id);
    ids.clear();
    for (auto* group : {&soundsAudio, &UISoundsAudio}) {
        while (!group->empty()) Drop(*group, group->begin()->first);
    }
}

namespace AudioClipExtension {

std::int32_t PlayMusic(std::string_view clip, float volume, bool loop, bool persist, float fadeIn, float fadeOut,
                       float currentMusicFadeOut) {
    auto* manager = SoundManager::Instance();
    return manager ? manager->PlayMusic(clip, volume, loop, persist, fadeIn, fadeOut, currentMusicFadeOut) : -1;
}

std::int32_t PlaySound(std::string_view clip, float volume, bool loop) {
    auto* manager = SoundManager::Instance();
    return manager ? manager->PlaySound(clip, volume, loop, 0.0f) : -1;
}

// The fade-in of 0 makes the first Step set the full target volume at once.
std::int32_t PlaySound(std::string_view clip, float volume, bool loop, Engine::GameObject& sourceTransform) {
    auto* manager = SoundManager::Instance();
    return manager ? manager->PlaySound(clip, volume, loop, 0.0f, sourceTransform) : -1;
}

std::int32_t PlayUISound(std::string_view clip, float volume) {
    auto* manager = SoundManager::Instance();
    return manager ? manager->PlayUISound(clip, volume) : -1;
}

void Stop(std::string_view clip, float fadeOutSeconds) {
    auto* manager = SoundManager::Instance();
    Audio* audio = manager ? manager->GetAudio(clip) : nullptr;
    if (!audio) return;
    // Unlike StopAllMusic, this takes 0 as a real value, and the new time stays with the audio.
    audio->fadeOutSeconds = fadeOutSeconds;
    audio->Stop();
}

void Stop(std::string_view clip) {
    auto* manager = SoundManager::Instance();
    if (Audio* audio = manager ? manager->GetAudio(clip) : nullptr) audio->Stop();
}

}  // namespace AudioClipExtension

}  // namespace Vorn
