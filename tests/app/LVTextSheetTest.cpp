// The bill-of-quantities sheet: its page sets, the unit list and what a predefined item may
// change, shaft and moulded-part selections, a long text through save and reopen, and the
// pending take-off recomputation that the sheet settles before it shows an item.
#include "app/LVTextPages.h"
#include "tests/common/TempDir.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarListView.h"
#include "app/PelvarPropertySheet.h"
#include "framework/DocumentBasis.h"
#include "framework/TreeViewBasis.h"
#include "model/container/TarveloObjekt.h"
#include "model/infiltration/Mulde.h"
#include "model/infiltration/Rigole.h"
#include "model/objects/Global.h"
#include "model/objects/ObjektListe.h"
#include "model/results/MassenErmittlung.h"
#include "model/results/MassenText.h"
#include "model/retention/MRFlaeche.h"
#include "app/PelvarTreeView.h"
#include "base/ui/DDX.h"
#include "designdialogs/PelvarDocBasis.h"
#include "model/flow/Nirvana.h"
#include "platform/FakeUiServices.h"
#include "platform/Profile.h"
#include "platform/ui/QtText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using platform::UiCall;
namespace fs = std::filesystem;

namespace {

using testhilfe::TempDir;

// Redirects the profile to a file in its own temporary directory for as long as it lives. The
// destructor body runs before the member dir is destroyed, so the path is cleared while the
// directory still exists. It must be declared before a Programm so that start-up already sees the
// redirected path.
struct EigenesProfil {
    TempDir dir;
    EigenesProfil() { platform::SetProfilePath(dir.path / "Kalvena.ini"); }
    ~EigenesProfil() { platform::SetProfilePath({}); }
};

// One started application per test. Its accessors dereference the main window, document and model
// without checks, so each test asserts started before it uses them. Whatever frame, doc and model
// return belongs to the program and must not be used after this object is gone.
struct Programm {
    Programm()
    {
        app = std::make_unique<CPelvarApp>();
        // Splash and command line are set ahead of InitInstance, so that start-up already runs
        // with them.
        app->m_bSplash = false;
        app->SetCommandLine({});
        started = app->InitInstance();
    }
    CMainFrame* frame() const { return dynamic_cast<CMainFrame*>(app->m_pMainWnd); }
    CPelvarDoc* doc() const { return dynamic_cast<CPelvarDoc*>(app->GetDocTemplate()->GetDocument()); }
    CTarveloObjekt* model() const { return doc()->GetTarveloObjekt(); }
    CPelvarListView* list() const { return dynamic_cast<CPelvarListView*>(frame()->GetListView()); }
    // Opens a record as a double click in the list does.
    CPelvarPropertySheet* oeffne(int code, const char* name) const
    {
        UxString n(name);
        // The record is selected in the document before the frame is asked for its dialog. The
        // sheet returned is the frame's own, so callers fetch it anew on every opening and never
        // delete it.
        doc()->ChangeItem(1, -1, code, n);
        frame()->OpenPropertyDialog(model(), code, n);
        return frame()->GetPropertySheet();
    }
    std::unique_ptr<CPelvarApp> app;
    bool started = false;
};

// The bill of one of each kind, as the user and the standard tree make it.
struct Bill {
    // Bill keeps plain pointers and deletes nothing. Constructing the items with the model is what
    // enters them in its list, where the first test counts these five, so a Bill is useful only
    // while its Programm lives.
    explicit Bill(CTarveloObjekt* model)
    {
        // The third and fourth arguments number the entry: the title with 3 and -1 is shown as
        // "03.", the item with 3 and 2 as "03.0002".
        titel = new CMassenTextTitel(model, 1, 3, -1, UxString("Schächte und Formteile"));
        // Type 43 makes an item whose texts and unit the sheet leaves open to the user. The item
        // of type 5 below is a predefined one, which the sheet shows locked.
        eigen = new CMassenTextAllg(model, 43, 3, 1, UxString("Pflasterrinne"), 1754);
        eigen->fGewaehlt = 12.5;
        vorgabe = new CMassenTextAllg(model, 5, 3, 2, UxString("Erdaushub"), 1756);
        // The first value is the computed quantity and the second the chosen one: the sheet shows
        // 26.0 in field 24053 and 27.0 in field 24055.
        vorgabe->SetValue(26.0, 27.0, 1);
        vorgabe->strLangtext = "Boden lösen und laden";
        // The item's name joins the short text and the first selection with "; ", giving
        // "Befahrbare Schachtabdeckung; DN 400". Tests must open it by that full name.
        bogen = new CMassenTextFormteil(model, 14, 3, 3, UxString("Befahrbare Schachtabdeckung"), 1881,
                                        UxString("DN 400"), UxString("belüftet"), UxString("D"), UxString(" "));
        // No height is passed, yet the item is found as "Drosselschacht DN 400; 1,00-2,00 m", so
        // the lowest height class is its starting selection.
        schacht = new CMassenTextSchacht(model, 12, 3, 4, UxString("Drosselschacht DN 400"), 1881);
    }
    CMassenTextTitel* titel;
    CMassenTextAllg* eigen;
    CMassenTextAllg* vorgabe;
    CMassenTextFormteil* bogen;
    CMassenTextSchacht* schacht;
};

// Collects the template ids in page order, so comparing the result checks the sequence of the
// pages as well as which ones are there.
std::vector<UINT> vorlagen(CPropertySheet* sheet)
{
    std::vector<UINT> ids;
    for (int i = 0; i < sheet->GetPageCount(); ++i) ids.push_back(sheet->GetPage(i)->GetTemplateId());
    return ids;
}

// Gives null when the page has no control with this id or when it is of another widget class. The
// moulded-part test relies on that to prove that a row is absent; elsewhere the result is
// dereferenced directly, so a wrong id ends in a crash rather than a failed expectation.
template <class T>
T* feld(CDialogWnd& seite, int id)
{
    return qobject_cast<T*>(seite.GetDlgItem(id));
}

// A null box yields an empty list, so a missing combo box shows up as a failed comparison.
QStringList eintraege(QComboBox* box)
{
    QStringList l;
    for (int i = 0; box && i < box->count(); ++i) l << box->itemText(i);
    return l;
}

// Saves a picture of the sheet for a person to look at. Only the writing of the file is checked;
// the picture is compared with nothing.
void bild(CPropertySheet* sheet, const QString& name)
{
    QDialog* fenster = sheet->GetDialog();
    fenster->resize(520, 460);
    // Pending layout and paint events are handled before the grab, so that the picture shows the
    // new size.
    QApplication::processEvents();
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
    // QPixmap::save creates no directories, so the folder has to exist first.
    QDir().mkpath(dir);
    EXPECT_TRUE(fenster->grab().save(dir + u"/bill-"_s + name + u".png"_s));
}

// Searches all the model's lists, skipping null entries, so that a working copy that slipped into
// any of them is noticed.
bool inEinerListe(CTarveloObjekt* model, CObjekt* objekt)
{
    for (CObjektListe* liste : model->GetListen())
        if (liste && liste->Contains(objekt)) return true;
    return false;
}

} // namespace

