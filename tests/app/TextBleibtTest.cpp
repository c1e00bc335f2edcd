// Every text field of an object sheet (a comment, a name, a line no check takes, an editable
// list) typed into, then every step that makes the page show its working copy anew: a button,
// a choice in a list or tree, a value refused in another field, another tab, another element.
// The field still shows what was typed, and OK (or Übernehmen, or "Ja" when another element is
// opened) stores it: the sheet opened anew from the tree shows it.
#include "FensterTasten.h"
#include "framework/MyDialog.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Objekt.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace fenstertasten;

namespace {

// Reads a field's text as a number, with a decimal comma or a decimal point: "0,25" gives 0.25.
// Empty text and text such as "1.234,5", which turns into "1.234.5", give nullopt. The callers ask
// only whether a value is there, so a field showing "0" counts as a number too.
std::optional<double> AlsZahl(QString text)
{
    bool ok = false;
    const double wert = text.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(wert) : std::nullopt;
}

// What a field shows, a multi-line one with its line breaks as typed.
QString Inhalt(QWidget* w)
{
    // For an editable list, currentText() is what stands in its edit line, so typed text is seen
    // even when it matches no entry. A null widget falls through every cast and gives an empty
    // string.
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    return {};
}

// A step that refills the page, as the user takes it.
struct Schritt {
    // Used only to name the case in messages and in the printed table.
    QString name;
    // Kept as an object name and not as a pointer: the sheet is opened anew for each pair, and the
    // control has to be looked up on the page of that moment.
    QString objekt; // the control
    // Reiter, Uebernehmen and Element act on the sheet or the main tree and leave `objekt` empty;
    // the others look up their control by it.
    enum Art { Klick, Liste, Baum, Abgelehnt, Reiter, Uebernehmen, Element } art;
    QString text; // the refused text; the tree's entry
};

// The parameter picks the sheet: a code other than 0 is inserted as an element and opened from the
// tree, code 0 stands for the design rain's sheet.
class TextBleibt : public ::testing::TestWithParam<Blattart> {};

} // namespace

