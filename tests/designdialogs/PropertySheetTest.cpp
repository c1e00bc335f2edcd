// The element property sheet: page sets by element code and host program, one working copy
// per type kept out of the model, and the checked copy back on Apply.
#include "designdialogs/PelvarPropertySheetBasis.h"

#include "model/catchment/AbflBildParamDurch.h"
#include "model/catchment/AbflBildParamUndurch.h"
#include "model/catchment/BodenKlasse.h"
#include "model/infiltration/Bodenfilterbecken.h"
#include "model/infiltration/FlaechenVersickerung.h"
#include "model/infiltration/MuldenRigolenElement.h"
#include "model/infiltration/SchachtVersickerung.h"
#include "model/infiltration/Sorvan.h"
#include "model/network/Durchlaufbecken.h"
#include "model/network/Fliessgewaesser.h"
#include "model/network/RegenKlaerBecken.h"
#include "model/network/Rohrleitung.h"
#include "model/retention/BrauchwasserSpeicher.h"
#include "model/retention/Gruendach.h"
#include "model/retention/RHB.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/results/WasserBilanz.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "tests/common/Host.h"
#include "tests/common/TempDir.h"

#include <QDir>
#include <QLineEdit>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace platform;

namespace {

using testhilfe::Host;

// Turns a page pointer into a readable name by comparing addresses with the sheet's own page
// members. It identifies the member and not just the class, so a second page object of the same
// class would not match.
std::string SeitenName(CPelvarPropertySheetBasis& sheet, CPropertyPage* seite)
{
    if (seite == &sheet.m_pageName) return "CNamePage";
    if (seite == &sheet.m_pageBeckenName) return "CBeckenNamePage";
    if (seite == &sheet.m_pageNoselection) return "CNoselectionPage";
    if (seite == &sheet.m_pageGesamtWB) return "CGesamtWBPage";
    if (seite == &sheet.m_pageZiel) return "CZielPage";
    if (seite == &sheet.m_pageAngeFlaechen) return "CAngeFlaechenPage";
    if (seite == &sheet.m_pageAngeFlaechen2) return "CAngeFlaechen2Page";
    if (seite == &sheet.m_pageAbflussWB) return "CAbflussWBPage";
    if (seite == &sheet.m_pageBodenart) return "CBodenartPage";
    if (seite == &sheet.m_pageSicker) return "CSickerPage";
    if (seite == &sheet.m_pageFlaechenABP) return "CFlaechenABPPage";
    if (seite == &sheet.m_pageABPWBName) return "CABPWBNamePage";
    if (seite == &sheet.m_pageABPWB) return "CABPWBPage";
    if (seite == &sheet.m_pageABPName) return "CABPNamePage";
    if (seite == &sheet.m_pageVorgaenger) return "CVorgaengerPage";
    if (seite == &sheet.m_pageZistName) return "CZistNamePage";
    if (seite == &sheet.m_pageZisternenGeometrie) return "CZisternenGeometriePage";
    if (seite == &sheet.m_pageZisternenNutzung) return "CZisternenNutzungPage";
    if (seite == &sheet.m_pageZisternenVordim) return "CZisternenVordimPage";
    if (seite == &sheet.m_pageRHBName) return "CRHBNamePage";
    if (seite == &sheet.m_pageGDachName) return "CGDachNamePage";
    if (seite == &sheet.m_pageFVDaten) return "CFVDatenPage";
    if (seite == &sheet.m_pageFVSicker) return "CFVSickerPage";
    if (seite == &sheet.m_pageFVVordim) return "CFVVordimPage";
    if (seite == &sheet.m_pageSVDaten) return "CSVDatenPage";
    if (seite == &sheet.m_pageSVVordim) return "CSVVordimPage";
    if (seite == &sheet.m_pageTiefbeetGeometrie) return "CTiefbeetGeometriePage";
    if (seite == &sheet.m_pageSorvanRigolenGeometrie) return "CSorvanRigolenGeometriePage";
    if (seite == &sheet.m_pageSorvanVordim) return "CSorvanVordimPage";
    if (seite == &sheet.m_pageMuldenGeometrie) return "CMuldenGeometriePage";
    if (seite == &sheet.m_pageMuldenVordim) return "CMuldenVordimPage";
    if (seite == &sheet.m_pageRigolenGeometrie) return "CRigolenGeometriePage";
    if (seite == &sheet.m_pageRigolenDrossel) return "CRigolenDrosselPage";
    if (seite == &sheet.m_pageRigolenErgebnis) return "CRigolenErgebnisPage";
    if (seite == &sheet.m_pageRigolenVordim) return "CRigolenVordimPage";
    if (seite == &sheet.m_pageMREName) return "CMRENamePage";
    if (seite == &sheet.m_pageMRESicker) return "CMRESickerPage";
    if (seite == &sheet.m_pageMREVordim) return "CMREVordimPage";
    if (seite == &sheet.m_pageMREZiel) return "CMREZielPage";
    if (seite == &sheet.m_pageMRERigolenErgebnis) return "CMRERigolenErgebnisPage";
    if (seite == &sheet.m_pageGesamtWB) return "CGesamtWBPage";
    // A page that matches no member comes out as "?", so it shows up as a difference in a compared
    // list and does not stop the test.
    return "?";
}

// Every leaf of a tree, depth first.
void Blaetter(CTreeCursor item, std::vector<std::string>& r)
{
    // The walk starts at the children, so the item passed in is not reported itself. Names are
    // appended to r, which is not cleared first; a caller wanting only this tree's leaves passes
    // an empty vector.
    for (CTreeCursor c = item.GetChild(); c.IsValid(); c = c.GetNextSibling()) {
        if (!c.GetChild().IsValid()) r.push_back(c.GetText().str());
        // For a leaf this call finds no children and returns at once, so the recursion needs no
        // separate branch.
        Blaetter(c, r);
    }
}

// Lists the page names in sheet order. Comparing the result with an expected vector therefore
// checks the number of pages and their order as well as which pages are there.
std::vector<std::string> Seiten(CPelvarPropertySheetBasis& sheet)
{
    std::vector<std::string> r;
    for (int i = 0; i < sheet.GetPageCount(); ++i) r.push_back(SeitenName(sheet, sheet.GetPage(i)));
    return r;
}

// Common ground for the tests: a model with two swales, an area that drains to the first swale,
// and a trench. The raw pointers refer to elements constructed with the model as their first
// argument; the fixture does not delete them itself. Tests that need further element types add
// them to the same model.
class ElementSheet : public ::testing::Test {
protected:
    // The swales exist before the area names M1 as its target, and Zuordnen runs last, when the
    // four elements and that name are in place. Tests that add elements or change target names
    // before opening a sheet call Zuordnen again where they depend on the links.
    void SetUp() override
    {
        // The two lengths differ so that a test can tell from fLaenge which swale a working copy
        // was filled from: 20 means M1, 35 means M2.
        m1 = Mulde("M1", 20.0);
        m2 = Mulde("M2", 35.0);
        flaeche = new CMRFlaeche(&model, UxString("F1"));
        flaeche->setNameZiel("M1");
        // The arguments are the shares for evaporation, runoff and infiltration, in the order
        // verd, qab, vers used further down. 10 + 60 + 30 gives 100, as do the shares of the
        // trench and the swales, so these elements do not fail the share check by themselves.
        flaeche->setWBProz(10.0, 60.0, 30.0);
        rigole = new CRigole(&model, UxString("R1"));
        rigole->setWBProz(0.0, 100.0, 0.0);
        model.Zuordnen();
    }