// Opens every kind of bill entry by code and name and checks its pages, then opens one through the
// list and follows the working copy from one record to the next.
TEST(LVTextSheet, EachBillCodeShowsItsPagesOnAWorkingCopyOutsideTheModel)
{
    // Declared before the program and therefore destroyed after it, so the fake user interface
    // still answers while the program shuts down.
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    Bill bill(p.model());
    struct Fall {
        int code;
        const char* name;
        std::vector<UINT> seiten;
    };
    // Codes 87 and 171 both lead to the title page alone. Code 172 with an unknown name still
    // opens, but only with the general page, as there is no record to supply a long text.
    const Fall faelle[] = {
        {87, "Schächte und Formteile", {24519}},
        {171, "Schächte und Formteile", {24519}},
        {172, "Pflasterrinne", {24511, 24515}},
        {172, "gibt es nicht", {24511}},
        {173, "Befahrbare Schachtabdeckung; DN 400", {24511, 24513, 24515}},
        {174, "Drosselschacht DN 400; 1,00-2,00 m", {24511, 24518, 24515}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CPelvarPropertySheet* sheet = p.oeffne(f.code, f.name);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(vorlagen(sheet), f.seiten);
        EXPECT_EQ(sheet->GetWindowText(), CString("Eigenschaften Massenermittlung"));
        // Among the cases only "gibt es nicht" has both code 172 and a single page, so this picks
        // out the unknown name.
        if (f.seiten.size() == 1 && f.code == 172) {
            // A name that is not in the bill binds nothing that Apply could write.
            EXPECT_EQ(sheet->m_pageMassenTextAllg.GetObjekt(), nullptr);
            EXPECT_EQ(sheet->GetOriginal(), nullptr);
            EXPECT_TRUE(sheet->OnApplyBtnClicked());
        }
    }

    // A double click on the item's row in the bill's table opens it.
    UxString gruppe("Massenermittlung");
    // Selecting the group of the bill fills the list with its entries, which the search below then
    // reads; the names stand in column 1.
    p.doc()->ChangeItem(0, 86, 86, gruppe);
    CListCtrlEx& tabelle = p.list()->GetListCtrl();
    int zeile = -1;
    for (int i = 0; i < tabelle.GetItemCount(); ++i)
        if (tabelle.GetItemText(i, 1) == CString("Pflasterrinne")) zeile = i;
    // If no row matched, zeile is still -1, and the test must stop before it double-clicks a row
    // that does not exist.
    ASSERT_GE(zeile, 0);
    p.list()->OnDblclk(zeile);
    CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->IsWindowVisible());
    EXPECT_EQ(vorlagen(sheet), (std::vector<UINT>{24511, 24515}));
    // Filling the fields on opening must not count as a change by the user.
    EXPECT_FALSE(sheet->IsApplyEnabled());
    CMassenTextAllg* kopie = sheet->GetAllgKopie();
    ASSERT_NE(kopie, nullptr);
    // Both pages are bound to the same copy, so an edit on one page and an edit on the other are
    // applied together.
    EXPECT_EQ(sheet->m_pageMassenTextAllg.GetObjekt(), kopie);
    EXPECT_EQ(sheet->m_pageMassenLangText.GetObjekt(), kopie);
    EXPECT_EQ(kopie->getName(), UxString("Pflasterrinne"));
    // The second item reuses the copy and shows its own data.
    sheet = p.oeffne(172, "Erdaushub");
    EXPECT_EQ(sheet->GetAllgKopie(), kopie);
    EXPECT_EQ(kopie->getName(), UxString("Erdaushub"));
    EXPECT_EQ(feld<QLineEdit>(sheet->m_pageMassenTextAllg, 24055)->text(), u"27.0"_s);
    EXPECT_EQ(feld<QLineEdit>(sheet->m_pageMassenTextAllg, 24053)->text(), u"26.0"_s);
    EXPECT_EQ(feld<QLineEdit>(sheet->m_pageMassenTextAllg, 24065)->text(), u"03.0002"_s);
    bild(sheet, u"general"_s);

    // The casts to the common base give the initializer list a single element type. Each of the
    // four copies must exist and lie outside every list, since a listed copy would appear as an
    // extra entry in the bill.
    for (CObjekt* k : {static_cast<CObjekt*>(kopie), static_cast<CObjekt*>(sheet->GetTitelKopie()),
                       static_cast<CObjekt*>(sheet->GetFormteilKopie()), static_cast<CObjekt*>(sheet->GetSchachtKopie())}) {
        ASSERT_NE(k, nullptr);
        EXPECT_FALSE(inEinerListe(p.model(), k)) << k->getName().c_str();
    }
    EXPECT_EQ(p.model()->MassenTextListe->GetCount(), 5);
    EXPECT_TRUE(ui.Failures().empty());
}