TEST_P(TextBleibt, WhatIsTypedSurvivesEveryRefillOfItsPageAndIsStored)
{
    // The test finds the fields and the steps by looking at each page, then runs every field
    // against every step: open, type, take the step, press OK, open again, compare. Wrong pairs
    // are collected and reported together at the end, so one loss does not hide the next.
    const Blattart art = GetParam();
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    CTarveloObjekt* modell = p.model();
    CObjekt* element = nullptr;
    CObjekt* zweites = nullptr;
    // The second element is of the same kind, so its sheet can be looked at on the same page
    // number. With code 0 both pointers stay null and the steps that need another element are left
    // out.
    if (art.code) {
        element = p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString("?"));
        zweites = p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString("?"));
        ASSERT_NE(element, nullptr);
        ASSERT_NE(zweites, nullptr);
        // Every other kind gets an area that drains to the first element, linked by that element's
        // name; it can therefore be set up only once the element exists.
        if (art.code != 109 && art.code != 110 && art.code != 122) {
            auto* a = new CMRFlaeche(modell, "Dach");
            a->Neu();
            a->setNameABP(UxString("Steildach"));
            a->setFlaeche(0.1);
            a->setNameZiel(element->getName());
        }
    }
    // Done after the area is linked and before the first sheet opens, so that the sheets are
    // opened on a calculated model and refreshed views.
    modell->InitBestand();
    modell->BerechnenWB();
    p.doc()->UpdateAllViews(nullptr);
    Warte();
    // The dialog and its tabs may be destroyed by a step; a QPointer then turns null, which is how
    // a closed sheet is noticed. `sheet` is a plain pointer and does not, so after a step it is
    // used only behind a check of `blatt`.
    QPointer<QDialog> blatt;
    CPelvarPropertySheet* sheet = nullptr;
    QPointer<QTabWidget> reiter;
    // Leaves by Cancel, with Escape for whatever box comes up, so that nothing still unsaved in
    // the sheet reaches the model. Without an open sheet it does nothing.
    const auto schliesse = [&] {
        if (blatt && blatt->isVisible()) JedeBox([&] { Klicke(blatt, ID_SHEET_ABBRUCH); }, Qt::Key_Escape);
    };
    // Brings a page to the front and tells whether it got there. A null page or one that is not
    // among the tabs gives false; so does a tab change that did not happen. `reiter` is tested
    // again after the click because the click may have ended the dialog.
    const auto zeigeReiter = [&](CMyPropertyPage* seite) {
        const int tab = seite && reiter ? reiter->indexOf(seite->GetWidget()) : -1;
        if (tab < 0) return false;
        if (reiter->currentIndex() != tab)
            JedeBox([&] { QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(tab).center()); },
                    Qt::Key_Escape);
        return reiter && reiter->currentIndex() == tab;
    };
    // The sheet of the object (the first element, or another) opened from the tree, on page s.
    const auto oeffne = [&](int s, CObjekt* welches) -> CMyPropertyPage* {
        // An open sheet has to go first: otherwise the page might show its old working copy and
        // not what the model stored, and the comparison after reopening would prove nothing.
        schliesse();
        JedeBox([&] {
            if (art.code) {
                testapp::DoppelklickImBaum(p, ToQString(welches->getName()));
                blatt = Blatt(p);
            } else {
                blatt = RegenBlatt(p);
            }
        }, Qt::Key_Escape);
        // Sheet and tabs are fetched anew on each opening, as those of the sheet before may be
        // gone. The result is null when the sheet did not open, has no page s, or does not show
        // that page.
        sheet = p.frame()->GetPropertySheet();
        reiter = blatt ? blatt->findChild<QTabWidget*>() : nullptr;
        if (!blatt || !sheet || !reiter || s >= sheet->GetPageCount()) return nullptr;
        auto* seite = dynamic_cast<CMyPropertyPage*>(sheet->GetPage(s));
        return zeigeReiter(seite) ? seite : nullptr;
    };
    // Takes the first widget of that name which the user could reach now; a hidden or disabled one
    // counts as not found. Callers rely on this to notice that a step took a field away.
    const auto finde = [](CMyPropertyPage* seite, const QString& objekt) -> QWidget* {
        if (!seite) return nullptr;
        for (QWidget* w : seite->GetWidget()->findChildren<QWidget*>(objekt))
            if (w->isVisible() && w->isEnabled()) return w;
        return nullptr;
    };
    // Counts up with every typing, so that "Neu 7" left in the model by one pair cannot pass for
    // the "Neu 8" of the next.
    int nummer = 0;
    // The text typed into the field, which is left as the next step leaves it.
    const auto tippe = [&](QWidget* feld) {
        ++nummer;
        QString text;
        // Two lines, so that the line break has to survive as well: the third typing sends "Notiz
        // 3", Return, "zweite Zeile".
        if (auto* p = qobject_cast<QPlainTextEdit*>(feld)) {
            Tippe(p, u"Notiz "_s + QString::number(nummer));
            Taste(Qt::Key_Return);
            Tasten(u"zweite Zeile"_s);
            return p->toPlainText();
        }
        // An editable list gets the text of its next entry, typed and not picked. After the last
        // comes the first: with 3 entries and index 2, 3 < 3 fails and entry 0 is taken; index -1
        // also leads to entry 0.
        if (auto* c = qobject_cast<QComboBox*>(feld)) {
            text = c->itemText(c->currentIndex() + 1 < c->count() ? c->currentIndex() + 1 : 0);
        } else {
            text = u"Neu "_s + QString::number(nummer) + u" "_s + QString::fromLatin1(art.wort);
        }
        Tippe(feld, QString());
        Zeichen(text);
        // Returns what the field holds after typing, not what was sent, so a field that alters or
        // cuts its input is measured against its own result.
        return Inhalt(feld);
    };
    // The step taken; false when it cannot be taken on this page.
    const auto mache = [&](CMyPropertyPage*& seite, int s, const Schritt& u) {
        // `seite` is a reference because opening another element replaces the page the caller
        // works with. On false the caller drops the pair without counting it.
        switch (u.art) {
        case Schritt::Klick: {
            QWidget* w = finde(seite, u.objekt);
            if (!w) return false;
            JedeBox([&] { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }, Qt::Key_Return);
            return true;
        }
        case Schritt::Liste: {
            auto* liste = qobject_cast<QComboBox*>(finde(seite, u.objekt));
            if (!liste) return false;
            const int vorher = liste->currentIndex();
            JedeBox([&] {
                QTest::mouseClick(liste, Qt::LeftButton, {}, liste->rect().center());
                Warte();
                // Down on the last entry would choose nothing new, so there the step goes up:
                // index 0 of 3 moves down, index 2 of 3 moves up.
                Taste(vorher + 1 < liste->count() ? Qt::Key_Down : Qt::Key_Up);
                Taste(Qt::Key_Return);
            }, Qt::Key_Return);
            return true;
        }
        case Schritt::Baum: {
            auto* baum = qobject_cast<QTreeWidget*>(finde(seite, u.objekt));
            // A missing tree and a missing entry both end in an empty list, and so in one check.
            const auto treffer = baum ? baum->findItems(u.text, Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
            if (treffer.isEmpty()) return false;
            baum->scrollToItem(treffer.front());
            const QPoint punkt = baum->visualItemRect(treffer.front()).center();
            JedeBox([&] { QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, punkt); }, Qt::Key_Return);
            return true;
        }
        case Schritt::Abgelehnt: {
            QLineEdit* feld = Zeile(finde(seite, u.objekt));
            if (!feld) return false;
            const QString vorher = feld->text();
            Tippe(feld, QString());
            Zeichen(u.text);
            // Tab leaves the field, which is what sets off the check of its value; the boxes that
            // come up are kept to decide whether it was refused.
            const auto boxen = JedeBox([&] { Taste(Qt::Key_Tab); }, Qt::Key_Return);
            // The user puts back what stood there and goes on.
            if (feld && feld->text() != vorher) {
                Tippe(feld, QString());
                Zeichen(vorher);
                JedeBox([&] { Taste(Qt::Key_Tab); }, Qt::Key_Return);
            }
            // Without a box the value was accepted, and the case is no refusal: if a field takes
            // "99999999", its text is put back above and the pair is not counted.
            return !boxen.empty();
        }
        case Schritt::Reiter: {
            // From the first tab to the second, from any other to the first. This needs two tabs;
            // the step is added only when there are that many.
            const int hier = reiter->indexOf(seite->GetWidget());
            const int dort = hier == 0 ? 1 : 0;
            JedeBox([&] { QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(dort).center()); },
                    Qt::Key_Return);
            return zeigeReiter(seite);
        }
        case Schritt::Uebernehmen:
            JedeBox([&] { Klicke(blatt, ID_SHEET_UEBERNEHMEN); }, Qt::Key_Return);
            return true;
        case Schritt::Element: {
            // Opened into the sheet: the question whether the input is kept answered "Ja".
            const auto boxen = JedeBox([&] { testapp::DoppelklickImBaum(p, ToQString(zweites->getName())); }, Qt::Key_Return);
            // The sheet now shows the second element, so the page is fetched again by number; the
            // old pointer may no longer be valid. Without a question nothing was tested, and the
            // step counts as not taken.
            seite = blatt && sheet->GetPageCount() > s ? dynamic_cast<CMyPropertyPage*>(sheet->GetPage(s)) : nullptr;
            return !boxen.empty();
        }
        }
        return false;
    };

    // `fehler` decides the test; `tabelle` is only printed, one line per pair.
    QStringList fehler;
    QStringList tabelle;
    int paare = 0;
    // Opened once just to learn the number of pages; the loop opens each page itself.
    ASSERT_NE(oeffne(0, element), nullptr);
    const int seiten = sheet->GetPageCount();
    for (int s = 0; s < seiten; ++s) {
        CMyPropertyPage* seite = oeffne(s, element);
        if (!seite) {
            fehler << u"page "_s + QString::number(s) + u" is not reached"_s;
            continue;
        }
        // The ampersand marks the shortcut letter and is taken out of the titles and button texts
        // used in messages.
        const QString titel = reiter->tabText(reiter->indexOf(seite->GetWidget())).remove(u'&');
        const std::vector<int> geprueft = seite->GepruefteFelder();
        // The fields of text: multi-line ones, lines and editable lists that do not hold a number.
        QStringList felder;
        // Names beginning with "id" belong to the page's own controls; this leaves out parts Qt
        // creates inside them. An empty line counts as text, since AlsZahl finds no number in it,
        // while a line showing "0,1" does not.
        for (QWidget* w : seite->GetWidget()->findChildren<QWidget*>()) {
            if (!w->objectName().startsWith(u"id"_s) || !w->isVisible() || !w->isEnabled()) continue;
            if (auto* t = qobject_cast<QPlainTextEdit*>(w); t && !t->isReadOnly()) felder << w->objectName();
            else if (QLineEdit* z = Zeile(w); z && z->isVisible() && !AlsZahl(z->text())) felder << w->objectName();
        }
        if (felder.isEmpty()) continue;
        // What refills the page.
        std::vector<Schritt> schritte;
        for (QWidget* w : seite->GetWidget()->findChildren<QWidget*>()) {
            if (!w->objectName().startsWith(u"id"_s) || !w->isVisible() || !w->isEnabled()) continue;
            const QString text = qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text().remove(u'&') : QString();
            // A radio button already chosen is left out, as clicking it would change nothing.
            if (auto* r = qobject_cast<QRadioButton*>(w); r && !r->isChecked())
                schritte.push_back({u"click \""_s + text + u'"', w->objectName(), Schritt::Klick, {}});
            else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QPushButton*>(w))
                schritte.push_back({u"click \""_s + text + u'"', w->objectName(), Schritt::Klick, {}});
            else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable() && c->count() > 1)
                schritte.push_back({u"another entry of "_s + w->objectName(), w->objectName(), Schritt::Liste, {}});
            else if (auto* b = qobject_cast<QTreeWidget*>(w)) {
                // For each root, the root itself and its first child that is not selected: one
                // other choice per group is enough, and more would multiply the pairs.
                for (int i = 0; i < b->topLevelItemCount(); ++i) {
                    QTreeWidgetItem* wurzel = b->topLevelItem(i);
                    schritte.push_back({u"tree root \""_s + wurzel->text(0) + u'"', w->objectName(), Schritt::Baum, wurzel->text(0)});
                    for (int k = 0; k < wurzel->childCount(); ++k)
                        if (!wurzel->child(k)->isSelected()) {
                            schritte.push_back({u"tree entry \""_s + wurzel->child(k)->text(0) + u'"', w->objectName(), Schritt::Baum,
                                                wurzel->child(k)->text(0)});
                            break;
                        }
                }
            } else if (QLineEdit* z = Zeile(w); z && AlsZahl(z->text())
                                                && std::find(geprueft.begin(), geprueft.end(), DlgItemId(w)) != geprueft.end()) {
                // Only number fields that the page names as checked are used. "6x0" is no number
                // at all; "99999999" is one, and counts only where a box refuses it.
                schritte.push_back({u"\"6x0\" refused in "_s + w->objectName(), w->objectName(), Schritt::Abgelehnt, u"6x0"_s});
                schritte.push_back({u"\"99999999\" in "_s + w->objectName(), w->objectName(), Schritt::Abgelehnt, u"99999999"_s});
            }
        }
        if (reiter->count() > 1) schritte.push_back({u"another tab and back"_s, {}, Schritt::Reiter, {}});
        schritte.push_back({u"Übernehmen"_s, {}, Schritt::Uebernehmen, {}});
        if (zweites) schritte.push_back({u"another element (\"Ja\")"_s, {}, Schritt::Element, {}});

        // Two fields and eight steps make sixteen pairs, plus one "Nein" case per field when there
        // is a second element. Each starts from a newly opened sheet.
        for (const QString& feld : felder) {
            for (const Schritt& u : schritte) {
                const QString fall = titel + u" / "_s + feld + u" × "_s + u.name;
                SCOPED_TRACE(fall.toStdString());
                seite = oeffne(s, element);
                QWidget* f = finde(seite, feld);
                if (!f) {
                    fehler << fall + u": the field is not reached"_s;
                    continue;
                }
                const QString getippt = tippe(f);
                if (!mache(seite, s, u)) continue;
                ++paare;
                QStringList falsch;
                // Übernehmen and "Ja" store by themselves, so for these two the field is not
                // compared on the page and OK is not pressed. Pressing it could hide that they had
                // stored nothing; the reopening below cancels instead.
                if (u.art != Schritt::Element && u.art != Schritt::Uebernehmen) {
                    if (!blatt || !blatt->isVisible()) {
                        fehler << fall + u": the sheet closed"_s;
                        continue;
                    }
                    QWidget* danach = finde(seite, feld);
                    // The page is still in front but the field is hidden or disabled: that is an
                    // effect of the choice, not a loss, so the pair is taken out of the count
                    // again.
                    if (!danach && seite && reiter && reiter->currentWidget() == seite->GetWidget()) {
                        // The choice took the field away: nothing of it applies any more.
                        tabelle << fall + u": the step hides the field"_s;
                        --paare;
                        continue;
                    }
                    if (!danach || Inhalt(danach) != getippt)
                        falsch << u"the field shows \""_s + (danach ? Inhalt(danach) : u"(gone)"_s) + u"\" after the step"_s;
                    JedeBox([&] { Klicke(blatt, ID_SHEET_OK); }, Qt::Key_Return);
                }
                // What the model took, as the sheet opened anew shows it.
                CMyPropertyPage* neu = oeffne(s, element);
                const QString gespeichert = neu && finde(neu, feld) ? Inhalt(finde(neu, feld)) : u"(not reached)"_s;
                if (gespeichert != getippt) falsch << u"stored \""_s + gespeichert + u'"';
                tabelle << fall + (falsch.isEmpty() ? u": kept"_s : u": LOST"_s);
                if (!falsch.isEmpty()) fehler << fall + u": typed \""_s + getippt + u"\", "_s + falsch.join(u"; "_s);
            }
            // Another element opened, the question answered "Nein": its page shows its own text.
            if (zweites) {
                const QString fall = titel + u" / "_s + feld + u" × another element (\"Nein\")"_s;
                seite = oeffne(s, element);
                QWidget* f = finde(seite, feld);
                if (!f) continue;
                // Read before typing: after "Nein" this is what the first element must still hold.
                const QString vorher = Inhalt(f);
                const QString getippt = tippe(f);
                JedeBox([&] { testapp::DoppelklickImBaum(p, ToQString(zweites->getName())); }, Qt::Key_Escape);
                seite = blatt && sheet->GetPageCount() > s ? dynamic_cast<CMyPropertyPage*>(sheet->GetPage(s)) : nullptr;
                // Has to be read before the first element is opened again, which closes this
                // sheet. The tab is chosen once more, as the newly filled sheet may show another
                // page.
                const QString dort = seite && zeigeReiter(seite) && finde(seite, feld) ? Inhalt(finde(seite, feld)) : u"(not reached)"_s;
                CMyPropertyPage* erstes = oeffne(s, element);
                const QString gespeichert = erstes && finde(erstes, feld) ? Inhalt(finde(erstes, feld)) : u"(not reached)"_s;
                ++paare;
                QStringList falsch;
                if (dort == getippt) falsch << u"the other element shows the text typed for the first"_s;
                if (gespeichert != vorher) falsch << u"the first stored \""_s + gespeichert + u"\" though not kept"_s;
                tabelle << fall + (falsch.isEmpty() ? u": kept"_s : u": LOST"_s);
                if (!falsch.isEmpty()) fehler << fall + u": "_s + falsch.join(u"; "_s);
            }
        }
    }
    schliesse();
    // Goes into the test's report, so that a drop in the number of pairs can be seen even when the
    // test passes.
    RecordProperty("pairs", paare);
    std::cout << "[ table ] " << art.wort << "\n" << tabelle.join(u"\n"_s).toStdString() << std::endl;
    // Every element has a name and a comment; the design rain's sheet has no text of the user's.
    if (art.code) {
        EXPECT_GT(paare, 0) << "no text field with a step that refills its page";
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " wrong:\n" << fehler.join(u"\n"_s).toStdString();
}

