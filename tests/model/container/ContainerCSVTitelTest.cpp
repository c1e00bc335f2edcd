// The captions of the general CSV layout over the values under them: a caption that states a
// coding ("(0 m², 1 ha)") gives the value the field holds for each meaning, and every title
// line has as many captions as its data line has values. A user who edits a file by its
// captions gets what the captions say.
#include "base/UxCSV.h"
#include "model/container/CSVSatz.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/flow/Entnahme.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Sorvan.h"
#include "model/objects/Global.h"
#include "model/objects/Objekt.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "platform/FakeUiServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Every kind the general layout writes as an element of its own.
const char* const kKlassen[] = {
    "CMulde", "CRigole", "CSorvan", "CMuldenRigolenElement", "CGruendach", "CFlaechenVersickerung",
    "CSchachtVersickerung", "CBodenfilterbecken", "CRHB", "CBrauchwasserSpeicher", "CMRFlaeche",
    "CVerdunstBecken", "CVerdunstSickerBecken", "CSickerBecken", "CBecken", "CBodenSpeicher",
    "CAbfDok", "CNirvana", "CRohrleitung",
    "CFliessgewaesser", "CRegenKlaerBecken", "CVerzweigung", "CDezRWBGebiet",
    "CEinzelspeicher", "CEntnahme",
    "CGebiet", "CTeich", "CExternerZufluss", "CTrockenwetter", "CGrundwasser", "CKlaeranlage", "CRegenueberlauf",
    "CVorklaerBecken", "CNachklaerBecken", "CBelebungsBecken", "CBelebungsverfahren",
};

// A field whose caption states a coding, with what each meaning is for the element: the
// meanings as the model's fields hold them (the Parts' field tables and the pages).
struct Kodiert {
    const char* titel;
    std::function<int*(CObjekt*)> feld; // null where the object is not of this kind
    std::map<std::string, int> bedeutung;
};

template <class T>
std::function<int*(CObjekt*)> Feld(int T::*glied)
{
    return [glied](CObjekt* o) -> int* {
        auto* t = dynamic_cast<T*>(o);
        return t ? &(t->*glied) : nullptr;
    };
}

// The withdrawal's fields, written on its own line or on its cistern's.
std::function<int*(CObjekt*)> EntnahmeFeld(int CEntnahme::*glied)
{
    return [glied](CObjekt* o) -> int* {
        auto* e = dynamic_cast<CEntnahme*>(o);
        if (auto* z = dynamic_cast<CBrauchwasserSpeicher*>(o))
            e = z->GetEntnahme();
        return e ? &(e->*glied) : nullptr;
    };
}

const std::vector<Kodiert>& Kodierte()
{
    static const std::vector<Kodiert> f{
        {"Flächeneinheit (0 m², 1 ha)", Feld(&CFlaechenVersickerung::iTypAnzeige), {{"m²", 0}, {"ha", 1}}},
        {"Flächeneinheit (0 m², 1 ha)", Feld(&CMRFlaeche::iEinheit), {{"m²", 0}, {"ha", 1}}},
        {"Flächeneinheit (0 m², 1 ha)", Feld(&CGruendach::iEinheitFlaeche), {{"m²", 0}, {"ha", 1}}},
        {"Typ (0 extensiv, 1 intensiv)", Feld(&CGruendach::iTypGruendach), {{"extensiv", 0}, {"intensiv", 1}}},
        {"Wasserbilanz in mm (0 nein, 1 ja)", Feld(&CAbfluss::iWBinMM), {{"nein", 0}, {"ja", 1}}},
        {"Nutzung (0 Haushalt, 1 Bewässerung)", Feld(&CBrauchwasserSpeicher::iReserve),
         {{"Haushalt", 0}, {"Bewässerung", 1}}},
        {"Ganglinie Haushalt (0 nein, 1 ja)", Feld(&CBrauchwasserSpeicher::bGang), {{"nein", 0}, {"ja", 1}}},
        {"Entn. auto (0 nein, 1 ja)", EntnahmeFeld(&CEntnahme::bAuto), {{"nein", 0}, {"ja", 1}}},
        {"Ganglinie Garten (0 nein, 1 ja)", EntnahmeFeld(&CEntnahme::bGangGarten), {{"nein", 0}, {"ja", 1}}},
        {"Bauart (0 Erdbecken, 1 Betonbecken)", Feld(&CRHB::iBeckenTyp), {{"Erdbecken", 0}, {"Betonbecken", 1}}},
        {"Endteil rechts (0 nein, 1 ja)", Feld(&CSorvan::bSRechts), {{"nein", 0}, {"ja", 1}}},
        {"Endteil links (0 nein, 1 ja)", Feld(&CSorvan::bSLinks), {{"nein", 0}, {"ja", 1}}},
        {"Module (0 einreihig, 1 zweireihig, 2 frei)", Feld(&CSorvan::iRlTyp),
         {{"einreihig", 0}, {"zweireihig", 1}, {"frei", 2}}},
        {"Typ (0 Element unvernetzt, 1 System, 2 System gedichtet)", Feld(&CMuldenRigolenElement::iMRTyp),
         {{"Element unvernetzt", 0}, {"System", 1}, {"System gedichtet", 2}}},
    };
    return f;
}

