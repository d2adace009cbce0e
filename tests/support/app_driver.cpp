/*
 * Runs the engine in a hidden window so that a test can step frames, find objects by name or by
 * the text they show, touch them as a player would and take pictures. Input is handed over first
 * and handled at the start of a later frame, which is why the gesture methods run frames
 * themselves. Tapping by name or text first asks what lies on top at that point, and fails the
 * test with a reason if the object would not get the tap. Logged errors wait for CheckLog, which
 * weighs them against the expected and tolerated texts.
 */
#include "support/app_driver.h"

#include <cstdlib>

#include <dlfcn.h>
#include <unistd.h>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/world_view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface_components.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace Vorn::Testing {
namespace {

// The graphics driver keeps allocations for the life of the process and frees them in no destructor. Under the leak
// checker those would fail every test that opens a window, so the driver's modules stay loaded (naming their frames)
// and their allocations are not reported (below). Leaks of the game's own code are still found.
const bool DriverStaysLoaded = [] {
    for (const char* module : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libglapi.so.0"}) {
        // The result is ignored on purpose: a machine without one of these modules simply goes
        // without it. RTLD_NODELETE keeps a module mapped even after its last handle is closed.
        dlopen(module, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
    return true;
}();

// Follows Linux's link to the running program, so the content is found whatever the working
// directory is.
std::filesystem::path ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

// The window must exist before anything that touches the graphics context.
std::unique_ptr<Engine::Window> OpenWindow(glm::ivec2 surface) {
    // The final 0 means do not overwrite: a video driver already set in the environment wins.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    return std::make_unique<Engine::Window>(Engine::WindowOptions{
        .width = surface.x, .height = surface.y, .resizable = false, .hidden = true, .vsync = false});
}

// Lists a parent before its children, depth first. This order decides which of several objects
// with one name TryFind meets first.
void Collect(Engine::GameObject& object, std::vector<Engine::GameObject*>& out) {
    out.push_back(&object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Collect(object.Child(i), out);
}

// Covers the objects kept alive across scenes too, after those of the active scene, and hidden
// ones as well. The pointers hold only until an object is destroyed, so each search builds a new
// list.
std::vector<Engine::GameObject*> AllObjects(Engine::World& world) {
    std::vector<Engine::GameObject*> all;
    for (Engine::Scene* scene : {&world.ActiveScene(), &world.KeepAliveScene()}) {
        for (std::size_t i = 0; i < scene->RootCount(); ++i) Collect(scene->Root(i), all);
    }
    return all;
}

}  // namespace

std::filesystem::path ContentPath(std::string_view relative) { return ProgramFolder() / "content" / relative; }

// Draws the world and the interface in one call with two cameras. Picture uses it outside the loop
// as well, so it must not depend on a frame being under way.
class AppDriver::Presenter final : public Engine::FramePresenter {
public:
    explicit Presenter(AppDriver& app) : _app(app) {}
    void Present(Engine::World&) override {
        std::vector<Engine::Quad> quads;
        // A camera the test set wins over the scene's own.
        const Engine::Camera* view = _app._worldCamera ? &*_app._worldCamera : Engine::FindWorldCamera(_app._world);
        if (view) Engine::AppendWorldQuads(_app._world, quads);
        _app.Ui().AppendWorldQuads(quads);
        _app.Ui().AppendQuads(quads);
        Engine::Camera screen = Engine::Camera::Interface(_app._surface);
        // The layers are split between the cameras: this one sees only the interface's, the
        // world's sees all but that one, so no quad is drawn twice.
        screen.layerMask = Engine::LayerBit(Engine::Canvas::InterfaceLayer);
        screen.order = 1;
        // A copy, so that the mask and colour set here do not change the test's or the scene's own
        // camera.
        Engine::Camera world = view ? *view : Engine::Camera{};
        // With no world camera the mask is 0: no layer is drawn through it, while the camera is
        // still passed on with its clear colour.
        world.layerMask = view ? ~Engine::LayerBit(Engine::Canvas::InterfaceLayer) : 0u;
        world.clearColour = glm::vec4(0.35f, 0.55f, 0.75f, 1.0f);
        const Engine::Camera* cameras[] = {&world, &screen};
        _app.Renderer().Render(cameras, quads, _app._surface);
    }

private:
    AppDriver& _app;
};

// C++ initialises members in the order the header declares them, whatever the order here, so
// `_window` has to be declared ahead of the members that need its context.
AppDriver::AppDriver(glm::ivec2 surface)
    : _window(OpenWindow(surface)),
      _renderer(std::make_unique<Engine::Renderer>()),
      _surface(surface),
      _fonts(Engine::Fonts::StandardFiles(), _atlas),
      _sprites(ContentPath("art"), _atlas),
      _templates(ContentPath("templates")) {
    _ui = std::make_unique<Engine::Interface>(_world, _input, _fonts, _sprites);
    _ui->SetSurface(surface);
    Engine::UseInterface(_templates, _sprites);
    _templates.LoadTheme("../theme/theme.xml");
    _presenter = std::make_unique<Presenter>(*this);
    // The loop gets a bare pointer, and the frame-start function captures `this`: `_presenter`
    // must live as long as frames are run, and the driver must not be moved.
    _loop.SetPresenter(_presenter.get(), false);
    _loop.AddFrameStart([this] {
        // Another driver of the process may have drawn since; the frame's uploads go to this one's pictures.
        _window->MakeCurrent();
        _input.BeginFrame();
        // Looked up anew each frame, because the scene's camera may have come or gone, and before
        // HandleInput, so that touches are judged by the current view.
        _ui->SetWorldCamera(_worldCamera ? &*_worldCamera : Engine::FindWorldCamera(_world));
        _ui->HandleInput();
    });
}

// The renderer and the atlas let go of their textures and buffers in this driver's context, not another's.
AppDriver::~AppDriver() { _window->MakeCurrent(); }

// Takes the last root each time and reads the count again, so roots that vanish or appear while
// another is destroyed are dealt with too.
void AppDriver::DestroyObjects() {
    for (Engine::Scene* scene : {&_world.ActiveScene(), &_world.KeepAliveScene()}) {
        while (scene->RootCount() > 0) scene->Root(scene->RootCount() - 1).DestroyNow();
    }
    // The canvas was one of those roots. Clearing the pointer makes Canvas() build a new one
    // instead of returning a destroyed object.
    _canvas = nullptr;
}

// Built on first use and then shared, so a test that shows no interface has no canvas in its
// world.
Engine::GameObject& AppDriver::Canvas() {
    if (!_canvas) {
        _canvas = &_world.ActiveScene().CreateObject("Canvas");
        _canvas->AddComponent<Engine::RectTransform>();
        _canvas->AddComponent<Engine::Canvas>();
        // The Presenter's interface camera draws this layer alone; on another layer the canvas
        // would fall to the world's camera.
        _canvas->SetLayer(Engine::Canvas::InterfaceLayer);
    }
    return *_canvas;
}

void AppDriver::SetWorldCamera(const Engine::Camera& camera) {
    // A copy is kept, so the caller's camera may go out of scope. The interface is told at once,
    // for questions asked before the next frame.
    _worldCamera = camera;
    _ui->SetWorldCamera(&*_worldCamera);
}

Engine::GameObject& AppDriver::Show(std::string_view path, Engine::GameObject* parent) {
    return _templates.Instantiate(path, parent ? *parent : Canvas());
}

void AppDriver::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) _loop.RunFrame();
}
void AppDriver::RunFor(std::chrono::duration<double> time) { _loop.RunFor(time.count()); }
bool AppDriver::RunUntil(const std::function<bool()>& done, std::chrono::duration<double> limit) {
    return _loop.RunUntil(done, limit.count());
}

