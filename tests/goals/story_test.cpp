// The intro story on its own scene, with texts of the test's choosing: the typing, the figures' slide, the skip
// button and the ending.

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_components.h"
#include "app/app_fakes.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/log_event.h"
#include "app/scene_loader.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "engine/audio/audio_mixer.h"
#include "engine/inject/container.h"
#include "engine/platform/analytics.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"
#include "goals/view/story_controller.h"
#include "support/app_driver.h"
#include "support/base/test_data.h"

namespace Vorn {
namespace {

using namespace std::chrono_literals;
using Testing::ContentPath;

/// The game's texts, with some keys given other texts by the test.
class TestTexts final : public ILocalization {
public:
    // Only a reference is kept, so the wrapped texts must outlive this object; the fixture
    // declares them first for that reason.
    explicit TestTexts(ILocalization& texts) : texts(texts) {}
    std::optional<std::string> Get(std::string_view key) const override {
        if (auto found = overrides.find(std::string(key)); found != overrides.end()) return found->second;
        return texts.Get(key);
    }
    // A lookup with arguments goes straight to the wrapped texts and ignores the overrides. A test
    // that overrides a key sees its own text only through the lookup without arguments.
    std::string Get(std::string_view key, const std::vector<std::string>& args) const override {
        return texts.Get(key, args);
    }
    bool Has(std::string_view key) const override { return overrides.contains(std::string(key)) || texts.Has(key); }
    void SetLang(std::string_view code) override { texts.SetLang(code); }
    const std::string& Lang() const override { return texts.Lang(); }
    std::vector<std::string> AvailableLangs() const override { return texts.AvailableLangs(); }
    std::string LangFont() const override { return texts.LangFont(); }
    std::optional<FontAssetSet> LangFontAsset() const override { return texts.LangFontAsset(); }
    // Handlers live in the wrapped texts and the handle is theirs, which is why removal below
    // passes it on unchanged. Writing to the overrides calls no handler.
    int AddLangChangedHandler(LangChangedHandler handler) override {
        return texts.AddLangChangedHandler(std::move(handler));
    }
    void RemoveLangChangedHandler(int handle) override { texts.RemoveLangChangedHandler(handle); }

    std::map<std::string, std::string> overrides;

private:
    ILocalization& texts;
};

class RecordedEvents final : public Engine::Analytics {
public:
    void LogEvent(std::string_view name, const Engine::AnalyticsParameters* parameters) override {
        // The name is copied into a string because the view need not stay valid after the call.
        names.emplace_back(name);
        EXPECT_EQ(parameters, nullptr) << name << " is sent without parameters";
    }
    int Count(std::string_view name) const { return int(std::count(names.begin(), names.end(), name)); }
    std::vector<std::string> names;
};

class Story : public Testing::AppTest {
protected:
    explicit Story(glm::ivec2 surface = Testing::AppDriver::DefaultSurface) : AppTest(surface) {
        project.Bind<ILocalization>().FromInstance(texts);
        project.Bind<LogEvent>().FromInstance(events);
        project.Bind<SoundManager>().FromInstance(sounds);
        // The settings are read from the content file inside the factory, so whoever resolves them
        // gets them already loaded.
        project.Bind<SoundSettings>().FromFactory([this](Engine::Container&) {
            auto settings = std::make_shared<SoundSettings>(store.preferences);
            settings->Load(ContentPath("settings/sound_settings.json"));
            return settings;
        });
        project.Bind<SceneLoader>().FromInstance(scenes);
        // The container starts once all its services are bound, and the component types are
        // registered before the story scene that is built with them is defined.
        project.Start();
        RegisterAppComponents(app.Templates().Components());
        RegisterStoryComponents(app.Templates().Components());
        DefineStoryScene(scenes, app.Templates(), ContentPath());
        // This home scene holds a single object and counts how often it is built, so a test can
        // tell one opening from two without loading the castle.
        scenes.DefineScene(Scenes::HOME_SCENE, nullptr, {[this](Engine::Scene& scene) {
                               ++homeLoads;
                               scene.CreateObject("Castle");
                           }});
    }

