/*
 * Drives HomeInputController with simulated fingers and checks which listener hears what, and in
 * which order. The fixture gives the controller a factory that makes one recording listener per
 * kind; each writes what it hears into a shared log and returns the answer the test has set for
 * its kind. The chain is asked in order until a listener accepts, so a test sets its answers,
 * calls Start, plays finger events frame by frame and then compares the log. The last test calls
 * the figure-picking rule directly, without an app.
 */
#include "kit/home_input_controller.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "support/app_driver.h"
#include "support/ui_objects.h"

namespace Vorn::Testing {
namespace {

using Kind = HomeTouch::ListenerKind;
using testing::ElementsAre;
using testing::IsEmpty;

/// What a listener answers; it writes everything it hears into the shared log.
struct Answers {
    // All answers start out false, so a listener that the test leaves alone declines every offer,
    // and the chain moves on past it.
    bool touch = false;
    bool longTouch = false;
    bool drag = false;
    bool pinch = false;
};

const char* NameOf(Kind kind) {
    // A kind without an entry makes at() throw, so a kind added to the chain needs a name here
    // before it can be recorded.
    static const std::map<Kind, const char*> names{{Kind::Tutorial, "Tutorial"},   {Kind::Building, "Building"},
                                                   {Kind::Indicator, "Indicator"}, {Kind::Unit, "Unit"},
                                                   {Kind::Room, "Room"},           {Kind::Default, "Default"}};
    return names.at(kind);
}

// Whole floats print without a decimal point, which is why the expected lines read "600,300".
std::string At(glm::vec2 pos) { return fmt::format("{},{}", pos.x, pos.y); }

class Recorder : public HomeInputController::ITouchListener {
public:
    Recorder(HomeTouch::ListenerKind kind, Answers& answers, std::vector<std::string>& log)
        : _kind(kind), _answers(answers), _log(log) {}

    HomeTouch::ListenerKind Kind() const override { return _kind; }
    bool OnTouch(glm::vec2 pos) override { return Hear("touch " + At(pos), _answers.touch); }
    bool OnLongTouch(glm::vec2) override { return Hear("long", _answers.longTouch); }
    bool OnDrag(glm::vec2 pos) override { return Hear("drag " + At(pos), _answers.drag); }
    void OnClick(glm::vec2 pos) override { Hear("click " + At(pos)); }
    void OnRelease(glm::vec2 from, glm::vec2 to) override { Hear("release " + At(from) + " " + At(to)); }
    void OnCancel() override { Hear("cancel"); }
    bool OnPinch(float distance) override { return Hear(fmt::format("pinch {}", distance), _answers.pinch); }
    void Reset() override { Hear("reset"); }

private:
    // Lines land in the order of the calls, across all listeners, so the log also proves who was
    // asked first. Callbacks without a result use the default answer and drop it.
    bool Hear(std::string what, bool answer = false) {
        _log.push_back(std::string(NameOf(_kind)) + " " + what);
        return answer;
    }

    HomeTouch::ListenerKind _kind;
    // A reference, not a copy: a test can change an answer after Start, and a listener that
    // already exists replies with the new one.
    Answers& _answers;
    std::vector<std::string>& _log;
};

class HomeInput : public AppTest {
protected:
    // Each call adds another controller to the scene and leaves earlier ones there, so the tests
    // that read the log call this once.
    HomeInputController& Start(CastleViewMode mode = CastleViewMode::Normal) {
        auto& controller = app.World().ActiveScene().CreateObject("HomeInput").AddComponent<HomeInputController>();
        // Indexing the map creates an all-false entry for a kind the test has not set. Later
        // insertions into a std::map do not move entries, so the recorders' references stay valid
        // as long as the fixture.
        controller.Initialize(mode, [this](Kind kind) { return std::make_unique<Recorder>(kind, answers[kind], log); });
        app.RunFrames(1);
        return controller;
    }

    /// The log without the resets that end every press, which every test checks once.
    std::vector<std::string> Heard(std::string_view listener) const {
        std::vector<std::string> heard;
        for (const std::string& line : log) {
            // Matching on the start of the line works because no listener's name is the beginning
            // of another's.
            if (line.starts_with(listener) && !line.ends_with(" reset")) heard.push_back(line);
        }
        return heard;
    }

    // Press, Move and Lift each run one frame after their event, so the controller meets every
    // step on its own instead of several merged into one frame.
    void Press(glm::vec2 at) {
        app.Input().PressFinger(Finger, at);
        app.RunFrames(1);
    }
    void Move(glm::vec2 to) {
        app.Input().MoveFinger(Finger, to);
        app.RunFrames(1);
    }
    void Lift(glm::vec2 at) {
        app.Input().ReleaseFinger(Finger, at);
        app.RunFrames(1);
    }