Engine::GameObject* AppDriver::TryFind(std::string_view name) {
    // "Tab2/On" is the child On of the first object named Tab2, wherever it is.
    const auto slash = name.find('/');
    // Without a slash the position is npos, and substr then gives the whole name.
    const std::string_view first = name.substr(0, slash);
    for (Engine::GameObject* object : AllObjects(_world)) {
        if (object->Name() != first) continue;
        if (slash == std::string_view::npos) return object;
        // An object of the right name without that child does not end the search; the next one of
        // the same name is tried.
        if (Engine::GameObject* found = object->Find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

Engine::GameObject& AppDriver::Find(std::string_view name) {
    if (Engine::GameObject* object = TryFind(name)) return *object;
    ADD_FAILURE() << "there is no object \"" << name << "\"";
    // The result is a reference and cannot be empty, so the failure is recorded and the exception
    // leaves the test. TapText depends on the type being std::runtime_error.
    throw std::runtime_error("no object " + std::string(name));
}

// Needs exactly one active label whose whole visible text matches. With two, any choice would be
// arbitrary and the test could tap the wrong control.
Engine::GameObject& AppDriver::FindByText(std::string_view text) {
    std::vector<Engine::GameObject*> found;
    for (Engine::GameObject* object : AllObjects(_world)) {
        auto* label = object->GetComponent<Engine::Label>();
        if (label && object->ActiveInHierarchy() && label->VisibleText() == text) found.push_back(object);
    }
    if (found.size() != 1) {
        ADD_FAILURE() << (found.empty() ? "nothing shows \"" : "several objects show \"") << text << "\"";
        throw std::runtime_error("no single object shows " + std::string(text));
    }
    // The label is usually part of a control: the tap goes to the nearest one above it.
    for (Engine::GameObject* at = found.front(); at; at = at->Parent()) {
        if (at->GetComponent<Engine::PointerHandler>()) return *at;
    }
    // No handler above it: the label's own object is the answer, which is enough for tests that
    // only look.
    return *found.front();
}

// A missing object throws, through Find; an object without a label only fails the test and gives
// an empty text.
std::string AppDriver::LabelText(std::string_view name) {
    Engine::GameObject& object = Find(name);
    auto* label = object.GetComponentInChildren<Engine::Label>(true);
    if (!label) {
        ADD_FAILURE() << "\"" << name << "\" has no label";
        return {};
    }
    return label->VisibleText();
}

bool AppDriver::IsShown(std::string_view name) {
    Engine::GameObject* object = TryFind(name);
    return object && object->ActiveInHierarchy();
}

glm::vec2 AppDriver::ScreenCentre(const Engine::GameObject& object) {
    // Brings the layout up to date first, so that changes made since the last frame count in the
    // corners.
    _ui->Refresh();
    auto* rect = object.GetComponent<Engine::RectTransform>();
    if (!rect) return glm::vec2(object.Transform().Position());
    const auto [low, high] = rect->WorldCorners();
    // The middle of two opposite corners: (100, 40) and (300, 80) give (200, 60).
    return glm::vec2(low + high) * 0.5f;
}

// The far edges are outside: on a surface 800 wide, x may be 0 but not 800.
bool AppDriver::OnTheScreen(glm::vec2 point) const {
    return point.x >= 0 && point.y >= 0 && point.x < float(_surface.x) && point.y < float(_surface.y);
}

// True when no part of the interface lies over the point, so a touch there would go to the world.
bool AppDriver::ReachesWorld(glm::vec2 point) {
    if (!OnTheScreen(point)) return false;
    _ui->Refresh();
    return _ui->HitsAt(point).empty();
}

// An empty answer means the tap would arrive. The plainest causes are asked first, so a hidden
// object that is also off the screen is reported as hidden.
std::string AppDriver::WhyNotTappable(Engine::GameObject& object, glm::vec2 point) {
    if (!object.ActiveInHierarchy()) return "it is hidden";
    if (!OnTheScreen(point)) return fmt::format("it lies off the screen, at {} {}", point.x, point.y);
    if (auto* button = object.GetComponent<Engine::Button>()) {
        if (!button->Enabled()) return "its button is switched off";
        if (!button->IsInteractable()) return "its button is not interactable";
    }
    // The target must be this very object, not its parent or child, which is why Tap and
    // FindByText climb to the nearest PointerHandler beforehand.
    Engine::GameObject* target = _ui->TapTargetAt(point);
    if (target == &object) return {};
    const auto hits = _ui->HitsAt(point);
    if (hits.empty()) return "nothing there takes taps";
    // Names the object that would take the tap or, if none would, the first one hit at that point.
    return fmt::format("\"{}\" covers it", (target ? target : hits.front().object)->Path());
}

bool AppDriver::TapObject(Engine::GameObject& object) {
    const glm::vec2 point = ScreenCentre(object);
    if (const std::string why = WhyNotTappable(object, point); !why.empty()) {
        ADD_FAILURE() << "cannot tap \"" << object.Path() << "\": " << why;
        return false;
    }
    TapAt(point);
    return true;
}

bool AppDriver::Tap(std::string_view name) {
    Engine::GameObject* object = TryFind(name);
    if (!object) {
        ADD_FAILURE() << "cannot tap \"" << name << "\": there is no such object";
        return false;
    }
    // A tap on a button's picture or label reaches the button.
    for (Engine::GameObject* at = object; at; at = at->Parent()) {
        if (at->GetComponent<Engine::PointerHandler>()) return TapObject(*at);
    }
    // Nothing from here to the root handles pointers; the object itself is tried, so that the
    // failure gives the reason.
    return TapObject(*object);
}

bool AppDriver::TapText(std::string_view text) {
    try {
        return TapObject(FindByText(text));
    } catch (const std::runtime_error&) {
        // FindByText has already recorded the failure before it threw, so only the answer is left
        // to give.
        return false;
    }
}

// Makes no check, so a test may tap an empty place or the world on purpose.
void AppDriver::TapAt(glm::vec2 point) {
    _input.Tap(_nextFinger, point);
    RunFrames(2);
}

bool AppDriver::Hold(std::string_view name, std::chrono::duration<double> time) {
    // Unlike Tap, this does not climb to a parent: the name must be that of the object that takes
    // the touch, and a missing one throws.
    Engine::GameObject& object = Find(name);
    const glm::vec2 point = ScreenCentre(object);
    if (const std::string why = WhyNotTappable(object, point); !why.empty()) {
        ADD_FAILURE() << "cannot hold \"" << object.Path() << "\": " << why;
        return false;
    }
    _input.PressFinger(_nextFinger, point);
    RunFor(time);
    _input.ReleaseFinger(_nextFinger, point);
    RunFrames(1);
    return true;
}

void AppDriver::Drag(glm::vec2 from, glm::vec2 to, std::chrono::duration<double> time) {
    // One step a frame, at least two: if the loop ran 60 frames a second, half a second would be
    // 30 steps, while a time of 0 still gives 2.
    const int frames = std::max(2, int(time.count() * Engine::FrameLoop::FramesPerSecond));
    _input.PressFinger(_nextFinger, from);
    RunFrames(1);
    for (int i = 1; i <= frames; ++i) {
        // `i` starts at 1 and ends at `frames`, so the last move lands exactly on `to` and the
        // release adds no jump.
        _input.MoveFinger(_nextFinger, glm::mix(from, to, float(i) / float(frames)));
        RunFrames(1);
    }
    _input.ReleaseFinger(_nextFinger, to);
    RunFrames(1);
}

void AppDriver::Pinch(glm::vec2 centre, float fromSpan, float toSpan) {
    const int first = _nextFinger, second = _nextFinger + 1;
    const glm::vec2 side(0.5f, 0.0f);
    // The fingers lie level, each half the span from the centre: a span of 100 puts them 50 to the
    // left and right.
    _input.PressFinger(first, centre - side * fromSpan);
    _input.PressFinger(second, centre + side * fromSpan);
    RunFrames(1);
    constexpr int Steps = 10;
    for (int i = 1; i <= Steps; ++i) {
        // Steps evenly from one span to the other: from 100 to 200 the first step is 110 and the
        // tenth 200.
        const float span = fromSpan + (toSpan - fromSpan) * float(i) / Steps;
        _input.MoveFinger(first, centre - side * span);
        _input.MoveFinger(second, centre + side * span);
        RunFrames(1);
    }
    _input.ReleaseFinger(first, centre - side * toSpan);
    _input.ReleaseFinger(second, centre + side * toSpan);
    RunFrames(1);
}

void AppDriver::Type(std::string_view utf8) {
    _input.EnterText(std::string(utf8));
    RunFrames(1);
}

void AppDriver::PressBack() {
    _input.PressBack();
    RunFrames(1);
}

Engine::Image AppDriver::Picture() {
    // This may run between frames, when another driver's context is still current.
    _window->MakeCurrent();
    // Draws the world as it stands without running a frame, so taking a picture moves nothing on.
    _presenter->Present(_world);
    return Engine::ReadPixels(nullptr, _surface);
}

std::filesystem::path AppDriver::SaveShot(std::string_view name) {
    const auto path = Engine::SaveScreenshot(name, Picture());
    EXPECT_FALSE(path.empty()) << "the picture " << name << " could not be saved";
    return path;
}

void AppDriver::ExpectLogError(std::string text) { _expectedErrors.push_back(std::move(text)); }

void AppDriver::TolerateLogError(std::string text) { _toleratedErrors.push_back(std::move(text)); }

// Goes through the log since the last check. Texts match anywhere within a message, and entries
// below an error are passed over.
void AppDriver::CheckLog() {
    const auto tolerated = [&](const std::string& message) {
        return std::any_of(_toleratedErrors.begin(), _toleratedErrors.end(),
                           [&](const std::string& text) { return message.find(text) != std::string::npos; });
    };
    for (const auto& entry : _log.Entries()) {
        if (entry.level != Engine::LogLevel::Error && entry.level != Engine::LogLevel::Exception) continue;
        auto expected = std::find_if(_expectedErrors.begin(), _expectedErrors.end(), [&](const std::string& text) {
            return entry.message.find(text) != std::string::npos;
        });
        if (expected != _expectedErrors.end()) {
            // One expectation covers one entry: an error logged twice has to be expected twice, or
            // the second fails the test.
            _expectedErrors.erase(expected);
            continue;
        }
        // Tolerated texts are asked second and are not used up: they may match any number of
        // entries, or none.
        if (tolerated(entry.message)) continue;
        ADD_FAILURE() << "the log has an error: " << entry.message;
    }
    for (const auto& text : _expectedErrors) ADD_FAILURE() << "the log never had the expected error \"" << text << "\"";
    // The next check starts with no expectations and an empty log, while the tolerated texts stay.
    _expectedErrors.clear();
    _log.Clear();
}

}  // namespace Vorn::Testing

// The leak checker's runtime looks this function up by name, so it needs C linkage and a place
// outside the namespaces. Each entry silences leaks whose stack passes through that module.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libGLdispatch.so\nleak:libEGL_mesa.so\nleak:swrast_dri.so\nleak:libglapi.so\n";
}