// Contrasts the two kinds of item on the same page: edits to the user's own item must reach the
// record through Apply, while edits forced onto the predefined one must be dropped.
TEST(LVTextSheet, UnitListAndWhatAPredefinedItemMayChange)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    Bill bill(p.model());

    CPelvarPropertySheet* sheet = p.oeffne(172, "Pflasterrinne");
    CMassenTextAllgPage& seite = sheet->m_pageMassenTextAllg;
    auto* einheit = feld<QComboBox>(seite, 24035);
    // The order matters here because the test later chooses by position: index 3 is "[m³]".
    EXPECT_EQ(eintraege(einheit), (QStringList{u"[?]"_s, u"[m]"_s, u"[m²]"_s, u"[m³]"_s, u"[Stck.]"_s, u"[h]"_s}));
    EXPECT_EQ(einheit->currentText(), u"[m]"_s);
    // An own item: short text, unit and long text are the user's; nothing was computed.
    EXPECT_FALSE(feld<QLineEdit>(seite, 10058)->isReadOnly());
    EXPECT_TRUE(einheit->isEnabled());
    // The field for the computed quantity and its label are switched together, and both stay off
    // as long as the take-off has put nothing into the item.
    EXPECT_FALSE(feld<QLineEdit>(seite, 24053)->isEnabled());
    EXPECT_FALSE(feld<QLabel>(seite, 24054)->isEnabled());
    einheit->setCurrentIndex(3);
    EXPECT_TRUE(sheet->GetDatenGeaendert());
    auto* name = feld<QLineEdit>(seite, 10058);
    name->setText(u"Pflasterrinne; Granit"_s);
    // QLineEdit::setText does not emit editingFinished, so the signal is raised by hand to stand
    // for leaving the field.
    emit name->editingFinished();
    sheet->SetActivePage(1);
    EXPECT_FALSE(feld<QPlainTextEdit>(sheet->m_pageMassenLangText, 24051)->isReadOnly());
    bild(sheet, u"longtext"_s);
    ASSERT_TRUE(sheet->OnApplyBtnClicked());
    EXPECT_EQ(bill.eigen->strEinheit, UxString("[m³]"));
    EXPECT_EQ(bill.eigen->getName(), UxString("Pflasterrinne; Granit"));
    // GetKurztext gives only the part before the semicolon: the name "Pflasterrinne; Granit" has
    // the short text "Pflasterrinne".
    EXPECT_EQ(bill.eigen->GetKurztext(), UxString("Pflasterrinne"));
    EXPECT_EQ(bill.eigen->fGewaehlt, 12.5);
    // The bill's table names the item anew.
    platform::DispatchPostedMessages();
    UxString gruppe("Massenermittlung");
    p.doc()->ChangeItem(0, 86, 86, gruppe);
    QStringList zeilen;
    for (int i = 0; i < p.list()->GetListCtrl().GetItemCount(); ++i) zeilen << ToQString(p.list()->GetListCtrl().GetItemText(i, 1));
    EXPECT_TRUE(zeilen.contains(u"Pflasterrinne; Granit"_s)) << zeilen.join(u", "_s).toStdString();
    // QStringList::contains compares whole entries, so "Pflasterrinne; Granit" does not count as a
    // match for the old name.
    EXPECT_FALSE(zeilen.contains(u"Pflasterrinne"_s));

    // A predefined item shows all but lets nothing of its texts or unit be changed.
    sheet = p.oeffne(172, "Erdaushub");
    // The sheet comes back on the page last shown; the general page is set when it is shown.
    EXPECT_EQ(sheet->GetActiveIndex(), 1);
    sheet->SetActivePage(0);
    CMassenTextAllgPage& vorgabe = sheet->m_pageMassenTextAllg;
    EXPECT_TRUE(feld<QLineEdit>(vorgabe, 10058)->isReadOnly());
    EXPECT_FALSE(feld<QComboBox>(vorgabe, 24035)->isEnabled());
    EXPECT_EQ(feld<QComboBox>(vorgabe, 24035)->currentText(), u"[m³]"_s);
    EXPECT_TRUE(feld<QLineEdit>(vorgabe, 24053)->isEnabled());
    sheet->SetActivePage(1);
    auto* lang = feld<QPlainTextEdit>(sheet->m_pageMassenLangText, 24051);
    EXPECT_EQ(lang->toPlainText(), u"Boden lösen und laden"_s);
    EXPECT_TRUE(lang->isReadOnly());
    // Read-only stops the user but not setPlainText, so this puts a foreign text into the field.
    // Apply must still leave the record's long text, name and unit as they were.
    lang->setPlainText(u"anders"_s);
    sheet->OnApplyBtnClicked();
    EXPECT_EQ(bill.vorgabe->strLangtext, UxString("Boden lösen und laden"));
    EXPECT_EQ(bill.vorgabe->getName(), UxString("Erdaushub"));
    EXPECT_EQ(bill.vorgabe->strEinheit, UxString("[m³]"));
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

// A shaft whose naming refuses a selection while `sperren` is set.
class CSperrSchacht : public CMassenTextSchacht {
public:
    // Returning 0 without calling the base leaves the name and long text untouched. The page takes
    // the 0 as a refusal and must then restore the selection it had already changed.
    int SetNameNeu(int bPruefen) override
    {
        if (sperren) return 0;
        return CMassenTextSchacht::SetNameNeu(bPruefen);
    }
    bool sperren = false;
};

} // namespace

