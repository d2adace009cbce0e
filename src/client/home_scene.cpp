#include "client/home_scene.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/dialog_manager.h"
#include "app/scene_loader.h"
#include "app/settings.h"
#include "app/sound_settings.h"
#include "app/utils.h"
#include "castle/rules/game_manager.h"
#include "castle/rules/grid_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/build_room_dialog.h"
#include "castle/view/building_listener.h"
#include "castle/view/castle_builder.h"
#include "castle/view/castle_shell.h"
#include "castle/view/castle_view_components.h"
#include "castle/view/compile_ui_controller.h"
#include "castle/view/editing_room_listener.h"
#include "castle/view/home_scene_indicator_manager.h"
#include "castle/view/room_box.h"
#include "castle/view/room_view_manager.h"
#include "castle/view/touch_room_listener.h"
#include "castle/view/world_art.h"
#include "client/dialog_container_bind_info.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_touch_listener.h"
#include "dwellers/view/unit_view_factory.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/inject/container.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/render/texture_atlas.h"
#include "engine/render/world_view.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "engine/ui/sprite_library.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "home_ui/dialogs/premium_info_dialog.h"
#include "home_ui/dialogs/room_dialogs.h"
#include "home_ui/input/default_listener.h"
#include "home_ui/screen/home_ui_controller.h"
#include "home_ui/screen/room_docker_button_manager.h"
#include "home_ui/screen/system_tips.h"
#include "kit/home_scene_camera.h"
#include "kit/room_settings.h"
#include "social/rules/clan_message_handler.h"
#include "tutorial/view/tutorial_hooks.h"
#include "tutorial/view/tutorial_listener.h"
#include "tutorial/view/tutorial_view_controller.h"

namespace Vorn {

namespace {

constexpr const char* HomeSceneTemplate = "castle/home_scene";
constexpr const char* CastleShellFile = "castle_shell.xml";

/// The scene's camera as the world sees it, with the camera's settings as the scene's template gives them.
class HomeCameraView final : public Engine::WorldCamera {
public:
    void Bind(Engine::Fields& fields) override {
        fields.Value("minZoomDistance", settings.minZoomDistance);
        fields.Value("leftBound", settings.leftBound);
        fields.Value("rightBound", settings.rightBound);
        fields.Value("bottomBound", settings.bottomBound);
        fields.Value("topBound", settings.topBound);
        fields.Value("fieldOfView", settings.fieldOfView);
        fields.Value("nearClip", settings.nearClip);
        fields.Value("startMargin", settings.startMargin);
        fields.Value("coveredLeft", coveredInsets.left);
        fields.Value("coveredRight", coveredInsets.right);
        fields.Value("coveredBottom", coveredInsets.bottom);
        fields.Value("coveredTop", coveredInsets.top);
        fields.Colour("clearColour", clearColour);
    }

    const Engine::Camera& View() const override {
        _view = GetComponent<HomeSceneCamera>()->Camera();
        _view.clearColour = clearColour;
        return _view;
    }

    HomeCameraSettings settings;
    /// In interface units, as the home screen's template lays out what they keep clear.
    HomeInsets coveredInsets;
    glm::vec4 clearColour{0.53f, 0.76f, 0.92f, 1.0f};

private:
    void OnCreate() override { Configure(); }
    // The pan and zoom limits depend on the screen's shape: a window the player resizes takes them anew.
    void OnUpdate() override {
        if (Surface() != _surface) Configure();
    }
    void Configure() {
        _surface = Surface();
        HomeCameraSettings configured = settings;
        const float perUnit = 1.0f / Engine::Canvas::ReferenceHeight;
        configured.coveredInsets = {coveredInsets.left * perUnit, coveredInsets.right * perUnit,
                                    coveredInsets.bottom * perUnit, coveredInsets.top * perUnit};
        GetComponent<HomeSceneCamera>()->Configure(configured, glm::vec2(_surface));
    }
    glm::ivec2 Surface() const {
        const Engine::Interface* ui = Engine::Interface::Find(World());
        return ui ? ui->Surface() : glm::ivec2(1280, 720);
    }