    // Makes a swale in the model with shares 20, 0 and 80. The test of the share band sets the
    // same three values again before each of its rows.
    CMulde* Mulde(const char* name, double laenge)
    {
        auto* m = new CMulde(&model, UxString(name));
        m->fLaenge = laenge;
        m->setWBProz(20.0, 0.0, 80.0);
        return m;
    }

    // Builds a sheet and calls Create before handing it over, but loads nothing; the test then
    // picks the content with Fuelle or CreatePropertySheet. The caller owns the sheet, so it is
    // destroyed with the test's local variables, while the window and the model of the fixture are
    // still alive.
    std::unique_ptr<CPelvarPropertySheetBasis> Sheet(int wizard = 0)
    {
        auto sheet = std::make_unique<CPelvarPropertySheetBasis>(&fenster, wizard);
        sheet->Create(&fenster);
        return sheet;
    }

    // Looks through the lists of the model for an object whose name contains "_Kopie", the ending
    // of working names such as "Rigole_Kopie". It goes by name only; copies that already carry
    // their element's name are covered by the object counts and the saved bytes compared in later
    // tests.
    void KeineKopieInListen()
    {
        // GetListen may hold null entries, so each list is tested before it is walked.
        for (CObjektListe* liste : model.GetListen())
            if (liste) {
                // A negative result of Find means the text does not occur. The list's name goes
                // into the message because the object's name alone would not tell where the copy
                // got in.
                for (CObjekt* o : *liste) EXPECT_LT(o->getName().Find("_Kopie"), 0) << liste->GetName().c_str();
            }
    }

    // Members are built in this order and destroyed in reverse, so the host program and the fake
    // user interface are set up before the window and the model, and outlive both. Keep the two at
    // the top when adding members.
    Host host{6};
    ScopedFakeUi ui;
    CFakeWnd fenster;
    CTarveloObjekt model;
    CMulde* m1 = nullptr;
    CMulde* m2 = nullptr;
    CMRFlaeche* flaeche = nullptr;
    CRigole* rigole = nullptr;
};

} // namespace