// The coding a caption states: meaning -> value; empty for a caption without one.
std::map<std::string, int> Kodierung(const std::string& titel)
{
    std::map<std::string, int> k;
    const std::regex klammer(R"(\((\d+ [^,()]+(, \d+ [^,()]+)+)\)$)");
    std::smatch m;
    if (!std::regex_search(titel, m, klammer))
        return k;
    const std::regex paar(R"((\d+) ([^,]+))");
    const std::string innen = m[1].str();
    for (auto it = std::sregex_iterator(innen.begin(), innen.end(), paar); it != std::sregex_iterator(); ++it)
        k[(*it)[2].str()] = std::stoi((*it)[1].str());
    return k;
}

// An element of the class as the archive reader makes one and the model sets it up.
CObjekt* Neu(CTarveloObjekt& model, const char* klasse)
{
    const CRuntimeClass* k = CRuntimeClass::FromName(klasse);
    auto* o = k ? dynamic_cast<CObjekt*>(k->CreateObject()) : nullptr;
    if (!o)
        return nullptr;
    o->EinfuegeInListe(&model);
    UxString name((std::string("K_") + klasse).c_str());
    o->setName(name);
    o->Init2();
    return o;
}

// Title and data line of the object's record, field by field.
struct Satz {
    std::vector<std::string> titel;
    std::vector<std::string> werte;
};

Satz Schreibe(CObjekt& o)
{
    std::stringbuf text;
    {
        UxCSVOutput out(text, "satz.csv", 0, 0, 1, ';', 0);
        o.SetAusgabeKopf(1);
        csvsatz::Schreibe(out, o);
    }
    const std::string t = text.str();
    Satz s;
    std::vector<std::string> zeilen;
    for (size_t a = 0, e; a < t.size(); a = e + 2) {
        e = t.find("\r\n", a);
        if (e == std::string::npos)
            e = t.size();
        zeilen.push_back(t.substr(a, e - a));
    }
    for (size_t i = 0; i + 1 < zeilen.size(); ++i)
        if (zeilen[i].rfind("REM_", 0) == 0) {
            for (auto v : csvsatz::Teile(zeilen[i]))
                s.titel.emplace_back(v);
            for (auto v : csvsatz::Teile(zeilen[i + 1]))
                s.werte.emplace_back(v);
            break;
        }
    return s;
}

class ContainerCSVTitel : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        host = iCallingProgramm_g;
        iCallingProgramm_g = GetParam();
        CTarveloObjekt::InitTabellen();
    }
    void TearDown() override { iCallingProgramm_g = host; }
    int host = 6;
    platform::ScopedFakeUi ui;
};