    glm::ivec2 _surface{0, 0};
    mutable Engine::Camera _view;
};

/// Names the scene's container, which the scene loader owns and ends after the scene's objects.
class HomeSceneContext final : public Engine::Component {
public:
    Engine::Container* container = nullptr;
};

/// Binds the scene's dialogs at its first frame: the scene change that makes the scene current forgets the
/// bindings of the scene before, and would forget these with them if they were made while the scene was built.
/// Then, once the scene has settled, it has the build menu's pictures rasterised ahead (its room cards and what its
/// templates name), and after them those of the other dialogs, so that a first opening finds them made: the build
/// menu alone shows more new pictures than a frame has time to rasterise, and a picture or two on the spot take
/// the rest of a list's frame. What is still to do when the scene goes is given up with it.
class HomeSceneDialogs final : public Engine::Component {
public:
    static constexpr float PicturesDelaySeconds = 1.0f;

    std::function<void()> bind;
    SceneLoader* scenes = nullptr;
    DialogManager* dialogs = nullptr;
    Engine::TemplateLibrary* templates = nullptr;

private:
    using Clock = std::chrono::steady_clock;

    void OnStart() override {
        if (bind) bind();
        if (scenes && dialogs && templates) StartRoutine(PreparePictures());
    }

    Engine::Routine PreparePictures() {
        // The start's own frames come first: the castle takes input before any of this begins.
        while (scenes->IsLoading()) co_await Engine::NextFrame();
        co_await Engine::Seconds(PicturesDelaySeconds);
        Engine::Interface* ui = Engine::Interface::Find(World());
        if (!ui) co_return;
        std::vector<std::string> pictures;
        for (const BuildRoomTabs tab : {BuildRoomTabs::Production, BuildRoomTabs::Training, BuildRoomTabs::Support}) {
            for (const RoomType type : BuildMenu::TabRoomTypes(tab)) pictures.push_back(RoomSnapshotSprite(type));
        }
        AddPicturesOf(BuildRoomDialog::DialogName, pictures);
        _atlas = &ui->Sprites().Atlas();
        _prefetch = ui->Sprites().Prefetch(pictures);
        // The theme's sizes, then those the templates write as numbers, the build menu's first.
        std::vector<float> sizes = templates->TextSizes();
        AddTextSizesOf(BuildRoomDialog::DialogName, sizes);
        co_await DrawGlyphsAhead(ui->Text(), sizes);
        const std::size_t asked = sizes.size();
        co_await PrepareDialogPictures(ui->Sprites(), sizes);
        co_await DrawGlyphsAhead(ui->Text(), {sizes.begin() + std::ptrdiff_t(asked), sizes.end()});
        co_await PrepareGlyphs(ui->Text(), sizes);
        // The dialogs go on packing their pictures as the player opens them: the next page is still opened ahead, in a
        // frame without a dialog, by a watch that makes nothing each frame.
        while (true) {
            co_await Engine::NextFrame();
            if (!dialogs->HasActiveDialogs()) _atlas->OpenPageAhead(PageAheadFill);
        }
    }

    // The fonts' worker draws the letters below and measures the kerning of the pairs they make while the pictures
    // are listed; finding each glyph's font and measure is the main thread's, a size a frame.
    Engine::Routine DrawGlyphsAhead(Engine::Fonts& fonts, std::vector<float> sizes) {
        for (const float size : sizes) {
            const int pixels = int(std::lround(size));
            for (const int outline : GlyphOutlines) fonts.DrawAhead(Letters, pixels, outline);
            fonts.MeasurePairsAhead(Initials(), Lower(), pixels);
            co_await Engine::NextFrame();
        }
    }

    // The pictures of every other dialog the scene can open, so that none rasterises its art at its first opening,
    // and the sizes of their texts. Reading a template's names reads its file too, which the dialog's making then
    // finds read; a slice of each idle frame goes to it, as to the letters below.
    Engine::Routine PrepareDialogPictures(Engine::SpriteLibrary& sprites, std::vector<float>& sizes) {
        std::vector<std::string> pictures;
        _sliceEnd = Clock::now() + GlyphSlice;
        for (const std::string& name : dialogs->BoundNames()) {
            if (name == BuildRoomDialog::DialogName) continue;
            AddPicturesOf(name, pictures);
            AddTextSizesOf(name, sizes);
            if (SliceSpent()) co_await NextSlice();
        }
        _dialogPrefetch = sprites.Prefetch(pictures);
    }

