// Every path that copies an element carries every value the element holds, once: the copy
// made to duplicate an element, the working copy a sheet makes of an element and the
// element it writes back into. Each element is first set to values other than its defaults
// in every field its records carry; a copy must then write the same archive as its source.
#include "../objects/ModellGlobale.h"
#include "Verstellen.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/Rigole.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/network/TransportBasis.h"
#include "model/network/Rohrleitung.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/rain/Bemessungsregen.h"
#include "model/results/MassenText.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "platform/Number.h"
#include "tests/common/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace verstellen;

// A kind the program duplicates and edits on a sheet: its duplicate, and the element its
// sheet holds as its working copy.
struct Art {
    const char* klasse;
    CObjekt* (*kopie)(CTarveloObjekt*, CObjekt*);
    CObjekt* (*arbeit)(CTarveloObjekt*, const UxString&);
};

template <class T>
CObjekt* Duplikat(CTarveloObjekt* m, CObjekt* q)
{
    return new T(m, static_cast<T*>(q));
}

template <class T>
CObjekt* DuplikatMitMarke(CTarveloObjekt* m, CObjekt* q)
{
    return new T(m, static_cast<T*>(q), 0);
}

template <class T>
CObjekt* Benannt(CTarveloObjekt* m, const UxString& name)
{
    return new T(m, name);
}

template <class T>
CObjekt* Satz(CTarveloObjekt* m, const UxString& name)
{
    return new T(m, 0, 0, 0, name);
}

// An element of the class made by its archive constructor and set up for the model, as a
// sheet makes the working copy of a class it has no constructor of its own for.
template <class T>
CObjekt* Klasse(CTarveloObjekt* m, const UxString& name)
{
    auto* o = new T;
    UxString n = name;
    o->setName(n);
    o->SetTarveloObjekt(m);
    o->Init2();
    return o;
}

const Art kArten[] = {
    {"CBodenKlasse", Duplikat<CBodenKlasse>, Benannt<CBodenKlasse>},
    {"CAbflBildParamUndurch", DuplikatMitMarke<CAbflBildParamUndurch>, Benannt<CAbflBildParamUndurch>},
    {"CAbflBildParamDurch", DuplikatMitMarke<CAbflBildParamDurch>, Benannt<CAbflBildParamDurch>},
    {"CMRFlaeche", Duplikat<CMRFlaeche>, Benannt<CMRFlaeche>},
    {"CMulde", Duplikat<CMulde>, Benannt<CMulde>},
    {"CRigole", Duplikat<CRigole>, Benannt<CRigole>},
    {"CSorvan", Duplikat<CSorvan>, Benannt<CSorvan>},
    {"CMuldenRigolenElement", Duplikat<CMuldenRigolenElement>, Benannt<CMuldenRigolenElement>},
    {"CBrauchwasserSpeicher", Duplikat<CBrauchwasserSpeicher>, Benannt<CBrauchwasserSpeicher>},
    {"CGruendach", Duplikat<CGruendach>, Benannt<CGruendach>},
    {"CFlaechenVersickerung", Duplikat<CFlaechenVersickerung>, Benannt<CFlaechenVersickerung>},
    {"CSchachtVersickerung", Duplikat<CSchachtVersickerung>, Benannt<CSchachtVersickerung>},
    {"CRHB", Duplikat<CRHB>, Benannt<CRHB>},
    {"CBodenfilterbecken", Duplikat<CBodenfilterbecken>, Benannt<CBodenfilterbecken>},
    {"CRegenKlaerBecken", Duplikat<CRegenKlaerBecken>, Klasse<CRegenKlaerBecken>},
    {"CRohrleitung", Duplikat<CRohrleitung>, Benannt<CRohrleitung>},
    {"CDBH", Duplikat<CDBH>, Klasse<CDBH>},
    {"CFliessgewaesser", Duplikat<CFliessgewaesser>, Klasse<CFliessgewaesser>},
    {"CMassenTextTitel", Duplikat<CMassenTextTitel>, Satz<CMassenTextTitel>},
    {"CMassenTextAllg", Duplikat<CMassenTextAllg>, Satz<CMassenTextAllg>},
    {"CMassenTextFormteil", Duplikat<CMassenTextFormteil>, Satz<CMassenTextFormteil>},
    {"CMassenTextSchacht", Duplikat<CMassenTextSchacht>, Satz<CMassenTextSchacht>},
};