// Runs the shaft page alone, without program or sheet. The page is bound directly to the shaft, so
// each change is visible in the record at once and needs no Apply.
TEST(LVTextSheet, ShaftSelectionsRenameTheItemOrComeBackWhenRefused)
{
    ScopedFakeUi ui;
    CSperrSchacht schacht;
    schacht.iTyp = 12;
    schacht.strKurztext = "Drosselschacht DN 400";
    schacht.bOhneDrossel = 0;
    // Written with a blank before the unit, while the list offers "1,00-2,00m". The page has to
    // match the two regardless of the blank and must not rewrite the record's spelling when a
    // change is refused.
    schacht.strAuswahl1 = "1,00-2,00 m";
    schacht.strAuswahl2 = "< 2.5 l/s";
    schacht.strAuswahl3 = "DN 100";
    schacht.strAuswahl4 = "DN 400";
    // %1 takes the height class, %2 and %3 the first two connection counts. With counts 2 and 0
    // and the tallest class, the result is "Schacht >3,00m, Anschlüsse 2 und 0".
    schacht.strLangtextVorlage = "Schacht %1, Anschlüsse %2 und %3";
    schacht.iAnschluss[0] = 2;
    // Builds the starting name, "Drosselschacht DN 400; 1,00-2,00 m", which the refused change
    // must later leave in place.
    schacht.SetNameNeu(0);

    CMassenTextSchachtPage seite;
    // No sheet drives the page here, so its steps are called by hand: bind the record, create the
    // controls, then fill them from the record. A field changed directly in the shaft shows only
    // after another OnSetActive.
    seite.SetObjekt(&schacht);
    seite.InitDialog();
    seite.OnSetActive();
    auto* hoehe = feld<QComboBox>(seite, 24029);
    auto* drossel = feld<QComboBox>(seite, 24028);
    EXPECT_EQ(eintraege(feld<QComboBox>(seite, 24030)), (QStringList{u"DN 400"_s, u"DN 500"_s, u"DN 800"_s, u"DN 1000"_s}));
    EXPECT_EQ(eintraege(hoehe), (QStringList{u"1,00-2,00m"_s, u"2,00-2,50m"_s, u"2,50-3,00m"_s, u"    >3,00m"_s}));
    // The record's texts are chosen, also where they differ from the list by blanks.
    EXPECT_EQ(hoehe->currentIndex(), 0);
    EXPECT_EQ(drossel->currentText(), u"< 2.5 l/s"_s);
    EXPECT_TRUE(drossel->isEnabled());
    EXPECT_EQ(feld<QLineEdit>(seite, 24003)->text(), u"2"_s);

    // Refused: the old height class and its selection come back.
    schacht.sperren = true;
    // setCurrentIndex sends the same change signal as a choice by the user, so the page stores the
    // class, asks for a new name and, being refused, rolls back before this call returns.
    hoehe->setCurrentIndex(2);
    EXPECT_EQ(schacht.strAuswahl1, UxString("1,00-2,00 m"));
    EXPECT_EQ(hoehe->currentIndex(), 0);
    EXPECT_EQ(schacht.getName(), UxString("Drosselschacht DN 400; 1,00-2,00 m"));
    // A refused selection leaves nothing to apply, so the page must not report a change.
    EXPECT_FALSE(seite.GetPageChanged());

    // Accepted: the name and long text follow, and the throttle size follows its flow class.
    schacht.sperren = false;
    hoehe->setCurrentIndex(3);
    EXPECT_EQ(hoehe->currentIndex(), 3);
    // The name takes the list entry with its four leading blanks, which makes five after the
    // semicolon. The long text takes the same entry without them.
    EXPECT_EQ(schacht.getName(), UxString("Drosselschacht DN 400;     >3,00m"));
    EXPECT_EQ(schacht.strLangtext, UxString("Schacht >3,00m, Anschlüsse 2 und 0"));
    EXPECT_TRUE(seite.GetPageChanged());
    drossel->setCurrentIndex(2);
    // The third flow class, "5.5-26 l/s", changes the size from DN 100 to DN 200 in the record and
    // in the field that shows it.
    EXPECT_EQ(schacht.strAuswahl2, UxString("5.5-26 l/s"));
    EXPECT_EQ(schacht.strAuswahl3, UxString("DN 200"));
    EXPECT_EQ(feld<QLineEdit>(seite, 24043)->text(), u"DN 200"_s);

    // A count typed in reaches the long text when the field is left.
    auto* anzahl = feld<QLineEdit>(seite, 24004);
    anzahl->setText(u"3"_s);
    emit anzahl->editingFinished();
    EXPECT_EQ(schacht.iAnschluss[1], 3);
    EXPECT_EQ(schacht.strLangtext, UxString("Schacht >3,00m, Anschlüsse 2 und 3"));

    // Without a throttle its flow and type are off.
    schacht.bOhneDrossel = 1;
    seite.OnSetActive();
    EXPECT_FALSE(drossel->isEnabled());
    EXPECT_FALSE(feld<QLineEdit>(seite, 24043)->isEnabled());

    // A shaft of the user's own has no template: the long text the user typed stays when a
    // count is left or a selection changes.
    schacht.iTyp = 43;
    schacht.strLangtextVorlage = UxString();
    schacht.strLangtext = UxString("Schacht aus PE, selbst beschrieben");
    seite.OnSetActive();
    anzahl->setText(u"4"_s);
    emit anzahl->editingFinished();
    // The selection itself is still accepted and stored for such a shaft; only the long text is
    // left alone.
    hoehe->setCurrentIndex(1);
    EXPECT_EQ(schacht.iAnschluss[1], 4);
    EXPECT_EQ(schacht.strAuswahl1, UxString("2,00-2,50m"));
    EXPECT_EQ(schacht.strLangtext, UxString("Schacht aus PE, selbst beschrieben"));
    EXPECT_TRUE(ui.Failures().empty());
}