TEST_P(ContainerCSVTitel, EveryCodingACaptionStatesIsTheFieldsAndEveryValueHasItsCaption)
{
    CTarveloObjekt model(nullptr, "Neu", 0.0);
    std::set<std::string> gefunden, gedeckt;
    int geschrieben = 0;
    for (const char* klasse : kKlassen) {
        SCOPED_TRACE(klasse);
        CObjekt* o = Neu(model, klasse);
        ASSERT_NE(o, nullptr);
        const Satz satz = Schreibe(*o);
        if (satz.titel.empty())
            continue;
        ++geschrieben;
        EXPECT_EQ(satz.titel.size(), satz.werte.size()) << "a value without its caption, or a caption over none";
        for (size_t spalte = 0; spalte < satz.titel.size(); ++spalte) {
            const std::string& titel = satz.titel[spalte];
            const std::map<std::string, int> kodierung = Kodierung(titel);
            if (kodierung.empty())
                continue;
            gefunden.insert(titel);
            const Kodiert* fall = nullptr;
            // Found by the field's name in front of its coding: the coding is what is checked.
            const auto name = [](const std::string& t) { return t.substr(0, t.rfind(" (")); };
            for (const Kodiert& k : Kodierte())
                if (name(titel) == name(k.titel) && k.feld(o))
                    fall = &k;
            ASSERT_NE(fall, nullptr) << "no case for the caption " << titel;
            gedeckt.insert(titel);
            EXPECT_EQ(titel, fall->titel);
            EXPECT_EQ(kodierung.size(), fall->bedeutung.size()) << titel;
            int* feld = fall->feld(o);
            const int vorher = *feld;
            for (const auto& [bedeutung, wert] : fall->bedeutung) {
                SCOPED_TRACE(titel + " / " + bedeutung);
                ASSERT_TRUE(kodierung.count(bedeutung)) << "the caption does not name " << bedeutung;
                *feld = wert;
                const Satz neu = Schreibe(*o);
                ASSERT_LT(spalte, neu.werte.size());
                EXPECT_EQ(neu.werte[spalte], std::to_string(kodierung.at(bedeutung)));
            }
            *feld = vorher;
        }
    }
    EXPECT_GE(geschrieben, 20) << "kinds the test could not write";
    EXPECT_EQ(gefunden, gedeckt);
    EXPECT_FALSE(gefunden.empty());
}

// The fields behind an element's record are found by the captions over them: a title line
// with a caption too few or too many hides them from the reader, and the element comes back
// with the shares of a new one. The general layout is the model file of the simulation hosts.
TEST_P(ContainerCSVTitel, AFlowElementsSharesComeBackThroughTheGeneralLayout)
{
    if (GetParam() == 6)
        return; // this host's model file is the water-balance layout
    const std::string datei = ::testing::TempDir() + "kalvena-titel-" + std::to_string(getpid()) + "-" +
                              std::to_string(GetParam()) + ".csv";
    std::vector<std::string> namen;
    {
        CTarveloObjekt probe(nullptr, "Probe", 0.0);
        CTarveloObjekt model(nullptr, "Neu", 0.0);
        for (const char* klasse : kKlassen) {
            CObjekt* p = Neu(probe, klasse);
            ASSERT_NE(p, nullptr) << klasse;
            // Only kinds the layout reads back as themselves (the writer refuses the others) and
            // whose shares are their own (an area's follow its runoff parameter set).
            const std::string k = klasse;
            if (!dynamic_cast<CAbfluss*>(p) || !csvsatz::Lesbar(*p) || k == "CMRFlaeche" || k == "CDezRWBGebiet")
                continue;
            auto* a = dynamic_cast<CAbfluss*>(Neu(model, klasse));
            a->setWBProz(11.0, 22.0, 33.0);
            namen.push_back(a->getName().str());
        }
        UxCSVOutput out(datei.c_str(), 0, 0, 0, 1, ';', 0);
        model.SchreibeObjekt(out);
    }
    for (const char* klasse : {"CGebiet", "CTeich", "CExternerZufluss", "CTrockenwetter", "CGrundwasser",
                               "CKlaeranlage", "CRegenueberlauf"})
        EXPECT_NE(std::find(namen.begin(), namen.end(), std::string("K_") + klasse), namen.end()) << klasse;
    UxCSVInput in(datei.c_str(), 0, 1, 0, 0, 0);
    CTarveloObjekt gelesen(nullptr, in, 0.0, 0);
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
    for (const std::string& name : namen) {
        SCOPED_TRACE(name);
        auto* a = dynamic_cast<CAbfluss*>(gelesen.Objektliste->find(UxString(name.c_str())));
        ASSERT_NE(a, nullptr);
        EXPECT_DOUBLE_EQ(a->getProzVerd(), 11.0);
        EXPECT_DOUBLE_EQ(a->getProzQab(), 22.0);
        EXPECT_DOUBLE_EQ(a->getProzVers(), 33.0);
    }
    std::remove(datei.c_str());
}

INSTANTIATE_TEST_SUITE_P(ContainerHosts, ContainerCSVTitel, ::testing::Values(2, 4, 6));

} // namespace
