// What an element's pages show survives the sheet's working copy and the element file, for
// every kind the sheet edits: each field a user can change is set to a value of its own, the
// sheet applies, and a new sheet on the element, and on the element read back from its file
// into a model like it, shows on every page what the first showed before Apply. Turning to a
// second element of the kind with "Nein" to saving shows that element's own values.
#include "designdialogs/PelvarPropertySheetBasis.h"

#include "framework/TreeViewBasis.h"
#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Nirvana.h"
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
#include "model/network/Rohrleitung.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/MRFlaeche.h"
#include "model/retention/RHB.h"
#include "platform/Archive.h"
#include "platform/FakeUiServices.h"
#include "platform/File.h"
#include "platform/ui/QtText.h"
#include "tests/common/Dezimal.h"
#include "tests/common/TempDir.h"
#include "tests/common/Host.h"
#include "tests/common/SeitenBild.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace Qt::Literals::StringLiterals;

namespace {

using testhilfe::Host;

using namespace testhilfe::seiten;

class SeitenWerte : public ::testing::Test {
protected:
    std::unique_ptr<CPelvarPropertySheetBasis> Sheet(CTarveloObjekt& m, int code, const char* name)
    {
        auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, 0);
        sheet->Create(&fenster);
        sheet->Fuelle(&m, code, UxString(name));
        sheet->GetDialog()->resize(900, 700);
        sheet->GetDialog()->show();
        return sheet;
    }

    testhilfe::Dezimal punkt{'.'};
    testhilfe::SeitenAntworten ui;
    ScopedUiServices dienste{ui};
    testhilfe::SeitenWarnungen warnungen;
    CFakeWnd fenster;
    testhilfe::TempDir dir;
};

// One kind: its element code and how the tree makes an element of it.
struct Art {
    int code;
    std::function<CObjekt*(CTarveloObjekt&, const char*)> neu;
};

template <class T>
CObjekt* Neu(CTarveloObjekt& m, const char* name)
{
    auto* o = new T(&m, UxString(name));
    o->Neu();
    // A soil class names itself anew.
    if (UxString n(name); o->getName() != n) o->setName(n);
    return o;
}

CObjekt* Flaeche(CTarveloObjekt& m, const char* name)
{
    auto* f = new CMRFlaeche(&m, UxString(name));
    f->Neu(0);
    return f;
}

const std::vector<Art>& Arten()
{
    static const std::vector<Art> arten = {
        {101, Neu<CBodenKlasse>},           {109, Neu<CAbflBildParamUndurch>}, {110, Neu<CAbflBildParamDurch>},
        {122, Flaeche},                     {128, Neu<CMulde>},                {129, Neu<CRigole>},
        {130, Neu<CSorvan>},                {131, Neu<CMuldenRigolenElement>}, {133, Neu<CBrauchwasserSpeicher>},
        {134, Neu<CGruendach>},             {135, Neu<CFlaechenVersickerung>}, {136, Neu<CSchachtVersickerung>},
        {138, Neu<CRHB>},                   {139, Neu<CBodenfilterbecken>},    {140, Neu<CRegenKlaerBecken>},
        {141, Neu<CRohrleitung>},           {143, Neu<CDBH>},                  {153, Neu<CFliessgewaesser>},
    };
    return arten;
}

