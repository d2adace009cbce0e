/*
 * Builds a whole WAVE file in memory, header and samples, with every number low byte first, and
 * writes it in one go.
 */
#include "support/base/wave_file.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace Vorn::Testing {

void WriteWave(const std::filesystem::path& file, float seconds) {
    constexpr std::uint32_t rate = 22050;
    const auto samples = static_cast<std::uint32_t>(seconds * static_cast<float>(rate));
    std::vector<char> bytes;
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    // This size leaves out the first 8 of the 44 header bytes. One second gives 22050 samples, so
    // 36 + 44100 = 44136.
    put(36 + samples * 2, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(samples * 2, 4);
    // The sign flips every 50 samples between +1024 and -1024, which makes a tone of 220.5 Hz.
    for (std::uint32_t i = 0; i < samples; ++i) put((i / 50) % 2 ? 0x0400 : 0xfc00, 2);
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Vorn::Testing
