// A stand-in for the Access reader program: hands back one table of 255 columns whose rows
// never end, each value NULL when the name of the file given holds "null", else a boolean.
// It stops when its output is closed.
#include "platform/mdb/AccessDump.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

void Zahl(std::string& out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(v >> (8 * i));
}

void Text(std::string& out, const std::string& s)
{
    Zahl(out, s.size(), 4);
    out += s;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const bool wahr = std::strstr(argv[1], "null") == nullptr;
    using namespace accessdump;
    std::string kopf = kKopf;
    kopf += static_cast<char>(kTabelle);
    Text(kopf, "Gross");
    Zahl(kopf, kMaxSpalten, 4);
    for (std::uint32_t c = 0; c < kMaxSpalten; ++c) {
        Text(kopf, "Spalte" + std::to_string(c));
        Zahl(kopf, wahr ? 1 : 10, 2);
        Zahl(kopf, wahr ? 1 : 50, 4);
    }
    Zahl(kopf, 0, 4);
    if (std::fwrite(kopf.data(), 1, kopf.size(), stdout) != kopf.size())
        return 1;
    std::string zeile(1, static_cast<char>(kZeile));
    for (std::uint32_t c = 0; c < kMaxSpalten; ++c) {
        zeile += static_cast<char>(wahr ? kBool : kNull);
        if (wahr)
            zeile += static_cast<char>(c % 2);
    }
    for (;;)
        if (std::fwrite(zeile.data(), 1, zeile.size(), stdout) != zeile.size())
            return 0;
}
