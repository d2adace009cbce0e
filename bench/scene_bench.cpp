/*
 * Measures three costs of the scene layer: a frame over many updating components, building and
 * tearing down a dialog from templates, and the pacing of the frame loop. The first two leave
 * set-up outside the timed loop, so only the repeated work counts. The frame benchmarks drive a
 * World through a FrameLoop, one on a virtual clock and one on the real clock, while the template
 * benchmark calls the library directly and ends the world's frame itself.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/clock.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"

namespace Vorn::Engine {
namespace {

/// The cheapest useful update: a dweller drifting along its walkway.
class Drifter : public Component {
protected:
    void OnUpdate() override {
        // Time().delta scales the step, so the drift is one unit a second along x whatever the
        // frame rate.
        Transform().SetLocalPosition(Transform().LocalPosition() + glm::vec3(Time().delta, 0.0f, 0.0f));
    }
};

// One frame of a castle of 5,000 objects with one component each.
void FrameOfFiveThousandObjects(benchmark::State& state) {
    World world;
    VirtualClock clock;
    FrameLoop loop(world, clock);
    GameObject& castle = world.ActiveScene().CreateObject("Castle");
    for (int index = 0; index < 5000; ++index) castle.CreateChild("Dweller").AddComponent<Drifter>();
    // One frame runs untimed, so work done only on the first frame after creation stays out of the
    // figures.
    loop.RunFrame();
    for (auto _ : state) loop.RunFrame();
    // Counts the dwellers but not the castle object itself, so the reported rate reads as
    // component updates a second.
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(FrameOfFiveThousandObjects)->Unit(benchmark::kMicrosecond);

class Label : public Component {
public:
    std::string text;
    glm::vec4 colour{1.0f};
    void Bind(Fields& fields) override {
        fields.Value("text", text);
        fields.Colour("color", colour);
    }
};

class Panel : public Component {
public:
    Ref<Label> title;
    // The attribute holds an object's name: title="Title" in the dialog template below refers to
    // the child object that carries the Label.
    void Bind(Fields& fields) override { fields.Link("title", title); }
};

// A dialog of 41 objects, as one is built the first time a player opens it.
void InstantiateADialogTemplate(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "vorn_scene_bench_templates";
    std::filesystem::create_directories(root);
    {
        // The inner block closes both streams, which flushes the files to disk before the library
        // reads them.
        std::ofstream row(root / "row.xml");
        row << R"(<template><object name="Row" position="0 -40 0">)"
               R"(<component type="Label" text="room_name" color="#ffcc00"/></object></template>)";
        std::ofstream dialog(root / "dialog.xml");
        dialog << R"(<template><object name="Dialog"><component type="Panel" title="Title"/>)"
                  R"(<object name="Title"><component type="Label" text="title" color="#ffffff"/></object>)";
        // One Dialog, one Title and 39 included rows make the 41 objects.
        for (int index = 0; index < 39; ++index) dialog << R"(<include template="row"/>)";
        dialog << "</object></template>";
    }
    World world;
    TemplateLibrary library(root);
    library.Components().Add<Label>("Label");
    library.Components().Add<Panel>("Panel");
    GameObject& canvas = world.ActiveScene().CreateObject("Canvas");
    for (auto _ : state) {
        // Teardown is timed along with building. Destroying the dialog and ending the frame in
        // each pass keeps dialogs from piling up under the canvas.
        library.Instantiate("dialog", canvas).DestroyNow();
        world.EndFrame();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(InstantiateADialogTemplate)->Unit(benchmark::kMicrosecond);

// Sixty frames of an empty world on the real clock: the pacing should make them one second.
void SixtyFramesOnTheRealClock(benchmark::State& state) {
    World world;
    RealClock clock;
    FrameLoop loop(world, clock);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) loop.RunFrame();
    }
}
// The count is fixed because each iteration waits on the real clock: three iterations are 180
// frames, about three seconds when the pacing holds.
BENCHMARK(SixtyFramesOnTheRealClock)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Vorn::Engine
