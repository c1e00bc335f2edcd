// Every window besides the elements' sheets, the design rain's sheet and the wizards: after a
// message about one of its fields the window has the keys again, the focus is in that field
// with its text marked and what the user types next lands there; Abbruch and Escape drop what
// was typed without a refusal. The boxes are the program's own, answered with the keys; the
// same run goes under a window manager (ctest app/Fenstermanager/Dialoge).
#include "FensterTasten.h"
#include "app/DruckberichtDialog.h"
#include "designdialogs/RigolenPages.h"
#include "framework/KostraDialog.h"
#include "platform/ui/QtText.h"

#include <QPlainTextEdit>
#include <QRegularExpression>

#include <algorithm>
#include <iostream>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace fenstertasten;

namespace {

bool Verwirft(Weg w) { return w == Weg::Abbruch || w == Weg::Escape; }

// A window under test, open in front of the main window.
struct Offen {
    QPointer<QDialog> fenster;
    std::shared_ptr<CDialog> dialog; // the program's dialog; none for an object sheet
    int ok = ID_SHEET_OK;
    int abbruch = ID_SHEET_ABBRUCH;
};

struct Fenster {
    const char* name;
    // What the model needs before the window can be opened.
    std::function<void(testapp::Programm&)> vorbereiten;
    std::function<Offen(testapp::Programm&)> oeffne;
    // The fields tried; none: every field the sheet's pages check on leaving.
    std::vector<int> felder;
    std::vector<Weg> wege;
};

// Texts a check may refuse: no number, a character the files cannot hold, nothing, below zero.
const QString kTexte[] = {u"6x0"_s, u"6\u03a90"_s, QString(), u"-1"_s};

// ---- the fields as the user sees them ----

QLineEdit* ZeileVon(QWidget* feld) { return Zeile(feld); }

QPlainTextEdit* TextfeldVon(QWidget* feld)
{
    auto* t = qobject_cast<QPlainTextEdit*>(feld);
    return t && !t->isReadOnly() ? t : nullptr;
}

QString Text(QWidget* feld)
{
    if (QLineEdit* z = ZeileVon(feld)) return z->text();
    if (QPlainTextEdit* t = TextfeldVon(feld)) return t->toPlainText();
    return {};
}

QString Markiert(QWidget* feld)
{
    if (QLineEdit* z = ZeileVon(feld)) return z->selectedText();
    // A multi-line text gives its selection with paragraph separators.
    if (QPlainTextEdit* t = TextfeldVon(feld)) return t->textCursor().selectedText().replace(QChar(0x2029), u'\n');
    return {};
}

bool HatFokus(QWidget* feld)
{
    QWidget* f = QApplication::focusWidget();
    if (!f) return false;
    QLineEdit* z = ZeileVon(feld);
    return f == feld || (z && (f == z || f == z->focusProxy()));
}

// The text with its marked part replaced by `neu`, as typing over the mark gives it.
QString Ueberschrieben(QWidget* feld, const QString& neu)
{
    if (QLineEdit* z = ZeileVon(feld)) {
        QString t = z->text();
        if (!z->hasSelectedText()) return t.insert(z->cursorPosition(), neu);
        return t.replace(z->selectionStart(), z->selectedText().size(), neu);
    }
    if (QPlainTextEdit* t = TextfeldVon(feld)) {
        QTextCursor c = t->textCursor();
        QString s = t->toPlainText();
        return s.replace(c.selectionStart(), c.selectionEnd() - c.selectionStart(), neu);
    }
    return {};
}

// A click into the field, all of it marked and deleted, and the text typed; false when the
// field did not get the keys.
bool Eintippen(QWidget* feld, const QString& text)
{
    QWidget* ziel = ZeileVon(feld) ? ZeileVon(feld) : feld;
    // Clicked into again when no window has the keyboard (a window manager starved by a full
    // machine may take it away for a moment).
    for (int versuch = 0; versuch < 2; ++versuch) {
        if (!Beruhigt(feld->window())) return false;
        QTest::mouseClick(ziel, Qt::LeftButton, {}, ziel->rect().center());
        if (!QTest::qWaitFor([&] { return HatFokus(feld); }, kFrist)) return false;
        if (Tastaturfenster()) break;
    }
    Taste(Qt::Key_A, Qt::ControlModifier);
    Taste(Qt::Key_Delete);
    Zeichen(text);
    return true;
}

QString Fenstername(QWidget* w) { return w ? u"\""_s + w->windowTitle() + u"\""_s : u"none"_s; }

// ---- the windows ----

QTreeWidgetItem* MitBild(QTreeWidgetItem* item, int bild)
{
    if (CTreeCtrlEx::ItemImage(item) == bild) return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* t = MitBild(item->child(i), bild)) return t;
    return nullptr;
}