// One page serves all the types in turn, so rows left over from the type before would be noticed:
// type 14 has three rows and type 20 after it only one.
TEST(LVTextSheet, MouldedPartRowsFollowTheItemType)
{
    ScopedFakeUi ui;
    struct Fall {
        int typ;
        QStringList beschriftungen;
        QStringList ersteZeile;
    };
    // Type 12 has no rows at all, so its page must come out empty. Blanks inside the entries are
    // significant, as in "5.5-26  l/s" with two of them.
    const Fall faelle[] = {
        {9, {u"Typ"_s}, {u"DN200"_s, u"DN250"_s, u"DN355"_s}},
        {12, {}, {}},
        {13, {u"Typ"_s, u"Schachthöhe"_s}, {u"DN300"_s, u"DN400"_s}},
        {14, {u"Typ"_s, u"Ausführung"_s, u"Lastenklasse"_s}, {u"DN400"_s, u"DN500"_s, u"DN800"_s, u"DN1000"_s}},
        {20, {u"Typ"_s}, {u"DN200-45°"_s, u"DN200-90°"_s, u"DN250-45°"_s, u"DN250-90°"_s, u"DN355-45°"_s, u"DN355-90°"_s}},
        {30, {u"Typ"_s}, {u"DN 200/150-90°"_s, u"DN 200/100-90°"_s, u"DN 200/355-90"_s, u"DN 250/150-90°"_s, u"DN 250/100-90°"_s, u"DN 355/150-90°"_s, u"DN 355/100-90°"_s}},
        {32, {u"Drosselabfluss"_s}, {u"<2.5 l/s"_s, u"2.5-5.5 l/s"_s, u"5.5-26  l/s"_s}},
        {33, {u"Schacht Typ"_s, u"Schachthöhe"_s, u"Abdeckung"_s}, {u"DN200"_s, u"DN400"_s}},
        {35, {u"Wandstärke"_s, u"Anschluss Drenvik PE"_s, u"Größe"_s}, {u"5 mm"_s, u"10 mm"_s}},
        {36, {u"Breite"_s}, {u"1,0 m"_s, u"1,5 m"_s, u"3,0 m"_s}},
        {37, {u"DRENMAT Typ"_s}, {u"2"_s, u"3"_s, u"4"_s, u"5"_s}},
    };
    CMassenTextFormteilPage seite;
    seite.InitDialog();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.typ);
        CMassenTextFormteil teil;
        teil.iTyp = f.typ;
        seite.SetObjekt(&teil);
        seite.OnSetActive();
        // Asserted rather than expected, because the row number is used below to index the list of
        // labels.
        ASSERT_EQ(seite.GetZeilenAnzahl(), f.beschriftungen.size());
        // Labels count up from 24085 and combo boxes from 24031. The fourth row is tried too,
        // although no case has more than three, to show that nothing exists beyond the last one.
        for (int i = 0; i < 4; ++i) {
            auto* label = feld<QLabel>(seite, 24085 + i);
            auto* box = feld<QComboBox>(seite, 24031 + i);
            // Rows of the record before are gone.
            EXPECT_EQ(label != nullptr, i < f.beschriftungen.size());
            EXPECT_EQ(box != nullptr, i < f.beschriftungen.size());
            if (label) {
                EXPECT_EQ(label->text(), f.beschriftungen[i]);
            }
        }
        if (!f.ersteZeile.isEmpty()) {
            EXPECT_EQ(eintraege(feld<QComboBox>(seite, 24031)), f.ersteZeile);
        }
    }
    CMassenTextFormteil abdeckung;
    abdeckung.iTyp = 14;
    // The record says "DN 400" and the list "DN400"; the entry must be found in spite of the
    // blank.
    abdeckung.strAuswahl1 = "DN 400";
    abdeckung.strAuswahl2 = "belüftet";
    abdeckung.strAuswahl3 = "D";
    seite.SetObjekt(&abdeckung);
    seite.OnSetActive();
    EXPECT_EQ(feld<QComboBox>(seite, 24031)->currentText(), u"DN400"_s);
    EXPECT_EQ(feld<QComboBox>(seite, 24032)->currentText(), u"belüftet"_s);
    EXPECT_EQ(eintraege(feld<QComboBox>(seite, 24033)), (QStringList{u"B"_s, u"D"_s}));
    EXPECT_EQ(feld<QComboBox>(seite, 24033)->currentText(), u"D"_s);
    // The same record with another type: showing the page again must rebuild the third row's list
    // and not keep the load classes B and D.
    abdeckung.iTyp = 15;
    seite.OnSetActive();
    EXPECT_EQ(eintraege(feld<QComboBox>(seite, 24033)), (QStringList{u"begehbar"_s}));

    // A throttle's flow class brings its size with it.
    CMassenTextFormteil drossel;
    drossel.iTyp = 32;
    drossel.strKurztext = "Abflussdrossel";
    // Here %1 takes the second selection, the size, and %2 the first, the flow class: "Drossel
    // DN200 für 5.5-26  l/s".
    drossel.strLangtextVorlage = "Drossel %1 für %2";
    drossel.strAuswahl1 = "<2.5 l/s";
    drossel.strAuswahl2 = "DN100";
    seite.SetObjekt(&drossel);
    seite.OnSetActive();
    feld<QComboBox>(seite, 24031)->setCurrentIndex(2);
    EXPECT_EQ(drossel.strAuswahl1, UxString("5.5-26  l/s"));
    EXPECT_EQ(drossel.strAuswahl2, UxString("DN200"));
    EXPECT_EQ(drossel.getName(), UxString("Abflussdrossel; 5.5-26  l/s"));
    EXPECT_EQ(drossel.strLangtext, UxString("Drossel DN200 für 5.5-26  l/s"));
    EXPECT_TRUE(seite.GetPageChanged());
    EXPECT_TRUE(ui.Failures().empty());
}

