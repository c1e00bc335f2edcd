// Every kind of record an element owns, handed by the model file to a second owner: refused
// in every host that has both owners, naming the record, with nothing freed twice; the same
// model as the program writes it reads back.
#include "FuzzLeser.h"
#include "GeteilteSaetze.h"

#include "model/container/TarveloObjekt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace {

bool Genannt(const fuzz::StillesUi& ui, const std::string& wort)
{
    return std::any_of(ui.texte.begin(), ui.texte.end(),
                       [&](const std::string& t) { return t.find(wort) != std::string::npos; });
}

std::string Letzter(const fuzz::StillesUi& ui) { return ui.texte.empty() ? "no message" : ui.texte.back(); }

} // namespace

TEST(FuzzHostile, EveryOwnedRecordHandedToASecondOwnerIsRefusedInEveryHost)
{
    const std::string ordner = fuzz::LeererOrdner("geteilte-saetze");
    const std::string ganz = ordner + "/ganz.qxd";
    const std::string geteilt = ordner + "/geteilt.qxd";
    std::map<std::string, int> hosts;
    for (int h = 1; h <= 8; ++h) {
        fuzz::Host host(h);
        for (const fuzz::GeteilterSatz& s : fuzz::GeteilteSaetze()) {
            SCOPED_TRACE("host " + std::to_string(h) + ", " + s.name);
            // A host without both owners has nothing to share.
            if (!fuzz::SchreibeGeteilt(s, false, ganz))
                continue;
            ++hosts[s.name];
            ASSERT_TRUE(fuzz::SchreibeGeteilt(s, true, geteilt));
            {
                fuzz::StillesUi ui;
                std::unique_ptr<CTarveloObjekt> m(CTarveloObjekt::LeseDatei(UxString(ganz.c_str()), nullptr));
                EXPECT_NE(m, nullptr) << Letzter(ui);
            }
            fuzz::StillesUi ui;
            std::unique_ptr<CTarveloObjekt> m(CTarveloObjekt::LeseDatei(UxString(geteilt.c_str()), nullptr));
            EXPECT_EQ(m, nullptr);
            EXPECT_TRUE(Genannt(ui, "geteilt.qxd")) << Letzter(ui);
            EXPECT_TRUE(Genannt(ui, std::string(s.art) + " geh\xf6rt schon einem anderen Objekt der Datei"))
                << Letzter(ui);
        }
    }
    for (const fuzz::GeteilterSatz& s : fuzz::GeteilteSaetze())
        EXPECT_GT(hosts[s.name], 0) << s.name << " was shared in no host";
}
