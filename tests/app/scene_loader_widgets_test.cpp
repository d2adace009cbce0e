// The two waiting signs of the scene changes' family: the ring of dots and the sweeping fill.

#include <cmath>
#include <numbers>

#include "app/app_components.h"
#include "app/loading_widgets.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

using LoadingWidgets = AppTest;

TEST(LoadingViewDots, EachDotBlinksInItsTurnAndRestsBetween) {
    struct Case {
        int index;
        float elapsed;
        float scale;
    };
    // Eight dots, a blink of 1 s and a rest of 0.5 s: a period of 1.5 s, each dot 0.1875 s after the one before.
    const float root = std::sqrt(0.5f);
    // The expected scales fit a phase of elapsed plus index × 0.1875 s, wrapped at the 1.5 s
    // period, with a scale of sin(π × phase) while the phase is under 1 s and 0 after that. A
    // higher index is therefore further ahead: dot 4 at 0 s has a phase of 0.75 s and gives
    // sin(0.75π) = root, and dot 7 at 0.1875 s reaches 1.5 s, which wraps to 0.
    for (const Case c : {Case{0, 0.0f, 0.0f}, Case{0, 0.5f, 1.0f}, Case{0, 1.2f, 0.0f}, Case{0, 1.5f, 0.0f},
                         Case{0, 2.0f, 1.0f}, Case{4, 0.0f, root}, Case{4, 0.5f, 0.0f}, Case{7, 0.0f, 0.0f},
                         Case{7, 0.1875f, 0.0f}, Case{2, 0.125f, 1.0f}}) {
        EXPECT_NEAR(LoadingView::DotScale(c.index, 8, c.elapsed, 1.0f, 0.5f), c.scale, 1e-5f)
            << "dot " << c.index << " at " << c.elapsed;
    }
    // With no dots there is no step from one to the next, and with no blink and no rest the period
    // is 0. Both must give exactly 0, not what a division by zero would leave.
    EXPECT_EQ(LoadingView::DotScale(0, 0, 0.5f, 1.0f, 0.5f), 0.0f);
    EXPECT_EQ(LoadingView::DotScale(0, 8, 0.5f, 0.0f, 0.0f), 0.0f);
}

TEST_F(LoadingWidgets, TheRingReusesTheChildrenTakesTheModelsLookAndBlinks) {
    Engine::GameObject& spinner = app.Canvas().CreateChild("Spinner");
    spinner.AddComponent<Engine::RectTransform>().SetSizeDelta({120, 120});
    auto& model = spinner.AddComponent<Engine::UiImage>();
    model.SetSprite("spinner_dot");
    model.SetColour({1.0f, 0.5f, 0.25f, 1.0f});
    // Ten children for a ring of eight: the first eight become dots and the two left over must be
    // gone once the frames have run.
    for (int i = 0; i < 10; ++i) {
        Engine::GameObject& child = spinner.CreateChild("Old" + std::to_string(i));
        child.AddComponent<Engine::RectTransform>();
        child.AddComponent<Engine::UiImage>();
    }
    Engine::GameObject* firstChild = &spinner.Child(0);
    auto& ring = spinner.AddComponent<LoadingView>();
    app.RunFrames(2);

    // The model stops drawing but stays the source of the dots' sprite and colour, which is why
    // the test can still change it further down.
    EXPECT_FALSE(model.Enabled()) << "the model shows itself";
    ASSERT_EQ(ring.Dots().size(), 8u);
    EXPECT_EQ(&ring.Dots()[0]->Object(), firstChild);
    EXPECT_EQ(spinner.ChildCount(), 8u);
    for (std::size_t i = 0; i < ring.Dots().size(); ++i) {
        Engine::UiImage& dot = *ring.Dots()[i].Get();
        // Dots stand 45 degrees apart, dot 0 at (50, 0) and dot 2 at (0, 50). With dots 20 wide, a
        // radius of 50 puts their outer edge at 60, half the spinner's 120.
        const float angle = 2.0f * std::numbers::pi_v<float> * float(i) / 8.0f;
        auto* rect = dot.Object().GetComponent<Engine::RectTransform>();
        EXPECT_NEAR(rect->AnchoredPosition().x, 50.0f * std::cos(angle), 1e-3f) << i;
        EXPECT_NEAR(rect->AnchoredPosition().y, 50.0f * std::sin(angle), 1e-3f) << i;
        EXPECT_EQ(rect->SizeDelta(), glm::vec2(20, 20));
        EXPECT_EQ(dot.SpriteName(), "spinner_dot");
        EXPECT_EQ(dot.Colour(), model.Colour());
    }

    // Half a second in, the first dot is at its fullest; a new model sprite reaches every dot.
    app.RunFor(std::chrono::milliseconds(500) - std::chrono::microseconds(16667));
    EXPECT_GT(ring.Dots()[0]->Object().Transform().LocalScale().x, 0.99f);
    EXPECT_EQ(ring.Dots()[4]->Object().Transform().LocalScale().x, 0.0f) << "the dot opposite rests";
    model.SetSprite("badge");
    // The view passes the model's look on while it updates, so the new sprite needs a frame to
    // arrive.
    app.RunFrames(1);
    for (const auto& dot : ring.Dots()) EXPECT_EQ(dot->SpriteName(), "badge");
    app.SaveShot("loading_view");
}