    // The letters of the dialogs' texts at the theme's sizes, filled and in the outlines their labels are drawn with,
    // drawn by the fonts' worker and packed, and the kerning of the pairs they make, measured by the worker too, taken
    // in, size by size in a slice of each idle frame (the castle's own frame leaves room for it within 60 frames a
    // second), so that a dialog's first opening draws and shapes little of its own. A frame with a dialog open is
    // left to it. The fonts keep what is made across scenes, so a later home scene finds it done.
    Engine::Routine PrepareGlyphs(Engine::Fonts& fonts, std::vector<float> sizes) {
        const std::u32string_view letters = Letters;
        _sliceEnd = Clock::now() + GlyphSlice;
        for (const float size : sizes) {
            const int pixels = int(std::lround(size));
            for (const int outline : GlyphOutlines) {
                for (const char32_t letter : letters) {
                    while (fonts.IsDrawingAhead(letter, pixels, outline)) co_await NextSlice();
                    fonts.Prepare(letter, pixels, outline);
                    if (SliceSpent()) co_await NextSlice();
                }
            }
            for (const char32_t left : Initials()) {
                for (const char32_t right : Lower()) {
                    while (fonts.IsMeasuringAhead(left, right, pixels)) co_await NextSlice();
                    fonts.PreparePair(left, right, pixels);
                }
                if (SliceSpent()) co_await NextSlice();
            }
        }
    }

    // What a dialog's template names, added to the pictures; a broken template reports itself when its dialog is
    // made, and its pictures load then.
    void AddPicturesOf(std::string_view dialog, std::vector<std::string>& pictures) const {
        const auto named = NamesIn(dialog, Engine::ResourceKind::Sprite);
        pictures.insert(pictures.end(), named.begin(), named.end());
    }
    // The sizes a dialog's texts are set in, added to the sizes once each.
    void AddTextSizesOf(std::string_view dialog, std::vector<float>& sizes) const {
        for (const std::string& name : NamesIn(dialog, Engine::ResourceKind::TextSize)) {
            float size = 0.0f;
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), size);
            if (error != std::errc() || std::find(sizes.begin(), sizes.end(), size) != sizes.end()) continue;
            sizes.push_back(size);
        }
    }
    std::vector<std::string> NamesIn(std::string_view dialog, Engine::ResourceKind kind) const {
        const std::string path = dialogs->TemplateOf(dialog);
        if (path.empty()) return {};
        try {
            return templates->NamesIn(path, kind);
        } catch (const Engine::TemplateError&) {
            return {};
        }
    }

    // The work ahead takes a slice of each idle frame: it gives the frame back once its slice is spent or a dialog
    // is open, and goes on at the next frame without one. When the interface's last atlas page is filling, the
    // page after it is opened in an idle frame of its own, since the driver clears a new page for longer than a
    // frame has to spare, and otherwise the picture or letter that first finds no room pays for it, most often in
    // a dialog's first opening.
    bool SliceSpent() const { return Clock::now() >= _sliceEnd || dialogs->HasActiveDialogs(); }
    Engine::Routine NextSlice() {
        do co_await Engine::NextFrame();
        while (dialogs->HasActiveDialogs());
        if (_atlas != nullptr && _atlas->OpenPageAhead(PageAheadFill)) {
            do co_await Engine::NextFrame();
            while (dialogs->HasActiveDialogs());
        }
        _sliceEnd = Clock::now() + GlyphSlice;
    }

    // The most frequent first, so that a dialog opened early finds the most of its letters made.
    static constexpr std::u32string_view Letters =
        U"etaoinsrhldcumfpgwybvkxjqzETAOINSRHLDCUMFPGWYBVKXJQZ0123456789.,:;!?'-+/%()";
    // The pairs whose kerning is made ahead: any letter before a small one.
    static constexpr std::u32string_view Initials() { return Letters.substr(0, 52); }
    static constexpr std::u32string_view Lower() { return Letters.substr(0, 26); }
    static constexpr std::chrono::microseconds GlyphSlice{6000};
    static constexpr int GlyphOutlines[] = {0, 2, 3};
    /// How far the last atlas page fills before the next is opened ahead.
    static constexpr float PageAheadFill = 0.75f;