// Checks a few fields on the special pages and saves a picture of each of them.
TEST(LVTextSheet, PagesOfShaftMouldedPartAndTitleForTheEye)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    Bill bill(p.model());
    CPelvarPropertySheet* sheet = p.oeffne(174, "Drosselschacht DN 400; 1,00-2,00 m");
    ASSERT_NE(sheet, nullptr);
    // For shafts and moulded parts alike, index 1 is the special page, between the general page
    // and the long text.
    sheet->SetActivePage(1);
    EXPECT_EQ(feld<QComboBox>(sheet->m_pageMassenTextSchacht, 24029)->currentIndex(), 0);
    // No type chosen yet: the size of its short text is offered.
    EXPECT_EQ(feld<QComboBox>(sheet->m_pageMassenTextSchacht, 24030)->currentText(), u"DN 400"_s);
    bild(sheet, u"shaft"_s);
    sheet = p.oeffne(173, "Befahrbare Schachtabdeckung; DN 400");
    sheet->SetActivePage(1);
    EXPECT_EQ(sheet->m_pageMassenTextFormteil.GetZeilenAnzahl(), 3);
    bild(sheet, u"mouldedpart"_s);
    sheet = p.oeffne(171, "Schächte und Formteile");
    EXPECT_EQ(feld<QLineEdit>(sheet->m_pageMassenTextTitel, 24065)->text(), u"03."_s);
    bild(sheet, u"title"_s);
    EXPECT_TRUE(ui.Failures().empty());
}

// The first program edits and saves, and its scope ends before the second one starts, so the text
// found at the end can only have come from the file.
TEST(LVTextSheet, AnEditedLongTextSurvivesSaveAndReopen)
{
    ScopedFakeUi ui;
    EigenesProfil profil;
    TempDir dir;
    const std::string path = dir.file("rinne.qxd");
    // Three lines, to exercise the line ends: the editor works with "\n", while the record holds
    // "\r\n".
    const QString text = u"Pflasterrinne aus Granit, dreizeilig,\nin Beton C20/25 versetzt.\nFugen mit Mörtel schließen."_s;
    {
        Programm p;
        ASSERT_TRUE(p.started);
        Bill bill(p.model());
        CPelvarPropertySheet* sheet = p.oeffne(172, "Pflasterrinne");
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(1);
        auto* lang = feld<QPlainTextEdit>(sheet->m_pageMassenLangText, 24051);
        lang->selectAll();
        // Replaces the selected content as typing would, and this alone must already enable Apply.
        lang->insertPlainText(text);
        EXPECT_TRUE(sheet->IsApplyEnabled());
        // Leaving the field stores the text in the working copy.
        QFocusEvent weg(QEvent::FocusOut);
        // sendEvent delivers at once and does not take ownership, so the event may live on the
        // stack.
        QApplication::sendEvent(lang, &weg);
        EXPECT_EQ(ToQString(sheet->GetAllgKopie()->strLangtext), QString(text).replace(u"\n"_s, u"\r\n"_s));
        // Widgets carry their control number in the object name, so "id10069" finds the Apply
        // button.
        sheet->GetDialog()->findChild<QPushButton*>(u"id10069"_s)->click();
        platform::DispatchPostedMessages();
        EXPECT_EQ(ToQString(bill.eigen->strLangtext), QString(text).replace(u"\n"_s, u"\r\n"_s));
        EXPECT_TRUE(p.doc()->IsModified());
        ASSERT_TRUE(p.doc()->OnSaveDocument(path.c_str()));
    }
    Programm p;
    ASSERT_TRUE(p.started);
    ASSERT_NE(p.app->OpenDocumentFile(path.c_str()), nullptr);
    // The pointers in the first program's Bill died with it, so the reopened item is looked up by
    // name.
    auto* satz = dynamic_cast<CMassenTextAllg*>(p.model()->MassenTextListe->find(UxString("Pflasterrinne")));
    ASSERT_NE(satz, nullptr);
    EXPECT_EQ(ToQString(satz->strLangtext), QString(text).replace(u"\n"_s, u"\r\n"_s));
    CPelvarPropertySheet* sheet = p.oeffne(172, "Pflasterrinne");
    sheet->SetActivePage(1);
    // On the way back into the editor the "\r\n" has to become "\n" again, or the text would not
    // match.
    EXPECT_EQ(feld<QPlainTextEdit>(sheet->m_pageMassenLangText, 24051)->toPlainText(), text);
    EXPECT_TRUE(ui.Failures().empty());
}

