#pragma once
/// Sound files for the tests that play them, written on the spot so that no clip is kept for them.

#include <filesystem>

namespace Vorn::Testing {

/// Writes a mono 16-bit PCM file of a quiet square tone of this length.
void WriteWave(const std::filesystem::path& file, float seconds);

}  // namespace Vorn::Testing
