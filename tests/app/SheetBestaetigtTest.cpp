// A sheet changes the model only with what the user confirmed: a rename applied and then
// cancelled, a bill record's selections, a value a page refused, a wizard's name field; each
// driven by mouse and keys as the window system delivers them, and the tree and the tables
// read afterwards as the user sees them.
#include "TestProgramm.h"
#include "app/PelvarPropertySheet.h"
#include "app/StepByStepDialog.h"
#include "framework/PropertySheetBasis.h"
#include "model/catchment/AbflBildParamBasis.h"
#include "model/flow/Abfluss.h"
#include "model/infiltration/Becken.h"
#include "model/infiltration/SickerBecken.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "model/objects/TextElement.h"
#include "model/rain/Bemessungsregen.h"
#include "model/results/MassenText.h"
#include "model/retention/MRFlaeche.h"
#include "platform/FakeUiServices.h"
#include "platform/Wnd.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;
using testapp::Programm;

namespace {

void Warte()
{
    platform::DispatchPostedMessages();
    QApplication::processEvents();
}

// The guide a new model opens beside the main window, closed by the user.
void OhneGuide(const Programm& p)
{
    Warte();
    if (QDialog* guide = p.frame()->GetStepByStepDialog()->GetDialog()) guide->hide();
    Warte();
}

QDialog* Blatt(const Programm& p)
{
    CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
    return sheet && sheet->IsWindowVisible() ? sheet->GetDialog() : nullptr;
}

// The visible control of that id in the window.
template <class T = QWidget>
T* Sichtbar(QWidget* fenster, int id)
{
    if (!fenster) return nullptr;
    for (T* w : fenster->findChildren<T*>(DlgItemName(id)))
        if (w->isVisible()) return w;
    return nullptr;
}

// A key to the window that has the keyboard, as the window system delivers it.
void Taste(Qt::Key taste, Qt::KeyboardModifiers mod = {})
{
    QWidget* fenster = QApplication::activePopupWidget();
    if (!fenster) fenster = QApplication::activeModalWidget();
    if (!fenster) fenster = QApplication::activeWindow();
    QWindow* ziel = fenster ? fenster->windowHandle() : QGuiApplication::focusWindow();
    ASSERT_NE(ziel, nullptr);
    QTest::keyClick(ziel, taste, mod);
    Warte();
}

// A click into the field, all of its text marked and the new text typed over it.
void Tippe(QWidget* feld, const QString& text)
{
    ASSERT_NE(feld, nullptr);
    QWidget* fenster = feld->window();
    // The window the user clicks into is the active one; one that the window system
    // activated a moment before (the main window at start) may take its turn first.
    for (int i = 0; i < 50 && QApplication::activeWindow() != fenster; ++i) {
        fenster->activateWindow();
        QTest::qWait(10);
    }
    ASSERT_EQ(QApplication::activeWindow(), fenster);
    QTest::mouseClick(feld, Qt::LeftButton, {}, feld->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), feld);
    if (auto* zeile = qobject_cast<QLineEdit*>(feld)) {
        ASSERT_FALSE(zeile->isReadOnly()) << "the field takes no input";
    }
    Taste(Qt::Key_A, Qt::ControlModifier);
    // Letters and digits through the window; a character without a key of its own (ä, _) as
    // an input method gives it, to the field.
    for (QChar c : text) {
        if (c.unicode() < 0x80 && c.isLetterOrNumber()) QTest::keyClick(fenster->windowHandle(), c.toLatin1());
        else {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(feld, &druck);
            QApplication::sendEvent(feld, &los);
        }
    }
    Warte();
}

void Klicke(QWidget* fenster, int id)
{
    auto* knopf = Sichtbar<QPushButton>(fenster, id);
    ASSERT_NE(knopf, nullptr) << id;
    QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center());
    Warte();
}

QStringList Knoten(const Programm& p)
{
    QStringList namen;
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    for (QTreeWidgetItemIterator it(&baum); *it; ++it) namen << (*it)->text(0);
    return namen;
}

} // namespace

TEST(SheetBestaetigt, ARenameAppliedThenCancelledStaysInTheTreeAndItsNodeOpensTheElement)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.doc()->m_bPropertyDialogAuto = 0;
    OhneGuide(p);
    CObjekt* fv = p.tree()->InsertObjekt(135, UxString("?"));
    ASSERT_NE(fv, nullptr);
    const QString alt = ToQString(fv->getName());
    testapp::DoppelklickImBaum(p, alt);
    QPointer<QDialog> blatt = Blatt(p);
    ASSERT_NE(blatt, nullptr);
    Tippe(Sichtbar<QLineEdit>(blatt, 10058), u"FV9"_s);
    Klicke(blatt, ID_SHEET_UEBERNEHMEN);
    Klicke(blatt, ID_SHEET_ABBRUCH);
    EXPECT_EQ(ToQString(fv->getName()), u"FV9"_s);
    EXPECT_TRUE(Knoten(p).contains(u"FV9"_s)) << Knoten(p).join(u", "_s).toStdString();
    EXPECT_FALSE(Knoten(p).contains(alt));
    testapp::DoppelklickImBaum(p, u"FV9"_s);
    blatt = Blatt(p);
    ASSERT_NE(blatt, nullptr);
    auto* name = Sichtbar<QLineEdit>(blatt, 10058);
    ASSERT_NE(name, nullptr) << "the node opened a sheet without the element";
    EXPECT_EQ(name->text(), u"FV9"_s);
    EXPECT_TRUE(ui.Failures().empty());
}

