#pragma once
// The decoding of UTF-8 that a reader keeps, beside the lenient one of CString.h that is
// for what is only shown (paths, messages, typed text): there a byte that is no part of a
// well-formed sequence, overlong forms included, becomes '?' as a character without a form
// in 1252 does, and an overlong form never becomes the character it spells.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Why a text was not decoded: what was found, its bytes and the byte it begins at (from 1).
struct Utf8Refusal {
    enum Kind { invalid, overlong, surrogate, beyondUnicode, zero, not1252 } kind = invalid;
    std::string bytes;      // "C0 80"
    char32_t character = 0; // a zero, or a character 1252 has not
    std::size_t at = 0;
    std::string English() const; // "the overlong sequence C0 80 at byte 4"
    std::string German() const;  // "die überlange Folge C0 80 ab Byte 4"
    std::string GermanWhat() const; // "die überlange Folge C0 80"
};

// The text only when every character is well-formed UTF-8 in its shortest form, is no zero
// and has a form in code page 1252. Otherwise nothing, and `why` says what came first.
std::optional<std::string> Utf8ToCp1252Checked(std::string_view utf8, Utf8Refusal* why = nullptr);

// The byte of code page 1252 for a character, nothing when 1252 has none (zero is one).
std::optional<char> Cp1252Char(char32_t character);

// The first thing of the text that is no well-formed UTF-8 in its shortest form (any
// character, zero and those 1252 has not included, is well-formed); nothing when all is.
std::optional<Utf8Refusal> Utf8Fault(std::string_view utf8);