// Checks which pages a sheet gets, and in what order, for combinations of element code, host
// program and wizard flag, and then how a wizard's pages are marked for moving on.
TEST_F(ElementSheet, PageSetsByElementCodeAndHostProgram)
{
    using V = std::vector<std::string>;
    // The four leading pages that several facility kinds share under host 6. Kinds with a name
    // page of their own, such as 131 or 133, spell out their list instead.
    const V facility{"CBeckenNamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"};
    // The water-balance pages, then the design pages of the kind.
    auto mit = [](V seiten, const V& dazu) {
        // seiten is taken by value, so appending the design pages changes a private list and the
        // shared facility constant stays as it is for the next row.
        seiten.insert(seiten.end(), dazu.begin(), dazu.end());
        return seiten;
    };
    struct Fall {
        int code;
        int host;
        int wizard;
        V seiten;
    };
    // Reading rows in pairs shows the rules. For code 128, host 1 drops the target and
    // water-balance pages that host 6 has, and the wizard drops the CMuldenVordimPage. For 129 the
    // wizard also drops CMREZielPage and CRigolenErgebnisPage. Code 134 keeps the same four pages
    // in its three rows, and 42, which has no page set, falls back to CNoselectionPage.
    const Fall faelle[] = {
        {101, 6, 0, {"CBodenartPage"}},
        {101, 1, 0, {"CBodenartPage"}},
        {109, 6, 0, {"CABPWBNamePage", "CABPWBPage"}},
        {110, 6, 0, {"CABPWBNamePage", "CABPWBPage"}},
        {109, 2, 0, {"CABPNamePage"}},
        {122, 6, 0, {"CFlaechenABPPage", "CZielPage", "CAbflussWBPage"}},
        {123, 6, 1, {"CFlaechenABPPage", "CAbflussWBPage"}},
        {122, 1, 0, {"CFlaechenABPPage", "CZielPage"}},
        {122, 1, 1, {"CFlaechenABPPage"}},
        {128, 6, 0, mit(facility, {"CMuldenGeometriePage", "CSickerPage", "CMuldenVordimPage"})},
        {128, 6, 1, mit(facility, {"CMuldenGeometriePage", "CSickerPage"})},
        {128, 1, 0, {"CBeckenNamePage", "CAngeFlaechenPage", "CMuldenGeometriePage", "CSickerPage", "CMuldenVordimPage"}},
        {129, 6, 0,
         mit(facility, {"CRigolenGeometriePage", "CSickerPage", "CRigolenDrosselPage", "CMREZielPage",
                        "CRigolenVordimPage", "CRigolenErgebnisPage"})},
        {129, 6, 1, mit(facility, {"CRigolenGeometriePage", "CSickerPage", "CRigolenDrosselPage"})},
        {133, 6, 1,
         mit({"CZistNamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"},
             {"CZisternenGeometriePage", "CZisternenNutzungPage"})},
        {136, 6, 1, mit(facility, {"CSVDatenPage", "CSickerPage"})},
        {129, 3, 0,
         {"CBeckenNamePage", "CAngeFlaechenPage", "CRigolenGeometriePage", "CSickerPage", "CRigolenDrosselPage",
          "CMREZielPage", "CRigolenVordimPage"}},
        {130, 6, 0,
         mit(facility, {"CTiefbeetGeometriePage", "CSorvanRigolenGeometriePage", "CMRESickerPage", "CSorvanVordimPage"})},
        {130, 1, 0,
         {"CBeckenNamePage", "CAngeFlaechenPage", "CTiefbeetGeometriePage", "CSorvanRigolenGeometriePage",
          "CMRESickerPage", "CSorvanVordimPage"}},
        {131, 6, 0,
         mit({"CMRENamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"},
             {"CMuldenGeometriePage", "CRigolenGeometriePage", "CMRESickerPage", "CRigolenDrosselPage", "CMREZielPage",
              "CMREVordimPage", "CMRERigolenErgebnisPage"})},
        {131, 6, 1,
         mit({"CMRENamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"},
             {"CMuldenGeometriePage", "CRigolenGeometriePage", "CMRESickerPage", "CRigolenDrosselPage"})},
        {131, 1, 0,
         {"CBeckenNamePage", "CAngeFlaechenPage", "CMuldenGeometriePage", "CRigolenGeometriePage", "CMRESickerPage",
          "CRigolenDrosselPage", "CMREZielPage", "CMREVordimPage"}},
        {133, 6, 0,
         mit({"CZistNamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"},
             {"CZisternenGeometriePage", "CZisternenNutzungPage", "CZisternenVordimPage"})},
        {133, 1, 0,
         {"CZistNamePage", "CAngeFlaechenPage", "CZisternenGeometriePage", "CZisternenNutzungPage",
          "CZisternenVordimPage"}},
        {134, 6, 0, {"CGDachNamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"}},
        {134, 6, 1, {"CGDachNamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"}},
        {134, 1, 0, {"CGDachNamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"}},
        {135, 6, 0,
         mit({"CFVDatenPage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"}, {"CFVSickerPage", "CFVVordimPage"})},
        {135, 1, 0, {"CFVDatenPage", "CAngeFlaechenPage", "CFVSickerPage", "CFVVordimPage"}},
        {136, 6, 0, mit(facility, {"CSVDatenPage", "CSickerPage", "CSVVordimPage"})},
        {136, 1, 0, {"CBeckenNamePage", "CAngeFlaechenPage", "CSVDatenPage", "CSickerPage", "CSVVordimPage"}},
        {138, 6, 0, {"CRHBNamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"}},
        {139, 6, 0, {"CNamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"}},
        {140, 6, 0, {"CNamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"}},
        {141, 6, 0, {"CNamePage", "CAngeFlaechen2Page", "CZielPage", "CAbflussWBPage"}},
        {143, 6, 0, {"CNamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"}},
        {144, 6, 0, {"CNamePage", "CAngeFlaechenPage", "CZielPage", "CAbflussWBPage"}},
        {153, 6, 0, {"CNamePage", "CAngeFlaechen2Page", "CZielPage", "CAbflussWBPage"}},
        {168, 6, 0, {"CGesamtWBPage"}},
        {42, 6, 0, {"CNoselectionPage"}},
    };
    for (const Fall& f : faelle) {
        // Set before the sheet is made, so that both the construction and the choice of pages run
        // under the row's host. Both go out of scope at the end of the row, the sheet first.
        Host h(f.host);
        auto sheet = Sheet(f.wizard);
        // No element of the model is called "irgendwas". The page set must therefore follow from
        // code, host and wizard flag alone, without an element being found.
        sheet->CreatePropertySheet(&model, f.code, UxString("irgendwas"));
        EXPECT_EQ(Seiten(*sheet), f.seiten) << "code " << f.code << " host " << f.host << " wizard " << f.wizard;
        // A wizard goes on from every page but its last, where it finishes.
        const int n = sheet->GetPageCount();
        // A wizard with a single page is left out, because its page is first and last at once and
        // the rule below would not tell which of the two applies. Code 122 under host 1 is such a
        // row.
        if (f.wizard && n > 1)
            for (int i = 0; i < n; ++i) {
                auto* seite = dynamic_cast<CMyPropertyPage*>(sheet->GetPage(i));
                // The cast gives null for a page of another class. The assertion ends the test
                // there, before the pointer is used in the next step.
                ASSERT_NE(seite, nullptr);
                // Expected modes are 0 for the first page, 1 for those between and 2 for the last.
                // The swale wizard under host 6 has six pages and so gives 0, 1, 1, 1, 1, 2; code
                // 123 has two and gives 0, 2.
                EXPECT_EQ(seite->GetActivationMode(), i == 0 ? 0 : i == n - 1 ? 2 : 1) << "code " << f.code << " page " << i;
            }
    }
}