namespace {

// The boxes of a walk through a sheet: the question whether to save answered as the case says,
// every other box as a user who goes on does; each text kept.
class Boxen : public platform::FakeUiServices {
public:
    Boxen() : vorher_(platform::SetUiServices(this)) {}
    ~Boxen() override { platform::SetUiServices(vorher_); }
    Boxen(const Boxen&) = delete;
    Boxen& operator=(const Boxen&) = delete;
    int MessageBox(const platform::MessageBoxRequest& r) override
    {
        texte << ToQString(r.text).simplified();
        if (r.text.str().find("nderungen speichern") != std::string::npos) return speichern;
        switch (r.style & MB_TYPEMASK) {
        case MB_YESNO:
        case MB_YESNOCANCEL: return IDYES;
        default: return IDOK;
        }
    }
    platform::HintBoxResult HintBox(const platform::HintBoxRequest& r) override
    {
        texte << ToQString(r.text).simplified();
        return {IDOK, false};
    }
    int speichern = IDNO;
    QStringList texte;

private:
    platform::UiServices* vorher_;
};

// The tab of the sheet that holds the control, chosen with a click on its tab; the control.
QWidget* ZeigeSeite(QDialog* blatt, int id)
{
    auto* reiter = blatt ? blatt->findChild<QTabWidget*>() : nullptr;
    if (!reiter) return nullptr;
    QTabBar* leiste = reiter->tabBar();
    for (int i = 0; i < reiter->count(); ++i) {
        auto* feld = reiter->widget(i)->findChild<QWidget*>(DlgItemName(id));
        if (!feld) continue;
        if (reiter->currentIndex() != i) {
            QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(i).center());
            Warte();
        }
        return reiter->currentIndex() == i && feld->isVisible() ? feld : nullptr;
    }
    // A page makes some of its controls when it is first shown.
    for (int i = 0; i < reiter->count(); ++i) {
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(i).center());
        Warte();
        if (auto* feld = Sichtbar(blatt, id)) return feld;
    }
    return nullptr;
}

// What a field or an editable list shows.
QString FeldText(const QWidget* feld)
{
    if (auto* e = qobject_cast<const QLineEdit*>(feld)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(feld)) return c->currentText();
    return {};
}

// A click on the tab right of the one on show (the first after the last).
void NaechsteSeite(QDialog* blatt)
{
    auto* reiter = blatt->findChild<QTabWidget*>();
    ASSERT_TRUE(reiter && reiter->count() > 1);
    QTabBar* leiste = reiter->tabBar();
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect((reiter->currentIndex() + 1) % reiter->count()).center());
    Warte();
}

QTreeWidgetItem* Knoten(const Programm& p, const QString& text)
{
    const auto treffer = p.tree()->GetTreeCtrl().findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return treffer.isEmpty() ? nullptr : treffer.first();
}

void KlickeKnoten(const Programm& p, QTreeWidgetItem* knoten)
{
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    baum.scrollToItem(knoten);
    QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, baum.visualItemRect(knoten).center());
    Warte();
}

// Every cell of the table on show.
QStringList Tabelle(const Programm& p)
{
    QStringList texte;
    CListCtrlEx& tabelle = p.list()->GetListCtrl();
    for (int r = 0; r < tabelle.GetItemCount(); ++r)
        for (int c = 0; c < tabelle.GetColumnCount(); ++c) texte << ToQString(tabelle.GetItemText(r, c)).trimmed();
    return texte;
}

} // namespace

