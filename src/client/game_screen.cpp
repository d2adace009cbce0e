/*
 * Draws the interface, and the active scene's world beneath it, into one window, and drives both
 * from the frame loop. At each frame start the callback set by the constructor pumps window events
 * into the input and lets the interface react; later the loop calls the presenter, which draws
 * through the shared Parts and presents. The loading screen and the sky are objects under one
 * canvas, and both use the same backdrop slot, which is fitted anew at every draw.
 */
#include "client/game_screen.h"

#include <vector>

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/text.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/world_view.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/interface.h"
#include "engine/ui/interface_components.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"

namespace Vorn {

// Declaration order matters here: fonts and sprites are constructed on the atlas, and the
// interface on both of them, so each must be declared after what it uses. Destruction then runs in
// reverse. The raw pointers at the end own nothing; the world's objects belong to their scene.
struct GameScreen::Parts {
    Parts(Engine::Window& window, Engine::World& world, Engine::Input& input, const std::filesystem::path& content)
        : window(window),
          world(world),
          input(input),
          fonts(Engine::Fonts::StandardFiles(), atlas),
          sprites(content / "art", atlas),
          ui(world, input, fonts, sprites),
          templates(content / "templates") {
        Engine::UseInterface(templates, sprites);
        templates.LoadTheme("../theme/theme.xml");
        // The canvas sits in the keep-alive scene rather than the active one, so the interface
        // does not depend on which scene is on screen.
        canvas = &world.KeepAliveScene().CreateObject("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->SetLayer(Engine::Canvas::InterfaceLayer);
    }

    Engine::Window& window;
    Engine::World& world;
    Engine::Input& input;
    Engine::Renderer renderer;
    // Pictures and glyphs share pages, so that a screen draws in few calls.
    Engine::TextureAtlas atlas;
    Engine::Fonts fonts;
    Engine::SpriteLibrary sprites;
    Engine::Interface ui;
    Engine::TemplateLibrary templates;
    // The frame's draw list and cameras, kept so that their room is reused.
    std::vector<Engine::Quad> quads;
    std::vector<const Engine::Camera*> cameras;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* loading = nullptr;
    Engine::ProgressBar* loadingBar = nullptr;
    Engine::UiImage* backdrop = nullptr;

    // A backdrop fills the screen's height and keeps its proportions, centred: wide screens see more of it.
    void FitBackdrop(glm::ivec2 surface) {
        if (!backdrop) return;
        const Engine::Sprite* art = sprites.Find(backdrop->SpriteName());
        if (!art || art->size.y <= 0) return;
        auto* rect = backdrop->Object().GetComponent<Engine::RectTransform>();
        rect->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        // The anchors already span the full height, so only the width is set. Art of 2000 by 1000
        // on a surface 720 high gives 720 * 2000 / 1000 = 1440. The cast comes first, so the
        // division keeps its fraction.
        rect->SetSizeDelta({float(surface.y) * art->size.x / art->size.y, 0.0f});
    }

    // The scene's camera draws the world first, when the scene has one; the interface goes over it.
    void Draw(glm::ivec2 surface) {
        ui.SetSurface(surface);
        FitBackdrop(surface);
        quads.clear();
        cameras.clear();
        const Engine::Camera* view = Engine::AppendWorldView(world, quads);
        Engine::Camera sceneCamera;
        if (view) {
            sceneCamera = *view;
            // Both cameras read the same quad list, so the interface layer is masked out here or
            // it would be drawn by both. The mask is changed on a copy, which leaves the scene's
            // own camera as it was.
            sceneCamera.layerMask &= ~Engine::LayerBit(Engine::Canvas::InterfaceLayer);
            ui.AppendWorldQuads(quads);
        }
        ui.AppendQuads(quads);
        Engine::Camera screen = Engine::Camera::Interface(surface);
        screen.layerMask = Engine::LayerBit(Engine::Canvas::InterfaceLayer);
        screen.order = 1;
        // These point at locals of this call, so the list is only meaningful until Draw returns;
        // the next call clears it before use.
        if (view) cameras.push_back(&sceneCamera);
        cameras.push_back(&screen);
        renderer.ResetStats();
        renderer.Render(cameras, quads, surface);
    }
};

class GameScreen::Presenter final : public Engine::FramePresenter {
public:
    explicit Presenter(Parts& parts) : parts(parts) {}

