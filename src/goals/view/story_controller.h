#pragma once
/// The intro story "GameStory": what a new account sees before its castle. Five illustrated parts play in order,
/// each with a line of text typed beneath it; the skip button shows from the end of the second part on; at the end,
/// or on a skip, the music fades and the home scene opens, where the tutorial begins. The story tells the server
/// nothing and keeps nothing on the device: whether it comes again depends only on the state the server sends.
///
/// Every wait is in game time, so a test runs the whole story on the injected clock.

#include <filesystem>
#include <string>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace Vorn::Engine {
class Animator;
class Button;
class ComponentRegistry;
class GameObject;
class RectTransform;
class TemplateLibrary;
class World;
}  // namespace Vorn::Engine

namespace Vorn {

class ILocalization;
class LocalizedLabel;
class LogEvent;
class SceneLoader;
class SoundSettings;
class StoryFireLight;

class StoryController : public Engine::Component {
public:
    /// How long a line takes to type and how long each of its pieces shows, as the story always types.
    static constexpr float TypingTime = 4.0f;
    static constexpr float TypingSpeed = 0.06f;
    /// The characters a line shows before the figures begin to slide in.
    static constexpr float SlideFromCharacters = 35.0f;
    /// Where the figures start, off the screen's sides, and where they stop.
    static constexpr float FigureStart = 900.0f;
    static constexpr float FigureEndX = 385.0f;
    static constexpr float FigureEndY = -16.0f;
    static constexpr float FigureSlideSeconds = 3.0f;
    static constexpr float SecondFigureDelay = 1.0f;
    /// The music's fades, and the wait between the music's fade-out and the home scene.
    static constexpr float MusicFadeIn = 3.0f;
    static constexpr float MusicFadeOut = 3.0f;
    static constexpr float EndingMusicFade = 1.5f;
    static constexpr float EndingDelay = 1.0f;

    void Bind(Engine::Fields& fields) override;

    /// The skip button's handler: tells the analytics, stops the story where it is and ends it.
    void SkipStory();
    /// Fades the music out and, a second later, opens the home scene.
    void LoadNextScene();
    /// Types the key's text into the label in `time / speed` pieces, one each `speed` seconds. `isHide` is false
    /// while it types.
    Engine::Routine TextAnim(std::string key, LocalizedLabel& label, float time, float speed);
    /// Slides the two figures in from where they stand; a new start takes over from the last.
    void PeopleAnim();

    /// The controller of the story on screen; null when another scene is up.
    static StoryController* Find(const Engine::World& world);

    /// Whether the line being typed is complete.
    bool IsHide() const { return isHide; }
    /// The text typed so far.
    const std::string& TypedText() const { return typed; }
    /// Whether the story is ending: the music fades and the home scene is about to open.
    bool IsEnding() const { return ending; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    /// Puts every part in its place before the story begins.
    void Inti();
    Engine::Routine PlayStory();
    Engine::Routine PartOne();
    Engine::Routine PartTwo();
    Engine::Routine PartThree();
    Engine::Routine PartFour();
    Engine::Routine PartFive();
    /// Starts typing the key and goes on at once.
    void Type(const std::string& key, LocalizedLabel& label);
    Engine::Routine WaitForText();
    Engine::Routine SlideFigures();
    Engine::Routine OpenHomeLater();
    void SetStoryBool(const char* name);
    static void Show(const Engine::Ref<Engine::GameObject>& part, bool shown);
    void MoveFigure(const Engine::Ref<Engine::RectTransform>& figure, float x);

    Engine::Ref<Engine::Animator> _gameStory;
    Engine::Ref<Engine::GameObject> _storyOne, _storyTwo, _storyThree, _storyFour, _storyFive;
    Engine::Ref<Engine::RectTransform> _bg1, _people1, _people2;
    Engine::Ref<StoryFireLight> _fireLight1, _fireLight2;
    Engine::Ref<LocalizedLabel> _text, _endText;
    Engine::Ref<Engine::Button> _skipButton;

    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<ILocalization> _localization;
    Engine::InjectOptional<SoundSettings> _soundSettings;
    Engine::InjectOptional<LogEvent> _logEvent;

    std::string typed;
    bool isHide = true;
    bool ending = false;
    std::string music;
    Engine::Tweener tweener;
};

/// The components of the story's template.
void RegisterStoryComponents(Engine::ComponentRegistry& registry);

/// Makes "GameStory" known to the loader: the story's template on a screen canvas, and its state machine from
/// content/animators/game_story.xml. The templates must outlive every load of the scene.
void DefineStoryScene(SceneLoader& scenes, Engine::TemplateLibrary& templates,
                      const std::filesystem::path& contentFolder);

}  // namespace Vorn
