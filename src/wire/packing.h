#pragma once
/// Zero-packing of whole frames. Each 8-byte word becomes a mask of its non-zero bytes followed by those bytes; runs
/// of dense words are copied as they are behind a mask of ff and a word count. The input is padded with zeros to a
/// whole word, so unpacked bytes end in up to 7 bytes of padding.

#include <cstdint>
#include <span>

#include "wire/stream.h"

namespace Vorn::Wire {

/// Appends the packed form of `bytes` to `out`.
void Pack(std::span<const std::uint8_t> bytes, Bytes& out);

/// Appends the unpacked form of `packed` to `out`. Throws DecodeError where the packed bytes are cut off; `out` never
/// grows by more than eight times their size.
void Unpack(std::span<const std::uint8_t> packed, Bytes& out);

}  // namespace Vorn::Wire
