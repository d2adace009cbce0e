/*
 * Plays the intro as a chain of coroutines: OnStart sets the stage and starts PlayStory, which
 * awaits the five parts in turn. From the second on, a part raises an animator flag, shows its
 * picture while the previous one is still up, and starts the typing as a separate routine. The
 * parts learn through the shared isHide that a line is complete. Typing also starts the figures'
 * slides, whose tweens advance in OnUpdate. The last part and the skip button both end in
 * LoadNextScene.
 */
#include "goals/view/story_controller.h"

#include <cmath>
#include <utility>

#include <utf8.h>

#include "app/localization.h"
#include "app/localized_label.h"
#include "app/log_event.h"
#include "app/scene_loader.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "goals/view/story_pictures.h"

namespace Vorn {

namespace {

/// The characters of a text, each as its own bytes, so that a piece never cuts a letter in two.
std::vector<std::string> Characters(const std::string& text) {
    // The text must be valid UTF-8, since the unchecked step neither validates nor looks for the
    // end. A three-byte character becomes one entry, so the typing counts characters and not
    // bytes.
    std::vector<std::string> characters;
    auto at = text.begin();
    while (at != text.end()) {
        const auto start = at;
        utf8::unchecked::next(at);
        characters.emplace_back(start, at);
    }
    return characters;
}

}  // namespace

void StoryController::Bind(Engine::Fields& fields) {
    Engine::Component::Bind(fields);
    fields.Link("gameStory", _gameStory);
    fields.Link("storyOne", _storyOne);
    fields.Link("storyTwo", _storyTwo);
    fields.Link("storyThree", _storyThree);
    fields.Link("storyFour", _storyFour);
    fields.Link("storyFive", _storyFive);
    fields.Link("bg1", _bg1);
    fields.Link("people1", _people1);
    fields.Link("people2", _people2);
    fields.Link("fireLight1", _fireLight1);
    fields.Link("fireLight2", _fireLight2);
    fields.Link("text", _text);
    fields.Link("endText", _endText);
    fields.Link("skipButton", _skipButton);
}

void StoryController::OnStart() {
    if (auto* events = _logEvent.Get()) events->Log("story_start");
    _skipButton->OnClick().Add([this] { SkipStory(); });
    // Has to come before PlayStory starts: it hides the parts and disables the animator, which
    // PartOne then turns on.
    Inti();
    StartRoutine(PlayStory());
    // Without sound settings the name stays empty, which skips both the play here and the stop at
    // the ending.
    if (auto* sounds = _soundSettings.Get()) music = sounds->Clip("firstlogin_bgm");
    if (!music.empty()) AudioClipExtension::PlayMusic(music, 1.0f, false, false, MusicFadeIn, MusicFadeOut);
}

// The slides move only through this call, apart from the routines, so one already under way goes
// on after SkipStory has stopped the routines.
void StoryController::OnUpdate() { tweener.Update(Time().delta, Time().unscaledDelta); }

void StoryController::Inti() {
    // The background holds still until the first part begins.
    _gameStory->SetEnabled(false);
    _bg1->Transform().SetLocalScale({1.5f, 1.5f, 0.0f});
    _bg1->MarkDirty();
    _people1->SetAnchoredPosition({-FigureStart, 0.0f});
    _people2->SetAnchoredPosition({FigureStart, 0.0f});
    for (const auto* part : {&_storyOne, &_storyTwo, &_storyThree, &_storyFour, &_storyFive}) Show(*part, false);
    _fireLight1->Object().SetActive(false);
    _fireLight2->Object().SetActive(false);
    _skipButton->Object().SetActive(false);
}

Engine::Routine StoryController::PlayStory() {
    co_await PartOne();
    co_await PartTwo();
    co_await PartThree();
    co_await PartFour();
    co_await PartFive();
}

Engine::Routine StoryController::PartOne() {
    _gameStory->SetEnabled(true);
    Show(_storyOne, true);
    Type("story_one", *_text);
    co_await WaitForText();
}

// The first picture is hidden three seconds after the second is shown, so the two overlap. The
// first line also stays readable for two seconds, until the new typing replaces the label's text.
Engine::Routine StoryController::PartTwo() {
    SetStoryBool("Story1");
    Show(_storyTwo, true);
    co_await Engine::Seconds(2.0);
    _fireLight1->Object().SetActive(true);
    _fireLight2->Object().SetActive(true);
    Type("story_two", *_text);
    co_await Engine::Seconds(1.0);
    Show(_storyOne, false);
    co_await WaitForText();
    // The button appears about ten seconds into the story: some 4 for the first line, 2 of waiting
    // and 4 for the second line.
    _skipButton->Object().SetActive(true);
}

Engine::Routine StoryController::PartThree() {
    SetStoryBool("Story2");
    Show(_storyThree, true);
    co_await Engine::Seconds(2.0);
    // The lights stay on for two seconds into this part and go out a second before the second
    // picture does.
    _fireLight1->Object().SetActive(false);
    _fireLight2->Object().SetActive(false);
    Type("story_three", *_text);
    co_await Engine::Seconds(1.0);
    Show(_storyTwo, false);
    co_await WaitForText();
}

Engine::Routine StoryController::PartFour() {
    SetStoryBool("Story3");
    Show(_storyFour, true);
    co_await Engine::Seconds(2.0);
    Type("story_four", *_text);
    co_await Engine::Seconds(1.0);
    Show(_storyThree, false);
    co_await WaitForText();
}

Engine::Routine StoryController::PartFive() {
    SetStoryBool("Story4");
    Show(_storyFive, true);
    co_await Engine::Seconds(1.0);
    // The closing lines are typed into the end label, so the common label with the fourth line is
    // taken away first.
    _text->Object().SetActive(false);
    co_await Engine::Seconds(1.0);
    Type("story_five_1", *_endText);
    co_await Engine::Seconds(1.0);
    Show(_storyFour, false);
    co_await WaitForText();
    co_await Engine::Seconds(0.1);
    // Each closing line waits for the one before, because all typing shares `typed` and isHide:
    // two at once would mix their characters and end the wait early.
    Type("story_five_2", *_endText);
    co_await WaitForText();
    co_await Engine::Seconds(0.1);
    Type("story_five_3", *_endText);
    co_await WaitForText();
    SetStoryBool("Story5");
    co_await Engine::Seconds(1.0);
    Show(_storyFive, false);
    _endText->Object().SetActive(false);
    LoadNextScene();
}

void StoryController::Type(const std::string& key, LocalizedLabel& label) {
    StartRoutine(TextAnim(key, label, TypingTime, TypingSpeed));
}

// isHide is true before the first line and after each finished one, so a line has to be started
// before this wait, or the wait ends at once.
Engine::Routine StoryController::WaitForText() {
    co_await Engine::Until([this] { return isHide; });
}

// The key is taken by value because Type's callers pass a temporary string, which a suspended
// routine could outlive. The label is held by reference across the waits and must stay alive while
// the line types. A key without a translation types nothing but still takes the full time.
Engine::Routine StoryController::TextAnim(std::string key, LocalizedLabel& label, float time, float speed) {
    isHide = false;
    const std::string text = _localization->Get(key).value_or(std::string());
    // Whichever line is typed, the end line is made fully visible: it may have been faded.
    _endText->Text().SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    typed.clear();
    const std::vector<std::string> characters = Characters(text);
    const float length = float(characters.size());
    // With 4 seconds and 0.06 a piece this is 66, the fraction dropped. A line of 33 characters
    // then gets 0.5 per piece: piece 1 adds nothing, piece 2 adds the first character.
    const int pieces = int(time / speed);
    const float perPiece = length / float(pieces);
    // The piece at which about 35 characters are out: for a line of 70 in 66 pieces it is 33. A
    // line of 30 gives 77, past the last piece, so the figures stay put. The check on the length
    // avoids dividing by zero.
    const float slideFrom = length > 0.0f ? SlideFromCharacters / length * float(pieces) : 0.0f;
    std::size_t shown = 0;
    for (int i = 1; i <= pieces; ++i) {
        // Each piece runs up to the integer part of i pieces' worth, so the pieces of a short line may be empty.
        const std::size_t upTo = std::min(characters.size(), std::size_t(perPiece * float(i)));
        for (std::size_t c = shown; c < upTo; ++c) typed += characters[c];
        shown = std::max(shown, upTo);
        label.SetText(typed);
        co_await Engine::Seconds(speed);
        if (length > 0.0f && float(i) >= slideFrom) PeopleAnim();
    }
    isHide = true;
}

void StoryController::PeopleAnim() { StartRoutine(SlideFigures()); }

// Typing starts this again after every piece from slideFrom on, so several can be waiting out the
// second figure's delay at once, each restarting that figure's slide when its turn comes.
Engine::Routine StoryController::SlideFigures() {
    MoveFigure(_people1, FigureEndX);
    co_await Engine::Seconds(SecondFigureDelay);
    MoveFigure(_people2, -FigureEndX);
}

// A new slide takes over from the one under way: each starts from where the figure stands.
void StoryController::MoveFigure(const Engine::Ref<Engine::RectTransform>& figure, float x) {
    Engine::RectTransform* rect = figure.Get();
    if (!rect) return;
    // Without this the old tween and the new one would both write the figure's position on each
    // update.
    tweener.KillTweensOf(*rect);
    Engine::Ref<Engine::RectTransform> moved(*rect);
    tweener.Add(Engine::Tweens::To<glm::vec2>(
        moved, [moved] { return moved->AnchoredPosition(); },
        [moved](const glm::vec2& position) { moved->SetAnchoredPosition(position); }, glm::vec2(x, FigureEndY),
        FigureSlideSeconds));
}

void StoryController::SkipStory() {
    if (auto* events = _logEvent.Get()) events->Log("story_skip");
    // The routines are stopped before LoadNextScene, which starts the one that opens the home
    // scene; the other way round that one would be stopped too. The interrupted typing can no
    // longer set isHide, so it is set here.
    StopAllRoutines();
    isHide = true;
    LoadNextScene();
}

// The music's fade, the preparation and the wait start together: the fade is given 1.5 seconds,
// while the home scene is asked for after 1.
void StoryController::LoadNextScene() {
    ending = true;
    if (!music.empty()) AudioClipExtension::Stop(music, EndingMusicFade);
    // The castle's pictures are made during the ending's wait.
    _sceneLoader->PrepareAhead(Scenes::HOME_SCENE);
    StartRoutine(OpenHomeLater());
}

Engine::Routine StoryController::OpenHomeLater() {
    co_await Engine::Seconds(EndingDelay);
    SceneLoader& scenes = *_sceneLoader;
    scenes.ClearPushStack();
    scenes.LoadScene(Scenes::HOME_SCENE);
}

// Flags are only ever raised: Story1 to Story4 as parts two to five begin, Story5 after the last
// line.
void StoryController::SetStoryBool(const char* name) {
    if (auto* animator = _gameStory.Get()) animator->SetBool(name, true);
}

void StoryController::Show(const Engine::Ref<Engine::GameObject>& part, bool shown) {
    if (auto* object = part.Get()) object->SetActive(shown);
}

// The scene's name is checked first, so the roots are searched only while the story is up; a story
// scene without a controller gives null too.
StoryController* StoryController::Find(const Engine::World& world) {
    const Engine::Scene& scene = world.ActiveScene();
    if (scene.Name() != Scenes::GAME_STORY) return nullptr;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (auto* controller = scene.Root(i).GetComponentInChildren<StoryController>(true)) return controller;
    }
    return nullptr;
}

