#pragma once
// Helpers shared by the text readers of this library: number prefixes as the C library's
// scanf reads them (decimal numbers only, either decimal character) and whole lines.
#include <cstddef>
#include <limits>
#include <type_traits>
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

// Reads a whole number of type T through `lies(low, high)`, the reader's range-checked read
// (a range beyond long long is cut to it), and stores it when `value` is given.
template <class T, class Lies>
void LiesGanzzahl(T* value, Lies lies)
{
    constexpr long long low = std::is_signed_v<T> ? static_cast<long long>(std::numeric_limits<T>::min()) : 0;
    constexpr long long high =
        static_cast<unsigned long long>(std::numeric_limits<T>::max()) >
                static_cast<unsigned long long>(std::numeric_limits<long long>::max())
            ? std::numeric_limits<long long>::max()
            : static_cast<long long>(std::numeric_limits<T>::max());
    const long long v = lies(low, high);
    if (value) *value = static_cast<T>(v);
}

} // namespace utilon