    Engine::SpritePrefetch _prefetch;
    Engine::SpritePrefetch _dialogPrefetch;
    Engine::TextureAtlas* _atlas = nullptr;
    Clock::time_point _sliceEnd;
};

/// The home camera as the tutorial's arrow over castle objects sees it.
class HomeTutorialCamera final : public Engine::Component, public ITutorialCamera {
public:
    std::optional<glm::vec2> WorldToScreen(glm::vec3 world) const override {
        const Engine::Interface* ui = Engine::Interface::Find(World());
        if (!camera || !ui) return std::nullopt;
        return glm::vec2(camera->Camera().WorldToScreen(world, ui->Surface()));
    }

    HomeSceneCamera* camera = nullptr;
};

/// The last listener, held by the tutorial's gate.
class GatedDefaultListener final : public DefaultListener {
public:
    GatedDefaultListener(HomeSceneCamera& camera, std::function<void()> selectNoRoom,
                         std::shared_ptr<TutorialHomeGate> gate)
        : DefaultListener(camera, std::move(selectNoRoom), gate.get()), _gate(std::move(gate)) {}

private:
    std::shared_ptr<TutorialHomeGate> _gate;
};

/// A place in the touch chain for a feature that this scene does not have: it takes no press, so the press goes on
/// to the next listener.
class AbsentFeatureListener final : public HomeInputController::TapListener {
public:
    explicit AbsentFeatureListener(HomeTouch::ListenerKind kind) : kind(kind) {}
    HomeTouch::ListenerKind Kind() const override { return kind; }
    bool OnTouch(glm::vec2) override { return false; }
    void OnClick(glm::vec2) override {}
    void Reset() override {}

private:
    HomeTouch::ListenerKind kind;
};

std::vector<std::string> RoomTemplateNames(const std::filesystem::path& contentFolder) {
    std::vector<std::string> names;
    const std::filesystem::path folder = contentFolder / "templates" / "rooms";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".xml") names.push_back("rooms/" + entry.path().stem().string());
    }
    return names;
}

template <typename T>
T& Part(Engine::GameObject& root, std::string_view path) {
    Engine::GameObject* object = root.Find(path);
    T* part = object ? object->GetComponent<T>() : nullptr;
    if (!part) throw std::runtime_error(fmt::format("the home scene's template lacks {}", path));
    return *part;
}

Engine::GameObject& Child(Engine::GameObject& root, std::string_view path) {
    Engine::GameObject* object = root.Find(path);
    if (!object) throw std::runtime_error(fmt::format("the home scene's template lacks {}", path));
    return *object;
}

Engine::GameObject& Root(const HomeSceneObjects& objects) {
    if (!objects.root) throw std::logic_error("the home scene's objects were asked for before they were built");
    return *objects.root;
}

/// A binding's factory for a part of the scene's template, which the template owns.
template <typename T>
std::function<std::shared_ptr<T>(Engine::Container&)> TemplatePart(std::shared_ptr<HomeSceneObjects> objects,
                                                                   std::string path) {
    return [objects = std::move(objects), path = std::move(path)](Engine::Container&) {
        return std::shared_ptr<T>(std::shared_ptr<T>(), &Part<T>(Root(*objects), path));
    };
}