// Loads two swales one after the other into one sheet. The working copy is made once per type and
// refilled, so pages that hold a pointer to it stay valid, while the element behind it changes.
TEST_F(ElementSheet, TwoSwalesInARowShareOneWorkingCopyOutsideTheModel)
{
    auto sheet = Sheet();
    sheet->Fuelle(&model, 128, UxString("M1"));
    CObjekt* kopie = sheet->GetKopie(CPelvarPropertySheetBasis::Mulden);
    ASSERT_NE(kopie, nullptr);
    // The copy carries the element's name and not its working name, since this is the name the
    // user sees on the pages.
    EXPECT_EQ(CString(kopie->getName()), CString("M1"));
    EXPECT_EQ(sheet->GetElement(CPelvarPropertySheetBasis::Mulden), m1);
    // These five pages must share one object. If a page held a copy of its own, edits made on it
    // would not be part of what Apply checks and writes back.
    EXPECT_EQ(sheet->m_pageBeckenName.GetObjekt(), kopie);
    EXPECT_EQ(sheet->m_pageAngeFlaechen.GetObjekt(), kopie);
    EXPECT_EQ(sheet->m_pageZiel.GetObjekt(), kopie);
    EXPECT_EQ(sheet->m_pageAbflussWB.GetObjekt(), kopie);
    EXPECT_EQ(sheet->m_pageMuldenVordim.GetObjekt(), kopie);
    EXPECT_EQ(CString(sheet->m_pageAbflussWB.GetElementName()), CString("M1"));
    EXPECT_EQ(CString(sheet->GetWindowText()), CString("Eigenschaften Mulden"));
    KeineKopieInListen();

    sheet->Fuelle(&model, 128, UxString("M2"));
    // Same address as before, now with M2 behind it. The length of 35 checked below shows that the
    // contents were really replaced and not just the reference to the element.
    EXPECT_EQ(sheet->GetKopie(CPelvarPropertySheetBasis::Mulden), kopie);
    EXPECT_EQ(sheet->GetElement(CPelvarPropertySheetBasis::Mulden), m2);
    EXPECT_DOUBLE_EQ(static_cast<CMulde*>(kopie)->fLaenge, 35.0);
    EXPECT_EQ(CString(sheet->m_pageAbflussWB.GetElementName()), CString("M2"));
    KeineKopieInListen();
    EXPECT_TRUE(ui.Failures().empty());
}

// Walks the sum of the three shares across both edges of the accepted band, then repeats an Apply
// under another host. The length serves as a marker that tells whether anything of the copy got
// into the model.
TEST_F(ElementSheet, SharesOutsideTheBandAreRefusedAndNothingReachesTheModel)
{
    struct Fall {
        double verd, qab, vers;
        int ergebnis;
        const char* text;
    };
    // The sums are 99.8, 99.9, 99.95, 100, 100.05, 100.1 and 100.2. Only the first and the last
    // are refused, so 99.9 and 100.1 still count as valid. These edge sums are not exact in binary
    // floating point, so a change to the comparison has to keep some room for rounding.
    const Fall faelle[] = {
        {50.0, 49.8, 0.0, 0, "kleiner"},       {33.3, 33.3, 33.3, 1, nullptr}, {50.0, 49.95, 0.0, 1, nullptr},
        {33.3, 33.3, 33.4, 1, nullptr},        {50.05, 50.0, 0.0, 1, nullptr}, {50.1, 50.0, 0.0, 1, nullptr},
        {50.2, 50.0, 0.0, 0, "größer"},
    };
    for (const Fall& f : faelle) {
        // An accepted row writes its shares into m1. Setting them back gives the next row the same
        // starting point.
        m1->setWBProz(20.0, 0.0, 80.0);
        auto sheet = Sheet();
        sheet->Fuelle(&model, 128, UxString("M1"));
        auto* kopie = static_cast<CMulde*>(sheet->GetKopie(CPelvarPropertySheetBasis::Mulden));
        kopie->setWBProz(f.verd, f.qab, f.vers);
        // The shares alone would not show whether a refused Apply had already copied other fields.
        // With 99 in the copy and 20 in the model, the length shows it.
        kopie->fLaenge = 99.0;
        // An answer is queued only for rows that expect a refusal. "kleiner" belongs to sums that
        // are too low and "größer" to those that are too high.
        if (f.text) ui.QueueMessageBoxAnswer(IDOK, std::string("Der Summe von Prozenten sind ") + f.text);
        EXPECT_EQ(sheet->OnApplyBtnClicked(), f.ergebnis) << f.verd + f.qab + f.vers;
        EXPECT_DOUBLE_EQ(m1->fLaenge, f.ergebnis ? 99.0 : 20.0);
        // Nothing left in the queue means that the announced message box really appeared and used
        // up its answer.
        EXPECT_EQ(ui.PendingAnswers(), 0);
        // Undoes the 99 of an accepted row, since the next refused row expects to find 20 again.
        m1->fLaenge = 20.0;
    }
    // Another host program applies without the check.
    Host h(1);
    auto sheet = Sheet();
    sheet->Fuelle(&model, 128, UxString("M1"));
    // The shares add up to 30, far outside the band that host 6 accepts, and Apply still returns
    // 1.
    static_cast<CMulde*>(sheet->GetKopie(CPelvarPropertySheetBasis::Mulden))->setWBProz(10.0, 10.0, 10.0);
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_TRUE(ui.Failures().empty());
}

// Follows a new name from the edit field to the working copy and then, on Apply, to the element,
// to the area that names it as target, and to the model's lookup by name.
TEST_F(ElementSheet, ARenameReachesTheReferencesBeforeTheElementTakesTheName)
{
    auto sheet = Sheet();
    sheet->Fuelle(&model, 128, UxString("M1"));
    UxString neu("Mulde Nord");
    auto* edit = qobject_cast<QLineEdit*>(sheet->m_pageBeckenName.GetDlgItem(10058));
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("Mulde Nord"));
    // Setting the text from code moves no focus, so the handler that takes over the name is called
    // by hand. It returns 1 when the name is accepted.
    ASSERT_EQ(sheet->m_pageBeckenName.OnKillfocusName(), 1);
    EXPECT_EQ(sheet->GetNameGeaendert(), 1);
    // Only the working copy has the new name until Apply.
    EXPECT_EQ(CString(flaeche->getNameZiel()), CString("M1"));
    ASSERT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_EQ(CString(m1->getName()), CString("Mulde Nord"));
    EXPECT_EQ(CString(flaeche->getNameZiel()), CString("Mulde Nord"));
    // The lookup by the new name must give the same object as before. A rename changes the
    // existing element and does not put another one in its place.
    EXPECT_EQ(model.Objektliste->find(neu), m1);
    // Both change flags are back to 0 after a successful Apply, so the sheet no longer reports
    // anything as waiting to be written.
    EXPECT_EQ(sheet->GetNameGeaendert(), 0);
    EXPECT_EQ(sheet->GetDatenGeaendert(), 0);
    KeineKopieInListen();
}