// What follows from the values copied follows, as for the element that was read: its curves
// and their names.
void Vervollstaendigen(CObjekt* o)
{
    o->KennlinienAufbauen();
    // The stored volumes of a run follow from the parameter sets.
    if (auto* a = dynamic_cast<CAbfluss*>(o)) {
        a->getAnfangsVolumen();
        a->getEndVolumen();
    }
}

// The ground levels at a pipe's or ditch's ends stay the target's own: the transport
// element's assignment leaves them.
void BodenhoehenDerQuelle(CObjekt* ziel, CObjekt* quelle)
{
    auto* t = dynamic_cast<CTransportBasis*>(ziel);
    auto* q = dynamic_cast<CTransportBasis*>(quelle);
    if (t && q) {
        t->fGOKOben = q->fGOKOben;
        t->fGOKUnten = q->fGOKUnten;
    }
}

// A working copy stands in none of the model's lists.
void AusDenListen(CTarveloObjekt* m, CObjekt* o)
{
    o->LoescheAusListe();
    for (CObjektListe* liste : m->GetListen())
        if (liste)
            liste->remove(o);
}

class ContainerKopien : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetDecimalChar('.');
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
    }

    // Where two elements differ: the fields of their CSV records, else the archive's byte.
    std::string Unterschied(CObjekt* a, CObjekt* b)
    {
        const std::string x = Einzelarchiv(a), y = Einzelarchiv(b);
        if (x == y)
            return {};
        const std::vector<std::string> r1 = Teile(CsvSatz(a, dir)), r2 = Teile(CsvSatz(b, dir));
        std::string u;
        for (size_t k = 0; k < r1.size() || k < r2.size(); ++k)
            if (k >= r1.size() || k >= r2.size() || r1[k] != r2[k])
                u += "  field " + std::to_string(k) + ": " + (k < r1.size() ? r1[k] : "-") + " -> " +
                     (k < r2.size() ? r2[k] : "-") + "\n";
        if (u.empty())
            u = DatenbankUnterschied(a, b);
        if (u.empty()) {
            size_t i = 0;
            while (i < x.size() && i < y.size() && x[i] == y[i])
                ++i;
            u = "  the records agree; the archives differ from byte " + std::to_string(i) + " of " +
                std::to_string(x.size()) + "\n";
        }
        return u;
    }

    // The fields of their database records in a simulation host, which carry results too.
    static std::string DatenbankUnterschied(CObjekt* a, CObjekt* b)
    {
        iCallingProgramm_g = 4;
        CTarveloObjekt::InitTabellen();
        std::string u;
        if (CDBFeldListe* l = a->GetDBFeldListe()) {
            std::vector<std::string> w[2];
            for (int j = 0; j < 2; ++j) {
                l->ResetWerte();
                (j ? b : a)->SchreibeDBFelder(l, 0);
                for (int p = 1; p <= l->GetCount(); ++p) {
                    const CDBFeldInfo* f = l->GetFeld(p);
                    w[j].push_back(f->iTyp == DBFELD_TEXT     ? f->sWert.str()
                                   : f->iTyp == DBFELD_DOUBLE ? std::to_string(f->fWert)
                                   : std::to_string(f->iTyp == DBFELD_BOOL ? f->bWert : f->iWert));
                }
            }
            for (int p = 1; p <= l->GetCount(); ++p)
                if (w[0][static_cast<size_t>(p - 1)] != w[1][static_cast<size_t>(p - 1)])
                    u += "  database field " + l->GetFeld(p)->sName.str() + ": " + w[0][static_cast<size_t>(p - 1)] +
                         " -> " + w[1][static_cast<size_t>(p - 1)] + "\n";
        }
        iCallingProgramm_g = 6;
        CTarveloObjekt::InitTabellen();
        return u;
    }

    ModellGlobale globale;
    testhilfe::TempDir ordner;
    fs::path dir = ordner.path;
};

} // namespace