    // Members are destroyed before the base class and what it holds. The scene's objects therefore
    // go first, while the texts, sounds and container they use still exist, and the container is
    // disposed of after them.
    ~Story() override {
        app.DestroyObjects();
        project.Dispose();
    }

    // The story's own sequence is already running when this returns; a test that wants to drive a
    // single animation must stop it first. The reference belongs to the scene just loaded, so each
    // case takes a new one.
    StoryController& Begin() {
        scenes.LoadSceneDirectly(Scenes::GAME_STORY);
        app.RunFrames(1);
        return *StoryController::Find(app.World());
    }
    /// The story's object at a path under its canvas.
    Engine::GameObject& Part(std::string_view path) {
        return app.Find(std::string("StoryCanvas/") + std::string(path));
    }
    glm::vec2 Figure(std::string_view name) {
        return Part(std::string("GameStory/StoryOne/") + std::string(name))
            .GetComponent<Engine::RectTransform>()
            ->AnchoredPosition();
    }
    LocalizedLabel& Line() { return *Part("Text").GetComponent<LocalizedLabel>(); }
    // The name alone is not enough: the loader must also have finished, or a test could go on in
    // the middle of the change of scenes.
    bool AtHome() { return app.World().ActiveScene().Name() == Scenes::HOME_SCENE && !scenes.IsLoading(); }