void BuildHomeScene(Engine::Scene& scene, Engine::TemplateLibrary& templates,
                    const std::shared_ptr<HomeSceneObjects>& load, const std::filesystem::path& contentFolder) {
    HomeSceneObjects& objects = *load;
    if (!objects.container) throw std::logic_error("the home scene was built without its services");
    Engine::Container& container = *objects.container;
    Engine::GameObject& root = templates.Instantiate(HomeSceneTemplate, scene);
    objects.root = &root;
    objects.camera = &Part<HomeSceneCamera>(root, "Camera");
    objects.input = &Part<HomeInputController>(root, "Input");
    objects.rooms = &Child(root, "Rooms");
    objects.indicators = &Child(root, "Indicators");
    root.AddComponent<HomeSceneContext>().container = &container;
    // The tutorial's guides lie over the home screen and its dialogs.
    objects.tutorial = TutorialViewController::AddToScene(scene, templates, Child(root, "Interface"));
    if (objects.tutorial) {
        auto& camera = root.AddComponent<HomeTutorialCamera>();
        camera.camera = objects.camera;
        objects.tutorial->SetCamera(&camera);
    }
    Part<CastleBuilder>(root, "Castle").Configure(contentFolder / "settings" / CastleShellFile, contentFolder / "art");
    // The room action bar is built with the scene, under its interface.
    container.Resolve<RoomDockerButtonManager>();

    HomeSceneInstaller installer(load, contentFolder);
    installer.ConnectObjects(container);
    if (objects.tutorial) {
        // The room action bar has a canvas of its own beside the home screen's.
        Engine::GameObject* bar = &container.Resolve<RoomDockerButtonManager>().Object();
        while (bar->Parent() && bar->Parent() != &root) bar = bar->Parent();
        objects.tutorial->AddUiRoot(*bar);
        RoomViewManager* rooms = &container.Resolve<RoomViewManager>();
        IHomeScreen* screen = container.TryResolve<IHomeScreen>();
        objects.tutorial->SetHome({.rooms = rooms,
                                   .units = &container.Resolve<UnitViewManager>(),
                                   .building = &container.Resolve<BuildManager>(),
                                   .camera = objects.camera,
                                   .selectRoom = [rooms, screen](RoomView& room) {
                                       rooms->SelectRoomView(&room);
                                       if (screen) screen->StopDiminish();
                                   }});
    }
    auto listeners = installer.TouchListeners(container);
    objects.input->Initialize(container.Resolve<GameManager>().ViewMode(), [&listeners](HomeTouch::ListenerKind kind) {
        const auto maker = listeners.find(kind);
        return maker != listeners.end() ? maker->second()
                                        : std::unique_ptr<HomeInputController::ITouchListener>(
                                              std::make_unique<AbsentFeatureListener>(kind));
    });
    if (auto* dialogs = container.TryResolve<DialogManager>()) {
        auto& binder = root.AddComponent<HomeSceneDialogs>();
        binder.bind = [&container] { DialogContainerBindInfo::HomeSceneBindDialog(container); };
        binder.scenes = container.TryResolve<SceneLoader>();
        binder.dialogs = dialogs;
        binder.templates = &templates;
    }
}

/// Gives up the pictures asked for ahead of the scene once its change is over: what is not shown by then is not
/// about to be, and would only take memory.
class HomeSceneAheadEnd final : public Engine::Component {
public:
    Engine::SpritePrefetch interfacePictures;
    std::unique_ptr<Engine::ImagesAhead> images;
    std::unique_ptr<Engine::ImagesAhead> dwellerImages;
    std::unique_ptr<Engine::ImagesAhead> tileImages;
    WorldArt* art = nullptr;
    SceneLoader* scenes = nullptr;

private:
    void OnStart() override { StartRoutine(End()); }

    Engine::Routine End() {
        while (scenes && scenes->IsLoading()) co_await Engine::NextFrame();
        interfacePictures.Cancel();
        images.reset();
        dwellerImages.reset();
        tileImages.reset();
        if (art) art->EndPrefetch();
    }
};

