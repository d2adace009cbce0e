#pragma once
/// Helpers of the encoding's tests: bytes from and to hexadecimal, and the reference file.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "wire/stream.h"

namespace Vorn::Wire::Testing {

inline Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

inline std::string ToHex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : bytes) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

/// The values of the Sample record with the bytes that other implementations make of them.
inline const nlohmann::json& ReferenceBytes() {
    static const nlohmann::json reference = [] {
        const auto here = std::filesystem::canonical("/proc/self/exe").parent_path();
        std::ifstream file(here / "test_data/wire/data/encoding.json");
        std::stringstream text;
        text << file.rdbuf();
        return nlohmann::json::parse(text.str());
    }();
    return reference;
}

}  // namespace Vorn::Wire::Testing
