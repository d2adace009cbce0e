// Any bytes in the preferences file and in its copy: what can be read is read, nothing crashes, saving still works,
// and what identifies the player reads the same after a save.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

std::filesystem::path folder;

void Write(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vorn::Engine::Log::SetEcho(false);
    folder = std::filesystem::temp_directory_path() / ("preferences_fuzz_" + std::to_string(::getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto file = folder / "preferences.json";
    // The first byte says how much of the rest is the file; what follows is its copy.
    const std::span<const std::uint8_t> input(data + 1, size - 1);
    const std::size_t split = input.size() * data[0] / 255;
    Write(file, input.first(split));
    if (split < input.size()) Write(folder / "preferences.json.copy", input.subspan(split));

    std::string user;
    bool hasUser = false;
    {
        Vorn::Engine::Preferences preferences(file, {"uid"});
        hasUser = preferences.HasKey("uid");
        user = preferences.GetString("uid");
        preferences.SetString("probe", "kept");
        Require(preferences.Save());
    }
    Vorn::Engine::Preferences again(file, {"uid"});
    Require(again.GetString("probe") == "kept");
    Require(again.HasKey("uid") == hasUser);
    Require(again.GetString("uid") == user);
    return 0;
}