    void Present(Engine::World&) override {
        parts.Draw(parts.window.DrawableSize());
        parts.window.Present();
    }

private:
    Parts& parts;
};

GameScreen::GameScreen(Engine::Window& window, Engine::World& world, Engine::FrameLoop& loop, Engine::Input& input,
                       const std::filesystem::path& contentFolder)
    : parts(std::make_unique<Parts>(window, world, input, contentFolder)),
      presenter(std::make_unique<Presenter>(*parts)),
      loop(loop) {
    parts->ui.SetSurface(window.DrawableSize());
    loop.SetPresenter(presenter.get());
    // The pump comes first because it feeds the input that the interface handles below. When it
    // reports the end, the rest of this callback still runs. The member loop is named through
    // this, since the constructor's parameter hides it and is not captured.
    frameStart = loop.AddFrameStart([this] {
        if (!parts->window.PumpEvents(parts->input)) this->loop.Quit();
        parts->input.BeginFrame();
        // Taps reach world canvases through the camera of the scene on screen, which changes with the scene.
        parts->ui.SetWorldCamera(Engine::FindWorldCamera(parts->world));
        parts->ui.HandleInput();
    });
}

GameScreen::~GameScreen() {
    // The loop holds a callback and a pointer into this object, so both are withdrawn before the
    // members are destroyed.
    loop.RemoveFrameStart(frameStart);
    loop.SetPresenter(nullptr);
}

void GameScreen::ShowLoading(std::string_view version) {
    if (parts->loading) parts->loading->DestroyNow();
    // The template must hold Bar/Progress, Version and Backdrop, as the lookups below are used
    // directly.
    Engine::GameObject& screen = parts->templates.Instantiate("scenes/loading_screen", *parts->canvas);
    parts->loading = &screen;
    parts->loadingBar = screen.Find("Bar/Progress")->GetComponent<Engine::ProgressBar>();
    parts->loadingBar->SetValue(0.0f);
    screen.Find("Version")->GetComponent<Engine::Label>()->SetPlainText(std::string(version));
    parts->backdrop = screen.Find("Backdrop")->GetComponent<Engine::UiImage>();
}

void GameScreen::SetLoadingProgress(float progress) {
    // Without a loading screen, before ShowLoading or after ShowSky, this does nothing.
    if (parts->loadingBar) parts->loadingBar->SetValue(progress);
}

void GameScreen::ShowSky() {
    if (parts->loading) parts->loading->DestroyNow();
    parts->loading = nullptr;
    parts->loadingBar = nullptr;

    Engine::GameObject& sky = parts->canvas->CreateChild("Sky");
    sky.SetLayer(Engine::Canvas::InterfaceLayer);
    sky.AddComponent<Engine::RectTransform>();
    auto& image = sky.AddComponent<Engine::UiImage>();
    image.SetSprite("bg_home_sky");
    parts->backdrop = &image;
}

Engine::TemplateLibrary& GameScreen::Templates() { return parts->templates; }

Engine::RenderStats GameScreen::LastFrameStats() const { return parts->renderer.Stats(); }

Engine::Image GameScreen::Picture() {
    const glm::ivec2 surface = parts->window.DrawableSize();
    // Draws without presenting, so the pixels read next are those of this draw, which also
    // replaces the last frame's stats.
    parts->Draw(surface);
    return Engine::ReadPixels(nullptr, surface);
}

}  // namespace Vorn