namespace {

// A kind of sheet: what it edits, what the user types there, and a field whose check refuses
// what is typed into it ("-1" into a number field unless said otherwise).
struct Art {
    const char* wort;
    int code;      // the tree's code: what InsertObjekt makes, 0 for a record of the model
    QString knoten; // a record's node; empty: the elements made
    int feld;      // what the user changes (10058: the name)
    QString eingabe;
    int falschFeld; // 0: none
    // What the model holds of the changed field and of the refused one.
    std::function<QString(CTarveloObjekt*, CObjekt*)> wert;
    std::function<QString(CTarveloObjekt*, CObjekt*)> falschWert;
    std::function<CObjekt*(CTarveloObjekt*)> satz = {};
    int schalter = 0; // clicked before the refused value is typed (what makes its field editable)
    QString falsch = u"-1"_s;
};

QString Name(CTarveloObjekt*, CObjekt* o) { return ToQString(o->getName()); }

QString Abfluss(CTarveloObjekt*, CObjekt* o)
{
    if (auto* a = dynamic_cast<CAbfluss*>(o)) return QString::number(a->getProzQab());
    if (auto* p = dynamic_cast<CAbflBildParamBasis*>(o)) return QString::number(p->getProzQab());
    return u"none"_s;
}

QString Menge(CTarveloObjekt*, CObjekt* o)
{
    auto* m = dynamic_cast<CMassenTextAllg*>(o);
    return m ? QString::number(m->fGewaehlt) : u"none"_s;
}

std::vector<Art> Arten()
{
    std::vector<Art> arten;
    const std::pair<const char*, int> elemente[] = {
        {"area type, paved", 109}, {"area type, pervious", 110}, {"swale", 128},           {"trench", 129},
        {"Sorvan element", 130},   {"swale-trench element", 131}, {"cistern", 133},       {"green roof", 134},
        {"area infiltration", 135}, {"shaft", 136},               {"retention basin", 138}, {"soil filter basin", 139},
        {"settling tank", 140},    {"sewer", 141},                {"overflow basin", 143}, {"ditch", 153}};
    for (auto [wort, code] : elemente) arten.push_back({wort, code, {}, 10058, u"Neu%1"_s.arg(code), 19639, Name, Abfluss});
    arten.push_back({"area", 122, {}, 10058, u"Neu122"_s, 19532, Name, [](CTarveloObjekt*, CObjekt* o) {
                         auto* f = dynamic_cast<CMRFlaeche*>(o);
                         return f ? QString::number(f->getFlaeche()) : u"none"_s;
                     }});
    for (auto [wort, code] : {std::pair{"bill item", 172}, {"moulded part", 173}, {"bill shaft", 174}})
        arten.push_back({wort, code, {}, 10058, u"Neu%1"_s.arg(code), 24055, Name, Menge});
    arten.push_back({"bill title", 86, {}, 10058, u"Neu86"_s, 0, Name, nullptr});
    arten.push_back({"firm data", 0, u"Firmendaten"_s, 10085, u"Hauptstrasse 1"_s, 0,
                     [](CTarveloObjekt* m, CObjekt*) { return ToQString(m->pFirmendaten->sStrasse); }, nullptr,
                     [](CTarveloObjekt* m) -> CObjekt* { return m->pFirmendaten; }});
    arten.push_back({"project data", 0, u"Projektdaten"_s, 10066, u"Schule"_s, 0,
                     [](CTarveloObjekt* m, CObjekt*) { return ToQString(m->pProjektdaten->sProjekt); }, nullptr,
                     [](CTarveloObjekt* m) -> CObjekt* { return m->pProjektdaten; }});
    arten.push_back({"undeveloped balance", 0, u"Wasserbilanz unbebaut"_s, 22081, u"750"_s, 19239,
                     [](CTarveloObjekt* m, CObjekt*) { return QString::number(m->pBemessungsregen->NBrutto); },
                     [](CTarveloObjekt* m, CObjekt*) { return QString::number(m->pBemessungsregen->ProzQab); },
                     [](CTarveloObjekt* m) -> CObjekt* { return m->pBemessungsregen; }, 22111});
    // The design rain's page in the same sheet: a place whose name the model cannot keep.
    arten.push_back({"design rain's place", 0, u"Wasserbilanz unbebaut"_s, 22081, u"750"_s, 10006,
                     [](CTarveloObjekt* m, CObjekt*) { return QString::number(m->pBemessungsregen->NBrutto); },
                     [](CTarveloObjekt* m, CObjekt*) {
                         CBemessungsregen* r = m->pBemessungsregen;
                         QStringList orte;
                         for (const auto& o : r->GetOrte()) orte << ToQString(o->sOrt);
                         return (r->GetAuswahl() ? ToQString(r->GetAuswahl()->sOrt) : QString()) + u" of "_s
                                + orte.join(u", "_s) + u", type "_s + QString::number(r->GetRegenTyp());
                     },
                     [](CTarveloObjekt* m) -> CObjekt* { return m->pBemessungsregen; }, 10094, u"Würzburg⁻"_s});
    return arten;
}

enum class Tat { Uebernehmen, Ok, Abbruch, Escape, Enter, Zweites, Seite };

struct Fall {
    const char* text;
    enum { Eingabe, Falsch, Vergeben } art;
    std::vector<Tat> taten;
    int speichern; // the answer to "Möchten Sie die Änderungen speichern?"
    bool gilt;     // the change is the model's after it
    bool offen;    // the sheet stays open
};

const char* Wort(Tat t)
{
    switch (t) {
    case Tat::Uebernehmen: return "Übernehmen";
    case Tat::Ok: return "OK";
    case Tat::Abbruch: return "Abbruch";
    case Tat::Escape: return "Escape";
    case Tat::Enter: return "Enter";
    case Tat::Zweites: return "second element";
    case Tat::Seite: return "another page";
    }
    return "";
}

} // namespace

namespace {

// The refused value typed into its field, after what makes the field editable.
void TippeFalsch(QDialog* blatt, const Art& art)
{
    if (art.schalter) {
        auto* schalter = qobject_cast<QAbstractButton*>(ZeigeSeite(blatt, art.schalter));
        ASSERT_NE(schalter, nullptr);
        QTest::mouseClick(schalter, Qt::LeftButton, {}, schalter->rect().center());
    }
    Tippe(ZeigeSeite(blatt, art.falschFeld), art.falsch);
}

// The kind's record, or a new element of the kind.
CObjekt* Element(const Programm& p, const Art& art)
{
    return art.satz ? art.satz(p.model()) : p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString("?"));
}

