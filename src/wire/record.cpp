/*
 * Connects whole records to plain byte buffers: DecodeAt() runs the virtual decode() over a
 * Reader, and EncodeToBytes() collects what encode() appends to a temporary stream.
 */
#include "wire/record.h"

#include "wire/reader.h"

namespace Vorn::Wire {

std::size_t Record::DecodeAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    if (offset > bytes.size()) {
        throw DecodeError("a record starts past the end of its bytes");
    }
    ClearPresence();
    Reader reader(bytes.subspan(offset));
    decode(reader);
    return reader.Consumed();
}

Bytes Record::EncodeToBytes() const {
    Stream stream;
    encode(stream);
    return stream.Take();
}

}  // namespace Vorn::Wire
