// A list dialog of 40 rows, each a sliced card with an icon and two labels, 121 graphics in all. What a frame of
// the interface costs when nothing changed, when one label changes, when the list fades as a whole, and when every
// rectangle is placed again.
#include <cstdlib>
#include <filesystem>

#include <benchmark/benchmark.h>

#include "engine/input/input.h"
#include "engine/platform/window.h"
#include "engine/render/text.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "engine/ui/interface_components.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_library.h"

namespace Vorn::Engine {
namespace {

constexpr int RowCount = 40;

// Resolves the content folder beside the running executable, so the benchmark can be started from
// any working directory. The link under /proc exists on Linux; read_symlink throws where it is
// absent.
std::filesystem::path Content() { return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content"; }

// The members are built in the order they are declared, not in the order of the initialiser list.
// The atlas must therefore stay above the fonts and sprites that take it, and world, input, fonts
// and sprites above the interface that takes them. Destruction runs in reverse, so the users go
// before what they use.
struct ListScreen {
    // The comma expression sets the video driver before the Window is constructed. The final 0
    // tells setenv to keep a value that is already in the environment, so another driver can be
    // chosen from outside.
    ListScreen()
        : window(
              (setenv("SDL_VIDEODRIVER", "offscreen", 0), WindowOptions{.width = 1280, .height = 720, .hidden = true})),
          fonts(Fonts::StandardFiles(), atlas),
          sprites(Content() / "art", atlas),
          ui(world, input, fonts, sprites),
          templates(Content() / "templates") {
        UseInterface(templates, sprites);
        templates.LoadTheme("../theme/theme.xml");
        GameObject& canvas = world.ActiveScene().CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& column = canvas.CreateChild("Column");
        auto& rect = column.AddComponent<RectTransform>();
        rect.SetSizeDelta({600, 0});
        column.AddComponent<VerticalLayout>().SetSpacing(4);
        // The width stays at the 600 set above, while the height follows the preferred height of
        // the stacked rows; that is why the size delta's height can be 0.
        column.AddComponent<ContentSizeFitter>().SetFit(FitMode::Unconstrained, FitMode::Preferred);
        for (int i = 0; i < RowCount; ++i) {
            GameObject& row = templates.Instantiate("widgets/list_row", column);
            // The results of Find and GetComponent are used unchecked, so the row template must
            // keep children called Name and Value that each carry a Label.
            row.Find("Name")->GetComponent<Label>()->SetText("Player " + std::to_string(i + 1));
            row.Find("Value")->GetComponent<Label>()->SetText("<color=#3f8f22>+" + std::to_string(i * 10) + "</color>");
        }
        // The three pointers kept from here on do not own anything; they hold only while the
        // column and its first row exist.
        changing = column.Child(0).Find("Value")->GetComponent<Label>();
        columnRect = &rect;
        fading = &column.AddComponent<CanvasGroup>();
        // Produces the first set of quads during construction, so that work falls outside the
        // timed loops.
        Frame();
    }

    std::size_t Frame() {
        // Clearing a vector keeps its capacity, so later frames of similar size append without
        // allocating.
        quads.clear();
        ui.AppendQuads(quads);
        return quads.size();
    }

    Window window;
    World world;
    Input input;
    TextureAtlas atlas;
    Fonts fonts;
    SpriteLibrary sprites;
    Interface ui;
    TemplateLibrary templates;
    std::vector<Quad> quads;
    Label* changing = nullptr;
    RectTransform* columnRect = nullptr;
    CanvasGroup* fading = nullptr;
};

ListScreen& Screen() {
    // Built on the first call and shared by the benchmarks below, so whatever one of them changes
    // is still there for the next.
    static ListScreen screen;
    return screen;
}

void UnchangedFrame(benchmark::State& state) {
    ListScreen& screen = Screen();
    for (auto _ : state) benchmark::DoNotOptimize(screen.Frame());
    state.counters["quads"] = double(screen.quads.size());
}
BENCHMARK(UnchangedFrame);

void OneLabelChanges(benchmark::State& state) {
    ListScreen& screen = Screen();
    int value = 0;
    for (auto _ : state) {
        // Counts 1, 2, up to 999, then 0, so consecutive iterations never set the same text and
        // each one is a real change.
        screen.changing->SetText(std::to_string(++value % 1000));
        benchmark::DoNotOptimize(screen.Frame());
    }
}
BENCHMARK(OneLabelChanges);

void WholeListFades(benchmark::State& state) {
    ListScreen& screen = Screen();
    int step = 0;
    for (auto _ : state) {
        // Alpha runs from 0.01 to 0.99, then drops to 0 at step 100 and starts over, so it differs
        // from one iteration to the next.
        screen.fading->SetAlpha(float(++step % 100) / 100.0f);
        benchmark::DoNotOptimize(screen.Frame());
    }
    // Restores full opacity because the screen is shared; otherwise the next benchmark would draw
    // a partly faded list.
    screen.fading->SetAlpha(1.0f);
}
BENCHMARK(WholeListFades);

void EverythingPlacedAgain(benchmark::State& state) {
    ListScreen& screen = Screen();
    for (auto _ : state) {
        // Only the column is marked by hand; its size and layout govern the rows below it.
        screen.columnRect->MarkDirty();
        benchmark::DoNotOptimize(screen.Frame());
    }
}
BENCHMARK(EverythingPlacedAgain);

}  // namespace
}  // namespace Vorn::Engine