    Testing::TempPreferences store;
    LocalizationImpl localization{
        LocalizationData::Load(ContentPath("settings/localization.json"), ContentPath("text")), store.preferences,
        "en"};
    // Members are initialised in the order they are declared, so each one that takes another by
    // reference or address stands below it: texts after localization, events after analytics,
    // sounds after the mixer, scenes after the container.
    TestTexts texts{localization};
    RecordedEvents analytics;
    LogEvent events{&analytics, nullptr};
    Engine::AudioMixer mixer{ContentPath("sounds")};
    SoundManager sounds{mixer};
    Engine::Container project;
    SceneLoader scenes{app.World(), app.Templates(), ContentPath("templates"), project, nullptr};
    int homeLoads = 0;
};

// Typing shows a line in 66 steps of 0.06 s whatever its length; the figures begin to slide once 35 characters
// are shown, and an empty line never moves them.
TEST_F(Story, ALineIsTypedInSixtySixStepsAndTheFiguresSlideFromTheThirtyFifthCharacter) {
    struct Case {
        std::string text;
        int slideStep;  // the first step after which the figures move; 0 for never
    };
    // The slide step follows from the characters shown per step. 100 characters over 66 steps are
    // about 1.52 a step, so 23 steps show 34 and 24 show 36. 200 characters are about 3.03 a step,
    // so 11 steps show 33 and 12 show 36. A line of 34 never reaches 35.
    const std::vector<Case> cases = {
        {std::string(100, 'a'), 24},
        {"", 0},
        {std::string(34, 'b'), 0},
        {std::string(200, 'c'), 12},
        // Characters, not bytes: 70 letters of two bytes each.
        {[] {
             std::string text;
             // Counting bytes would make this 140 and start the slide near step 17. With 70
             // characters, step 33 reaches 35 and step 34 reaches 36, and the tolerance of one
             // step below admits either.
             for (int i = 0; i < 70; ++i) text += "\xc3\xa9";
             return text;
         }(),
         34},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text.size());
        texts.overrides["story_probe"] = test.text;
        StoryController& story = Begin();
        // Left running, the story's own sequence would type its first line and move the same
        // figures, and the steps counted here would be mixed with its own.
        story.StopAllRoutines();
        Part("GameStory/StoryOne").SetActive(true);
        const glm::vec2 start = Figure("People1");

        story.StartRoutine(
            story.TextAnim("story_probe", Line(), StoryController::TypingTime, StoryController::TypingSpeed));
        std::vector<std::string> steps{story.TypedText()};
        int slidAfter = 0;
        while (!story.IsHide()) {
            app.RunFrames(1);
            // Frames come more often than typing steps, so a text is recorded only when it
            // changes. The one exception is the first frame, whose text is recorded in any case.
            if (story.TypedText() != steps.back() || steps.size() == 1) steps.push_back(story.TypedText());
            // This is the index of the latest recorded text when the figure is first seen off its
            // start; 0 means that it has not moved yet.
            if (!slidAfter && Figure("People1") != start) slidAfter = int(steps.size()) - 1;
        }
        EXPECT_EQ(story.TypedText(), test.text) << "the whole line shows at the end";
        if (!test.text.empty()) {
            EXPECT_LE(steps.size(), 67u);
        }
        // With at least 66 characters every step adds one or more, which gives 66 changes and the
        // text before them: 67 entries. Shorter lines have steps that add nothing, so above they
        // are only held to that upper limit.
        if (test.text.size() >= 66) {
            EXPECT_EQ(steps.size(), 67u) << "one change a step, from nothing";
        }
        // A slide that began on the last steps gets time to become visible, and one that should
        // not happen gets time to show itself.
        app.RunFor(0.5s);
        if (test.slideStep == 0) {
            EXPECT_EQ(Figure("People1"), start) << "a short line never moves the figures";
        } else {
            EXPECT_NE(Figure("People1"), start);
            // Movement is noticed by comparing positions after a frame, so it may be credited to a
            // neighbouring step.
            EXPECT_NEAR(slidAfter, test.slideStep, 1);
        }
    }
}

// An empty line takes as long as a full one: its 66 steps add nothing.
TEST_F(Story, TypingTakesAboutFourSecondsOfGameTimeEvenForAnEmptyLine) {
    for (const std::string& text : {std::string(100, 'a'), std::string()}) {
        SCOPED_TRACE(text.size());
        texts.overrides["story_probe"] = text;
        StoryController& story = Begin();
        story.StopAllRoutines();
        story.StartRoutine(
            story.TextAnim("story_probe", Line(), StoryController::TypingTime, StoryController::TypingSpeed));
        // 66 steps of 0.06 s make 3.96 s: the line must still be running at 3.8 s and be over at
        // 4.6 s.
        app.RunFor(3.8s);
        EXPECT_FALSE(story.IsHide());
        app.RunFor(0.8s);
        EXPECT_TRUE(story.IsHide());
        EXPECT_EQ(story.TypedText(), text);
    }
}

TEST_F(Story, TheFiguresSlideInFromBothSidesTheSecondOneASecondLater) {
    StoryController& story = Begin();
    story.StopAllRoutines();
    EXPECT_EQ(Figure("People1"), glm::vec2(-StoryController::FigureStart, 0.0f));
    EXPECT_EQ(Figure("People2"), glm::vec2(StoryController::FigureStart, 0.0f));
    story.PeopleAnim();
    app.RunFor(0.9s);
    EXPECT_GT(Figure("People1").x, -StoryController::FigureStart);
    EXPECT_EQ(Figure("People2"), glm::vec2(StoryController::FigureStart, 0.0f)) << "the second waits a second";
    // Started anew half way, the slide still lands on the same places.
    story.PeopleAnim();
    // Five seconds cover the second figure's wait and both slides. The end places are absolute, so
    // a restart that merely added the full distance to wherever a figure stood would miss them.
    app.RunFor(5s);
    EXPECT_EQ(Figure("People1"), glm::vec2(StoryController::FigureEndX, StoryController::FigureEndY));
    EXPECT_EQ(Figure("People2"), glm::vec2(-StoryController::FigureEndX, StoryController::FigureEndY));
}

// The skip button cannot be had in the first two parts; it shows once the second line is complete, and a skip goes
// home after a second with the music fading.
TEST_F(Story, SkipShowsFromTheEndOfPartTwoAndEndsTheStory) {
    Begin();
    EXPECT_EQ(analytics.Count("story_start"), 1);
    const std::string music = "firstlogin_bgm";
    Audio* audio = sounds.GetAudio(music);
    ASSERT_NE(audio, nullptr) << "the story's music plays";
    EXPECT_EQ(audio->fadeInSeconds, StoryController::MusicFadeIn);
    // The id is kept to recognise this very playing later; music started anew would show up as a
    // different id.
    const std::int32_t playing = audio->AudioID();

    bool shownInPartOne = false;
    while (!Part("GameStory/StoryTwo").ActiveSelf()) {
        app.RunFrames(1);
        // Every frame of part one is looked at, so a button that shows only for a moment is caught
        // as well.
        shownInPartOne = shownInPartOne || app.IsShown("StoryCanvas/Skip");
    }
    EXPECT_FALSE(shownInPartOne);
    // Part two: the skip button comes only once its line is complete.
    app.RunFor(2.5s);
    EXPECT_TRUE(Part("GameStory/StoryTwo/FireLight1").ActiveSelf());
    EXPECT_FALSE(app.IsShown("StoryCanvas/Skip"));
    ASSERT_TRUE(app.RunUntil([this] { return app.IsShown("StoryCanvas/Skip"); }, 10s));
    EXPECT_EQ(app.LabelText("StoryCanvas/Skip/Label"), "Skip");
    app.SaveShot("story_skip");
    EXPECT_EQ(sounds.GetAudio(music)->AudioID(), playing) << "the music plays once, never again";

    ASSERT_TRUE(app.Tap("StoryCanvas/Skip"));
    EXPECT_EQ(analytics.Count("story_skip"), 1);
    EXPECT_TRUE(sounds.GetAudio(music)->IsStopping());
    EXPECT_EQ(sounds.GetAudio(music)->fadeOutSeconds, StoryController::EndingMusicFade);
    app.RunFor(0.9s);
    EXPECT_EQ(homeLoads, 0) << "the home scene waits a second";
    ASSERT_TRUE(app.RunUntil([this] { return AtHome(); }, 5s));
    EXPECT_EQ(homeLoads, 1);
}

// Two skips within the last second start the second's wait again and are both told; home opens once.
TEST_F(Story, ASecondSkipRestartsTheWaitAndHomeOpensOnce) {
    StoryController& story = Begin();
    story.SkipStory();
    app.RunFor(0.6s);
    story.SkipStory();
    // Now 1.2 s have passed since the first skip but only 0.6 s since the second. Had the first
    // wait gone on, the home scene would already be loading.
    app.RunFor(0.6s);
    EXPECT_EQ(homeLoads, 0) << "the second skip started the wait again";
    EXPECT_FALSE(scenes.IsLoading());
    ASSERT_TRUE(app.RunUntil([this] { return AtHome(); }, 5s));
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(analytics.Count("story_skip"), 2);
}

// Untouched, the story plays its five parts in order and opens the castle; the music is started once.
TEST_F(Story, TheWholeStoryPlaysItsFivePartsAndOpensTheCastle) {
    const std::vector<std::string> parts = {"StoryOne", "StoryTwo", "StoryThree", "StoryFour", "StoryFive"};
    StoryController& story = Begin();
    const std::int32_t music = sounds.GetAudio("firstlogin_bgm")->AudioID();
    auto& animator = *Part("GameStory").GetComponent<Engine::Animator>();
    // The states and the text keys run parallel to the parts: entry i of each list belongs to part
    // i, so a new part needs an entry in all three.
    const std::vector<std::string> states = {"Peace", "Fire", "Flight", "Ruins", "Dawn"};
    const std::vector<std::string> lines = {"story_one", "story_two", "story_three", "story_four", "story_five_1"};
    for (std::size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(parts[i]);
        const std::string line = *localization.Get(lines[i]);
        ASSERT_TRUE(app.RunUntil([&] { return Part("GameStory/" + parts[i]).ActiveSelf(); }, 20s));
        ASSERT_TRUE(app.RunUntil([&] { return story.TypedText() == line; }, 20s)) << "its line is typed";
        // The flag raised at the end of the previous line must be down again by now, or the wait
        // that closes this loop would pass at once.
        EXPECT_FALSE(story.IsHide());
        EXPECT_EQ(animator.CurrentState(), states[i]);
        if (i > 0) {
            EXPECT_FALSE(Part("GameStory/" + parts[i - 1]).ActiveSelf()) << "the part before is put away";
        }
        app.SaveShot("story_" + std::to_string(i + 1));
        ASSERT_TRUE(app.RunUntil([&] { return story.IsHide(); }, 20s)) << "its line ends";
    }
    // All four backdrops are still loaded at the end of the last part, including those of earlier
    // parts; they are released only when the story's scene is left, which is checked after home
    // opens.
    Engine::SpriteLibrary& sprites = app.Ui().Sprites();
    const std::vector<std::string> backdrops = {"story_bg_1", "story_bg_3", "story_bg_5", "story_bg_5_hills"};
    for (const std::string& backdrop : backdrops) EXPECT_TRUE(sprites.IsLoaded(backdrop)) << backdrop;
    EXPECT_EQ(app.LabelText("StoryCanvas/EndText"), "Gather the people.");
    EXPECT_FALSE(Part("Text").ActiveSelf());
    ASSERT_TRUE(app.RunUntil([&] { return story.IsEnding(); }, 30s));
    EXPECT_EQ(app.LabelText("StoryCanvas/EndText"), "Bring the kingdom back!");
    EXPECT_EQ(sounds.GetAudio("firstlogin_bgm")->AudioID(), music);
    ASSERT_TRUE(app.RunUntil([this] { return AtHome(); }, 5s));
    for (const std::string& backdrop : backdrops) {
        EXPECT_FALSE(sprites.IsLoaded(backdrop)) << backdrop << " left the atlas with the story";
    }
    EXPECT_EQ(homeLoads, 1);
    EXPECT_EQ(analytics.Count("story_start"), 1);
    // A story that ends by itself must not be reported as skipped.
    EXPECT_EQ(analytics.Count("story_skip"), 0);
}

// On a 4:3 screen the pictures fill the height and the lines of text, the skip button and the figures stay on it.
class NarrowStory : public Story {
protected:
    NarrowStory() : Story({1024, 768}) {}
    /// Whether the object lies within the screen from side to side, and from top to bottom unless it stands on
    /// the lower edge.
    bool OnScreen(std::string_view path, bool standing = false) {
        // The corners are compared directly with the 1024 by 768 surface, with y counted upwards,
        // so the lower edge is the one a standing figure may cross.
        const auto [low, high] = Part(path).GetComponent<Engine::RectTransform>()->WorldCorners();
        return low.x >= 0.0f && high.x <= 1024.0f && (standing || low.y >= 0.0f) && high.y <= 768.0f;
    }
};

TEST_F(NarrowStory, TheLinesTheSkipButtonAndTheFiguresStayOnTheScreen) {
    StoryController& story = Begin();
    ASSERT_TRUE(app.RunUntil([&] { return story.IsHide(); }, 20s));
    EXPECT_TRUE(OnScreen("Text"));
    // The slide must have ended before the figures are measured, since they start out at the
    // sides.
    app.RunFor(1.5s);
    EXPECT_TRUE(OnScreen("GameStory/StoryOne/People1", true)) << "where the figures end their slide";
    EXPECT_TRUE(OnScreen("GameStory/StoryOne/People2", true));
    ASSERT_TRUE(app.RunUntil([this] { return app.IsShown("StoryCanvas/Skip"); }, 20s));
    EXPECT_TRUE(OnScreen("Skip"));
    ASSERT_TRUE(app.RunUntil([this] { return Part("GameStory/StoryFive").ActiveSelf(); }, 30s));
    // The wait is for a text that is not empty, so the check below measures the label while it has
    // something to show.
    ASSERT_TRUE(app.RunUntil([this] { return !app.LabelText("StoryCanvas/EndText").empty(); }, 5s));
    EXPECT_TRUE(OnScreen("EndText"));
    app.RunFor(4s);
    app.SaveShot("story_narrow");
}

}  // namespace
}  // namespace Vorn