TEST_F(LoadingWidgets, TheShippedWidgetsBuildTheirRingAndSweep) {
    RegisterAppComponents(app.Templates().Components());
    Engine::GameObject& ring = app.Show("app/loading_view");
    Engine::GameObject& sweep = app.Show("app/loading_effect");
    sweep.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({200, 0});
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_EQ(ring.GetComponent<LoadingView>()->Dots().size(), 8u);
    EXPECT_GT(sweep.GetComponent<Engine::UiImage>()->FillAmount(), 0.0f);
    app.SaveShot("loading_widgets");
}

TEST_F(LoadingWidgets, TheFillSweepsRoundEasedAndBackTheOtherWay) {
    Engine::GameObject& sweep = app.Canvas().CreateChild("Sweep");
    sweep.AddComponent<Engine::RectTransform>().SetSizeDelta({96, 96});
    auto& image = sweep.AddComponent<Engine::UiImage>();
    image.SetSprite("spinner_dot");
    auto& effect = sweep.AddComponent<LoadingEffect>();
    app.RunFrames(1);
    // Nothing in the test sets the kind: the effect makes the image a filled one itself by its
    // first frame.
    EXPECT_EQ(image.Kind(), Engine::ImageKind::Filled);

    struct Step {
        int frames;  // from the start, at 60 a second
        float fill;
        float target;
        float facing;
        float within;  // a frame either way, once the sweep has turned
    };
    // The quadratic ease in and out: 0.125 a quarter of the way, 0.5 half way, 0.875 at three quarters.
    int ran = 1;
    // A sweep lasts 60 frames. Frame 70 is 10 into the way back: 1 - 2 × (10/60)² = 0.9444, with
    // the target at 0 and the x scale mirrored. Frame 125 is 5 into the third sweep: 2 × (5/60)² =
    // 0.0139. Half way the fill moves about 0.033 a frame, hence the wider 0.04 at frame 90.
    for (const Step step :
         {Step{15, 0.125f, 1, 1, 1e-3f}, Step{30, 0.5f, 1, 1, 1e-3f}, Step{45, 0.875f, 1, 1, 1e-3f},
          Step{70, 0.9444f, 0, -1, 0.02f}, Step{90, 0.5f, 0, -1, 0.04f}, Step{125, 0.0139f, 1, 1, 0.02f}}) {
        app.RunFrames(step.frames - ran);
        ran = step.frames;
        EXPECT_NEAR(image.FillAmount(), step.fill, step.within) << step.frames;
        EXPECT_EQ(effect.TargetT(), step.target) << step.frames;
        EXPECT_EQ(sweep.Transform().LocalScale().x, step.facing) << step.frames;
    }
}

}  // namespace
}  // namespace Vorn::Testing