// Covers loads that leave the sheet without an element: a code that is no element type, and a name
// the model does not contain.
TEST_F(ElementSheet, AGroupCodeGivesTheCaptionOnlyAndAMissingNameWritesNothingBack)
{
    auto sheet = Sheet();
    sheet->Fuelle(&model, 42, UxString("Mulden"));
    EXPECT_EQ(CString(sheet->GetWindowText()), CString("Eigenschaften Mulden"));
    // The copy for a type is not made in advance. Until the first swale is loaded, GetKopie gives
    // null, and callers have to allow for that.
    EXPECT_EQ(sheet->GetKopie(CPelvarPropertySheetBasis::Mulden), nullptr);
    EXPECT_EQ(Seiten(*sheet), std::vector<std::string>{"CNoselectionPage"});

    // An element loaded first, then a name the model does not have: the former element is
    // no longer the sheet's, so Apply changes nothing of it.
    sheet->Fuelle(&model, 128, UxString("M1"));
    // This edit stays in the copy. If the next load left M1 as the sheet's element, Apply would
    // carry 77 over to it.
    static_cast<CMulde*>(sheet->GetKopie(CPelvarPropertySheetBasis::Mulden))->fLaenge = 77.0;
    sheet->Fuelle(&model, 128, UxString("gibt es nicht"));
    EXPECT_EQ(sheet->GetElement(CPelvarPropertySheetBasis::Mulden), nullptr);
    EXPECT_EQ(Seiten(*sheet), std::vector<std::string>{"CNoselectionPage"});
    EXPECT_EQ(CString(sheet->GetWindowText()), CString("Eigenschaften Mulden"));
    // Apply without an element counts as a success and returns 1. The length checked next shows
    // that nothing was written.
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_DOUBLE_EQ(m1->fLaenge, 20.0);

    // Parameter sets are captioned as area types in this program.
    auto* abp = new CAbflBildParamUndurch(&model, UxString("Dach"));
    sheet->Fuelle(&model, 109, abp->getName());
    EXPECT_EQ(CString(sheet->GetWindowText()), CString("Eigenschaften Flächentyp"));
    // The page edits the sheet's copy for this type, not the parameter set held by the model.
    EXPECT_EQ(sheet->m_pageABPWB.GetObjekt(), sheet->GetKopie(CPelvarPropertySheetBasis::ABP));
    EXPECT_TRUE(ui.Failures().empty());
}

// The total balance has no working copy: the page points straight at the model's own object. Apply
// has nothing to write for it and reports success.
TEST_F(ElementSheet, TheTotalWaterBalanceIsShownButNeverWrittenBack)
{
    auto sheet = Sheet();
    sheet->Fuelle(&model, 168, UxString("Gesamtwasserbilanz"));
    EXPECT_EQ(Seiten(*sheet), std::vector<std::string>{"CGesamtWBPage"});
    EXPECT_EQ(sheet->m_pageGesamtWB.GetWasserBilanz(), model.pWasserBilanz);
    // The real page with its fields, not a stand-in.
    EXPECT_NE(sheet->m_pageGesamtWB.GetWidget()->findChild<QWidget*>(QStringLiteral("id19247")), nullptr);
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
}

TEST_F(ElementSheet, ScreenshotOfASwale)
{
    auto sheet = Sheet();
    sheet->Fuelle(&model, 128, UxString("M1"));
    // Shown before it is grabbed, so that the picture is taken of a laid-out window with its pages
    // filled from M1.
    sheet->ShowWindow(true);
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    // mkpath creates missing parent directories and also succeeds when the path is already there.
    // Saving does not create directories, so this has to come first.
    QDir().mkpath(dir);
    const QImage bild = sheet->GetDialog()->grab().toImage();
    // The picture is not compared with a reference. The test asks only that something was drawn
    // and that the file could be written.
    EXPECT_FALSE(bild.isNull());
    EXPECT_TRUE(bild.save(dir + QStringLiteral("/pagrena_element_sheet.png")));
}

// Runs one sheet through many element types and checks for each that its copy has the right
// working name, class and element name, and that the number of objects in the model does not move.
TEST_F(ElementSheet, EveryElementTypeGetsItsNamedCopyAndTheModelStaysAsItWas)
{
    struct Fall {
        int code;
        CObjekt* element;
        const char* kopie;
    };
    CTarveloObjekt* m = &model;
    const std::vector<Fall> faelle = {
        {101, new CBodenKlasse(m, UxString("B")), "BodenKlasse_Kopie"},
        {109, new CAbflBildParamUndurch(m, UxString("U")), "ABP_Kopie"},
        {110, new CAbflBildParamDurch(m, UxString("D")), "ABPDurch_Kopie"},
        {122, new CMRFlaeche(m, UxString("F")), "Flaeche_Kopie"},
        {129, rigole, "Rigole_Kopie"},
        {130, new CSorvan(m, UxString("S")), "Sorvan_Kopie"},
        {131, new CMuldenRigolenElement(m, UxString("MR")), "MuldenRigolenElement_Kopie"},
        {133, new CBrauchwasserSpeicher(m, UxString("Z")), "Zisterne_Kopie"},
        {134, new CGruendach(m, UxString("G")), "Gruendach_Kopie"},
        {135, new CFlaechenVersickerung(m, UxString("FV")), "FlaechenVersickerung_Kopie"},
        {136, new CSchachtVersickerung(m, UxString("SV")), "SchachtVersickerung_Kopie"},
        {138, new CRHB(m, UxString("RHB")), "RHB_Kopie"},
        {139, new CBodenfilterbecken(m, UxString("BF")), "Bodenfilterbecken_Kopie"},
        {141, new CRohrleitung(m, UxString("L")), "Leitung_Kopie"},
    };
    model.Zuordnen();
    // Counted after the table has created its elements, so they are part of the figure. An
    // increase from here on comes from the sheet.
    const int objekte = model.Objektliste->GetCount();
    auto sheet = Sheet();
    for (const Fall& f : faelle) {
        sheet->Fuelle(&model, f.code, f.element->getName());
        // ArtVon turns the element code into the index under which the sheet keeps the copy and
        // the element, and which also selects the working name.
        const int art = CPelvarPropertySheetBasis::ArtVon(f.code);
        EXPECT_STREQ(CPelvarPropertySheetBasis::KopieNameVon(art), f.kopie);
        CObjekt* kopie = sheet->GetKopie(art);
        ASSERT_NE(kopie, nullptr) << f.code;
        EXPECT_NE(kopie, f.element);
        // Equal runtime classes show that the copy has the element's own class and not just a
        // common base, which would lose the fields of the derived type.
        EXPECT_EQ(kopie->GetRuntimeClass(), f.element->GetRuntimeClass()) << f.code;
        EXPECT_EQ(CString(kopie->getName()), CString(f.element->getName())) << f.code;
        EXPECT_EQ(sheet->GetElement(art), f.element);
        // The target page edits the copy, never the model's element.
        if (auto* abfluss = dynamic_cast<CAbfluss*>(kopie)) {
            // Reached only for copies that derive from CAbfluss; for the others the cast gives
            // null and the target page is not looked at.
            EXPECT_EQ(sheet->m_pageZiel.GetObjekt(), abfluss) << f.code;
        }
        // Checked inside the loop so that a failure names the code whose load put an object into
        // the model.
        EXPECT_EQ(model.Objektliste->GetCount(), objekte) << f.code;
    }
    KeineKopieInListen();
    // Destroying the sheet deletes its copies and nothing of the model.
    sheet.reset();
    // Catches both directions: a copy that had been left in the list, and an element removed from
    // it while the sheet was being torn down.
    EXPECT_EQ(model.Objektliste->GetCount(), objekte);
    EXPECT_TRUE(ui.Failures().empty());
}

