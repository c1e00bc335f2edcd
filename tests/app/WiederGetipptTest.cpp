// Every field an object sheet checks on leaving, rewritten by its page (a unit switch, a choice
// in a list, a button, a value typed into another field that the page computes it from) and then
// given the text it showed before: the page takes that text as it would have taken it typed the
// first time. Each rewrite is found by trying it on a fresh sheet and seeing which fields it
// changes; each pair of field and rewrite then runs twice, once with the value typed before the
// rewrite as well and once without, and the user must see the same in both.
#include "FensterTasten.h"
#include "framework/MyDialog.h"
#include "model/objects/Objekt.h"
#include "model/container/TarveloObjekt.h"
#include "model/rain/Bemessungsregen.h"
#include "model/retention/MRFlaeche.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace fenstertasten;

namespace {

// A change the page makes to its own fields, as the user sets it off.
struct Umschreiben {
    QString name;   // as the failure list names it
    QString objekt; // the control's object name
    enum Art { Klick, Liste, Feld } art;
};

// What the user sees after a field was left: the boxes that came, every control of the page, and
// the field once the page shows its working copy anew.
struct Stand {
    QStringList boxen;
    QStringList seite;
    QString nachher;
};

// The number in a text with either decimal sign, or nothing.
std::optional<double> AlsZahl(QString text)
{
    bool ok = false;
    const double wert = text.trimmed().replace(u',', u'.').toDouble(&ok);
    return ok ? std::optional<double>(wert) : std::nullopt;
}

bool Gleich(const QString& a, const QString& b)
{
    if (a.trimmed() == b.trimmed()) return true;
    const auto x = AlsZahl(a), y = AlsZahl(b);
    return x && y && std::abs(*x - *y) <= 1e-9 * std::max(1.0, std::abs(*x));
}

// Every control of the page a user sees a value in, by name.
QStringList Seitenbild(QWidget* seite)
{
    QStringList bild;
    for (QWidget* w : seite->findChildren<QWidget*>()) {
        if (!w->objectName().startsWith(u"id"_s) || !w->isVisible()) continue;
        QString wert;
        if (auto* e = qobject_cast<QLineEdit*>(w)) wert = e->text();
        else if (auto* c = qobject_cast<QComboBox*>(w)) wert = c->currentText();
        else if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) wert = b->isChecked() ? u"x"_s : u"-"_s;
        else if (auto* l = qobject_cast<QLabel*>(w)) wert = l->text();
        else continue;
        bild << w->objectName() + u'=' + wert;
    }
    bild.sort();
    return bild;
}

QStringList Unterschiede(const QStringList& a, const QStringList& b)
{
    QStringList anders;
    for (const QString& x : a)
        if (!b.contains(x)) anders << x;
    for (const QString& x : b)
        if (!a.contains(x)) anders << u"/"_s + x;
    return anders;
}

class WiederGetippt : public ::testing::TestWithParam<Blattart> {};

} // namespace

