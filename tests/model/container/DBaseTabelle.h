#pragma once
// A dBase table as the tests read it back: its column names from the header and its rows as
// texts by column name, read through the program's own table class.
#include "platform/CString.h"
#include "platform/DBDatei.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace testhilfe {

inline std::vector<std::string> DBaseSpalten(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> s;
    for (size_t o = 32; o + 32 <= b.size() && b[o] != 0x0D; o += 32) {
        std::string n(&b[o], 11);
        s.push_back(n.substr(0, n.find('\0')));
    }
    return s;
}

inline std::vector<std::map<std::string, std::string>> DBaseZeilen(const std::filesystem::path& p)
{
    const std::vector<std::string> spalten = DBaseSpalten(p);
    std::vector<std::map<std::string, std::string>> z;
    CString pfad(p.string().c_str());
    DBDatei t(pfad);
    t.Open(pfad, 0);
    for (unsigned long r = 1; r <= t.AnzahlSaetze(); ++r) {
        t.DBRead(r);
        auto& zeile = z.emplace_back();
        for (size_t c = 0; c < spalten.size(); ++c) {
            CString v;
            t.Get(static_cast<int>(c), v);
            zeile[spalten[c]] = v.str();
        }
    }
    t.Close();
    return z;
}

} // namespace testhilfe