void RegisterStoryComponents(Engine::ComponentRegistry& registry) {
    registry.Add<StoryController>("StoryController");
    registry.Add<StoryAnimator>("StoryAnimator");
    registry.Add<StoryFireLight>("StoryFireLight");
}

void DefineStoryScene(SceneLoader& scenes, Engine::TemplateLibrary& templates,
                      const std::filesystem::path& contentFolder) {
    // Both lambdas below keep their own copy of the path, because they run when the scene loads,
    // after this function has returned. The file itself is read only when the factory runs.
    const std::filesystem::path animation = contentFolder / "animators" / "game_story.xml";
    scenes.DefineScene(
        Scenes::GAME_STORY,
        [animation](Engine::Container& scene) {
            scene.Bind<StoryAnimation>().FromFactory([animation](Engine::Container&) {
                return std::make_shared<StoryAnimation>(StoryAnimation{Engine::AnimatorController::Load(animation)});
            });
        },
        {[&templates](Engine::Scene& scene) {
            // The story's backdrops are shown nowhere else: they leave the atlas with the scene.
            templates.Instantiate("story/game_story", scene)
                .AddComponent<Engine::SceneSprites>()
                .SetNames(templates.NamesIn("story/game_story", Engine::ResourceKind::Sprite));
        }});
}

}  // namespace Vorn
