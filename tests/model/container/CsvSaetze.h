#pragma once
// A file's bytes and a CSV line's fields, for tests that take a written record apart field by field.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace csvsaetze {

inline std::string Lies(const std::string& pfad)
{
    std::ifstream in(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every field between the separators, the empty ones too.
inline std::vector<std::string> Felder(const std::string& zeile)
{
    std::vector<std::string> f;
    for (size_t a = 0;;) {
        const size_t e = zeile.find(';', a);
        f.push_back(zeile.substr(a, e == std::string::npos ? std::string::npos : e - a));
        if (e == std::string::npos)
            return f;
        a = e + 1;
    }
}

} // namespace csvsaetze
