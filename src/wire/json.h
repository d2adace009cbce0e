#pragma once
/// Reads any record from JSON and prints any record as JSON, through its field visitor. A record is an object of its
/// present fields by schema name; decimals are numbers, binary fields hexadecimal strings, maps lists of their
/// records. Fields absent from the JSON stay absent.

#include <string>
#include <string_view>

#include "wire/record.h"

namespace Vorn::Wire {

/// Sets the fields named in `json`, an object. Throws DecodeError, naming the field, for text that is no JSON, a
/// name the record lacks or a value of the wrong kind.
void ReadJson(Record& record, std::string_view json);

/// The present fields, in tag order; with `indent` >= 0 spread over lines.
std::string WriteJson(const Record& record, int indent = -1);

}  // namespace Vorn::Wire
