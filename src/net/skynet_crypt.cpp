/*
 * Supplies the arithmetic, hashing, encryption and text coding of the login handshake. Eight-byte
 * keys become 64-bit numbers for the modular power and are turned back afterwards, least
 * significant byte first. The exchange and the secret share PowModP, which rests on MulModP; the
 * keyed hash packs two keys into one block for DigestMd5. All functions are static and keep no
 * state between calls. Both ends must compute the same bytes, so byte order, constants and padding
 * cannot be changed on one side alone.
 */
#include "net/skynet_crypt.h"

#include <stdexcept>

#include <nettle/base64.h>
#include <nettle/des.h>

#include "engine/core/log.h"

namespace Vorn {

namespace {

// One rotation per step, four to a row and repeated within each round of 16. All lie between 4 and
// 23, which RotateLeft needs: a count of 0 would shift a 32-bit value by 32, which is undefined.
constexpr std::array<std::uint32_t, 64> Shifts = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

constexpr std::array<std::uint32_t, 64> Constants = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

std::uint32_t RotateLeft(std::uint32_t x, std::uint32_t c) { return (x << c) | (x >> (32 - c)); }

/// The 64 steps of MD5 over one block, without adding the start values back.
std::array<std::uint32_t, 4> DigestMd5(const std::array<std::uint32_t, 16>& w) {
    std::uint32_t a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;
    for (std::uint32_t i = 0; i < 64; ++i) {
        std::uint32_t f, g;
        // Each round of 16 steps has its own mixing function and its own order of reading the
        // block. Step 16 reads word (5*16+1)%16 = 1, step 32 reads word 101%16 = 5, and step 48
        // reads word 0.
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d is saved first because the next lines shift the registers along by one; b must
        // move to c before it takes its new value.
        const std::uint32_t t = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + Constants[i] + w[g], Shifts[i]);
        a = t;
    }
    return {a, b, c, d};
}

std::uint32_t Word(const Key8& bytes, int at) {
    // Bytes 01 02 03 04 give 0x04030201. Each byte is widened to unsigned before the shift, since
    // a plain int could overflow at 24 bits. The offset may be 4 at most.
    return std::uint32_t{bytes[at]} | std::uint32_t{bytes[at + 1]} << 8 | std::uint32_t{bytes[at + 2]} << 16 |
           std::uint32_t{bytes[at + 3]} << 24;
}

void PutWord(Key8& bytes, int at, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(word >> (8 * i));
}

/// Decodes one UTF-8 sequence; malformed bytes stand for themselves.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // The lead byte tells how many bytes follow. For C3 A9 one follows: the mask keeps 3 from the
    // lead, and 3<<6 | 0x29 gives 0xE9. A stray continuation byte or a sequence cut off by the end
    // returns one byte, so the position always moves forward.
    const int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : 0;
    if (extra == 0 || at + extra >= text.size()) {
        ++at;
        return lead;
    }
    std::uint32_t code = lead & (0x3f >> extra);
    for (int i = 1; i <= extra; ++i) code = code << 6 | (static_cast<std::uint8_t>(text[at + i]) & 0x3f);
    at += extra + 1;
    return code;
}

}  // namespace

std::uint64_t SkynetCrypt::ToNumber(const Key8& bytes) {
    std::uint64_t number = 0;
    // Starts at the last byte so that byte 0 ends up lowest; FromNumber reverses this exactly.
    for (int i = 7; i >= 0; --i) number = number << 8 | bytes[i];
    return number;
}

Key8 SkynetCrypt::FromNumber(std::uint64_t number) {
    Key8 bytes{};
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(number >> (8 * i));
    return bytes;
}

// Multiplies by doubling and adding, which keeps intermediate results within 64 bits. For 5 times
// 3, m becomes 5, a doubles to 10, and m becomes 15. The first factor must not exceed P, or P - a
// would wrap.
std::uint64_t SkynetCrypt::MulModP(std::uint64_t a, std::uint64_t b) {
    std::uint64_t m = 0;
    while (b != 0) {
        if (b & 1) m = m >= P - a ? m - (P - a) : m + a;
        // The doubling may wrap past 2^64, but subtracting P wraps it back to the right value,
        // which is below P.
        a = a >= P - a ? a * 2 - P : a * 2;
        b >>= 1;
    }
    return m;
}

std::uint64_t SkynetCrypt::PowModP(std::uint64_t a, std::uint64_t b) {
    if (a > P) a %= P;
    if (b == 1) return a;
    // Squares the power for half the exponent and multiplies once more when it is odd: 5^5 comes
    // from 5, then 25, then 625*5 = 3125. The exponent must be at least 1, as halving 0 never
    // reaches the case that ends the recursion.
    std::uint64_t t = PowModP(a, b / 2);
    t = MulModP(t, t);
    if (b % 2 == 1) t = MulModP(t, a);
    return t;
}