// One case on the kind's first element (and its second): typed, acted on, and what the model
// and the window hold afterwards.
// `feld` gets what the refused field shows when the sheet stays open.
void Durchlaufe(const Programm& p, Boxen& boxen, const Art& art, const Fall& fall, CObjekt* e1, CObjekt* e2, int nummer,
                QString& feld)
{
    CTarveloObjekt* model = p.model();
    // What an earlier case left open goes first.
    if (QDialog* offen = Blatt(p)) Klicke(offen, ID_SHEET_ABBRUCH);
    const bool umbenennen = art.feld == 10058;
    const bool zweites = std::find(fall.taten.begin(), fall.taten.end(), Tat::Zweites) != fall.taten.end();
    boxen.speichern = fall.speichern;
    const QString knoten1 = art.satz ? art.knoten : ToQString(e1->getName());
    const QString name2 = e2 ? ToQString(e2->getName()) : QString();
    const QString vorher = art.wert(model, e1);
    const QString falschVorher = art.falschWert ? art.falschWert(model, e1) : QString();
    const QString eingabe = fall.art == Fall::Vergeben ? name2 : art.eingabe + QString::number(nummer);

    testapp::DoppelklickImBaum(p, knoten1);
    QPointer<QDialog> blatt = Blatt(p);
    ASSERT_NE(blatt, nullptr);
    Tippe(ZeigeSeite(blatt, art.feld), eingabe);
    if (fall.art == Fall::Falsch) TippeFalsch(blatt, art);
    boxen.texte.clear();
    for (Tat t : fall.taten) {
        if (!blatt || !blatt->isVisible()) {
            ADD_FAILURE() << "the sheet closed before " << Wort(t);
            break;
        }
        switch (t) {
        case Tat::Uebernehmen: Klicke(blatt, ID_SHEET_UEBERNEHMEN); break;
        case Tat::Ok: Klicke(blatt, ID_SHEET_OK); break;
        case Tat::Abbruch: Klicke(blatt, ID_SHEET_ABBRUCH); break;
        case Tat::Escape: Taste(Qt::Key_Escape); break;
        case Tat::Enter: Taste(Qt::Key_Return); break;
        case Tat::Zweites: testapp::DoppelklickImBaum(p, name2); break;
        case Tat::Seite: NaechsteSeite(blatt); break;
        }
        blatt = Blatt(p);
    }
    const QString nachher = art.wert(model, e1);
    EXPECT_EQ(nachher.toStdString(), (fall.gilt ? eingabe : vorher).toStdString()) << boxen.texte.join(u" | "_s).toStdString();
    if (art.falschWert) {
        EXPECT_EQ(art.falschWert(model, e1).toStdString(), falschVorher.toStdString());
    }
    EXPECT_EQ(blatt != nullptr, fall.offen) << boxen.texte.join(u" | "_s).toStdString();
    // A refused value keeps its page on show and the focus in its field.
    if (fall.art == Fall::Falsch && blatt) {
        EXPECT_NE(Sichtbar(blatt, art.falschFeld), nullptr) << "the refused field's page was left";
        QWidget* fokus = QApplication::focusWidget();
        EXPECT_EQ(fokus ? DlgItemId(fokus) : 0, art.falschFeld) << "the focus left the refused field";
        feld = FeldText(Sichtbar(blatt, art.falschFeld));
        if (std::find(fall.taten.begin(), fall.taten.end(), Tat::Seite) != fall.taten.end()) {
            const QString shots = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
            QDir().mkpath(shots);
            QString name = QString::fromUtf8(art.wort);
            for (QChar& c : name)
                if (!c.isLetterOrNumber()) c = u'-';
            EXPECT_TRUE(blatt->grab().save(shots + u"/seite-bleibt-"_s + name + u".png"_s));
        }
    }
    if (zweites && blatt) {
        auto* name = Sichtbar<QLineEdit>(blatt, 10058);
        EXPECT_TRUE(name && name->text() == name2) << "the sheet shows another element than the second";
    }
    if (blatt) {
        Klicke(blatt, ID_SHEET_ABBRUCH);
        EXPECT_EQ(Blatt(p), nullptr);
        EXPECT_EQ(art.wert(model, e1), nachher) << "Cancel changed the model";
    }

    // The window shows what the model holds.
    if (umbenennen) {
        QStringList namen{ToQString(e1->getName())};
        if (e2) namen << ToQString(e2->getName());
        const QStringList knoten = Knoten(p);
        for (const QString& n : namen) EXPECT_TRUE(knoten.contains(n)) << "the tree lacks " << n.toStdString();
        for (const QString& n : {vorher, eingabe}) {
            if (!namen.contains(n)) {
                EXPECT_FALSE(knoten.contains(n)) << "the tree shows " << n.toStdString();
            }
        }
        QTreeWidgetItem* k = Knoten(p, namen.first());
        ASSERT_NE(k, nullptr);
        KlickeKnoten(p, k->parent());
        const QStringList tabelle = Tabelle(p);
        for (const QString& n : namen) EXPECT_TRUE(tabelle.contains(n)) << "the table lacks " << n.toStdString();
        for (const QString& n : {vorher, eingabe}) {
            if (!namen.contains(n)) {
                EXPECT_FALSE(tabelle.contains(n)) << "the table shows " << n.toStdString();
            }
        }
        // A facility's row of the design table.
        if (model->BeckenListe && model->BeckenListe->Contains(e1)) {
            QTreeWidgetItem* bemessung = Knoten(p, u"Bemessung"_s);
            ASSERT_NE(bemessung, nullptr);
            KlickeKnoten(p, bemessung);
            const QStringList zeilen = Tabelle(p);
            for (const QString& n : namen) EXPECT_TRUE(zeilen.contains(n)) << "the design table lacks " << n.toStdString();
            for (const QString& n : {vorher, eingabe}) {
                if (!namen.contains(n)) {
                    EXPECT_FALSE(zeilen.contains(n)) << "the design table shows " << n.toStdString();
                }
            }
        }
        // Its node opens the element.
        testapp::DoppelklickImBaum(p, namen.first());
        blatt = Blatt(p);
        ASSERT_NE(blatt, nullptr);
        auto* name = Sichtbar<QLineEdit>(blatt, 10058);
        EXPECT_TRUE(name && name->text() == namen.first()) << "the node opens no sheet of its element";
        Klicke(blatt, ID_SHEET_ABBRUCH);
    }
}

} // namespace