// The object sheet of the first record of the tree that shows that image, opened by a double
// click on it.
Offen Satz(testapp::Programm& p, int bild)
{
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < baum.topLevelItemCount() && !item; ++i) item = MitBild(baum.topLevelItem(i), bild);
    if (!item) return {};
    for (QTreeWidgetItem* e = item->parent(); e; e = e->parent()) e->setExpanded(true);
    testapp::DoppelklickImBaum(p, item->text(0));
    Offen o;
    o.fenster = Blatt(p);
    return o;
}

// A dialog shown modal in front of the main window, as DoModal shows it, without waiting in
// its own loop.
Offen Modal(std::shared_ptr<CDialog> dialog, bool init, int ok, int abbruch)
{
    if (init) dialog->InitDialog();
    QDialog* w = dialog->GetDialog();
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    if (!QTest::qWaitForWindowExposed(w, kFrist)) return {};
    Offen o;
    o.fenster = w;
    o.dialog = std::move(dialog);
    o.ok = ok;
    o.abbruch = abbruch;
    return o;
}

// The bill's own records: a title and in it an item, a moulded part and a shaft, made by the
// bill group's and the title's commands.
void Rechnung(testapp::Programm& p)
{
    CTreeCtrlEx& baum = p.tree()->GetTreeCtrl();
    QTreeWidgetItem* gruppe = MitBild(baum.topLevelItem(0), 86);
    if (!gruppe) return;
    baum.setCurrentItem(gruppe);
    Warte();
    p.frame()->SendCommand(ID_MASSEN_NEU_TITEL);
    for (UINT befehl : {ID_MASSEN_NEU_POSITION, ID_MASSEN_NEU_FORMTEIL, ID_MASSEN_NEU_SCHACHT}) {
        if (QTreeWidgetItem* titel = MitBild(baum.topLevelItem(0), 87)) baum.setCurrentItem(titel);
        Warte();
        p.frame()->SendCommand(befehl);
    }
    Warte();
}

const std::vector<Weg> kBlattWege = {Weg::Tab, Weg::Reiter, Weg::Uebernehmen, Weg::OK,
                                     Weg::Enter, Weg::Abbruch, Weg::Escape};

std::vector<Fenster> AlleFenster()
{
    auto satz = [](int bild) { return [bild](testapp::Programm& p) { return Satz(p, bild); }; };
    auto nichts = [](testapp::Programm&) {};
    return {
        {"befestigter Flächentyp", nichts, satz(109), {}, kBlattWege},
        {"durchlässiger Flächentyp", nichts, satz(110), {}, kBlattWege},
        {"Position", Rechnung, satz(172), {}, kBlattWege},
        {"Formteil", Rechnung, satz(173), {}, kBlattWege},
        {"Schacht", Rechnung, satz(174), {}, kBlattWege},
        {"KOSTRA", nichts,
         [](testapp::Programm& p) {
             return Modal(std::make_shared<CKostraDialog>(p.frame()), true, IDOK, IDCANCEL);
         },
         {10029},
         {Weg::Tab, Weg::OK, Weg::Enter, Weg::Abbruch, Weg::Escape}},
        {"Druckbericht", nichts,
         [](testapp::Programm& p) {
             // The dialog before a report is shown: its path and "OK".
             auto d = std::make_shared<CDruckberichtDialog>(p.frame(), CString("nirgends.mdb"), p.model());
             return Modal(d, false, 23364, IDCANCEL);
         },
         {IDC_BERICHT_PFAD},
         {Weg::OK, Weg::Enter, Weg::Abbruch, Weg::Escape}},
        {"Speicherelement", nichts,
         [](testapp::Programm& p) {
             return Modal(std::make_shared<CSpeicherelementDialog>(p.frame(), 1), true, IDOK, IDCANCEL);
         },
         {19510, 19544, 19585},
         {Weg::OK, Weg::Enter, Weg::Abbruch, Weg::Escape}},
    };
}

void Schliesse(testapp::Programm& p, Offen& o)
{
    if (!o.dialog) {
        JedeBox([&] { p.frame()->HideModelessPropSheet(); }, Qt::Key_Escape);
    } else if (o.fenster && o.fenster->isVisible()) {
        JedeBox([&] { o.fenster->hide(); }, Qt::Key_Escape);
    }
    o.dialog.reset();
    Warte();
}

struct Lauf {
    QStringList fehler;
    int faelle = 0;    // cases run
    int abgelehnt = 0; // fields a text was refused in
};