// A sheet opened on every element type and closed leaves the model as it was, down to the
// bytes it saves to: its working copies, their parts and the records their set-up makes
// stay out of the model.
TEST_F(ElementSheet, AModelSavesToTheSameBytesAfterASheetOnEveryTypeWasOpenedAndClosed)
{
    CTarveloObjekt* m = &model;
    const std::vector<std::pair<int, CObjekt*>> faelle = {
        {101, new CBodenKlasse(m, UxString("B"))},
        {109, new CAbflBildParamUndurch(m, UxString("U"))},
        {110, new CAbflBildParamDurch(m, UxString("D"))},
        {122, flaeche},
        {128, m1},
        {129, rigole},
        {130, new CSorvan(m, UxString("S"))},
        {131, new CMuldenRigolenElement(m, UxString("MR"))},
        {133, new CBrauchwasserSpeicher(m, UxString("Z"))},
        {134, new CGruendach(m, UxString("G"))},
        {135, new CFlaechenVersickerung(m, UxString("FV"))},
        {136, new CSchachtVersickerung(m, UxString("SV"))},
        {138, new CRHB(m, UxString("RHB"))},
        {139, new CBodenfilterbecken(m, UxString("BF"))},
        {140, new CRegenKlaerBecken(m, UxString("RKB"))},
        {141, new CRohrleitung(m, UxString("L"))},
        {143, new CDBH(m, UxString("DBH"))},
        {153, new CFliessgewaesser(m, UxString("FG"))},
    };
    // Done before the first save, so that whatever it sets up is in both files and cannot show up
    // as a difference.
    model.InitBestand();
    testhilfe::TempDir tmp;
    const std::string eins = tmp.file("eins.qxd"), zwei = tmp.file("zwei.qxd");
    // The saved state before a sheet exists is the reference. The comparison relies on a save
    // writing nothing that changes from one call to the next, such as a time.
    ASSERT_EQ(model.SpeichereDatei(UxString(eins.c_str())), 1);
    {
        // The inner block ends the sheet's life before the second save, so clean-up in its
        // destructor is covered too. Nothing is applied, so the loads themselves must leave no
        // trace.
        auto sheet = Sheet();
        for (const auto& [code, element] : faelle)
            sheet->Fuelle(&model, code, element->getName());
    }
    ASSERT_EQ(model.SpeichereDatei(UxString(zwei.c_str())), 1);
    // Reads in binary mode so that no translation of line ends can hide a difference between the
    // two files.
    auto lies = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Comparing inside EXPECT_TRUE keeps the contents of both files out of the message when the
    // test fails; the text after it says what went wrong.
    EXPECT_TRUE(lies(eins) == lies(zwei)) << "the model saved after the sheets differs from the model saved before";
    EXPECT_TRUE(ui.Failures().empty());
}

