// Any text as a template of the interface's own components: it builds, or fails with an error that names the
// file, and a failed template leaves nothing behind in the scene.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/world.h"
#include "engine/ui/interface_components.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vorn::Engine::Log::SetEcho(false);
    folder = std::filesystem::temp_directory_path() / ("template_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(folder / "fuzzed.xml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Vorn::Engine::World world;
    Vorn::Engine::TemplateLibrary templates(folder);
    Vorn::Engine::RegisterInterfaceComponents(templates.Components());
    Vorn::Engine::Scene& scene = world.ActiveScene();
    Vorn::Engine::GameObject& root = scene.CreateObject("Root");
    try {
        templates.Instantiate("fuzzed", root);
    } catch (const std::exception& error) {
        Require(std::string(error.what()).find("fuzzed") != std::string::npos);
        Require(root.ChildCount() == 0);
    }
    return 0;
}
