#pragma once
// A seeded random player over the whole game. Each action is drawn by weight: a tap on a control (any, or one of those
// it has tapped least), a room, a dweller, a marker or anywhere on the screen, a hold, a drag of a dweller into a room
// or of the camera, the back key, a wait, a jump of the clock of seconds to hours, a dropped line, a restart of the
// game on its data folder. After each one it checks that there is a way on and that the log holds no error but the
// expected ones; at each quiet point with the line up, that the client's castle is the one the server would load. A
// fault fails the test with the seed and the last actions.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <glm/common.hpp>
#include <gtest/gtest.h>

#include "app/dialog.h"
#include "engine/input/input.h"
#include "engine/render/world_view.h"
#include "engine/scene/frame_loop.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "kit/home_scene_object_indicator.h"
#include "long_play_game.h"

namespace Vorn::Testing {

class LongPlayer : public LongPlayGame {
protected:
    enum class Action {
        TapControl,
        TapFresh,
        TapRoom,
        TapDweller,
        TapMarker,
        TapAnywhere,
        Hold,
        DragDweller,
        DragCamera,
        Back,
        Wait,
        JumpClock,
        DropLine,
        Restart
    };
    struct Weighted {
        Action action;
        double weight;
        const char* name;
    };
    static constexpr std::array<Weighted, 14> Actions{{{Action::TapControl, 30, "tap control"},
                                                       {Action::TapFresh, 12, "tap fresh control"},
                                                       {Action::TapRoom, 12, "tap room"},
                                                       {Action::TapDweller, 6, "tap dweller"},
                                                       {Action::TapMarker, 6, "tap marker"},
                                                       {Action::TapAnywhere, 8, "tap anywhere"},
                                                       {Action::Hold, 5, "hold"},
                                                       {Action::DragDweller, 4, "drag dweller"},
                                                       {Action::DragCamera, 5, "drag camera"},
                                                       {Action::Back, 4, "back key"},
                                                       {Action::Wait, 6, "wait"},
                                                       {Action::JumpClock, 3, "jump clock"},
                                                       {Action::DropLine, 1.5, "drop line"},
                                                       {Action::Restart, 1, "restart"}}};
    static constexpr int Finger = Engine::Input::FirstTouchFinger + 3;

    /// Plays `actions` actions from `seed`, after starting the game. Stops at the first fault.
    void Play(std::uint64_t seed, int actions) {
        random.seed(seed);
        this->seed = seed;
        ASSERT_TRUE(StartGame()) << "the game never reached its castle";
        int done = 0;
        for (; done < actions && !HasFailure(); ++done) {
            step = done + 1;
            const Action action = Draw();
            const auto began = std::chrono::steady_clock::now();
            Do(action);
            const auto acted = std::chrono::steady_clock::now();
            CheckAfter(done);
            CountReached();
            if (trace) {
                const auto ms = [](auto span) { return std::chrono::duration<double, std::milli>(span).count(); };
                std::printf("        %.0f ms, checks %.0f ms\n", ms(acted - began),
                            ms(std::chrono::steady_clock::now() - acted));
            }
        }
        played += done;
    }

    /// Every control that a tap at its centre would reach now, with that point.
    std::vector<std::pair<glm::vec2, std::string>> Tappable() {
        std::vector<std::pair<glm::vec2, std::string>> found;
        app.Ui().Refresh();
        const Engine::Camera* camera = Engine::FindWorldCamera(app.World());
        for (Engine::Scene* scene : {&app.World().ActiveScene(), &app.World().KeepAliveScene()}) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) Gather(scene->Root(i), camera, found);
        }
        return found;
    }

    int played = 0;
    /// How many times the castles were compared.
    int compared = 0;
    /// How many times play came to each scene ("scene NAME") and opened each dialog ("dialog NAME"), as seen after
    /// each action.
    std::map<std::string, int> reached;