    static constexpr int Finger = Engine::Input::FirstTouchFinger;
    std::map<Kind, Answers> answers;
    std::vector<std::string> log;
};

TEST_F(HomeInput, ATapGoesToTheFirstListenerThatTakesItAndEveryListenerIsReset) {
    answers[Kind::Unit].touch = true;
    // Default would accept as well, but the search stops at Unit: Room and Default log no touch,
    // yet both still get their reset.
    answers[Kind::Default].touch = true;
    Start();
    app.TapAt({600, 300});
    EXPECT_THAT(log, ElementsAre("Tutorial touch 600,300", "Building touch 600,300", "Indicator touch 600,300",
                                 "Unit touch 600,300", "Unit click 600,300", "Tutorial reset", "Building reset",
                                 "Indicator reset", "Unit reset", "Room reset", "Default reset"));
}

TEST_F(HomeInput, APressThatNoListenerTakesOnlyResetsThem) {
    // Visit mode has Default as its only listener. As it declines, the 100-pixel move and the lift
    // produce no drag, release or click.
    Start(CastleViewMode::Visit);
    Press({600, 300});
    Move({700, 300});
    Lift({700, 300});
    // Each drag frame searches the chain again, with a fresh touch at the touch-down position.
    EXPECT_THAT(
        log, ElementsAre("Default touch 600,300", "Default touch 600,300", "Default touch 600,300", "Default reset"));
}

TEST_F(HomeInput, APressThatBeginsOnTheInterfaceIsNeverSeen) {
    // Default would accept everything, so silence cannot come from a refusal. The log must lack
    // even the resets that end other presses.
    answers[Kind::Default] = {true, true, true, true};
    Start();
    AddBox(app.Canvas(), "Bar", {.size = {400, 200}}).AddComponent<Engine::UiImage>();
    app.RunFrames(1);
    // The interface's box covers the screen's centre; the drag leaves it, the long touch is long over.
    Press({640, 360});
    Move({660, 360});
    app.RunFor(std::chrono::milliseconds(500));
    Move({1100, 600});
    Lift({1100, 600});
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(HomeInput, AClickCarriesTheTouchDownPositionAndFiveStepsAreNoDrag) {
    answers[Kind::Room].touch = true;
    Start();
    Press({100, 100});
    // (3, 4) away is exactly 5 pixels, and so is the lift at (105, 100). The drag threshold is
    // strict, so both still count as a tap.
    Move({103, 104});
    Lift({105, 100});
    EXPECT_THAT(Heard("Room"), ElementsAre("Room touch 100,100", "Room click 100,100"));
}

TEST_F(HomeInput, ADeclinedDragFallsThroughToALaterListenerThatSeesAFreshTouch) {
    answers[Kind::Room].touch = true;
    answers[Kind::Default] = {.touch = true, .drag = true};
    Start();
    Press({100, 100});
    Move({110, 100});
    Move({120, 100});
    Lift({130, 100});
    // Room is offered the drag once, and its refusal ends its part with a cancel instead of a
    // release.
    EXPECT_THAT(Heard("Room"), ElementsAre("Room touch 100,100", "Room drag 110,100", "Room cancel"));
    // Default gets its touch at the touch-down position and then the same drag that Room refused.
    // From there on it is the owner, and the lift brings one last drag before the release with
    // both end points.
    EXPECT_THAT(Heard("Default"), ElementsAre("Default touch 100,100", "Default drag 110,100", "Default drag 120,100",
                                              "Default drag 130,100", "Default release 100,100 130,100"));
}

TEST_F(HomeInput, ALongTouchComesOnceAndADragMayFollowIt) {
    answers[Kind::Unit] = {.touch = true, .longTouch = true, .drag = true};
    Start();
    Press({400, 400});
    // 250 ms is below the 0.3 s threshold; the 200 ms that follow carry the press past it.
    app.RunFor(std::chrono::milliseconds(250));
    EXPECT_THAT(Heard("Unit"), ElementsAre("Unit touch 400,400"));
    app.RunFor(std::chrono::milliseconds(200));
    Move({450, 400});
    app.RunFor(std::chrono::milliseconds(500));
    Lift({450, 400});
    const auto heard = Heard("Unit");
    // The number of drag lines is left open, so only the fixed places are checked. The assert
    // stops the test before the indexing below could run past the end.
    ASSERT_GE(heard.size(), 4u);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Unit long"), 1);
    EXPECT_EQ(heard[1], "Unit long");
    EXPECT_EQ(heard[2], "Unit drag 450,400");
    EXPECT_EQ(heard.back(), "Unit release 400,400 450,400");
    // Once dragging, the long touch never comes, however long the finger stays.
    log.clear();
    Press({400, 400});
    Move({420, 400});
    app.RunFor(std::chrono::milliseconds(500));
    Lift({420, 400});
    EXPECT_EQ(std::count(log.begin(), log.end(), "Unit long"), 0);
}

TEST_F(HomeInput, ASecondFingerCancelsThePressAndTheFirstPinchTakerKeepsThePinch) {
    answers[Kind::Room].touch = true;
    answers[Kind::Indicator].pinch = true;
    answers[Kind::Default].pinch = true;
    Start();
    Press({500, 300});
    app.Input().PressFinger(Finger + 1, {700, 300});
    app.RunFrames(1);
    EXPECT_THAT(Heard("Room"), ElementsAre("Room touch 500,300", "Room cancel"));
    // A frame that changes nothing is no pinch; the next goes to the first listener that takes it.
    app.Input().MoveFinger(Finger, {500, 300});
    app.RunFrames(1);
    // The fingers were 200 pixels apart and are now 210, hence "pinch 10". Tutorial hears it first
    // and declines; Indicator takes it.
    app.Input().MoveFinger(Finger, {490, 300});
    app.RunFrames(1);
    // Indicator now declines, but it already owns the pinch: the next change, from 210 to 230
    // pixels, still goes to it, and Tutorial is not asked again.
    answers[Kind::Indicator].pinch = false;
    app.Input().MoveFinger(Finger + 1, {720, 300});
    app.RunFrames(1);
    app.Input().ReleaseFinger(Finger + 1, {720, 300});
    app.RunFrames(2);
    EXPECT_THAT(Heard("Tutorial"), ElementsAre("Tutorial touch 500,300", "Tutorial pinch 10"));
    // The release that ends a pinch carries the positions of the two fingers, not the start and
    // end of one.
    EXPECT_THAT(Heard("Indicator"), ElementsAre("Indicator touch 500,300", "Indicator pinch 10", "Indicator pinch 20",
                                                "Indicator release 490,300 720,300"));
    EXPECT_THAT(Heard("Default"), IsEmpty());
    // The finger that stayed down starts no press; lifting it sends nothing.
    Lift({490, 300});
    app.TapAt({100, 100});
    EXPECT_EQ(std::count(log.begin(), log.end(), "Room click 500,300"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Room click 100,100"), 1);
    // A tap resets every listener, so a count of one is the tap's own reset and leaves none for
    // the press that became a pinch.
    EXPECT_EQ(std::count(log.begin(), log.end(), "Default reset"), 1);
}

TEST_F(HomeInput, OnlyThePlayersOwnCastleHasARoomListener) {
    EXPECT_NE(Start(CastleViewMode::Normal).GetTouchRoomListener(), nullptr);
    for (CastleViewMode mode : {CastleViewMode::Visit, CastleViewMode::Scout, CastleViewMode::Revenge}) {
        log.clear();
        HomeInputController& controller = Start(mode);
        EXPECT_EQ(controller.GetTouchRoomListener(), nullptr);
    }
    EXPECT_EQ(HomeTouch::ListenerChain(CastleViewMode::Scout), std::vector<Kind>{Kind::Default});
}

// A fingertip covers 48 pixels here: a small figure counts as that large about its centre, a larger one as itself,
// and of two that the finger covers the nearer centre wins.
TEST(HomeTouchRules, AFingerMeansTheNearestFigureItsTipCovers) {
    // With a 48-pixel tip the first two figures count as x 81 to 129 and 121 to 169, both y 91 to
    // 139; the third is larger than the tip and keeps its own rectangle. At x = 124 both small
    // ones are covered, and the first wins with its centre 19 away against 21. At x = 127 it is 22
    // against 18, so the second wins.
    const std::vector<HomeTouch::ScreenRect> figures{
        {{100, 100}, {110, 130}}, {{140, 100}, {150, 130}}, {{300, 100}, {400, 300}}};
    const struct {
        glm::vec2 finger;
        std::optional<std::size_t> picked;
    } cases[] = {
        {{105, 115}, 0},           {{124, 115}, 0}, {{127, 115}, 1},
        {{129.5f, 115}, 1},        {{105, 138}, 0}, {{105, 140}, std::nullopt},
        {{80, 115}, std::nullopt}, {{395, 290}, 2}, {{420, 200}, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HomeTouch::PickUnderFinger(figures, c.finger, 48.0f), c.picked) << c.finger.x << ", " << c.finger.y;
    }
    EXPECT_EQ(HomeTouch::PickUnderFinger({}, {0, 0}, 48.0f), std::nullopt);
}

}  // namespace
}  // namespace Vorn::Testing
