#pragma once
/// The cipher primitives of the login: a Diffie-Hellman exchange modulo 2^64 - 59, a keyed 64-bit hash built on the
/// MD5 compression, a 64-bit text hash, DES in ECB mode with 80-00 padding, and Base64. Eight-byte strings and
/// 64-bit numbers convert little-endian.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn {

using Key8 = std::array<std::uint8_t, 8>;

class SkynetCrypt {
public:
    static constexpr std::uint64_t P = 0xffffffffffffffc5ull;
    static constexpr std::uint64_t G = 5;

    /// G^x mod P; nothing for x = 0.
    static std::optional<Key8> dhexchange(const Key8& x);
    /// a^b mod P; nothing when either is 0.
    static std::optional<Key8> dhsecret(const Key8& a, const Key8& b);
    static Key8 hmac64(const Key8& x, const Key8& y);
    /// Hashes the low byte of each UTF-16 unit of the text, which is given as UTF-8.
    static Key8 hashkey(std::string_view text);
    static std::vector<std::uint8_t> desencode(const Key8& key, std::string_view text);

    static std::uint64_t ToNumber(const Key8& bytes);
    static Key8 FromNumber(std::uint64_t number);
    static std::uint64_t MulModP(std::uint64_t a, std::uint64_t b);
    static std::uint64_t PowModP(std::uint64_t a, std::uint64_t b);

    static std::string Base64Encode(std::span<const std::uint8_t> bytes);
    static std::string Base64Encode(std::string_view text);
    /// Throws std::invalid_argument for text that is not Base64.
    static std::vector<std::uint8_t> Base64Decode(std::string_view text);
    /// Exactly eight bytes, or std::invalid_argument.
    static Key8 ToKey(const std::vector<std::uint8_t>& bytes);
};

}  // namespace Vorn