enum Antwort { KeineBox, Ablehnung, Frage };

// One text in one field, left one way; what was wrong goes into `lauf.fehler`. What came up.
Antwort Fall(testapp::Programm& p, const Fenster& f, int id, const QString& text, Weg weg, Qt::Key antwort, Lauf& lauf)
{
    p.doc()->SetModifiedFlag(false);
    Offen o = f.oeffne(p);
    if (!o.fenster) {
        lauf.fehler << QString::fromLatin1(f.name) + u": the window did not open"_s;
        return KeineBox;
    }
    QWidget* feld = o.dialog ? Sichtbar(o.fenster, id) : ZeigeSeite(o.fenster, id);
    if ((!ZeileVon(feld) && !TextfeldVon(feld)) || !feld->isEnabled()) {
        // Shown only, or not on show for this record.
        Schliesse(p, o);
        return KeineBox;
    }
    const bool mehrzeilig = TextfeldVon(feld) != nullptr;
    auto* reiter = o.fenster->findChild<QTabWidget*>();
    const bool ueberspringen = (weg == Weg::Reiter && (!reiter || reiter->count() < 2)) ||
                               (mehrzeilig && (weg == Weg::Enter || (weg == Weg::Tab && !TextfeldVon(feld)->tabChangesFocus())));
    if (ueberspringen) {
        Schliesse(p, o);
        return KeineBox;
    }
    const QString seite = AktiverReiter(o.fenster);
    const QString name = QString::fromLatin1(f.name) + (seite.isEmpty() ? QString() : u" / "_s + seite) + u" / id"_s +
                         QString::number(id) + u" \""_s + text + u"\" × "_s + WegName(weg) +
                         (antwort == Qt::Key_Return ? u" (Ja)"_s : QString()) + u": "_s;
    if (!Eintippen(feld, text)) {
        lauf.fehler << name + u"the field does not take the focus from a click; "_s + QString::fromStdString(Tastaturstand());
        Schliesse(p, o);
        return KeineBox;
    }
    if (Text(feld) != text) {
        lauf.fehler << name + u"the field took \""_s + Text(feld) + u"\" as typed"_s;
        Schliesse(p, o);
        return KeineBox;
    }
    if (weg == Weg::Uebernehmen) {
        auto* knopf = Sichtbar<QAbstractButton>(o.fenster, ID_SHEET_UEBERNEHMEN);
        if (!knopf || !knopf->isEnabled()) {
            Schliesse(p, o);
            return KeineBox;
        }
    }
    ++lauf.faelle;
    const std::vector<Meldung> boxen = JedeBox(
        [&] {
            switch (weg) {
            case Weg::Tab: Taste(Qt::Key_Tab); break;
            case Weg::Reiter:
                KlickeReiter(o.fenster, reiter->tabText(reiter->currentIndex() == 0 ? 1 : 0).remove(u'&'));
                break;
            case Weg::Uebernehmen: Klicke(o.fenster, ID_SHEET_UEBERNEHMEN); break;
            case Weg::OK: Klicke(o.fenster, o.ok); break;
            case Weg::Enter: Taste(Qt::Key_Return); break;
            case Weg::Abbruch: Klicke(o.fenster, o.abbruch); break;
            case Weg::Escape: Taste(Qt::Key_Escape); break;
            case Weg::Weiter: break;
            }
        },
        antwort, !o.dialog || lauf.faelle > 1 ? nullptr : (std::string("dialog-") + f.name).c_str());
    QStringList texte;
    for (const Meldung& m : boxen) texte << m.text.section(u'\n', 0, 0).left(70);
    const bool offen = o.fenster && o.fenster->isVisible();

    if (Verwirft(weg)) {
        // Only the sheet's question whether to keep what was typed may come, answered "Nein".
        for (const Meldung& m : boxen)
            if (!m.text.contains(u"nderungen"_s))
                lauf.fehler << name + u"the message \""_s + m.text.section(u'\n', 0, 0).left(70) + u"\""_s;
        if (offen) lauf.fehler << name + u"the window stayed open"_s;
        if (p.doc()->IsModified()) lauf.fehler << name + u"the model was changed"_s;
        Schliesse(p, o);
        return boxen.empty() ? KeineBox : Ablehnung;
    }
    if (boxen.empty()) {
        Schliesse(p, o);
        return KeineBox;
    }
    const bool frage = boxen.front().frage;
    const Antwort kam = frage ? Frage : Ablehnung;
    if (boxen.size() != 1) lauf.fehler << name + u"messages: "_s + texte.join(u" | "_s);
    for (const Meldung& m : boxen)
        if (!m.hatteTasten) lauf.fehler << name + u"the box \""_s + m.text + u"\" had no keys"_s;
    if (frage && antwort == Qt::Key_Return) {
        // "Ja": the value is taken; an open window has the keys.
        if (offen && !WirdAktiv(o.fenster))
            lauf.fehler << name + u"after the answer the active window is "_s + Fenstername(QApplication::activeWindow());
        Schliesse(p, o);
        return kam;
    }
    if (!offen) {
        lauf.fehler << name + u"the window closed after \""_s + texte.join(u" | "_s) + u"\""_s;
        Schliesse(p, o);
        return kam;
    }
    QString falsch;
    if (!WirdAktiv(o.fenster)) falsch += u"; the active window is "_s + Fenstername(QApplication::activeWindow());
    if (AktiverReiter(o.fenster) != seite) falsch += u"; the tab "_s + AktiverReiter(o.fenster) + u" is on show"_s;
    if (!HatFokus(feld)) {
        QWidget* fokus = QApplication::focusWidget();
        falsch += u"; the focus is in "_s + (fokus ? fokus->objectName() + u" ("_s + fokus->metaObject()->className() + u")"_s : u"nothing"_s);
    } else {
        const QString markiert = Markiert(feld);
        const bool zeichen = text.contains(QChar(0x03a9)) && markiert == u"\u03a9"_s;
        if (markiert != Text(feld) && !zeichen)
            falsch += u"; marked \""_s + markiert + u"\" of \""_s + Text(feld) + u"\""_s;
        const QString erwartet = Ueberschrieben(feld, u"7"_s);
        Tasten(u"7"_s);
        if (Text(feld) != erwartet) falsch += u"; \"7\" typed gave \""_s + Text(feld) + u"\""_s;
    }
    if (p.doc()->IsModified()) falsch += u"; the model was changed"_s;
    if (!falsch.isEmpty()) lauf.fehler << name + u"after \""_s + texte.join(u" | "_s) + u"\""_s + falsch;
    Schliesse(p, o);
    return kam;
}