// A new model as the program makes it, with the design rain by Reinhold, a roof draining
// into the element "E1" (where it takes areas) and the elements "E1" (unless left out) and
// "E2" of the kind, each made as the tree makes it and draining to the outlet.
std::unique_ptr<CTarveloObjekt> Modell(const Art& art, bool mitE1, CObjekt** e1 = nullptr)
{
    auto m = std::make_unique<CTarveloObjekt>(nullptr, UxString("Modell"), 0.0);
    if (m->pBemessungsregen) {
        m->pBemessungsregen->SetRegenTyp(BR_REINHOLD);
        m->pBemessungsregen->SetRegenspende(UxString("Kassel"), 100.0);
    }
    auto* dach = new CMRFlaeche(m.get(), UxString("Dach"));
    dach->Neu(0);
    dach->setFlaeche(0.012);
    for (const char* name : {"E1", "E2"}) {
        if (!mitE1 && std::string(name) == "E1") continue;
        CObjekt* o = art.neu(*m, name);
        if (e1 && std::string(name) == "E1") *e1 = o;
        EXPECT_EQ(o->getName().str(), std::string(name)) << art.code;
        if (auto* a = dynamic_cast<CAbfluss*>(o); a && m->pNirvana) {
            a->setZiel(m->pNirvana);
            a->setNameZiel(m->pNirvana->getName());
        }
    }
    // A facility takes the roof; the other kinds leave it to the outlet.
    dach->setNameZiel(art.code >= 128 ? UxString("E1") : m->pNirvana ? m->pNirvana->getName() : UxString());
    m->RegenschreiberABP();
    m->Zuordnen();
    m->SetzeVorgaenger(1);
    m->bWBBerechnet = 0;
    m->BerechnenWB();
    return m;
}

} // namespace

TEST_F(SeitenWerte, EveryFieldOfEveryKindsPagesSurvivesTheWorkingCopyAndTheElementFile)
{
    std::vector<std::string> fehler;
    // This program's page sets, and those of the family's simulation host, which show the
    // facilities' design pages without the water balance.
    for (int hostCode : {6, 2})
    for (const Art& art : Arten()) {
        Host host(hostCode);
        // The tables the program sets up with its first document: the trench's fill materials.
        CTarveloObjekt::InitTabellen();
        SCOPED_TRACE(art.code);
        const std::string kind = "host " + std::to_string(hostCode) + ", kind " + std::to_string(art.code) + ": ";
        CObjekt* e1 = nullptr;
        auto a = Modell(art, true, &e1);
        ASSERT_NE(e1, nullptr);
        Bild zweites;
        {
            auto frisch = Sheet(*a, art.code, "E2");
            zweites = Zeige(*frisch);
        }

        // Typed on E1, then E2 with "Nein": E2 as it is.
        auto sheet = Sheet(*a, art.code, "E1");
        const Bild unberuehrt = Zeige(*sheet);
        for (const std::string& g : Verstelle(*sheet)) fehler.push_back(kind + "not changed: " + g);
        ui.nein = "nderungen speichern";
        sheet->Fuelle(a.get(), art.code, UxString("E2"));
        ui.nein.clear();
        for (const std::string& u : Unterschiede(zweites, Zeige(*sheet))) fehler.push_back(kind + "E2 after E1 with Nein: " + u);

        // Typed again, applied, shown by a new sheet.
        sheet->Fuelle(a.get(), art.code, UxString("E1"));
        Verstelle(*sheet);
        const Bild vorher = Zeige(*sheet);
        if (vorher == unberuehrt) fehler.push_back(kind + "nothing changed");
        EXPECT_EQ(sheet->OnApplyBtnClicked(), 1) << art.code;
        sheet.reset();
        const std::string name1 = e1->getName().str();
        {
            auto neu = Sheet(*a, art.code, name1.c_str());
            for (const std::string& u : Unterschiede(vorher, Zeige(*neu))) fehler.push_back(kind + "applied: " + u);
        }

        // The element file read into a model like the first.
        const std::string datei = dir.file(("e" + std::to_string(art.code) + ".qxe").c_str());
        ASSERT_TRUE(CTreeViewBasis::SchreibeElementDatei(a.get(), CString(datei.c_str()), {e1}));
        auto b = Modell(art, false);
        {
            CFile file;
            ASSERT_TRUE(file.Open(datei.c_str(), CFile::modeRead | CFile::typeBinary));
            CArchive ar(&file, CArchive::load);
            ASSERT_NE(b->ImportObjekt(ar), 0);
        }
        b->Zuordnen();
        b->SetzeVorgaenger(1);
        b->bWBBerechnet = 0;
        b->BerechnenWB();
        {
            auto gelesen = Sheet(*b, art.code, name1.c_str());
            for (const std::string& u : Unterschiede(vorher, Zeige(*gelesen))) fehler.push_back(kind + "file: " + u);
        }
    }
    for (const std::string& f : fehler) ADD_FAILURE() << f;
}
