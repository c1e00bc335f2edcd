// Every kind of record an element owns, handed by the model file to a second owner: refused
// in every host that has both owners, naming the record, with nothing freed twice; the same
// model as the program writes it reads back.
#include "FuzzLeser.h"
#include "GeteilteSaetze.h"

#include "model/container/TarveloObjekt.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/Archive.h"
#include "platform/File.h"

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

// A record a model file or an element file holds only where an element refers to it, which no
// list of the file holds: read whole, the record in the list of its kind, which owns and frees
// it (the sanitizer replays of these files find no leak), the element still referring to it;
// the model file's read names what joined its list.
TEST(FuzzHostile, ARecordHeldOnlyAsAReferenceJoinsTheListOfItsKindInEveryHost)
{
    const std::string ordner = fuzz::LeererOrdner("nur-verweise");
    std::map<std::string, int> hosts;
    for (int h = 1; h <= 8; ++h) {
        fuzz::Host host(h);
        for (const fuzz::NurVerweis& f : fuzz::NurVerweise())
            for (bool element : {false, true}) {
                const std::string pfad = ordner + "/" + f.name + (element ? ".qxe" : ".qxd");
                SCOPED_TRACE("host " + std::to_string(h) + ", " + pfad);
                // A host without the element has nothing to refer from.
                if (!fuzz::SchreibeNurVerweis(f, element, pfad))
                    continue;
                ++hosts[f.name];
                fuzz::StillesUi ui;
                std::unique_ptr<CTarveloObjekt> gelesen;
                CTarveloObjekt ziel(nullptr, UxString("Ziel"), 0.0);
                CTarveloObjekt* m = &ziel;
                if (element) {
                    CFile datei(pfad.c_str(), CFile::modeRead);
                    CArchive ar(&datei, CArchive::load);
                    ar.m_strFileName = pfad.c_str();
                    ASSERT_EQ(ziel.ImportObjekt(ar), 1) << Letzter(ui);
                } else {
                    gelesen.reset(CTarveloObjekt::LeseDatei(UxString(pfad.c_str()), nullptr));
                    ASSERT_NE(gelesen, nullptr) << Letzter(ui);
                    m = gelesen.get();
                    EXPECT_TRUE(Genannt(ui, "stehen jetzt in der Liste ihrer Art")) << Letzter(ui);
                }
                CObjekt* e = m->Objektliste->find(UxString("Element"));
                ASSERT_NE(e, nullptr) << Letzter(ui);
                CObjekt* satz = f.verweis(*e);
                ASSERT_NE(satz, nullptr) << "the element lost its " << f.art;
                EXPECT_STREQ(satz->GetRuntimeClass()->m_lpszClassName, f.art);
                EXPECT_TRUE(m->Objektliste->Contains(satz));
                ASSERT_NE(m->*f.liste, nullptr);
                EXPECT_TRUE((m->*f.liste)->Contains(satz));
            }
    }
    for (const fuzz::NurVerweis& f : fuzz::NurVerweise())
        EXPECT_GT(hosts[f.name], 0) << f.name << " was written in no host";
}