// Calls the copy functions of each type directly, through member pointers, without going through
// Fuelle or the Apply button. A pair wired to the wrong type would leave the copy, the element or
// the comment text wrong in its row.
TEST_F(ElementSheet, EachTypesCopyInAndCopyBackGoByTheTypesWord)
{
    using B = CPelvarPropertySheetBasis;
    struct Fall {
        CObjekt* element;
        void (B::*hinein)(CTarveloObjekt*, CObjekt*);
        int (B::*zurueck)();
        int art;
    };
    CTarveloObjekt* m = &model;
    const std::vector<Fall> faelle = {
        {new CBodenKlasse(m, UxString("B")), &B::CopyFromSystemBodenKlasse, &B::CopyToSystemBodenKlasse, B::BodenKlasse},
        {new CAbflBildParamUndurch(m, UxString("U")), &B::CopyFromSystemABP, &B::CopyToSystemABP, B::ABP},
        {new CAbflBildParamDurch(m, UxString("D")), &B::CopyFromSystemABPDurch, &B::CopyToSystemABPDurch, B::ABPDurch},
        {new CMRFlaeche(m, UxString("F")), &B::CopyFromSystemFlaeche, &B::CopyToSystemFlaeche, B::Flaeche},
        {m1, &B::CopyFromSystemMulden, &B::CopyToSystemMulden, B::Mulden},
        {rigole, &B::CopyFromSystemRigole, &B::CopyToSystemRigole, B::Rigole},
        {new CSorvan(m, UxString("S")), &B::CopyFromSystemSorvan, &B::CopyToSystemSorvan, B::Sorvan},
        {new CMuldenRigolenElement(m, UxString("MR")), &B::CopyFromSystemMuldenRigolenElement,
         &B::CopyToSystemMuldenRigolenElement, B::MuldenRigolenElement},
        {new CBrauchwasserSpeicher(m, UxString("Z")), &B::CopyFromSystemZisternen, &B::CopyToSystemZisternen,
         B::Zisternen},
        {new CGruendach(m, UxString("G")), &B::CopyFromSystemGruendach, &B::CopyToSystemGruendach, B::Gruendach},
        {new CFlaechenVersickerung(m, UxString("FV")), &B::CopyFromSystemFV, &B::CopyToSystemFV, B::FV},
        {new CSchachtVersickerung(m, UxString("SV")), &B::CopyFromSystemSV, &B::CopyToSystemSV, B::SV},
        {new CRHB(m, UxString("RHB")), &B::CopyFromSystemRHB, &B::CopyToSystemRHB, B::RHB},
        {new CBodenfilterbecken(m, UxString("BF")), &B::CopyFromSystemBodenfilterbecken,
         &B::CopyToSystemBodenfilterbecken, B::Bodenfilterbecken},
        {new CRegenKlaerBecken(m, UxString("RKB")), &B::CopyFromSystemRegenKlaerBecken,
         &B::CopyToSystemRegenKlaerBecken, B::RegenKlaerBecken},
        {new CRohrleitung(m, UxString("L")), &B::CopyFromSystemLeitung, &B::CopyToSystemLeitung, B::Leitung},
        {new CDBH(m, UxString("DBH")), &B::CopyFromSystemDurchlaufbecken, &B::CopyToSystemDurchlaufbecken,
         B::Durchlaufbecken},
        {new CFliessgewaesser(m, UxString("FG")), &B::CopyFromSystemFliessgewaesser,
         &B::CopyToSystemFliessgewaesser, B::Fliessgewaesser},
    };
    // The table must have one row for each type the sheet knows. Adding a type without its pair of
    // copy functions here stops the test at this point.
    ASSERT_EQ(faelle.size(), static_cast<size_t>(B::AnzahlArten));
    model.Zuordnen();
    // Another host: no share check stands between the copy and the model.
    Host anderer(1);
    auto sheet = Sheet();
    for (const Fall& f : faelle) {
        // A copy of the text taken before any writing back, so that the messages and the
        // comparison use the name the element had at the start.
        const std::string name = f.element->getName().str();
        (sheet.get()->*f.hinein)(&model, f.element);
        CObjekt* kopie = sheet->GetKopie(f.art);
        ASSERT_NE(kopie, nullptr) << name;
        EXPECT_EQ(sheet->GetElement(f.art), f.element) << name;
        EXPECT_STREQ(kopie->getName().str().c_str(), name.c_str());
        kopie->setKommentar(UxString("vom Blatt"));
        // Has to come before the copy back: an edit of the copy must not be visible in the model
        // yet. It also shows that the element began with an empty comment, so the text found
        // afterwards can only come from the sheet.
        EXPECT_EQ(f.element->getKommentar().str(), "") << name;
        EXPECT_EQ((sheet.get()->*f.zurueck)(), 1) << name;
        EXPECT_EQ(f.element->getKommentar().str(), "vom Blatt") << name;
    }
    // The total balance has no row in the table, since it has no copy; its copy back just returns
    // 1.
    EXPECT_EQ(sheet->CopyToSystemGesamtWB(), 1);
    KeineKopieInListen();
    EXPECT_TRUE(ui.Failures().empty());
}

// A refused Apply must leave both the parameter set and the model's design flag alone, and an
// accepted one changes both.
TEST_F(ElementSheet, AnAppliedParameterSetIsCheckedAndDeletesTheModelsResults)
{
    auto* abp = new CAbflBildParamUndurch(&model, UxString("Dach"));
    // The shares add up to 100. The fourth argument is the set's present mark, read and passed
    // straight back, as in the later calls on the copy.
    abp->setWBProz(10.0, 90.0, 0.0, abp->getWBMarke());
    auto sheet = Sheet();
    sheet->Fuelle(&model, 109, UxString("Dach"));
    auto* kopie = dynamic_cast<CAbflBildParamUndurch*>(sheet->GetKopie(CPelvarPropertySheetBasis::ABP));
    ASSERT_NE(kopie, nullptr);

    // 10 + 89 gives 99, below the band, so the message says that the sum is less than 100%.
    kopie->setWBProz(10.0, 89.0, 0.0, kopie->getWBMarke());
    // Set by hand so that the test can see whether results are dropped: it has to survive the
    // refusal and be 0 after the accepted Apply.
    model.bVordimensioniert = 1;
    ui.QueueMessageBoxAnswer(IDOK, "kleiner als 100%");
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 0);
    EXPECT_DOUBLE_EQ(abp->getProzQab(), 90.0);
    EXPECT_EQ(model.bVordimensioniert, 1);

    // The same copy is corrected to 20 + 80 = 100 without loading again, so a refusal must leave
    // the sheet usable with the user's input still in it.
    kopie->setWBProz(20.0, 80.0, 0.0, kopie->getWBMarke());
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_DOUBLE_EQ(abp->getProzQab(), 80.0);
    EXPECT_EQ(model.bVordimensioniert, 0);

    // A soil class has no check.
    auto* klasse = new CBodenKlasse(&model, UxString("Sand"));
    sheet->Fuelle(&model, 101, klasse->getName());
    EXPECT_EQ(sheet->OnApplyBtnClicked(), 1);
    EXPECT_EQ(ui.PendingAnswers(), 0);
    EXPECT_TRUE(ui.Failures().empty());
}