TEST_F(ContainerKopien, EveryKindCopiesEveryValueOnceThroughEachPath)
{
    std::vector<const char*> klassen;
    for (const Art& a : kArten)
        klassen.push_back(a.klasse);
    std::vector<std::string> namen;
    auto m = ModellJederArt(klassen, namen, dir, true, true, 6);
    ASSERT_EQ(namen.size(), klassen.size());
    // With the pollutant-load database on, an area's traffic intensity is copied too.
    CTarveloObjekt::bSewsys = 1;
    // Results of a run are not copied.
    for (const std::string& n : namen)
        if (CObjekt* o = m->Objektliste->find(UxString(n.c_str()))) {
            o->LoescheErgebnisse();
            Vervollstaendigen(o);
        }
    // A traffic intensity of its own, not the one the area's size gives.
    if (auto* flaeche = dynamic_cast<CMRFlaeche*>(m->Objektliste->find(UxString("MRFlaeche 1"))))
        flaeche->BTraffic = 1;
    for (size_t i = 0; i < namen.size(); ++i) {
        const Art& art = kArten[i];
        SCOPED_TRACE(art.klasse);
        CObjekt* quelle = m->Objektliste->find(UxString(namen[i].c_str()));
        ASSERT_NE(quelle, nullptr);
        JedeAntwortUi ui;

        // The duplicate: everything but the next free position of a bill item and the name
        // a fitting takes from its short text and first attribute.
        CObjekt* duplikat = art.kopie(m.get(), quelle);
        auto* satz = dynamic_cast<CMassenTextTitel*>(quelle);
        if (satz && satz->GetPos() >= 0) {
            auto* d = static_cast<CMassenTextTitel*>(duplikat);
            EXPECT_EQ(d->GetPos(), satz->GetPos() + 1) << "the next position, once";
            d->SetPos(satz->GetPos());
        }
        if (auto* teil = dynamic_cast<CMassenTextFormteil*>(duplikat)) {
            EXPECT_EQ(teil->getName(), teil->strKurztext + "; " + teil->strAuswahl1);
            UxString name = quelle->getName();
            teil->setName(name);
        }
        Vervollstaendigen(duplikat);
        BodenhoehenDerQuelle(duplikat, quelle);
        EXPECT_EQ(Unterschied(quelle, duplikat), "") << "the duplicate";

        // A sheet's working copy of the element, and the element it writes back into.
        CObjekt* arbeit = art.arbeit(m.get(), UxString("Kopie"));
        AusDenListen(m.get(), arbeit);
        arbeit->Kopiere(quelle);
        Vervollstaendigen(arbeit);
        BodenhoehenDerQuelle(arbeit, quelle);
        EXPECT_EQ(Unterschied(quelle, arbeit), "") << "the sheet's working copy";
        CObjekt* ziel = art.arbeit(m.get(), UxString("Ziel"));
        ziel->Kopiere(arbeit);
        Vervollstaendigen(ziel);
        BodenhoehenDerQuelle(ziel, quelle);
        EXPECT_EQ(Unterschied(quelle, ziel), "") << "the element the sheet writes back into";
        EXPECT_TRUE(ui.Fehler().empty()) << ui.Fehler().front();
        delete arbeit;
    }
}

// The model's own records (the design rain, the firm, the project) go through a sheet's
// working copy of their class and back into the record as the elements do.
TEST_F(ContainerKopien, TheModelsRecordsComeBackWholeFromASheetsWorkingCopy)
{
    std::vector<std::string> namen;
    auto m = ModellJederArt({}, namen, dir, false, false, 6);
    for (CObjekt* quelle : std::vector<CObjekt*>{m->pBemessungsregen, m->pFirmendaten, m->pProjektdaten}) {
        ASSERT_NE(quelle, nullptr);
        SCOPED_TRACE(quelle->GetRuntimeClass()->m_lpszClassName);
        Verstellen(quelle, dir, m->fVersion).Csv();
        JedeAntwortUi ui;
        std::unique_ptr<CObjekt> arbeit(dynamic_cast<CObjekt*>(quelle->GetRuntimeClass()->CreateObject()));
        std::unique_ptr<CObjekt> ziel(dynamic_cast<CObjekt*>(quelle->GetRuntimeClass()->CreateObject()));
        ASSERT_TRUE(arbeit && ziel);
        for (CObjekt* o : {arbeit.get(), ziel.get()})
            o->SetTarveloObjekt(m.get());
        EXPECT_NE(Unterschied(quelle, ziel.get()), "") << "the record holds values of its own";
        arbeit->Kopiere(quelle);
        EXPECT_EQ(Unterschied(quelle, arbeit.get()), "") << "the sheet's working copy";
        ziel->Kopiere(arbeit.get());
        EXPECT_EQ(Unterschied(quelle, ziel.get()), "") << "the record the sheet writes back into";
        EXPECT_TRUE(ui.Fehler().empty()) << ui.Fehler().front();
    }
}
