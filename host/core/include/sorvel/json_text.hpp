#pragma once
// Writers of JSON text straight into a buffer, byte for byte as dumpJson writes the same
// value: numbers in the shortest form that reads back exactly, text with the same escapes
// and invalid UTF-8 replaced by U+FFFD.
#include <cstdint>
#include <string>
#include <string_view>

namespace sorvel {

void appendJsonString(std::string& out, std::string_view text);
void appendJsonInteger(std::string& out, std::int64_t value);
// A number that is not finite is written as null.
void appendJsonDouble(std::string& out, double value);

}  // namespace sorvel
