#pragma once
/// What the record encoding throws. Bytes from a peer that do not follow the format give a DecodeError, never a crash
/// or a read past their end; a record graph that cannot be written (it nests deeper than a reader would accept, as a
/// cycle of shared records does) gives an EncodeError and leaves the stream as it was before that record.

#include <stdexcept>
#include <string>

namespace Vorn::Wire {

class DecodeError : public std::runtime_error {
public:
    explicit DecodeError(const std::string& what) : std::runtime_error("cannot decode: " + what) {}
};

class EncodeError : public std::runtime_error {
public:
    explicit EncodeError(const std::string& what) : std::runtime_error("cannot encode: " + what) {}
};

/// How many levels of records, the outermost one included, may nest inside each other, on reading and on writing.
inline constexpr int kMaxDepth = 64;

}  // namespace Vorn::Wire