/// What the home scene has made ahead of its build while the screen is covered: the castle's art, with the pictures
/// of the player's rooms being rasterised on another thread in the order the rooms are built and the walls, floors
/// and trims they tile decoded on one more, and the home screen's pictures on the interface's library. Only the
/// player's own rooms are known ahead; a visit shows others.
class HomeSceneAhead {
public:
    void Begin(Engine::Container& project, SceneLoader& scenes, Engine::TemplateLibrary& templates,
               const std::filesystem::path& contentFolder) {
        if (art || begun) return;
        begun = true;
        // The castle's walls, ground and sky are the largest pictures the build draws, so a thread of their own makes
        // them beside the rooms' pictures.
        try {
            const CastleShellLooks looks = CastleShellLooks::Load(contentFolder / "settings" / CastleShellFile);
            images = std::make_unique<Engine::ImagesAhead>();
            for (const auto& [name, shellArt] : looks.art) {
                images->Ask(contentFolder / "art" / (shellArt.file + ".svg"), shellArt.pixels);
            }
        } catch (const std::exception&) {
            // The build reads the file again and says what is wrong with it.
        }
        // The dwellers' figures are the other large part of the build, made on a thread of their own too.
        UnitViewFactory* figures = project.TryResolve<UnitViewFactory>();
        const UnitManager* units = project.TryResolve<UnitManager>();
        if (figures && units) {
            dwellerImages = std::make_unique<Engine::ImagesAhead>();
            figures->AskAhead(units->GetAllUnits(), *dwellerImages);
        }
        if (Engine::Interface* ui = Engine::Interface::Find(scenes.ActiveScene().World())) {
            interfacePictures =
                ui->Sprites().Prefetch(templates.NamesIn(HomeSceneTemplate, Engine::ResourceKind::Sprite));
        }
        const RoomManager* rooms = project.TryResolve<RoomManager>();
        if (!rooms) return;
        art = std::make_shared<WorldArt>(contentFolder / "art");
        const RoomSettings settings(rooms->Catalogue(), RoomTemplateNames(contentFolder));
        std::vector<std::string> pictures;
        std::vector<std::string> tiles;
        std::set<std::string, std::less<>> asked;
        const AssetsBinding* assets = project.TryResolve<AssetsBinding>();
        // The frames and markers that the scene's services make as it is built, in the order they are made: the
        // building's marker before the rooms, the selection's frames and the workshop's marker after them.
        const auto addViews = [&](std::initializer_list<std::string_view> views) {
            if (!assets) return;
            for (const std::string_view view : views) {
                const auto found = assets->views.find(view);
                if (found == assets->views.end()) continue;
                for (std::string& name : templates.NamesIn(found->second, Engine::ResourceKind::Sprite)) {
                    if (asked.insert(name).second) pictures.push_back(std::move(name));
                }
            }
        };
        addViews({"RoomBuildPosView"});
        for (const auto& room : rooms->GetAllRooms()) {
            const std::string model = settings.GetRoomModel(room->RoomType(), room->Link(), room->Level());
            if (model.empty() || !asked.insert(model).second) continue;
            // The tiles are textures of their own, not pictures of the atlas.
            const std::vector<std::string> roomTiles = RoomTilesIn(contentFolder / "templates" / (model + ".xml"));
            for (const std::string& tile : roomTiles) {
                if (asked.insert(tile).second) tiles.push_back(tile);
            }
            for (std::string& name : templates.NamesIn(model, Engine::ResourceKind::Sprite)) {
                if (asked.insert(name).second) pictures.push_back(std::move(name));
            }
        }
        addViews({"RoomSelectedView", "RoomHighlightView", "RoomUpdateParticle", "EquipmentCraftClaimableView"});
        tileImages = std::make_unique<Engine::ImagesAhead>();
        art->AskTilesAhead(tiles, *tileImages);
        art->Prefetch(pictures);
    }

    /// The art for the scene's services; the next change begins its work ahead anew.
    std::shared_ptr<WorldArt> TakeArt() {
        begun = false;
        return std::exchange(art, nullptr);
    }

    /// Leaves what the build did not take to the scene, which gives it up once the change is over.
    void HandOver(HomeSceneObjects& objects) {
        if (!objects.root || !objects.container) return;
        auto& end = objects.root->AddComponent<HomeSceneAheadEnd>();
        end.interfacePictures = std::move(interfacePictures);
        end.images = std::move(images);
        end.dwellerImages = std::move(dwellerImages);
        end.tileImages = std::move(tileImages);
        end.art = objects.container->TryResolve<WorldArt>();
        end.scenes = objects.container->TryResolve<SceneLoader>();
    }

private:
    std::shared_ptr<WorldArt> art;
    Engine::SpritePrefetch interfacePictures;
    std::unique_ptr<Engine::ImagesAhead> images;
    std::unique_ptr<Engine::ImagesAhead> dwellerImages;
    std::unique_ptr<Engine::ImagesAhead> tileImages;
    bool begun = false;
};

}  // namespace