// An element must not be able to drain into itself. The target tree therefore leaves it out, also
// while the copy has a new name that the model does not know yet.
TEST_F(ElementSheet, NoFacilityIsOfferedAsItsOwnTargetNorUnderItsNameBeforeARename)
{
    struct Fall {
        int code;
        CObjekt* element;
    };
    CTarveloObjekt* m = &model;
    const std::vector<Fall> faelle = {
        {128, m1},
        {129, rigole},
        {130, new CSorvan(m, UxString("S"))},
        {131, new CMuldenRigolenElement(m, UxString("MR"))},
        {133, new CBrauchwasserSpeicher(m, UxString("Z"))},
        {134, new CGruendach(m, UxString("G"))},
        {135, new CFlaechenVersickerung(m, UxString("FV"))},
        {136, new CSchachtVersickerung(m, UxString("SV"))},
        {138, new CRHB(m, UxString("RHB"))},
        {139, new CBodenfilterbecken(m, UxString("BF"))},
        {140, new CRegenKlaerBecken(m, UxString("RKB"))},
        {141, new CRohrleitung(m, UxString("L"))},
        {143, new CDBH(m, UxString("DBH"))},
    };
    model.Zuordnen();
    auto sheet = Sheet();
    for (const Fall& f : faelle) {
        const std::string name = f.element->getName().str();
        sheet->Fuelle(&model, f.code, f.element->getName());
        // Looked up after each load because the page set depends on the type. A negative index
        // would mean that the type has no target page.
        const int seite = sheet->GetPageIndex(&sheet->m_pageZiel);
        ASSERT_GE(seite, 0) << f.code;
        // The assertion needs a function that returns void, so the leaves come back through r.
        // Activating the page matters: the tree is to be read as it stands after entering the
        // page, with the copy's present name taken into account.
        auto ziele = [&](std::vector<std::string>& r) {
            ASSERT_TRUE(sheet->SetActivePage(seite)) << f.code;
            Blaetter(sheet->m_pageZiel.Baum()->GetRootItem(), r);
        };
        std::vector<std::string> vorher;
        // A failed assertion leaves only the lambda. This wrapper passes the failure on and ends
        // the test before an unfilled list is searched.
        ASSERT_NO_FATAL_FAILURE(ziele(vorher));
        // M2 is none of the elements under test and must be offered. Without this check, an empty
        // tree would satisfy the two searches for names that must be absent.
        EXPECT_NE(std::find(vorher.begin(), vorher.end(), "M2"), vorher.end()) << f.code;
        EXPECT_EQ(std::find(vorher.begin(), vorher.end(), name), vorher.end()) << f.code;
        // Renamed on the name page, not applied: the model still knows the element by its old name.
        ASSERT_TRUE(sheet->SetActivePage(0));
        UxString neu("Umbenannt");
        // The name is set on the copy only. If the tree were filtered by the copy's name alone,
        // the old name would turn up as a target, and choosing it would link the element to
        // itself.
        sheet->GetKopie(CPelvarPropertySheetBasis::ArtVon(f.code))->setName(neu);
        std::vector<std::string> nachher;
        ASSERT_NO_FATAL_FAILURE(ziele(nachher));
        EXPECT_EQ(std::find(nachher.begin(), nachher.end(), name), nachher.end()) << f.code << " " << name;
        EXPECT_EQ(std::find(nachher.begin(), nachher.end(), "Umbenannt"), nachher.end()) << f.code;
        EXPECT_NE(std::find(nachher.begin(), nachher.end(), "M2"), nachher.end()) << f.code;
        UxString alt = f.element->getName();
        // Gives the copy its element's name back, so the row leaves no pending rename behind when
        // the next element is loaded.
        sheet->GetKopie(CPelvarPropertySheetBasis::ArtVon(f.code))->setName(alt);
    }
    KeineKopieInListen();
}

// Follows a trench's target through the page: shown on entry, changed in the tree, kept when the
// page is left and entered again, and finally written to the model.
TEST_F(ElementSheet, ATrenchsTargetPageShowsAndSetsItsTargetAndAppliesItAloneToTheModel)
{
    // The trench drains into M2; its overflow goes elsewhere.
    rigole->setNameNachSicker(UxString("M2"));
    // No element here is called "Ueberlauf". The overflow name differs from the seepage target, so
    // the page has to show the right one of the two, and the later change to M1 can be seen.
    rigole->setNameNachUeber(UxString("Ueberlauf"));
    model.Zuordnen();
    auto sheet = Sheet();
    sheet->Fuelle(&model, 129, rigole->getName());
    const int seite = sheet->GetPageIndex(&sheet->m_pageZiel);
    ASSERT_GE(seite, 0);
    ASSERT_TRUE(sheet->SetActivePage(seite));
    CZielPage& p = sheet->m_pageZiel;
    // The text field and the selected tree item must agree on M2, as both show the same target.
    EXPECT_EQ(CString(p.GetDlgItemText(10059)), CString("M2"));
    EXPECT_EQ(p.Baum()->GetSelectedItem().GetText().str(), "M2");

    // M1 chosen in the tree: shown, and still shown when the page is entered again.
    for (CTreeCursor c = p.Baum()->m_gruppe[4].GetChild(); c.IsValid(); c = c.GetNextSibling())
        if (c.GetText().str() == "M1") p.Baum()->SelectItem(c);
    EXPECT_EQ(CString(p.GetDlgItemText(10059)), CString("M1"));
    // Leaving and entering the page fills it anew. M1 can appear again only if the choice was
    // stored in the copy and not just in the controls.
    ASSERT_TRUE(sheet->SetActivePage(0));
    ASSERT_TRUE(sheet->SetActivePage(seite));
    EXPECT_EQ(CString(p.GetDlgItemText(10059)), CString("M1"));
    EXPECT_EQ(p.Baum()->GetSelectedItem().GetText().str(), "M1");

    ASSERT_TRUE(sheet->CopyToSystem());
    EXPECT_EQ(rigole->getNameZiel().str(), "M1");
    // Name and link must both have changed. The test does not call Zuordnen after the copy back,
    // so the pointer has to be right by the time CopyToSystem returns.
    EXPECT_EQ(rigole->getAbfluss(), m1);
    // What the user links is where the trench's throttle and overflow drain too.
    EXPECT_EQ(rigole->getNameZielDrossel().str(), "M1");
    EXPECT_EQ(rigole->getNameNachUeber().str(), "M1");
}