// Plays both answers to the question of a pending take-off. In either case the sheet must settle
// it before it makes its working copy; otherwise the copy would hold old quantities and Apply
// would write them back.
TEST(LVTextSheet, APendingTakeOffAsksAndNoKeepsTheChosenQuantity)
{
    ScopedFakeUi ui;
    // The host code is a global shared by all the tests, so its value is kept here and put back at
    // the end.
    const int host = iCallingProgramm_g;
    {
        Programm p;
        ASSERT_TRUE(p.started);
        // The standard bill, which the take-off fills, belongs to host code 3.
        iCallingProgramm_g = 3;
        CTarveloObjekt* model = p.model();
        ASSERT_NE(model->pMassenErmittlung, nullptr);
        model->pMassenErmittlung->Neu();
        // Link 1 of the take-off is the item that receives a quantity from the trench created
        // below.
        auto* aushub = dynamic_cast<CMassenTextAllg*>(model->pMassenErmittlung->GetLink(1));
        ASSERT_NE(aushub, nullptr);
        const std::string name = aushub->getName().c_str();
        auto* r = new CRigole(model, UxString("R1"));
        r->fLaenge = 10;
        r->fBreite = 2;
        r->fTiefe = 0.5;
        r->fUeberdeckung = 0.8;
        // A choice that the take-off would not arrive at by itself, so that keeping it and
        // replacing it can be told apart.
        aushub->fGewaehlt = 40;

        // Opened through the properties command: the sheet settles the take-off first.
        p.doc()->SetMassenNeu();
        // This path goes straight to the frame and leaves out the selection that oeffne makes, so
        // the selected type is set by hand.
        p.doc()->SetSelectedTyp(172);
        // The answer is queued before the call because the question comes up while the sheet is
        // opening. The text is a fragment expected in the question.
        ui.QueueMessageBoxAnswer(IDNO, "Sollen die gew");
        p.frame()->OpenPropertyDialog(model, 172, UxString(name.c_str()));
        CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);
        // Answering no protects only the chosen quantity; the computed one is filled in all the
        // same.
        EXPECT_GT(aushub->fBerechnet, 0.0);
        EXPECT_EQ(aushub->fGewaehlt, 40);
        EXPECT_EQ(sheet->GetAllgKopie()->fGewaehlt, 40);
        EXPECT_EQ(feld<QLineEdit>(sheet->m_pageMassenTextAllg, 24055)->text(), u"40.0"_s);
        EXPECT_FALSE(feld<QLineEdit>(sheet->m_pageMassenTextAllg, 24053)->text().isEmpty());
        // Apply writes back what was shown: the computed quantity stays, the choice too.
        const double berechnet = aushub->fBerechnet;
        ASSERT_TRUE(sheet->OnApplyBtnClicked());
        EXPECT_EQ(aushub->fGewaehlt, 40);
        EXPECT_EQ(aushub->fBerechnet, berechnet);
        // Settled: no second question.
        p.oeffne(172, name.c_str());
        EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);

        // Yes, on a click in the list: the chosen quantity becomes the rounded computed one.
        p.doc()->SetMassenNeu();
        ui.QueueMessageBoxAnswer(IDYES, "Sollen die gew");
        sheet = p.oeffne(172, name.c_str());
        EXPECT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 2u);
        // Rounding goes upwards, so the new choice is at least the computed quantity.
        EXPECT_GE(aushub->fGewaehlt, aushub->fBerechnet);
        EXPECT_NE(aushub->fGewaehlt, 40);
        // The copy must already carry the new choice, which shows that it was made after the
        // question was answered.
        EXPECT_EQ(sheet->GetAllgKopie()->fGewaehlt, aushub->fGewaehlt);
        // Put back while the program still exists, so that it shuts down under the host code it
        // started with.
        iCallingProgramm_g = host;
    }
    iCallingProgramm_g = host;
    EXPECT_TRUE(ui.Failures().empty());
}

TEST(LVTextSheet, ANewItemIsEditedInTheWizardAndKeepsItsLongText)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    Bill bill(p.model());
    // With this flag set, inserting an element opens its wizard.
    p.doc()->m_bPropertyDialogAuto = 1;
    const int vorher = p.model()->MassenTextListe->GetCount();
    bool gesehen = false;
    QStringList seiten;
    // InsertObjekt does not return until the modal wizard is closed, so the steps of the user are
    // scheduled beforehand; the timer fires inside the wizard's own event loop.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        // An assertion in the lambda leaves only the lambda. The flag lets the test body see that
        // the wizard really came up.
        gesehen = true;
        auto knopf = [w](const QString& text) -> QPushButton* {
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->isVisible() && b->text() == text) return b;
            return nullptr;
        };
        for (QLineEdit* e : w->findChildren<QLineEdit*>(u"id24055"_s))
            if (e->isVisible()) {
                e->setText(u"7"_s);
                // setText emits neither textEdited nor editingFinished, so both are raised by
                // hand, in the order that typing and leaving the field would produce.
                emit e->textEdited(e->text());
                emit e->editingFinished();
            }
        QPushButton* weiter = knopf(u"&Weiter >"_s);
        ASSERT_NE(weiter, nullptr);
        // The long text is on the next page and becomes visible only through this click, so the
        // loop below has to come after it.
        weiter->click();
        for (QPlainTextEdit* t : w->findChildren<QPlainTextEdit*>(u"id24051"_s))
            if (t->isVisible()) {
                t->selectAll();
                t->insertPlainText(u"Rinne säubern"_s);
            }
        QPushButton* fertig = knopf(u"Fe&rtig stellen"_s);
        ASSERT_NE(fertig, nullptr);
        fertig->click();
    });
    // A new element makes the take-off due; selecting the new item asks.
    ui.QueueMessageBoxAnswer(IDNO, "Sollen die gew");
    auto* baum = dynamic_cast<CTreeViewBasis*>(p.frame()->GetTreeView());
    CObjekt* neu = baum->InsertObjekt(172, UxString("?"));
    EXPECT_TRUE(gesehen);
    ASSERT_NE(neu, nullptr);
    auto* satz = dynamic_cast<CMassenTextAllg*>(neu);
    ASSERT_NE(satz, nullptr);
    EXPECT_EQ(satz->GetTyp(), MASSEN_TYP_EIGEN);
    EXPECT_EQ(satz->fGewaehlt, 7.0);
    EXPECT_EQ(satz->strLangtext, UxString("Rinne säubern"));
    EXPECT_EQ(p.model()->MassenTextListe->GetCount(), vorher + 1);
    EXPECT_TRUE(ui.Failures().empty());
}