void HomeSceneInstaller::InstallBindings(Engine::Container& scene) {
    objects->container = &scene;
    // What the scene's services draw with and stand on; templates made in the scene resolve from its container.
    scene.Bind<Engine::Container>().FromInstance(scene);
    scene.Bind<WorldArt>()
        .FromFactory([objects = objects, folder = contentFolder / "art"](Engine::Container&) {
            if (objects->art) return std::exchange(objects->art, nullptr);
            return std::make_shared<WorldArt>(folder);
        })
        .AtStart();
    scene.Bind<RoomSettings>()
        .FromFactory([folder = contentFolder](Engine::Container& c) {
            return std::make_shared<RoomSettings>(c.Resolve<RoomManager>().Catalogue(), RoomTemplateNames(folder));
        })
        .AtStart();
    scene.Bind<HomeSceneCamera>().FromFactory(TemplatePart<HomeSceneCamera>(objects, "Camera"));
    scene.Bind<CastleBuilder>().FromFactory(TemplatePart<CastleBuilder>(objects, "Castle"));
    scene.Bind<HomeUIController>()
        .FromFactory(TemplatePart<HomeUIController>(objects, "Interface/HomeScreen"))
        .As<IFlightTargets>()
        .As<IHomeScreen>()
        .As<IDwellerDialogs>();
    // The home screen hands the clan's pushes here while it shows the own castle.
    scene.Bind<ClanMessageHandler>();
    // Until a tutorial guides the player with arrows, the tips take the camera there.
    scene.Bind<ITipGuide>().To<CastleTipGuide>();
    // The workshop's premium buttons lead to the home screen's offer.
    scene.Bind<IPremiumOffer>().To<PremiumOffer>();
    scene.Bind<CompileUIController>()
        .FromFactory(TemplatePart<CompileUIController>(objects, "LayoutEditor"))
        .As<ILayoutEditor>();

    // The scene's services, one instance each under all its interfaces, made when the scene starts, in this order.
    // The castle's cells, then its rooms on screen.
    scene.Bind<GridManager>().AtStart();
    scene.Bind<RoomViewManager>().AtStart();
    // The placement of new rooms.
    scene.Bind<BuildManager>().AtStart();
    // The workshop's craft slot: its timer must run before the workshop's room asks for it.
    scene.Bind<EquipmentWorkshopManager>().AtStart();
    // The frames and effects over the rooms.
    scene.Bind<HomeSceneIndicatorManager>().AtStart();
    // The touches.
    scene.Bind<HomeInputController>().FromFactory(TemplatePart<HomeInputController>(objects, "Input"));
    // The dwellers on screen.
    scene.Bind<UnitViewManager>().As<IDwellerPlaces>().AtStart();
    // Then the home scene's dialogs and the room action bar.
    scene.Bind<RoomDockerButtonManager>()
        .FromFactory([objects = objects](Engine::Container&) {
            Engine::Container& container = *objects->container;
            return std::shared_ptr<RoomDockerButtonManager>(
                std::shared_ptr<RoomDockerButtonManager>(),
                &MakeRoomDockerButtonManager(container.Resolve<Engine::TemplateLibrary>(), Root(*objects), container));
        })
        .As<IRoomActionBar>();
}

void HomeSceneInstaller::ConnectObjects(Engine::Container& scene) {
    scene.Resolve<RoomViewManager>().SetRoomRoot(*objects->rooms);
    scene.Resolve<HomeSceneIndicatorManager>().SetRoot(*objects->indicators);
    scene.Resolve<UnitViewManager>().SetUnitRoot(Child(Root(*objects), "Dwellers"));
    scene.Resolve<BuildManager>().SetMarkerRoot(*objects->indicators);
}