// Each sheet driven as a user drives it: a change, a refused value left in its field or a name
// another element has, then Apply, OK, Cancel, Escape, Enter, alone and in sequence, and a
// second element opened in the same sheet. After each the model holds only what was
// confirmed, and the tree, the group's table and the design table show the model.
TEST(SheetBestaetigt, EverySheetKeepsToTheModelWhatTheUserConfirmedAndTheWindowShowsIt)
{
    const std::vector<Fall> faelle = {
        {"change, Apply, Cancel", Fall::Eingabe, {Tat::Uebernehmen, Tat::Abbruch}, IDNO, true, false},
        {"change, OK", Fall::Eingabe, {Tat::Ok}, IDNO, true, false},
        {"change, Cancel", Fall::Eingabe, {Tat::Abbruch}, IDNO, false, false},
        {"change, Escape, No", Fall::Eingabe, {Tat::Escape}, IDNO, false, false},
        {"change, Escape, Yes", Fall::Eingabe, {Tat::Escape}, IDYES, true, false},
        {"change, Enter", Fall::Eingabe, {Tat::Enter}, IDNO, true, false},
        {"change, Apply, Enter", Fall::Eingabe, {Tat::Uebernehmen, Tat::Enter}, IDNO, true, false},
        {"change, second element, Yes", Fall::Eingabe, {Tat::Zweites}, IDYES, true, true},
        {"change, second element, No", Fall::Eingabe, {Tat::Zweites}, IDNO, false, true},
        {"change, Apply, second element, Cancel", Fall::Eingabe, {Tat::Uebernehmen, Tat::Zweites, Tat::Abbruch}, IDNO,
         true, false},
        {"change and a refused value, Enter", Fall::Falsch, {Tat::Enter}, IDNO, false, true},
        {"change and a refused value, OK", Fall::Falsch, {Tat::Ok}, IDNO, false, true},
        {"change and a refused value, Apply", Fall::Falsch, {Tat::Uebernehmen}, IDNO, false, true},
        {"change and a refused value, Escape, Yes", Fall::Falsch, {Tat::Escape}, IDYES, false, true},
        {"change and a refused value, Cancel", Fall::Falsch, {Tat::Abbruch}, IDNO, false, false},
        {"change and a refused value, another page", Fall::Falsch, {Tat::Seite}, IDNO, false, true},
        {"a taken name, Enter", Fall::Vergeben, {Tat::Enter}, IDNO, false, true},
        {"a taken name, OK", Fall::Vergeben, {Tat::Ok}, IDNO, false, true},
        {"a taken name, Apply, Cancel", Fall::Vergeben, {Tat::Uebernehmen, Tat::Abbruch}, IDNO, false, false},
    };
    for (const Art& art : Arten()) {
        SCOPED_TRACE(std::string(art.wort) + " (" + std::to_string(art.code) + ")");
        Boxen boxen;
        Programm p;
        ASSERT_TRUE(p.started);
        p.doc()->m_bPropertyDialogAuto = 0;
        OhneGuide(p);
        CObjekt* e1 = Element(p, art);
        CObjekt* e2 = art.satz ? nullptr : p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString("?"));
        ASSERT_NE(e1, nullptr);
        Warte();
        int nummer = 0;
        std::map<std::string, QString> feld; // what the refused field shows after each case
        for (const Fall& fall : faelle) {
            if (fall.art == Fall::Falsch && !art.falschFeld) continue;
            if (fall.art == Fall::Vergeben && art.feld != 10058) continue;
            const auto tut = [&](Tat t) { return std::find(fall.taten.begin(), fall.taten.end(), t) != fall.taten.end(); };
            if (tut(Tat::Zweites) && !e2) continue;
            // Enter in the project's multi-line fields makes a new line.
            if (tut(Tat::Enter) && art.feld == 10066) continue;
            SCOPED_TRACE(fall.text);
            Durchlaufe(p, boxen, art, fall, e1, e2, ++nummer, feld[fall.text]);
        }
        // A change of page held by a refused value leaves in the field what Apply leaves there.
        if (art.falschFeld) {
            EXPECT_EQ(feld["change and a refused value, another page"].toStdString(),
                      feld["change and a refused value, Apply"].toStdString());
        }
    }
}

// A change of page held by a refused value holds only that step: a field that shows the kept
// value again lets the next change of page go, one that still shows the refused value holds
// it again; neither changes the model.
TEST(SheetBestaetigt, ARefusedValueHoldsTheChangeOfPageUntilTheFieldShowsAValueTheCheckTakes)
{
    for (const Art& art : Arten()) {
        if (!art.falschFeld) continue;
        SCOPED_TRACE(std::string(art.wort) + " (" + std::to_string(art.code) + ")");
        Boxen boxen;
        Programm p;
        ASSERT_TRUE(p.started);
        p.doc()->m_bPropertyDialogAuto = 0;
        OhneGuide(p);
        CObjekt* e = Element(p, art);
        ASSERT_NE(e, nullptr);
        Warte();
        const QString vorher = art.falschWert(p.model(), e);
        testapp::DoppelklickImBaum(p, art.satz ? art.knoten : ToQString(e->getName()));
        QPointer<QDialog> blatt = Blatt(p);
        ASSERT_NE(blatt, nullptr);
        TippeFalsch(blatt, art);
        boxen.texte.clear();
        NaechsteSeite(blatt);
        ASSERT_TRUE(blatt && blatt->isVisible());
        const QWidget* feld = Sichtbar(blatt, art.falschFeld);
        ASSERT_NE(feld, nullptr) << "the refused field's page was left";
        EXPECT_FALSE(boxen.texte.isEmpty()) << "no box told why the page stays";
        const QString gezeigt = FeldText(feld);
        boxen.texte.clear();
        NaechsteSeite(blatt);
        ASSERT_TRUE(blatt && blatt->isVisible());
        if (gezeigt.trimmed() != art.falsch) {
            EXPECT_EQ(Sichtbar(blatt, art.falschFeld), nullptr) << "the page stays with the kept value " << gezeigt.toStdString();
            EXPECT_TRUE(boxen.texte.isEmpty()) << boxen.texte.join(u" | "_s).toStdString();
        } else {
            EXPECT_NE(Sichtbar(blatt, art.falschFeld), nullptr) << "the page was left with the refused value";
            EXPECT_FALSE(boxen.texte.isEmpty()) << "no box told why the page stays";
        }
        EXPECT_EQ(art.falschWert(p.model(), e).toStdString(), vorher.toStdString());
        Klicke(blatt, ID_SHEET_ABBRUCH);
        EXPECT_EQ(Blatt(p), nullptr);
    }
}

namespace {

// A wizard's control of that id on the page on show, reached with "Weiter >" as far as needed.
QWidget* ZeigeAssistentSeite(QDialog* w, int id)
{
    for (int i = 0; i < 20; ++i) {
        if (auto* feld = Sichtbar(w, id)) return feld;
        auto* weiter = Sichtbar<QPushButton>(w, 0x3024);
        if (!weiter || !weiter->isEnabled()) return nullptr;
        QTest::mouseClick(weiter, Qt::LeftButton, {}, weiter->rect().center());
        Warte();
    }
    return nullptr;
}

enum class Ende { Fertig, Abbrechen, Escape, Enter };

struct AssistentFall {
    const char* text;
    decltype(Fall::art) art;
    Ende ende;
    int speichern;
    bool gilt;  // what was typed is the model's after it
    bool offen; // the wizard stays open (and is then cancelled)
};

} // namespace