// The word of each kind becomes the end of the test's name, so it must be unique and consist of
// letters, digits or underscores. The instantiation covers the whole suite, including the test
// defined below it.
INSTANTIATE_TEST_SUITE_P(, TextBleibt, ::testing::ValuesIn(kArten),
                         [](const ::testing::TestParamInfo<Blattart>& info) { return std::string(info.param.wort); });

// A click on the root of a page's tree (the group, not an object) or on the entry it marks
// already chooses nothing: "Übernehmen" stays off and the sheet has nothing to store.
TEST_P(TextBleibt, AClickOnATreesRootOrItsMarkedEntryChangesNothing)
{
    const Blattart art = GetParam();
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    QString name;
    // One element is enough here, as the sheet is never switched to another.
    if (art.code) {
        CObjekt* neu = p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString("?"));
        ASSERT_NE(neu, nullptr);
        name = ToQString(neu->getName());
    }
    Warte();
    QPointer<QDialog> blatt;
    JedeBox([&] {
        if (art.code) {
            testapp::DoppelklickImBaum(p, name);
            blatt = Blatt(p);
        } else {
            blatt = RegenBlatt(p);
        }
    }, Qt::Key_Escape);
    ASSERT_NE(blatt, nullptr);
    CPelvarPropertySheet* sheet = p.frame()->GetPropertySheet();
    auto* reiter = blatt->findChild<QTabWidget*>();
    ASSERT_NE(reiter, nullptr);
    QStringList fehler;
    for (int s = 0; s < reiter->count(); ++s) {
        JedeBox([&] { QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(s).center()); },
                Qt::Key_Escape);
        // A page that its tab click did not bring to the front is passed over, since its trees
        // could not be clicked.
        if (!blatt || !blatt->isVisible() || reiter->currentIndex() != s) continue;
        const QString titel = reiter->tabText(s).remove(u'&');
        for (QTreeWidget* baum : reiter->widget(s)->findChildren<QTreeWidget*>()) {
            if (!baum->isVisible() || !baum->isEnabled() || baum->topLevelItemCount() == 0) continue;
            // The marked entry is added only if it is not the root itself, which would otherwise
            // be clicked twice.
            QList<QTreeWidgetItem*> klicks{baum->topLevelItem(0)};
            if (!baum->selectedItems().isEmpty() && baum->selectedItems().front() != baum->topLevelItem(0))
                klicks << baum->selectedItems().front();
            for (QTreeWidgetItem* item : klicks) {
                // A fresh start: what the page held is applied first.
                if (Sichtbar<QAbstractButton>(blatt, ID_SHEET_UEBERNEHMEN)->isEnabled())
                    JedeBox([&] { Klicke(blatt, ID_SHEET_UEBERNEHMEN); }, Qt::Key_Return);
                baum->scrollToItem(item);
                const QPoint punkt = baum->visualItemRect(item).center();
                const auto boxen = JedeBox([&] { QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, punkt); }, Qt::Key_Escape);
                QAbstractButton* uebernehmen = Sichtbar<QAbstractButton>(blatt, ID_SHEET_UEBERNEHMEN);
                // Any one of three signs counts as a change: a box came up, Übernehmen is on, or
                // the sheet itself reports changed data.
                if (!boxen.empty() || (uebernehmen && uebernehmen->isEnabled()) || sheet->GetDatenGeaendert())
                    fehler << titel + u" / "_s + baum->objectName() + u": a click on \""_s + item->text(0) + u"\" "_s
                                  + (boxen.empty() ? u"enables Übernehmen"_s : u"brings \""_s + Texte(boxen).join(u" | "_s) + u'"');
            }
        }
    }
    if (blatt && blatt->isVisible()) JedeBox([&] { Klicke(blatt, ID_SHEET_ABBRUCH); }, Qt::Key_Escape);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u"\n"_s).toStdString();
}
