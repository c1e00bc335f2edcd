#pragma once
// Helpers shared by the text readers of this library: number prefixes as the C library's
// scanf reads them (decimal numbers only, either decimal character) and whole lines.
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace utilon {

// Reads a number from the start of the text after white space: sign, digits, one '.' or
// ',' with digits, an exponent. Returns the characters used, 0 when there is no number.
std::size_t ScanDoublePrefix(std::string_view text, double& value);

// The same for a whole number in the range of long long; 0 also when it is out of range.
std::size_t ScanLongPrefix(std::string_view text, long long& value);

// One line of any length without its line end (LF or CR LF). False when the stream
// had nothing left.
bool ReadTextLine(std::istream& in, std::string& line);

// True when nothing but line ends remains in the stream; the position is kept.
bool OnlyLineEndsFollow(std::istream& in);

} // namespace utilon