private:
    void Gather(Engine::GameObject& object, const Engine::Camera* camera,
                std::vector<std::pair<glm::vec2, std::string>>& found) {
        if (!object.ActiveInHierarchy()) return;
        if (object.GetComponent<Engine::PointerHandler>()) {
            if (const auto point = ScreenPoint(object, camera); point && app.Ui().TapTargetAt(*point) == &object) {
                found.emplace_back(*point, object.Path());
            }
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Gather(object.Child(i), camera, found);
    }

    std::optional<glm::vec2> ScreenPoint(Engine::GameObject& object, const Engine::Camera* camera) {
        auto* rect = object.GetComponent<Engine::RectTransform>();
        if (!rect || !rect->OwningCanvas()) return std::nullopt;
        glm::vec2 point = app.ScreenCentre(object);
        if (rect->OwningCanvas()->Space() == Engine::CanvasSpace::World) {
            if (!camera) return std::nullopt;
            const auto [low, high] = rect->WorldCorners();
            const glm::vec3 at = camera->WorldToScreen((low + high) * 0.5f, AppDriver::DefaultSurface);
            point = {at.x, at.y};
        }
        return OnScreen(point) ? std::optional(point) : std::nullopt;
    }

    static bool OnScreen(glm::vec2 point) {
        return point.x >= 0 && point.y >= 0 && point.x < float(AppDriver::DefaultSurface.x) &&
               point.y < float(AppDriver::DefaultSurface.y);
    }

    Action Draw() {
        double total = 0;
        for (const auto& each : Actions) total += each.weight;
        double pick = std::uniform_real_distribution<double>(0, total)(random);
        for (const auto& each : Actions) {
            if ((pick -= each.weight) < 0) return each.action;
        }
        return Actions.back().action;
    }

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    std::size_t Index(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); }
    glm::vec2 AnyPoint() {
        return {Uniform(0, float(AppDriver::DefaultSurface.x) - 1), Uniform(0, float(AppDriver::DefaultSurface.y) - 1)};
    }

    /// Where a point of the world shows, when the home scene is up and it is on screen.
    std::optional<glm::vec2> OnScreenAt(glm::vec3 world) {
        const Engine::Camera* camera = Engine::FindWorldCamera(app.World());
        if (!camera) return std::nullopt;
        const glm::vec3 at = camera->WorldToScreen(world, AppDriver::DefaultSurface);
        const glm::vec2 point{at.x, at.y};
        return OnScreen(point) ? std::optional(point) : std::nullopt;
    }

    std::optional<glm::vec2> RoomPoint() {
        if (!OnTheHomeScene()) return std::nullopt;
        const auto& views = Scene<RoomViewManager>().GetAllRoomViews();
        if (views.empty()) return std::nullopt;
        auto it = views.begin();
        std::advance(it, static_cast<long>(Index(views.size())));
        if (!it->second) return std::nullopt;
        return OnScreenAt(it->second->GetRoomCenter() + glm::vec3(Uniform(-1.5f, 1.5f), Uniform(-1.0f, 1.5f), 0));
    }

    std::optional<glm::vec2> DwellerPoint() {
        if (!OnTheHomeScene()) return std::nullopt;
        auto& dwellers = Scene<UnitViewManager>();
        const auto& all = dwellers.GetAllUnitViews();
        if (all.empty()) return std::nullopt;
        UnitView* view = dwellers.GetUnit(all[Index(all.size())].first);
        return view ? OnScreenAt(view->TorsoPosWorld()) : std::nullopt;
    }

    /// A marker over a room or a dweller (something to collect, a training done, a child due) that is up now.
    std::optional<glm::vec2> MarkerPoint() {
        if (!OnTheHomeScene()) return std::nullopt;
        std::vector<glm::vec3> markers;
        const std::function<void(Engine::GameObject&)> gather = [&](Engine::GameObject& object) {
            if (!object.ActiveInHierarchy()) return;
            if (object.GetComponent<HomeSceneObjectIndicator>()) markers.push_back(object.Transform().Position());
            for (std::size_t i = 0; i < object.ChildCount(); ++i) gather(object.Child(i));
        };
        auto& scene = app.World().ActiveScene();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) gather(scene.Root(i));
        if (markers.empty()) return std::nullopt;
        return OnScreenAt(markers[Index(markers.size())]);
    }

    void Note(std::string what) {
        lastActions.push_back(fmt::format("{:>6} {}", step, std::move(what)));
        if (trace) std::printf("%s\n", lastActions.back().c_str());
        if (lastActions.size() > 25) lastActions.pop_front();
    }

    void Press(glm::vec2 from, glm::vec2 to, double hold, int moves) {
        app.Input().PressFinger(Finger, from);
        app.RunFor(std::chrono::duration<double>(hold));
        for (int i = 1; i <= moves; ++i) {
            app.Input().MoveFinger(Finger, glm::mix(from, to, float(i) / float(moves)));
            app.RunFrames(1);
        }
        app.Input().ReleaseFinger(Finger, to);
        app.RunFrames(2);
    }

    void Do(Action action) {
        const char* name = "";
        for (const auto& each : Actions) {
            if (each.action == action) name = each.name;
        }
        switch (action) {
            case Action::TapControl:
            case Action::TapFresh: {
                auto controls = Tappable();
                if (controls.empty()) return Do(Action::TapAnywhere);
                // A player finding her way taps what she has tapped least: the screens further in come within reach.
                if (action == Action::TapFresh) {
                    const auto times = [&](const auto& control) {
                        const auto found = tapped.find(control.second);
                        return found == tapped.end() ? 0 : found->second;
                    };
                    const int least =
                        times(*std::min_element(controls.begin(), controls.end(),
                                                [&](const auto& a, const auto& b) { return times(a) < times(b); }));
                    std::erase_if(controls, [&](const auto& control) { return times(control) != least; });
                }
                const auto& [point, path] = controls[Index(controls.size())];
                ++tapped[path];
                // The quit question's yes ends the program, and the player starts it again.
                if (path.ends_with("QuitConfirmDialog/Frame/Buttons/OK")) {
                    Note("quit and start again");
                    return Restart();
                }
                Note(fmt::format("{} {}", name, path));
                app.TapAt(point);
                break;
            }
            case Action::TapRoom:
            case Action::TapDweller:
            case Action::TapMarker: {
                const auto point = action == Action::TapRoom      ? RoomPoint()
                                   : action == Action::TapDweller ? DwellerPoint()
                                                                  : MarkerPoint();
                if (!point) return Do(Action::TapAnywhere);
                Note(fmt::format("{} at {:.0f},{:.0f}", name, point->x, point->y));
                app.TapAt(*point);
                break;
            }
            case Action::TapAnywhere: {
                const glm::vec2 point = AnyPoint();
                Note(fmt::format("{} at {:.0f},{:.0f}", name, point.x, point.y));
                app.TapAt(point);
                break;
            }
            case Action::Hold: {
                const glm::vec2 point = RoomPoint().value_or(AnyPoint());
                const float seconds = Uniform(0.2f, 2.5f);
                Note(fmt::format("{} at {:.0f},{:.0f} for {:.1f} s", name, point.x, point.y, seconds));
                Press(point, point, seconds, 1);
                break;
            }
            case Action::DragDweller: {
                const auto from = DwellerPoint();
                const auto to = RoomPoint();
                if (!from || !to) return Do(Action::DragCamera);
                Note(fmt::format("{} from {:.0f},{:.0f} to {:.0f},{:.0f}", name, from->x, from->y, to->x, to->y));
                Press(*from, *to, 0.6, 20);
                break;
            }
            case Action::DragCamera: {
                const glm::vec2 from = AnyPoint(), to = AnyPoint();
                Note(fmt::format("{} from {:.0f},{:.0f} to {:.0f},{:.0f}", name, from.x, from.y, to.x, to.y));
                Press(from, to, 0.0, 12);
                break;
            }
            case Action::Back:
                Note(name);
                app.PressBack();
                app.RunFrames(1);
                break;
            case Action::Wait: {
                const float seconds = Uniform(0.2f, 3.0f);
                Note(fmt::format("{} {:.1f} s", name, seconds));
                app.RunFor(std::chrono::duration<double>(seconds));
                break;
            }
            case Action::JumpClock: {
                // A server of another process keeps its own time.
                if (!server) return Do(Action::Wait);
                // Seconds to hours, evenly over the orders of magnitude.
                const double seconds = std::exp(Uniform(0.0f, std::log(4.0f * 3600.0f)));
                Note(fmt::format("{} {:.0f} s", name, seconds));
                // The server reads what the game sent before the jump before its clock jumps too: read after it, a
                // message would be timed hours after it was sent, as no line delivers one.
                if (Quiet()) ServerCaughtUp();
                app.Clock().Advance(seconds);
                app.RunFrames(2);
                break;
            }
            case Action::DropLine:
                // A game on a server of another process has no line of the test's to drop.
                if (!server) return Do(Action::Wait);
                Note(name);
                droppedFrom = heard.Entries().size();
                droppedUntil = std::numeric_limits<std::size_t>::max();
                server->DropConnections();
                // The game hears of it at once and says so; until then a call would wait on a dead line.
                PlayUntil([&] { return game->Dialogs()->HasDialogByName(MessageConfirmDialog::DialogName) != nullptr; },
                          5);
                break;
            case Action::Restart:
                Note(name);
                Restart();
                break;
        }
    }

    void Restart() {
        game.reset();
        app.RunFrames(1);
        ASSERT_TRUE(StartGame()) << Trail("the restarted game never reached its castle");
    }

    /// The seed, the last actions and the last lines of the log, for a failure's message: play over real sockets
    /// does not repeat to the frame, so a seed played again may pass by the fault.
    std::string Trail(const std::string& fault) {
        std::string text = fmt::format("{} (seed {}, action {}); the last actions:\n", fault, seed, step);
        for (const auto& line : lastActions) text += line + "\n";
        const auto entries = heard.Entries();
        text += "the last lines of the log:\n";
        for (std::size_t i = entries.size() - std::min<std::size_t>(entries.size(), 40); i < entries.size(); ++i) {
            text += fmt::format("  {} {}\n", Engine::ToString(entries[i].level), entries[i].message);
        }
        return text;
    }

    /// A message the game was writing as the server dropped the line fails to go, and the game says so, which may
    /// come after it has shown the notice: an error that the drop itself causes, from the drop until the line is
    /// back, and only then.
    bool SendFailedOnTheDroppedLine(std::size_t index, const std::string& message) const {
        return index >= droppedFrom && index < droppedUntil && message.starts_with("GameClient send error:");
    }

    bool Unexpected(const std::string& message) {
        const auto& expected = ExpectedPlayErrors();
        return std::none_of(expected.begin(), expected.end(),
                            [&](const std::string& text) { return message.find(text) != std::string::npos; });
    }

    void CheckLog() {
        const auto entries = heard.Entries();
        const bool lineDown = game && game->Dialogs()->HasDialogByName(MessageConfirmDialog::DialogName);
        if (droppedUntil == std::numeric_limits<std::size_t>::max() && !lineDown) droppedUntil = entries.size();
        for (; logSeen < entries.size(); ++logSeen) {
            const auto& entry = entries[logSeen];
            if (entry.level != Engine::LogLevel::Error && entry.level != Engine::LogLevel::Exception) continue;
            if (SendFailedOnTheDroppedLine(logSeen, entry.message)) continue;
            if (Unexpected(entry.message)) ADD_FAILURE() << Trail("the log has an error: " + entry.message);
        }
    }

    /// Nothing when the player can go on: something to tap and, while a dialog is up, a way out of the dialogs
    /// (a close button, a confirmation, a dialog's own outside), not only the screen behind them.
    std::string WhyNoWayOn() {
        const auto controls = Tappable();
        if (controls.empty()) return "there is nothing left to tap";
        const Dialog* top = game->Dialogs()->GetShowPopMaxDialog();
        if (!top || !top->IsShown()) return {};
        const auto inADialog = [](const auto& control) { return control.second.starts_with("Dialogs/"); };
        if (std::any_of(controls.begin(), controls.end(), inADialog)) return {};
        const Engine::GameObject* over = app.Ui().TapTargetAt(app.ScreenCentre(top->Object()));
        return fmt::format("the dialog {} is up and no dialog offers anything to tap; a tap on its middle reaches {}",
                           top->Object().Path(), over ? over->Path() : "nothing");
    }

    /// Quiet means the game is on its castle, nothing is changing hands (no notice, no editor, no loading) and the
    /// line answers.
    bool Quiet() {
        if (!OnTheHomeScene()) return false;
        if (game->Dialogs()->HasDialogByName(MessageConfirmDialog::DialogName)) return false;
        return !Scene<HomeUIController>().IsEditMode.Value();
    }

    void CheckAfter(int done) {
        if (HasFailure()) return;
        CheckLog();
        // A way on, once what is loading or moving has had its time.
        if (!PlayUntil([&] { return !Service<SceneLoader>().IsLoading() && WhyNoWayOn().empty(); })) {
            ADD_FAILURE() << Trail(WhyNoWayOn());
            return;
        }
        if (!Quiet()) return;
        // A change that the game makes of itself may cross the first answer; the castle must settle by the third.
        std::string difference;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto outcome = CompareWithServer();
            if (!outcome) return;
            ++compared;
            if (outcome->empty()) return;
            difference = *outcome;
            app.RunFor(std::chrono::milliseconds(500));
            if (!Quiet()) return;
        }
        ADD_FAILURE() << Trail("the client's castle is not the server's after " + std::to_string(done + 1) +
                               " actions:\n" + difference);
    }

    /// Counts the scene and the dialogs that are up now and were not after the action before.
    void CountReached() {
        if (!game) return;
        const std::string& scene = Service<SceneLoader>().ActiveSceneName();
        if (scene != sceneBefore) ++reached["scene " + scene];
        sceneBefore = scene;
        std::set<std::string> shown;
        for (const auto& name : game->Dialogs()->BoundNames()) {
            const Dialog* dialog = game->Dialogs()->HasDialogByName(name);
            if (dialog && dialog->IsShown()) shown.insert(name);
        }
        for (const auto& name : shown) {
            if (!shownBefore.contains(name)) ++reached["dialog " + name];
        }
        shownBefore = std::move(shown);
    }

    LogCapture heard;
    std::size_t logSeen = 0;
    /// How many times each control was tapped, by its path.
    std::map<std::string, int> tapped;
    std::string sceneBefore;
    std::set<std::string> shownBefore;
    /// The log entries made from the last dropped line until the game was back on a line.
    std::size_t droppedFrom = 0, droppedUntil = 0;
    std::mt19937_64 random;
    std::uint64_t seed = 0;
    int step = 0;
    std::deque<std::string> lastActions;
    /// VORN_LONG_PLAY_TRACE prints each action as it is played.
    const bool trace = std::getenv("VORN_LONG_PLAY_TRACE") != nullptr;
};

}  // namespace Vorn::Testing