// The fields a sheet's pages check on leaving.
std::vector<int> Gepruefte(testapp::Programm& p)
{
    std::vector<int> ids;
    CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
    for (int i = 0; sheet && i < sheet->GetPageCount(); ++i)
        if (auto* seite = dynamic_cast<CMyPropertyPage*>(sheet->GetPage(i)))
            for (int id : seite->GepruefteFelder())
                if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    return ids;
}

class DialogTasten : public ::testing::TestWithParam<int> {};

} // namespace

// Each field × each text it refuses × each way of leaving it.
TEST_P(DialogTasten, AfterAMessageAboutAFieldTheWindowHasTheKeysInIt)
{
    const Fenster f = AlleFenster()[static_cast<size_t>(GetParam())];
    SCOPED_TRACE(f.name);
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    f.vorbereiten(p);
    std::vector<int> felder = f.felder;
    if (felder.empty()) {
        Offen o = f.oeffne(p);
        ASSERT_TRUE(o.fenster) << "the window did not open";
        felder = Gepruefte(p);
        Schliesse(p, o);
    }
    ASSERT_FALSE(felder.empty()) << "no field with a check";

    Lauf lauf;
    for (int id : felder)
        for (const QString& text : kTexte) {
            // The first way shows whether the field refuses the text at all.
            const Antwort kam = Fall(p, f, id, text, f.wege.front(), Qt::Key_Escape, lauf);
            if (kam == KeineBox) continue;
            ++lauf.abgelehnt;
            for (size_t i = 1; i < f.wege.size(); ++i) Fall(p, f, id, text, f.wege[i], Qt::Key_Escape, lauf);
            // A question answered "Ja" takes the value.
            if (kam == Frage) Fall(p, f, id, text, f.wege.front(), Qt::Key_Return, lauf);
        }
    std::cout << f.name << ": " << lauf.faelle << " cases, " << lauf.abgelehnt << " refused field texts\n";
    EXPECT_GT(lauf.abgelehnt, 0) << "no field refused any text: the sweep reached nothing";
    EXPECT_TRUE(lauf.fehler.isEmpty()) << lauf.fehler.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Fenster, DialogTasten, ::testing::Range(0, static_cast<int>(AlleFenster().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                             QString n = QString::fromLatin1(AlleFenster()[static_cast<size_t>(info.param)].name);
                             n.replace(u"ä"_s, u"ae"_s).replace(u"ü"_s, u"ue"_s).replace(u"ö"_s, u"oe"_s);
                             n.remove(QRegularExpression(u"[^A-Za-z0-9]"_s));
                             return n.toStdString();
                         });
