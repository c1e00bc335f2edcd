#pragma once
// Numbers in text files and fields use the program's decimal character, a setting
// (default: the decimal point of the user's numeric locale). The C library's locale is
// never switched: formatting and parsing here replace the character themselves.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

char DecimalChar();
void SetDecimalChar(char c);            // '.' or ','
char UserLocaleDecimalChar();           // from LC_ALL / LC_NUMERIC / LANG, without setlocale

// printf-style formatting of one double ("%.3lf", "%10.2f", "%g" ...) with the given
// decimal character (default: the program's).
std::string FormatDouble(const char* pattern, double value);
std::string FormatDouble(const char* pattern, double value, char decimal);

// Parses a whole number text (surrounding blanks allowed) written with the given decimal
// character; nothing when the text is not a number.
std::optional<double> ParseDouble(std::string_view text);
std::optional<double> ParseDouble(std::string_view text, char decimal);

} // namespace platform