std::optional<Key8> SkynetCrypt::dhexchange(const Key8& x) {
    const std::uint64_t n = ToNumber(x);
    // Zero is turned away here because PowModP cannot take it as an exponent.
    if (n == 0) {
        Engine::Log::Info(">>> dhexchange Can't be 0");
        return std::nullopt;
    }
    return FromNumber(PowModP(G, n));
}

std::optional<Key8> SkynetCrypt::dhsecret(const Key8& a, const Key8& b) {
    const std::uint64_t base = ToNumber(a), exponent = ToNumber(b);
    if (base == 0 || exponent == 0) {
        Engine::Log::Info(">>> dhexchange Can't be 0");
        return std::nullopt;
    }
    // Two sides that swap their dhexchange results reach the same value: with secrets 2 and 3,
    // 25^3 and 125^2 are both 15625.
    return FromNumber(PowModP(base, exponent));
}

Key8 SkynetCrypt::hmac64(const Key8& x, const Key8& y) {
    std::array<std::uint32_t, 16> w{};
    // Fills the 16 words with four copies of the same group, high half before low half for each
    // key. The order counts, so x and y are not interchangeable.
    for (int i = 0; i < 16; i += 4) {
        w[i] = Word(x, 4);
        w[i + 1] = Word(x, 0);
        w[i + 2] = Word(y, 4);
        w[i + 3] = Word(y, 0);
    }
    const auto r = DigestMd5(w);
    Key8 result{};
    // Folds the four digest words into two, leaving 8 of the 16 bytes.
    PutWord(result, 0, r[2] ^ r[3]);
    PutWord(result, 4, r[0] ^ r[1]);
    return result;
}

Key8 SkynetCrypt::hashkey(std::string_view text) {
    std::uint32_t djb = 5381, js = 1315423911;
    auto mix = [&](std::uint32_t b) {
        // Both sums rely on unsigned 32-bit wrapping. For the text "a" the first becomes 5381*33 +
        // 97 = 177670, stored as 06 b6 02 00.
        djb = djb * 33 + b;
        js ^= (js << 5) + b + (js >> 2);
    };
    for (std::size_t at = 0; at < text.size();) {
        const std::uint32_t code = NextCodePoint(text, at);
        if (code >= 0x10000) {
            // Outside the basic plane a character is two UTF-16 units.
            const std::uint32_t rest = code - 0x10000;
            // U+1F600 splits into D83D and DE00, so the bytes 3D and 00 are mixed in.
            mix((0xd800 + (rest >> 10)) & 0xff);
            mix((0xdc00 + (rest & 0x3ff)) & 0xff);
        } else {
            // Only the low byte counts, so U+0141 mixes in the same 0x41 as the letter A.
            mix(code & 0xff);
        }
    }
    Key8 result{};
    PutWord(result, 0, djb);
    PutWord(result, 4, js);
    return result;
}

std::vector<std::uint8_t> SkynetCrypt::desencode(const Key8& key, std::string_view text) {
    des_ctx context;
    // A weak key is still a key: the peer uses whatever secret the exchange gave.
    des_set_key(&context, key.data());
    // There is always room for at least one padding byte: 5 bytes of text fill one block, while 8
    // bytes take two.
    const std::size_t blocks = text.size() / 8 + 1;
    std::vector<std::uint8_t> plain(blocks * 8, 0);
    std::copy(text.begin(), text.end(), plain.begin());
    // Marks the end of the text; the rest of the block is already zero, and the length is the
    // multiple of 8 that des_encrypt requires.
    plain[text.size()] = 0x80;
    std::vector<std::uint8_t> out(plain.size());
    des_encrypt(&context, plain.size(), out.data(), plain.data());
    return out;
}

std::string SkynetCrypt::Base64Encode(std::span<const std::uint8_t> bytes) {
    // The macro gives the exact padded length, 12 characters for 8 bytes.
    std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(out.data(), bytes.size(), bytes.data());
    return out;
}

std::string SkynetCrypt::Base64Encode(std::string_view text) {
    return Base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> SkynetCrypt::Base64Decode(std::string_view text) {
    base64_decode_ctx context;
    base64_decode_init(&context);
    std::vector<std::uint8_t> out(BASE64_DECODE_LENGTH(text.size()) + 1);
    std::size_t length = out.size();
    // Whole groups of four are required before decoding. The call leaves the number of decoded
    // bytes in length, and the buffer, sized for the largest case, is cut to it below.
    if (text.size() % 4 != 0 || !base64_decode_update(&context, &length, out.data(), text.size(), text.data()) ||
        !base64_decode_final(&context)) {
        throw std::invalid_argument("Not Base64: " + std::string(text));
    }
    out.resize(length);
    return out;
}

Key8 SkynetCrypt::ToKey(const std::vector<std::uint8_t>& bytes) {
    // The length is checked first because the copy below would otherwise run past the fixed array
    // or leave part of it zero.
    if (bytes.size() != 8) throw std::invalid_argument("A key must be 8 bytes, not " + std::to_string(bytes.size()));
    Key8 key{};
    std::copy(bytes.begin(), bytes.end(), key.begin());
    return key;
}

}  // namespace Vorn