std::map<HomeTouch::ListenerKind, std::function<std::unique_ptr<HomeInputController::ITouchListener>()>>
HomeSceneInstaller::TouchListeners(Engine::Container& scene) {
    HomeSceneCamera* camera = objects->camera;
    RoomViewManager* rooms = &scene.Resolve<RoomViewManager>();
    Engine::World* world = &Root(*objects).World();
    BuildManager* building = &scene.Resolve<BuildManager>();
    CompileUIController* editor = &scene.Resolve<CompileUIController>();
    HomeUIController* homeUI = &scene.Resolve<HomeUIController>();
    HomeUIController* screen = homeUI;
    const BuildingListener::Editor editing{[editor] { return editor->IsOpen(); },
                                           [editor](GridIndex cell) { editor->OnPositionSelected(cell); }};
    const SoundSettings* sounds = scene.TryResolve<SoundSettings>();
    UnitViewManager* units = &scene.Resolve<UnitViewManager>();
    UnitViewFactory* bodies = &scene.Resolve<UnitViewFactory>();
    HomeSceneIndicatorManager* indicators = &scene.Resolve<HomeSceneIndicatorManager>();
    const BuildingListener::Pick pick = [world, camera](glm::vec2 pos, std::uint32_t layers) {
        return HomeObjectAt(*world, *camera, pos, layers);
    };
    TutorialViewController* tutorial = objects->tutorial;
    // The gate lives as long as the listeners that ask it.
    auto gate = std::make_shared<TutorialHomeGate>(tutorial);
    const ITutorialActions* actions = scene.TryResolve<ITutorialActions>();
    return {
        {HomeTouch::ListenerKind::Tutorial, [=] { return std::make_unique<TutorialListener>(tutorial, pick); }},
        {HomeTouch::ListenerKind::Building,
         [=] { return std::make_unique<BuildingListener>(pick, *building, editing, sounds); }},
        {HomeTouch::ListenerKind::Unit,
         [=] {
             return std::make_unique<TouchUnitListener>(*world, *camera, *units, *bodies, indicators, screen, actions,
                                                        gate.get());
         }},
        {HomeTouch::ListenerKind::Indicator,
         [=] { return std::make_unique<TouchIndicatorListener>(*world, *camera, screen); }},
        {HomeTouch::ListenerKind::Room,
         [=] {
             return std::make_unique<EditingRoomListener>(
                 std::make_unique<TouchRoomListener>(*world, *camera, *rooms, screen, building, actions), pick, *homeUI,
                 *building, *editor);
         }},
        {HomeTouch::ListenerKind::Default,
         [=] {
             return std::make_unique<GatedDefaultListener>(
                 *camera, [rooms] { rooms->SelectNoRoom(); }, gate);
         }},
    };
}

Engine::Container* HomeSceneContainer(const Engine::World& world) {
    const Engine::Scene& scene = world.ActiveScene();
    if (scene.Name() != HomeSceneName) return nullptr;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        if (auto* context = scene.Root(i).GetComponent<HomeSceneContext>()) return context->container;
    }
    return nullptr;
}

void RegisterHomeSceneComponents(Engine::ComponentRegistry& registry) {
    registry.Add<HomeCameraView>("HomeCameraView");
    registry.Add<HomeSceneCamera>("HomeSceneCamera");
    registry.Add<HomeInputController>("HomeInputController");
}

void DefineHomeScene(SceneLoader& scenes, Engine::TemplateLibrary& templates, std::filesystem::path contentFolder) {
    // Each load has objects of its own, so that the scene still on screen never finds those of the one coming.
    auto loading = std::make_shared<std::shared_ptr<HomeSceneObjects>>();
    auto ahead = std::make_shared<HomeSceneAhead>();
    scenes.DefineScene(
        HomeSceneName,
        [loading, ahead, contentFolder](Engine::Container& scene) {
            *loading = std::make_shared<HomeSceneObjects>();
            (*loading)->art = ahead->TakeArt();
            HomeSceneInstaller(*loading, contentFolder).InstallBindings(scene);
        },
        {[loading, ahead, &templates, contentFolder](Engine::Scene& scene) {
            BuildHomeScene(scene, templates, *loading, contentFolder);
            ahead->HandOver(**loading);
        }},
        [ahead, &scenes, &templates, contentFolder](Engine::Container& project) {
            ahead->Begin(project, scenes, templates, contentFolder);
        });
}

}  // namespace Vorn
