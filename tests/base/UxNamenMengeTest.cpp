#include "base/UxNamenMenge.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_map>

TEST(UxNamenMenge, CountsEachNameApart)
{
    struct Fall {
        const char* name;
        std::vector<std::string> hinzu;
        std::vector<std::pair<std::string, int>> erwartet;
    };
    const Fall faelle[] = {
        {"nothing counted", {}, {{"", 0}, {"Mulde1", 0}}},
        {"the empty name is a name", {""}, {{"", 1}, {" ", 0}}},
        {"twice", {"Mulde1", "Mulde1"}, {{"Mulde1", 2}, {"Mulde", 0}}},
        {"prefixes and case are other names",
         {"Mulde", "Mulde1", "mulde1", "Mulde10"},
         {{"Mulde", 1}, {"Mulde1", 1}, {"mulde1", 1}, {"Mulde10", 1}, {"Mulde100", 0}}},
        {"long names and code page 1252",
         {"Versickerungsmulde am Nordrand des Grundst\xfc" "cks", "Fl\xe4" "che", "Fl\xe4" "che"},
         {{"Versickerungsmulde am Nordrand des Grundst\xfc" "cks", 1}, {"Fl\xe4" "che", 2}, {"Flache", 0}}},
        {"embedded zero bytes", {std::string("a\0b", 3)}, {{std::string("a\0b", 3), 1}, {"a", 0}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        UxNamenMenge m;
        for (const std::string& s : f.hinzu)
            m.Hinzu(s);
        for (const auto& [name, anzahl] : f.erwartet) {
            EXPECT_EQ(m.Anzahl(name), anzahl) << name;
            EXPECT_EQ(m.Enthaelt(name), anzahl > 0) << name;
        }
    }
}

// Many names with repeats, across every growth of the table, against a map of counts.
TEST(UxNamenMenge, AgreesWithAMapOfCountsWhileGrowing)
{
    std::mt19937 zufall(17);
    for (std::size_t erwartet : {std::size_t(0), std::size_t(50000)}) {
        SCOPED_TRACE(erwartet);
        UxNamenMenge m(erwartet);
        std::unordered_map<std::string, int> soll;
        for (int i = 0; i < 30000; ++i) {
            const unsigned k = zufall() % 12000;
            std::string name = (k % 3 ? "Mulde " : "Ein sehr langer Name eines Elements Nr. ") + std::to_string(k);
            ASSERT_EQ(m.Hinzu(name), ++soll[name]) << name;
        }
        EXPECT_EQ(m.Groesse(), soll.size());
        for (const auto& [name, anzahl] : soll)
            ASSERT_EQ(m.Anzahl(name), anzahl) << name;
        EXPECT_EQ(m.Anzahl("Mulde 12000"), 0);
    }
}