// Every wizard, for a new element from the tree and the guide's for the records, driven as a
// user drives it: a name or a value typed, a value refused in its field or a name another
// element has, then "Fertig stellen", "Abbrechen", Escape or Enter. After each the model holds
// what was confirmed and the tree shows it.
TEST(SheetBestaetigt, EveryWizardKeepsToTheModelWhatTheUserConfirmed)
{
    const std::vector<AssistentFall> faelle = {
        {"typed, Fertig stellen", Fall::Eingabe, Ende::Fertig, IDNO, true, false},
        {"typed, Abbrechen", Fall::Eingabe, Ende::Abbrechen, IDNO, false, false},
        {"typed, Escape, Yes", Fall::Eingabe, Ende::Escape, IDYES, true, false},
        {"typed, Escape, No", Fall::Eingabe, Ende::Escape, IDNO, false, false},
        {"typed, Enter", Fall::Eingabe, Ende::Enter, IDNO, true, false},
        {"typed and a refused value, Fertig stellen", Fall::Falsch, Ende::Fertig, IDNO, false, true},
        {"typed and a refused value, Enter", Fall::Falsch, Ende::Enter, IDNO, false, true},
        {"a taken name, Fertig stellen", Fall::Vergeben, Ende::Fertig, IDNO, false, true},
        {"a taken name, Enter", Fall::Vergeben, Ende::Enter, IDNO, false, true},
    };
    for (const Art& art : Arten()) {
        SCOPED_TRACE(std::string(art.wort) + " (" + std::to_string(art.code) + ")");
        Boxen boxen;
        Programm p;
        ASSERT_TRUE(p.started);
        OhneGuide(p);
        // The other element of its kind, whose name a case takes.
        p.doc()->m_bPropertyDialogAuto = 0;
        CObjekt* anderes = art.satz ? nullptr : p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString("?"));
        p.doc()->m_bPropertyDialogAuto = 1;
        p.doc()->m_iMarken[CStepByStepDialogBasis::Projekt] = 1;
        int nummer = 0;
        for (const AssistentFall& fall : faelle) {
            if (fall.art == Fall::Falsch && !art.falschFeld) continue;
            if (fall.art == Fall::Vergeben && art.feld != 10058) continue;
            if (fall.ende == Ende::Enter && art.feld == 10066) continue;
            SCOPED_TRACE(fall.text);
            CTarveloObjekt* model = p.model();
            boxen.speichern = fall.speichern;
            boxen.texte.clear();
            const QString eingabe = fall.art == Fall::Vergeben ? ToQString(anderes->getName())
                                                               : art.eingabe + QString::number(++nummer);
            CObjekt* satz = art.satz ? art.satz(model) : nullptr;
            const QString vorher = satz ? art.wert(model, satz) : QString();
            const QString falschVorher = satz && art.falschWert ? art.falschWert(model, satz) : QString();
            const int anzahl = model->Objektliste->GetCount();
            bool gesehen = false, offen = false;
            QTimer::singleShot(0, [&] {
                QPointer<QDialog> w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(w, nullptr);
                gesehen = true;
                w->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(w, 2000));
                Tippe(ZeigeAssistentSeite(w, art.feld), eingabe);
                if (fall.art == Fall::Falsch) {
                    if (art.schalter) {
                        auto* schalter = qobject_cast<QAbstractButton*>(ZeigeAssistentSeite(w, art.schalter));
                        ASSERT_NE(schalter, nullptr);
                        QTest::mouseClick(schalter, Qt::LeftButton, {}, schalter->rect().center());
                    }
                    Tippe(ZeigeAssistentSeite(w, art.falschFeld), art.falsch);
                }
                QStackedWidget* seiten = w->findChild<QStackedWidget*>();
                const int seite = seiten ? seiten->currentIndex() : -1;
                switch (fall.ende) {
                case Ende::Fertig:
                    if (fall.art == Fall::Eingabe) {
                        // "Fertig stellen" stands on the last page: "Weiter >" leads there.
                        if (auto* fertig = ZeigeAssistentSeite(w, ID_WIZFINISH))
                            QTest::mouseClick(fertig, Qt::LeftButton, {}, fertig->rect().center());
                    } else {
                        // The button on show, pressed once where the refused value stands.
                        QPushButton* weiter = Sichtbar<QPushButton>(w, ID_WIZFINISH);
                        if (!weiter) weiter = Sichtbar<QPushButton>(w, 0x3024);
                        ASSERT_NE(weiter, nullptr);
                        QTest::mouseClick(weiter, Qt::LeftButton, {}, weiter->rect().center());
                    }
                    break;
                case Ende::Abbrechen: Klicke(w, 2); break;
                case Ende::Escape: Taste(Qt::Key_Escape); break;
                case Ende::Enter:
                    // Enter goes on page by page, and finishes on the last.
                    for (int i = 0; i < 20 && w && w->isVisible(); ++i) {
                        const int vorher = seiten->currentIndex();
                        Taste(Qt::Key_Return);
                        if (w && w->isVisible() && seiten->currentIndex() == vorher) break;
                        // A refused value stops it where it stands.
                        if (fall.art != Fall::Eingabe) break;
                    }
                    break;
                }
                Warte();
                offen = w && w->isVisible();
                // Refused: the page stays, the focus in the field.
                if (offen && fall.art != Fall::Eingabe) {
                    EXPECT_EQ(seiten->currentIndex(), seite) << "the wizard left the page of the refused value";
                    EXPECT_EQ(DlgItemId(QApplication::focusWidget()), fall.art == Fall::Falsch ? art.falschFeld : art.feld);
                }
                // A wizard that stays open is left as the user leaves it.
                if (offen) {
                    boxen.speichern = IDNO;
                    Klicke(w, 2);
                }
            });
            CObjekt* neu = nullptr;
            if (satz) {
                CStepByStepDialog* guide = p.frame()->GetStepByStepDialog();
                if (art.code == 0 && art.knoten == u"Firmendaten"_s) guide->OnButtonFirma();
                else if (art.knoten == u"Projektdaten"_s) guide->OnButtonProjekt();
                else guide->OnButtonRegenspende();
            } else {
                neu = p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString("?"));
            }
            Warte();
            EXPECT_TRUE(gesehen);
            EXPECT_EQ(offen, fall.offen) << boxen.texte.join(u" | "_s).toStdString();
            if (satz) {
                EXPECT_EQ(art.wert(model, satz).toStdString(), (fall.gilt ? eingabe : vorher).toStdString())
                    << boxen.texte.join(u" | "_s).toStdString();
                if (art.falschWert) {
                    EXPECT_EQ(art.falschWert(model, satz).toStdString(), falschVorher.toStdString());
                }
                continue;
            }
            EXPECT_EQ(neu != nullptr, fall.gilt);
            EXPECT_EQ(model->Objektliste->GetCount(), anzahl + (fall.gilt ? 1 : 0));
            if (neu) {
                EXPECT_EQ(ToQString(neu->getName()), eingabe) << "the wizard's name field was not taken";
                EXPECT_TRUE(Knoten(p).contains(ToQString(neu->getName())));
            }
            if (fall.art != Fall::Vergeben && !fall.gilt) {
                EXPECT_FALSE(Knoten(p).contains(eingabe));
            }
        }
    }
}