// Walks the whole way from a designed swale to its quantity in the bill: first the command with no
// position to fill, then a position made by hand, then the command again.
TEST(LVTextSheet, AUserWhoFollowsTheHelpGetsTheComputedAreaOfADesignedSwale)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    // Keeps the wizard from opening when the command below creates a position; no steps are
    // scheduled here that would close it.
    p.doc()->m_bPropertyDialogAuto = 0;
    CTarveloObjekt* m = p.model();
    // A swale under a roof of 150 m², designed by the run over the model.
    auto* mulde = new CMulde(m, UxString("Mulde 1"));
    mulde->Neu();
    // Elements are linked by the name of their target: the roof drains into the swale, and the
    // swale into the model's Nirvana.
    mulde->setNameZiel(m->pNirvana->getName());
    auto* dach = new CMRFlaeche(m, UxString("Dach"));
    dach->Neu();
    dach->setNameABP(UxString("Steildach"));
    // The area is given in hectares: 0.015 ha are the 150 m² of the roof.
    dach->setFlaeche(0.015);
    dach->setNameZiel(mulde->getName());
    m->InitBestand();
    // The length before the design run is remembered, so that the test can prove the run changed
    // it and did not merely keep the default.
    const double laenge = mulde->fLaenge;
    m->Vordimensionierung(nullptr, 0, 0);
    ASSERT_NE(mulde->fLaenge, laenge) << "the swale was designed";
    const double flaeche = mulde->fLaenge * mulde->fBreite;

    // QAction::trigger does nothing on a disabled action, so the command states are refreshed and
    // checked first.
    p.frame()->UpdateCommandUI();
    QAction* befehl = p.frame()->FindCommandAction(ID_PROJEKT_MASSEN_NEU);
    ASSERT_NE(befehl, nullptr);
    ASSERT_TRUE(befehl->isEnabled());
    // No position gets a quantity yet: the command says which would and how to make one,
    // and asks nothing.
    ui.QueueMessageBoxAnswer(IDOK, "Keine Position der Massenermittlung erh\xe4lt eine berechnete Menge");
    befehl->trigger();
    // Nothing pending means that the expected message really appeared and used up the queued
    // answer.
    EXPECT_EQ(ui.PendingAnswers(), 0);
    ASSERT_EQ(ui.CallsOf(UiCall::Kind::MessageBox).size(), 1u);
    const std::string hinweis = ui.CallsOf(UiCall::Kind::MessageBox)[0].text.str();
    // The message is compared as single bytes in Windows-1252, hence the escapes for umlauts and
    // quotation marks. A hex escape swallows any hex digits that follow it, so a text changed here
    // may need to be split after one.
    for (const char* teil : {"\x84Muldenprofilierung\x93", "Systemelemente \x9b Neu hinzuf\xfcgen \x9b Massenermittlung \x9b Position",
                             "Hilfe zur Massenermittlung"})
        EXPECT_NE(hinweis.find(teil), std::string::npos) << teil << "\n in " << hinweis;

    // As the help says: a new position, "Muldenprofilierung" typed as its short text.
    const int vorher = m->MassenTextListe->GetCount();
    ASSERT_TRUE(p.frame()->SendCommand(ID_MASSEN_NEU_POSITION));
    ASSERT_EQ(m->MassenTextListe->GetCount(), vorher + 1);
    CMassenTextAllg* position = nullptr;
    // There is no break, so the last matching entry in the list is the one kept, which is where
    // the new position is expected.
    for (CObjekt* o : *m->MassenTextListe)
        if (auto* a = dynamic_cast<CMassenTextAllg*>(o)) position = a;
    ASSERT_NE(position, nullptr);
    CPelvarPropertySheet* sheet = p.oeffne(172, position->getName().c_str());
    ASSERT_NE(sheet, nullptr);
    auto* kurz = feld<QLineEdit>(sheet->m_pageMassenTextAllg, 10058);
    ASSERT_FALSE(kurz->isReadOnly());
    kurz->setText(u"Muldenprofilierung"_s);
    emit kurz->textEdited(kurz->text());
    emit kurz->editingFinished();
    ASSERT_TRUE(sheet->OnApplyBtnClicked());
    ASSERT_EQ(position->getName(), UxString("Muldenprofilierung"));

    // The command names the position and computes the swale's area into it.
    ui.QueueMessageBoxAnswer(IDYES, "Muldenprofilierung");
    befehl->trigger();
    EXPECT_EQ(ui.PendingAnswers(), 0);
    // The position is recognised by its short text alone: it was made by hand, yet it now counts
    // as computed and has its unit set to square metres.
    EXPECT_EQ(position->bBerechnet, 1);
    EXPECT_NEAR(position->fBerechnet, flaeche, 1e-9);
    EXPECT_EQ(position->strEinheit, UxString("[m\xb2]"));
    EXPECT_GE(position->fGewaehlt, position->fBerechnet);
    sheet = p.oeffne(172, "Muldenprofilierung");
    sheet->SetActivePage(0);
    QLineEdit* berechnet = feld<QLineEdit>(sheet->m_pageMassenTextAllg, 24053);
    EXPECT_TRUE(berechnet->isEnabled());
    EXPECT_TRUE(feld<QLabel>(sheet->m_pageMassenTextAllg, 24054)->isEnabled());
    // The expected text comes from the same formatting as the field's. "%7.1lf" pads to seven
    // characters, and the padding is trimmed because the field shows none.
    EXPECT_EQ(berechnet->text(), ToQString(DDXZahlText(flaeche, UxString("%7.1lf"))).trimmed());
    bild(sheet, u"swale-computed"_s);
    EXPECT_TRUE(ui.Failures().empty());
}