TEST_P(WiederGetippt, AValueTypedAgainAfterThePageRewroteItsFieldIsTakenAsTypedTheFirstTime)
{
    const Blattart art = GetParam();
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    // An element with an area draining to it, and a design rain of two places: what the pages
    // compute is not all zeros.
    QString name;
    CTarveloObjekt* modell = p.model();
    if (art.code) {
        CObjekt* neu = p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString("?"));
        ASSERT_NE(neu, nullptr);
        name = ToQString(neu->getName());
        if (art.code != 109 && art.code != 110 && art.code != 122) {
            auto* a = new CMRFlaeche(modell, "Dach");
            a->Neu();
            a->setNameABP(UxString("Steildach"));
            a->setFlaeche(0.1);
            a->setNameZiel(neu->getName());
        }
    } else {
        // Two places of the user's own, and a map cell whose data give another return period.
        CBemessungsregen* regen = modell->pBemessungsregen;
        regen->SetRegenTyp(BR_REINHOLD);
        regen->SetRegenspende(UxString("Ortsteil Sued"), 100.0);
        regen->SetRegenspende(UxString("Ortsteil Nord"), 120.0);
        regen->SetKostraZelle(35, 10);
        regen->SetTStuetz(50);
    }
    modell->InitBestand();
    modell->BerechnenWB();
    p.doc()->UpdateAllViews(nullptr);
    Warte();
    QPointer<QDialog> blatt;
    QString ziel = name;
    CPelvarPropertySheet* sheet = nullptr;
    QPointer<QTabWidget> reiter;
    // The sheet as the object stands, on page `s`, and the page's choice `vor` clicked: what a
    // page held before is dropped.
    const auto frisch = [&](int s, const QString& vor) -> CMyPropertyPage* {
        if (blatt && blatt->isVisible()) JedeBox([&] { Klicke(blatt, ID_SHEET_ABBRUCH); }, Qt::Key_Escape);
        JedeBox([&] {
            if (art.code) {
                testapp::DoppelklickImBaum(p, ziel);
                blatt = Blatt(p);
            } else {
                blatt = RegenBlatt(p);
            }
        }, Qt::Key_Escape);
        sheet = p.frame()->GetPropertySheet();
        reiter = blatt ? blatt->findChild<QTabWidget*>() : nullptr;
        if (!blatt || !sheet || !reiter || s >= sheet->GetPageCount()) return nullptr;
        auto* seite = dynamic_cast<CMyPropertyPage*>(sheet->GetPage(s));
        const int tab = seite ? reiter->indexOf(seite->GetWidget()) : -1;
        if (tab < 0) return nullptr;
        // A design page designs when shown and may ask for a part first: answered cautiously.
        if (reiter->currentIndex() != tab)
            JedeBox([&] { QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(tab).center()); },
                    Qt::Key_Escape);
        if (!reiter || reiter->currentIndex() != tab) return nullptr;
        if (vor.isEmpty()) return seite;
        auto* knopf = seite->GetWidget()->findChild<QAbstractButton*>(vor);
        if (!knopf || !knopf->isVisible() || !knopf->isEnabled()) return nullptr;
        JedeBox([&] { QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center()); }, Qt::Key_Return);
        return blatt && blatt->isVisible() ? seite : nullptr;
    };
    const auto finde = [](CMyPropertyPage* seite, const QString& objekt) -> QWidget* {
        for (QWidget* w : seite->GetWidget()->findChildren<QWidget*>(objekt))
            if (w->isVisible() && w->isEnabled()) return w;
        return nullptr;
    };
    // The field's whole text typed over and the field left with Tab, every box answered "OK".
    // A text refused is replaced by the one the field showed before, as a user goes on.
    const auto setze = [&](QLineEdit* feld, const QString& text) {
        const QString vorher = feld->text();
        Tippe(feld, QString());
        Zeichen(text);
        const QStringList boxen = Texte(JedeBox([&] { Taste(Qt::Key_Tab); }, Qt::Key_Return));
        if (!boxen.isEmpty() && feld && QApplication::focusWidget() == feld && feld->text() != vorher) {
            Tippe(feld, QString());
            Zeichen(vorher);
            JedeBox([&] { Taste(Qt::Key_Tab); }, Qt::Key_Return);
        }
        return boxen;
    };
    // The rewrite made as a user makes it; false when the control cannot be worked.
    const auto mache = [&](CMyPropertyPage* seite, const Umschreiben& u) {
        QWidget* w = finde(seite, u.objekt);
        if (!w) return false;
        switch (u.art) {
        case Umschreiben::Klick:
            JedeBox([&] { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }, Qt::Key_Return);
            return true;
        case Umschreiben::Liste: {
            auto* liste = qobject_cast<QComboBox*>(w);
            const int vorher = liste->currentIndex();
            JedeBox([&] {
                if (liste->isEditable()) {
                    Tippe(liste, QString());
                    Taste(vorher + 1 < liste->count() ? Qt::Key_Down : Qt::Key_Up);
                    Taste(Qt::Key_Tab);
                } else {
                    // The list opens on the click; the next entry chosen with the keys.
                    QTest::mouseClick(liste, Qt::LeftButton, {}, liste->rect().center());
                    Warte();
                    Taste(vorher + 1 < liste->count() ? Qt::Key_Down : Qt::Key_Up);
                    Taste(Qt::Key_Return);
                }
            }, Qt::Key_Return);
            return liste && liste->currentIndex() != vorher;
        }
        case Umschreiben::Feld: {
            QLineEdit* feld = Zeile(w);
            const auto zahl = feld ? AlsZahl(feld->text()) : std::nullopt;
            if (!zahl) return false;
            setze(feld, QString::number(*zahl + 1, 'g', 10).replace(u'.', u','));
            return true;
        }
        }
        return false;
    };
    // What the user sees after `v` was typed into the field and it was left.
    const auto stand = [&](CMyPropertyPage* seite, const QString& objekt, const QString& v) {
        Stand st;
        QLineEdit* feld = Zeile(finde(seite, objekt));
        if (!feld) return st;
        st.boxen = setze(feld, v);
        if (!blatt || !blatt->isVisible()) {
            st.nachher = u"(the sheet closed)"_s;
            return st;
        }
        st.seite = Seitenbild(seite->GetWidget());
        // A design page designs when shown anew and may say how that went.
        JedeBox([&] { seite->UpdatePage(); }, Qt::Key_Escape);
        st.nachher = feld->text();
        return st;
    };

    QStringList fehler;
    int paare = 0;
    int felderGesamt = 0;
    ASSERT_NE(frisch(0, {}), nullptr);
    for (int s = 0; s < sheet->GetPageCount(); ++s) {
        CMyPropertyPage* seite = frisch(s, {});
        if (!seite) {
            fehler << u"page "_s + QString::number(s) + u" is not reached"_s;
            continue;
        }
        // The page as it opens, and after each of its choices: a choice shows other fields or
        // computes them otherwise.
        QStringList vorstufen{QString()};
        for (auto* r : seite->GetWidget()->findChildren<QRadioButton*>())
            if (r->objectName().startsWith(u"id"_s) && r->isVisible() && r->isEnabled() && !r->isChecked()) vorstufen << r->objectName();
        const QString seitentitel = reiter->tabText(reiter->indexOf(seite->GetWidget())).remove(u'&');
        for (const QString& vor : vorstufen) {
        seite = frisch(s, vor);
        if (!seite) {
            fehler << seitentitel + u" after a click on "_s + vor + u": not reached"_s;
            continue;
        }
        const QString titel = vor.isEmpty() ? seitentitel : seitentitel + u" ("_s + vor + u")"_s;
        QStringList felder;
        for (int id : seite->GepruefteFelder())
            if (QLineEdit* f = Zeile(seite->GetDlgItem(id)); f && f->isVisible() && f->isEnabled()) felder << DlgItemName(id);
        if (felder.isEmpty()) continue;
        felderGesamt += felder.size();
        // What the page can rewrite its fields with.
        std::vector<Umschreiben> wege;
        for (QWidget* w : seite->GetWidget()->findChildren<QWidget*>()) {
            if (!w->objectName().startsWith(u"id"_s) || w->objectName() == vor || !w->isVisible() || !w->isEnabled()) continue;
            const QString text = qobject_cast<QAbstractButton*>(w) ? qobject_cast<QAbstractButton*>(w)->text().remove(u'&') : QString();
            if (auto* r = qobject_cast<QRadioButton*>(w); r && !r->isChecked()) wege.push_back({u"click \""_s + text + u'"', w->objectName(), Umschreiben::Klick});
            else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QPushButton*>(w))
                wege.push_back({u"click \""_s + text + u'"', w->objectName(), Umschreiben::Klick});
            else if (auto* c = qobject_cast<QComboBox*>(w); c && c->count() > 1)
                wege.push_back({u"another entry of "_s + w->objectName(), w->objectName(), Umschreiben::Liste});
            else if (felder.contains(w->objectName()))
                wege.push_back({u"a value typed into "_s + w->objectName(), w->objectName(), Umschreiben::Feld});
        }
        for (const Umschreiben& u : wege) {
            // Which fields the rewrite changes, tried on a fresh sheet.
            seite = frisch(s, vor);
            if (!seite) break;
            QStringList vorher;
            for (const QString& f : felder) vorher << (finde(seite, f) ? Zeile(finde(seite, f))->text() : QString());
            if (!mache(seite, u) || !blatt || !blatt->isVisible()) continue;
            // The pairs run on sheets of their own: this one's pages are gone then.
            std::vector<std::pair<QString, QString>> umgeschrieben;
            for (int i = 0; i < felder.size(); ++i) {
                QWidget* w = finde(seite, felder[i]);
                if (w && Zeile(w) && Zeile(w)->text() != vorher[i] && !(felder[i] == u.objekt && u.art == Umschreiben::Feld))
                    umgeschrieben.emplace_back(felder[i], vorher[i]);
            }
            seite = nullptr;
            for (const auto& [feld, v] : umgeschrieben) {
                const QString fall = titel + u" / "_s + feld + u" × "_s + u.name + u": \""_s + v + u'"';
                SCOPED_TRACE(fall.toStdString());
                ++paare;
                // Typed after the rewrite only.
                CMyPropertyPage* a = frisch(s, vor);
                if (!a || !mache(a, u)) {
                    fehler << fall + u": the rewrite cannot be made again"_s;
                    continue;
                }
                const Stand ohne = stand(a, feld, v);
                // Typed before the rewrite as well.
                CMyPropertyPage* b = frisch(s, vor);
                QLineEdit* zeile = b ? Zeile(finde(b, feld)) : nullptr;
                if (!zeile) continue;
                setze(zeile, v);
                if (!mache(b, u) || !Zeile(finde(b, feld))) {
                    fehler << fall + u": the rewrite cannot be made after the field was typed"_s;
                    continue;
                }
                const QString neu = Zeile(finde(b, feld))->text();
                const Stand mit = stand(b, feld, v);
                QStringList falsch;
                if (mit.boxen != ohne.boxen)
                    falsch << u"messages \""_s + mit.boxen.join(u" | "_s) + u"\" where typed once \""_s + ohne.boxen.join(u" | "_s) + u'"';
                if (!Gleich(mit.nachher, ohne.nachher))
                    falsch << u"the page holds \""_s + mit.nachher + u"\" where typed once \""_s + ohne.nachher + u'"';
                else if (mit.boxen.isEmpty() && !Gleich(mit.nachher, v))
                    falsch << u"the page holds \""_s + mit.nachher + u"\" (rewritten \""_s + neu + u"\")"_s;
                if (const QStringList d = Unterschiede(mit.seite, ohne.seite); !d.isEmpty())
                    falsch << u"the page shows "_s + d.join(u", "_s).left(200);
                if (!falsch.isEmpty()) fehler << fall + u": "_s + falsch.join(u"; "_s);
            }
        }
        }
    }

    // Another element in the same sheet: a second one of the kind, each number one more, shown
    // in the sheet that held the first with the first's values typed; the first's values typed
    // there again are taken as in the second's own sheet.
    if (art.code) {
        if (blatt && blatt->isVisible()) JedeBox([&] { Klicke(blatt, ID_SHEET_ABBRUCH); }, Qt::Key_Escape);
        CObjekt* zweites = p.tree()->InsertObjekt(static_cast<UINT>(art.code), UxString("?"));
        ASSERT_NE(zweites, nullptr);
        const QString name2 = ToQString(zweites->getName());
        const auto felderDer = [&](CMyPropertyPage* seite) {
            std::vector<QPointer<QLineEdit>> felder;
            for (int id : seite->GepruefteFelder())
                if (QLineEdit* f = Zeile(seite->GetDlgItem(id)); f && f->isVisible() && f->isEnabled()) felder.emplace_back(f);
            return felder;
        };
        ziel = name2;
        for (int s = 0; frisch(0, {}) && s < sheet->GetPageCount(); ++s) {
            CMyPropertyPage* seite = frisch(s, {});
            if (!seite) continue;
            for (const auto& f : felderDer(seite))
                if (const auto zahl = f ? AlsZahl(f->text()) : std::nullopt) setze(f, QString::number(*zahl + 1, 'g', 10).replace(u'.', u','));
            if (blatt && blatt->isVisible()) JedeBox([&] { Klicke(blatt, ID_SHEET_UEBERNEHMEN); }, Qt::Key_Return);
        }
        struct Getippt {
            QString feld, v;
            QStringList boxen;
            QString nachher;
        };
        // The first's values typed into the page's fields that show another, in their order;
        // what each brought, and what the page holds after.
        const auto tippeAlle = [&](CMyPropertyPage* seite, std::vector<Getippt> liste) {
            for (Getippt& g : liste)
                if (QLineEdit* f = Zeile(finde(seite, g.feld))) g.boxen = setze(f, g.v);
            if (!blatt || !blatt->isVisible()) return liste;
            JedeBox([&] { seite->UpdatePage(); }, Qt::Key_Escape);
            for (Getippt& g : liste)
                if (QLineEdit* f = Zeile(finde(seite, g.feld))) g.nachher = f->text();
            return liste;
        };
        for (int s = 0;; ++s) {
            ziel = name;
            CMyPropertyPage* seite = frisch(s, {});
            if (!seite) break;
            const QString titel = reiter->tabText(reiter->indexOf(seite->GetWidget())).remove(u'&');
            std::vector<std::pair<QString, QString>> erstes;
            for (const auto& f : felderDer(seite)) {
                erstes.emplace_back(f->objectName(), f->text());
                setze(f, f->text());
            }
            // The second element opened from the tree into the sheet: its input is not kept.
            JedeBox([&] { testapp::DoppelklickImBaum(p, name2); }, Qt::Key_Escape);
            seite = blatt && sheet->GetPageCount() > s ? dynamic_cast<CMyPropertyPage*>(sheet->GetPage(s)) : nullptr;
            const int tab = seite ? reiter->indexOf(seite->GetWidget()) : -1;
            if (tab < 0) {
                fehler << titel + u" × another element: the page is not reached"_s;
                continue;
            }
            JedeBox([&] { QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(tab).center()); },
                    Qt::Key_Escape);
            std::vector<Getippt> liste;
            for (const auto& [feld, v] : erstes)
                if (QLineEdit* f = Zeile(finde(seite, feld)); f && f->text() != v) liste.push_back({feld, v, {}, {}});
            paare += static_cast<int>(liste.size());
            const std::vector<Getippt> mit = tippeAlle(seite, liste);
            if (!blatt || !blatt->isVisible()) {
                fehler << titel + u" × another element: the sheet closed"_s;
                continue;
            }
            ziel = name2;
            CMyPropertyPage* eigen = frisch(s, {});
            if (!eigen) continue;
            const std::vector<Getippt> ohne = tippeAlle(eigen, liste);
            for (size_t i = 0; i < mit.size(); ++i) {
                const Getippt& g = mit[i];
                const QString fall = titel + u" / "_s + g.feld + u" × another element: \""_s + g.v + u'"';
                if (g.boxen != ohne[i].boxen || !Gleich(g.nachher, ohne[i].nachher))
                    fehler << fall + u": \""_s + g.boxen.join(u" | "_s) + u"\", holds \""_s + g.nachher + u"\" where in its own sheet \""_s
                                  + ohne[i].boxen.join(u" | "_s) + u"\", \""_s + ohne[i].nachher + u'"';
                else if (g.boxen.isEmpty() && !Gleich(g.nachher, g.v))
                    fehler << fall + u": the page holds \""_s + g.nachher + u'"';
            }
        }
    }
    if (blatt && blatt->isVisible()) JedeBox([&] { Klicke(blatt, ID_SHEET_ABBRUCH); }, Qt::Key_Escape);
    // A sweep that reaches no field shows nothing.
    EXPECT_GT(felderGesamt, 0) << "no checked field a user types into";
    RecordProperty("pairs", paare);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " wrong:\n" << fehler.join(u"\n"_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(, WiederGetippt, ::testing::ValuesIn(kArten),
                         [](const ::testing::TestParamInfo<Blattart>& info) { return std::string(info.param.wort); });