namespace {

// An entry of a drop-down list chosen as the user chooses it: the list opened with a click,
// the entry clicked.
void Waehle(QComboBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    const int zeile = box->findText(text);
    ASSERT_GE(zeile, 0) << text.toStdString();
    QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
    Warte();
    QAbstractItemView* liste = box->view();
    ASSERT_TRUE(liste && liste->isVisible()) << "the list did not open";
    // A list takes no click as quick as a double click after it opened.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QRect r = liste->visualRect(liste->model()->index(zeile, 0));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
    Warte();
    ASSERT_EQ(box->currentIndex(), zeile);
}

} // namespace

// A shaft or moulded part whose selections give the text another record of the bill bears:
// the other record keeps its name, in the model and in the tree, whatever the user does; the
// edited one takes a number after it, on Apply and not before.
TEST(SheetBestaetigt, ABillRecordChosenLikeAnotherRenamesNoOtherRecord)
{
    struct Fall {
        const char* wort;
        int liste;        // the drop-down list of the selection
        const char* wahl; // the other record's selection
        std::function<std::pair<CMassenTextTitel*, CMassenTextTitel*>(CTarveloObjekt*)> baue;
    };
    const Fall faelle[] = {
        {"shaft", 24029, "2,50-3,00m",
         [](CTarveloObjekt* m) {
             auto* a = new CMassenTextSchacht(m, 12, 3, 1, UxString("Drosselschacht DN 400"), 1881u);
             auto* b = new CMassenTextSchacht(m, 12, 3, 2, UxString("Drosselschacht DN 400"), 1881u);
             b->strAuswahl1 = "2,50-3,00m";
             b->SetNameNeu(0);
             return std::pair<CMassenTextTitel*, CMassenTextTitel*>{a, b};
         }},
        {"moulded part", 24031, "DN500",
         [](CTarveloObjekt* m) {
             auto* a = new CMassenTextFormteil(m, 14, 3, 1, UxString("Befahrbare Schachtabdeckung"), 1881u,
                                               UxString("DN400"), UxString("belüftet"), UxString("D"), UxString(" "));
             auto* b = new CMassenTextFormteil(m, 14, 3, 2, UxString("Befahrbare Schachtabdeckung"), 1881u,
                                               UxString("DN500"), UxString("belüftet"), UxString("D"), UxString(" "));
             return std::pair<CMassenTextTitel*, CMassenTextTitel*>{a, b};
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wort);
        ScopedFakeUi ui;
        Programm p;
        ASSERT_TRUE(p.started);
        OhneGuide(p);
        new CMassenTextTitel(p.model(), 1, 3, -1, UxString("Schächte und Formteile"));
        auto [satz, anderer] = f.baue(p.model());
        p.tree()->PopulateTree();
        const QString name = ToQString(satz->getName()), andererName = ToQString(anderer->getName());
        ASSERT_NE(name, andererName);
        const QString nummeriert = andererName + u"_1"_s;

        // Chosen, then cancelled: nothing changed anywhere.
        testapp::DoppelklickImBaum(p, name);
        QPointer<QDialog> blatt = Blatt(p);
        ASSERT_NE(blatt, nullptr);
        Waehle(qobject_cast<QComboBox*>(ZeigeSeite(blatt, f.liste)), QString::fromUtf8(f.wahl));
        EXPECT_EQ(ToQString(anderer->getName()), andererName) << "the other record was renamed before Apply";
        EXPECT_EQ(ToQString(satz->getName()), name);
        auto* kurztext = Sichtbar<QLineEdit>(blatt, 10058);
        ASSERT_NE(kurztext, nullptr);
        EXPECT_EQ(kurztext->text(), nummeriert) << "the page shows the name Apply would give";
        Klicke(blatt, ID_SHEET_ABBRUCH);
        EXPECT_EQ(ToQString(anderer->getName()), andererName) << "Cancel left the other record renamed";
        EXPECT_EQ(ToQString(satz->getName()), name);
        EXPECT_TRUE(Knoten(p).contains(andererName));
        EXPECT_TRUE(Knoten(p).contains(name));

        // Chosen and applied: the edited record takes the number, the other keeps its name.
        testapp::DoppelklickImBaum(p, name);
        blatt = Blatt(p);
        ASSERT_NE(blatt, nullptr);
        Waehle(qobject_cast<QComboBox*>(ZeigeSeite(blatt, f.liste)), QString::fromUtf8(f.wahl));
        Klicke(blatt, ID_SHEET_UEBERNEHMEN);
        EXPECT_EQ(ToQString(satz->getName()), nummeriert);
        EXPECT_EQ(ToQString(anderer->getName()), andererName);
        Klicke(blatt, ID_SHEET_ABBRUCH);
        EXPECT_TRUE(Knoten(p).contains(nummeriert)) << Knoten(p).join(u", "_s).toStdString();
        EXPECT_TRUE(Knoten(p).contains(andererName));
        EXPECT_FALSE(Knoten(p).contains(name));
        EXPECT_TRUE(ui.Failures().empty());
    }
}

// A chosen quantity of the bill that its field refuses ("zu klein"): the field shows the
// record's quantity again, and no way out of the sheet writes the refused one. Enter, OK,
// Apply and Escape answered "Ja" keep the sheet open with the focus in the field; a second
// OK takes the quantity the field shows.
TEST(SheetBestaetigt, ARefusedQuantityOfTheBillIsNeitherStoredNorLeftInItsField)
{
    const Tat taten[] = {Tat::Enter, Tat::Ok, Tat::Uebernehmen, Tat::Escape};
    for (Tat tat : taten) {
        SCOPED_TRACE(Wort(tat));
        Boxen boxen;
        boxen.speichern = IDYES;
        Programm p;
        ASSERT_TRUE(p.started);
        OhneGuide(p);
        new CMassenTextTitel(p.model(), 1, 3, -1, UxString("Rinnen"));
        auto* satz = new CMassenTextAllg(p.model(), 43, 3, 1, UxString("Pflasterrinne"), 1754);
        satz->fGewaehlt = 12.5;
        p.tree()->PopulateTree();
        testapp::DoppelklickImBaum(p, u"Pflasterrinne"_s);
        QPointer<QDialog> blatt = Blatt(p);
        ASSERT_NE(blatt, nullptr);
        auto* menge = qobject_cast<QLineEdit*>(ZeigeSeite(blatt, 24055));
        ASSERT_NE(menge, nullptr);
        const QString gezeigt = menge->text();
        Tippe(menge, u"-1"_s);
        boxen.texte.clear();
        switch (tat) {
        case Tat::Enter: Taste(Qt::Key_Return); break;
        case Tat::Ok: Klicke(blatt, ID_SHEET_OK); break;
        case Tat::Uebernehmen: Klicke(blatt, ID_SHEET_UEBERNEHMEN); break;
        default: Taste(Qt::Key_Escape); break;
        }
        EXPECT_TRUE(boxen.texte.join(u" | "_s).contains(u"zu klein"_s)) << boxen.texte.join(u" | "_s).toStdString();
        EXPECT_EQ(satz->fGewaehlt, 12.5);
        ASSERT_TRUE(blatt && blatt->isVisible()) << "the sheet closed on a refused quantity";
        EXPECT_EQ(menge->text(), gezeigt) << "the refused quantity stays in its field";
        EXPECT_EQ(QApplication::focusWidget(), menge);
        Klicke(blatt, ID_SHEET_OK);
        EXPECT_EQ(Blatt(p), nullptr);
        EXPECT_EQ(satz->fGewaehlt, 12.5);
    }
}

// Enter on a design page with a value its check refuses: the sheet stays open with the focus
// in that field and nothing of the sheet is applied, the rename on its first page neither;
// Enter again applies what the sheet shows, the kept value with it.
TEST(SheetBestaetigt, EnterOnADesignPageWithARefusedValueKeepsTheSheetOpenAndAppliesNothing)
{
    struct Fall {
        const char* wort;
        int code;
        int feld;
        std::function<double(CObjekt*)> wert;
    };
    const auto kf = [](CObjekt* o) { return dynamic_cast<CSickerBecken*>(o)->getKfWert(); };
    const Fall faelle[] = {
        {"area infiltration, kf", 135, 19540, kf},
        {"trench, kf", 129, 19540, kf},
        {"swale, n", 128, 19548, [](CObjekt* o) { return dynamic_cast<CBecken*>(o)->fNBem; }},
        {"shaft, fz", 136, 19534, [](CObjekt* o) { return dynamic_cast<CBecken*>(o)->fFZ; }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wort);
        Boxen boxen;
        Programm p;
        ASSERT_TRUE(p.started);
        OhneGuide(p);
        p.doc()->m_bPropertyDialogAuto = 0;
        CObjekt* element = p.tree()->InsertObjekt(static_cast<UINT>(f.code), UxString("?"));
        ASSERT_NE(element, nullptr);
        const QString name = ToQString(element->getName());
        const double vorher = f.wert(element);
        testapp::DoppelklickImBaum(p, name);
        QPointer<QDialog> blatt = Blatt(p);
        ASSERT_NE(blatt, nullptr);
        Tippe(ZeigeSeite(blatt, 10058), u"Neu"_s);
        auto* feld = qobject_cast<QLineEdit*>(ZeigeSeite(blatt, f.feld));
        ASSERT_NE(feld, nullptr);
        Tippe(feld, u"0"_s);
        boxen.texte.clear();
        Taste(Qt::Key_Return);
        EXPECT_TRUE(boxen.texte.join(u" | "_s).contains(u"zu klein"_s)) << boxen.texte.join(u" | "_s).toStdString();
        ASSERT_TRUE(blatt && blatt->isVisible()) << "Enter closed the sheet over a refused value";
        EXPECT_EQ(QApplication::focusWidget(), feld);
        EXPECT_NE(feld->text().trimmed(), u"0"_s);
        EXPECT_EQ(ToQString(element->getName()), name) << "the other changes were applied";
        EXPECT_EQ(f.wert(element), vorher);

        Taste(Qt::Key_Return);
        EXPECT_EQ(Blatt(p), nullptr);
        EXPECT_EQ(ToQString(element->getName()), u"Neu"_s);
        EXPECT_EQ(f.wert(element), vorher);
        EXPECT_TRUE(Knoten(p).contains(u"Neu"_s));
    }
}
