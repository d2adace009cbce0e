/*
 * Drives tweens and sequences with chosen time steps and checks the values they write, their
 * callbacks and when the tweener lets them go. The fixture's helpers make tweens that read and
 * write a Dial through lambdas, and a test hands them to the tweener, which owns them and advances
 * them in Update. A tween reads its start value when it first runs, not when it is made, so tests
 * set the dial in between. Landing values are mostly compared exactly, since a finished tween must
 * write its end without rounding error.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/tween.h"

namespace Vorn::Engine {
namespace {

/// Something a tween can drive and outlive.
struct Dial : Referent {
    float value = 0;
    int count = 0;
    glm::vec3 at{0.0f};
};

class Tweens_ : public testing::Test {
protected:
    // The dial is passed as the target whose life the tween follows. The lambdas reach it through
    // the fixture at each call, so they must not run once the dial is gone.
    std::unique_ptr<Tween> ValueTo(float end, float duration) {
        return Tweens::To<float>(
            dial.get(), [this] { return dial->value; }, [this](const float& v) { dial->value = v; }, end, duration);
    }
    std::unique_ptr<Tween> AtTo(glm::vec3 end, float duration) {
        return Tweens::To<glm::vec3>(
            dial.get(), [this] { return dial->at; }, [this](const glm::vec3& v) { dial->at = v; }, end, duration);
    }
    glm::vec3 AtGetter() const { return dial->at; }
    // Passes the same step as scaled and unscaled time. The margin keeps rounding in the summed
    // time from adding one more update.
    void Run(float seconds, float step = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-6f; t += step) tweener.Update(step, step);
    }

    // Declared before the tweener, so the tweener and its tweens are destroyed first.
    std::unique_ptr<Dial> dial = std::make_unique<Dial>();
    Tweener tweener;
};

TEST_F(Tweens_, AValueStartsWhereItIsAtTheFirstUpdateEasesOutAndLandsExactly) {
    Tween& tween = tweener.Add(ValueTo(1.3f, 1.0f));
    dial->value = 0.3f;  // moved after the tween was made: the tween must start from here
    tweener.Update(0.5f, 0.5f);
    EXPECT_GT(dial->value, 0.3f + 0.5f) << "out-easing is past half way at half time";
    EXPECT_LT(dial->value, 1.3f);
    // The tweener deletes an ended tween, so the plain reference must not be used after the next
    // update. The Ref can still be asked.
    Ref<Tween> handle(&tween);
    // The total of 1.2 s overshoots the duration, and the value must still stop exactly on the
    // end.
    tweener.Update(0.7f, 0.7f);
    EXPECT_EQ(dial->value, 1.3f);
    EXPECT_FALSE(handle) << "an ended tween reads null";
    EXPECT_EQ(tweener.Count(), 0u);
}

TEST_F(Tweens_, IntegersRoundToTheNearest) {
    const struct {
        // Covers rounding up, down and away from zero for negative values: 10 * 0.26 = 2.6 gives
        // 3, and -2.6 gives -3. The half way case 5.5 gives 6.
        int from, to;
        float at;
        int expected;
    } cases[] = {{0, 10, 0.26f, 3}, {0, 10, 0.24f, 2}, {0, -10, 0.26f, -3}, {5, 6, 0.5f, 6}, {0, 7, 1.0f, 7}};
    for (const auto& c : cases) {
        dial->count = c.from;
        auto tween = Tweens::To<int>(
            dial.get(), [this] { return dial->count; }, [this](const int& v) { dial->count = v; }, c.to, 1.0f);
        // The default ease isn't linear. With a linear one, the time passed to Goto is also the
        // share of the way covered.
        tween->SetEase(Ease::Linear);
        tween->Goto(c.at);
        EXPECT_EQ(dial->count, c.expected) << c.from << " to " << c.to << " at " << c.at;
    }
}

TEST_F(Tweens_, ATweenDiesWithItsTargetAndNeverCompletes) {
    bool completed = false;
    Tween& tween = tweener.Add(ValueTo(1.0f, 1.0f));
    tween.OnComplete([&] { completed = true; });
    Ref<Tween> handle(&tween);
    tweener.Update(0.25f, 0.25f);
    // The next update runs past the tween's end, so the tween has to notice the loss before it
    // reads, writes or completes.
    dial.reset();
    tweener.Update(1.0f, 1.0f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(handle);
    EXPECT_EQ(tweener.Count(), 0u);
}

TEST_F(Tweens_, KillLeavesTheValueAndCompleteLandsAndCallsBack) {
    int completions = 0;
    Tween& killed = tweener.Add(ValueTo(1.0f, 1.0f));
    killed.OnComplete([&] { ++completions; });
    tweener.Update(0.5f, 0.5f);
    const float halfway = dial->value;
    killed.Kill();
    tweener.Update(0.5f, 0.5f);
    EXPECT_EQ(dial->value, halfway);
    EXPECT_EQ(completions, 0);

    Tween& completed = tweener.Add(ValueTo(4.0f, 1.0f));
    // Minus one means endless loops, so only Complete can finish this tween. It lands on the end
    // value, not on the start a yoyo would return to.
    completed.SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    tweener.Update(0.25f, 0.25f);
    completed.Complete();
    EXPECT_EQ(dial->value, 4.0f);
    EXPECT_EQ(completions, 1);
    // The reference is still good here because no update has run since the tween completed.
    completed.Complete();  // a second time does nothing
    EXPECT_EQ(completions, 1);

    // A completion may clear the tweener that is running it.
    tweener.Add(ValueTo(1.0f, 0.1f)).OnComplete([&] { tweener.Clear(); });
    // Only 0.2 s of this tween's 1 s pass, so a count of zero shows that the clear in the middle
    // of the update dropped it too.
    tweener.Add(ValueTo(2.0f, 1.0f)).OnComplete([&] { ++completions; });
    tweener.Update(0.2f, 0.2f);
    EXPECT_EQ(tweener.Count(), 0u);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweens_, LoopsRestartOrYoyoAndEndOnTheLastLoopsEnd) {
    dial->value = 0;
    Tween& yoyo = tweener.Add(ValueTo(1.0f, 1.0f));
    yoyo.SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    // One update crosses the turning point: a full second forward, then half a second back.
    tweener.Update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(dial->value, 0.5f);
    tweener.Update(1.0f, 1.0f);
    EXPECT_EQ(dial->value, 0.0f) << "two yoyo loops come back to the start";

    dial->value = 0;
    Tween& restart = tweener.Add(ValueTo(1.0f, 1.0f));
    restart.SetEase(Ease::Linear).SetLoops(3);
    // Two whole loops and a quarter of the third, so the value starts again from 0 and reaches
    // 0.25.
    tweener.Update(2.25f, 2.25f);
    EXPECT_FLOAT_EQ(dial->value, 0.25f);
    tweener.Update(5.0f, 5.0f);
    EXPECT_EQ(dial->value, 1.0f);
}

TEST_F(Tweens_, ADelayedTweenReadsItsStartWhenTheDelayEndsAndUnscaledOnesIgnoreTheTimeScale) {
    Tween& delayed = tweener.Add(ValueTo(10.0f, 1.0f));
    delayed.SetDelay(1.0f).SetEase(Ease::Linear);
    tweener.Update(0.5f, 0.5f);
    EXPECT_EQ(dial->value, 0.0f);
    dial->value = 6.0f;
    // The total is 1.25 s, of which the delay takes 1 s. The remaining 0.25 s runs from the new
    // start of 6: 6 + 4 * 0.25 = 7.
    tweener.Update(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(dial->value, 7.0f);

    Tween& unscaled = tweener.Add(AtTo({2, 0, 0}, 1.0f));
    unscaled.SetUnscaled().SetEase(Ease::Linear);
    // The first argument is scaled time, the second unscaled. Half of the 1 s duration takes x
    // from 0 to 1.
    tweener.Update(0.0f, 0.5f);  // paused game time
    EXPECT_FLOAT_EQ(dial->at.x, 1.0f);
}

TEST_F(Tweens_, ASequenceRunsAppendedPartsInTurnAndInsertedOnesAlongside) {
    // A toast: it pops up and back while rising for half a second, and goes when both are done.
    std::vector<std::string> said;
    auto pop = std::make_unique<TweenSequence>();
    // Appended parts follow each other, here from 0 to 0.1 s and from 0.1 to 0.2 s. The inserted
    // rise starts at 0 and lasts longest, so it sets the length of 0.5 s.
    pop->Append(ValueTo(1.2f, 0.1f)).Append(ValueTo(1.0f, 0.1f));
    pop->Insert(0.0f, AtTo({0, 3, 0}, 0.5f));
    pop->InsertCallback(0.15f, [&] { said.push_back("middle"); });
    pop->OnComplete([&] { said.push_back("done"); });
    EXPECT_FLOAT_EQ(pop->Length(), 0.5f);
    dial->value = 1.0f;
    tweener.Add(std::move(pop));

    Run(0.1f);
    EXPECT_NEAR(dial->value, 1.2f, 1e-4f);
    Run(0.1f);
    EXPECT_EQ(dial->value, 1.0f);
    EXPECT_EQ(said, std::vector<std::string>{"middle"});
    EXPECT_GT(dial->at.y, 0.0f);
    EXPECT_LT(dial->at.y, 3.0f);
    // Reaches 0.55 s, just past the end, so the rise lands and the sequence completes once.
    Run(0.35f);
    EXPECT_EQ(dial->at.y, 3.0f);
    EXPECT_EQ(said, (std::vector<std::string>{"middle", "done"}));
    EXPECT_EQ(tweener.Count(), 0u);
}

TEST_F(Tweens_, AYoyoSequenceComesBackExactlyThroughItsParts) {
    auto there = std::make_unique<TweenSequence>();
    there->Append(ValueTo(1.0f, 0.1f)).Append(AtTo({0, 2, 0}, 0.1f));
    there->SetLoops(2, LoopType::Yoyo);
    tweener.Add(std::move(there));
    tweener.Update(0.2f, 0.2f);
    EXPECT_EQ(dial->value, 1.0f);
    EXPECT_EQ(dial->at.y, 2.0f);
    // At 0.35 s of 0.4 s the way back stands 0.05 s from the start. This single update crosses all
    // of the second part, which must still be put exactly on its start value.
    tweener.Update(0.15f, 0.15f);  // back in the first part
    EXPECT_EQ(dial->at.y, 0.0f) << "the second part back on its start, though the sequence never stopped there";
    EXPECT_GT(dial->value, 0.0f);
    tweener.Update(0.1f, 0.1f);
    EXPECT_EQ(dial->value, 0.0f);
}

TEST_F(Tweens_, ALoopingSequenceCallsItsCallbacksEveryLoop) {
    int calls = 0;
    auto beat = std::make_unique<TweenSequence>();
    // One loop is the 0.5 s tween, the callback, then 0.5 s of waiting, so three loops take 3 s.
    // The run of 3.1 s covers them all.
    beat->Append(ValueTo(2.0f, 0.5f)).AppendCallback([&] { ++calls; }).AppendInterval(0.5f);
    beat->SetLoops(3);
    tweener.Add(std::move(beat));
    Run(3.1f, 0.05f);
    EXPECT_EQ(calls, 3);
}

TEST_F(Tweens_, JumpsPunchesAndShakesLandExactly) {
    const auto get = [this] { return dial->at; };
    const auto set = [this](const glm::vec3& v) { dial->at = v; };
    float highest = 0;
    Tween& jump = tweener.Add(Tweens::Jump(dial.get(), get, set, {4, 0, 0}, 2.0f, 1, 1.0f));
    jump.SetEase(Ease::Linear);
    // The 61 frames go just past the 1 s duration. Frame 30 falls at half time, the top of the
    // single jump, so the height of 2 is seen.
    for (int i = 0; i < 61; ++i) {
        tweener.Update(1.0f / 60, 1.0f / 60);
        highest = std::max(highest, dial->at.y);
    }
    EXPECT_NEAR(highest, 2.0f, 0.01f);
    EXPECT_EQ(dial->at, glm::vec3(4, 0, 0));

    // Two tweens on one value would read each other's swings as their start: each effect gets its own.
    for (bool punch : {true, false}) {
        dial->at = {1, 1, 1};
        // Without this, an effect that never moved the value would pass the landing check as well.
        float farthest = 0;
        tweener.Add(punch ? Tweens::Punch(dial.get(), get, set, {0.5f, 0.5f, 0}, 0.5f)
                          : Tweens::Shake(dial.get(), get, set, {0, 0, 0.3f}, 0.5f, 7));
        // Forty frames are about 0.67 s, enough for the 0.5 s effect to end before the next one
        // reads its start.
        for (int i = 0; i < 40; ++i) {
            tweener.Update(1.0f / 60, 1.0f / 60);
            farthest = std::max(farthest, glm::length(dial->at - glm::vec3(1)));
        }
        EXPECT_GT(farthest, 0.1f) << punch;
        EXPECT_EQ(dial->at, glm::vec3(1, 1, 1)) << punch;
    }
}

TEST(Easing, EveryShapeStartsAndEndsExactly) {
    // Walks the enumeration by number, so it relies on InOutBounce being the last shape. One added
    // after it would not be tested.
    for (int ease = 0; ease <= int(Ease::InOutBounce); ++ease) {
        EXPECT_EQ(Eased(Ease(ease), 0.0f), 0.0f) << ease;
        EXPECT_EQ(Eased(Ease(ease), 1.0f), 1.0f) << ease;
    }
    EXPECT_GT(Eased(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_LT(Eased(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Eased(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Eased(Ease::InQuint, 0.5f), 0.5f * 0.5f * 0.5f * 0.5f * 0.5f);
}

}  // namespace
}  // namespace Vorn::Engine
