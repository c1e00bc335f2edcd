// What is typed is what is taken, in every wizard of a new element and in the bill's record
// sheets: a value typed into a checked field after the page wrote that field (a click on a
// button of the page, another entry of a list, another value in a field the page computes it
// from, a step to another page and back, another record shown in the same sheet, Übernehmen)
// is taken as if typed on a fresh window. Each pair of field and rewrite is found by trying the
// rewrite on a fresh window; then
//   A: fresh window, the rewrite, the field's first text typed, Tab
//   B: fresh window, the same text typed, Tab, the rewrite, the same text typed again, Tab
// must end alike: the boxes of the last Tab, the texts of the page, and what the window holds
// (the element the wizard finishes, the sheet's working copy).
#include "AssistentSeiten.h"
#include "FensterTasten.h"
#include "model/objects/Objekt.h"
#include "model/results/MassenText.h"
#include "platform/ui/QtText.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>

#include <iostream>

using namespace Qt::Literals::StringLiterals;
using namespace fenstertasten;
using namespace assistentseiten;

namespace {

// What a page writes into a field: its own controls, and the window's steps between pages.
struct Umschreiben {
    enum Art { Knopf, Liste, Feld, Blaettern } art;
    int index = 0; // the button's or list's place among the page's; the way of Blaettern
    int id = 0;    // Feld: the field typed into; Liste: the entry chosen; Knopf: 1 to confirm the window it opens
    QString wert;  // Feld: what is typed there
    QString name;
};

// The window under test: a fresh one is opened on a page for each run.
class Fenster {
public:
    virtual ~Fenster() = default;
    std::vector<Seite> seiten;
    // Opens a fresh window on the page and runs `was` in it; then the page's texts and what
    // the window holds (when `kopie`). False when the window or the page did not come.
    struct Ende {
        QStringList texte;
        QString kopie;
    };
    virtual bool Lauf(int seite, const std::function<void(QDialog*)>& was, bool kopie, Ende& ende) = 0;
    virtual QWidget* SeiteAufSicht(QDialog* w) const = 0;
    // What the window itself offers on this page: steps to another page and back, another
    // record, Übernehmen.
    virtual std::vector<Umschreiben> Blaettern(QDialog* w) const = 0;
    virtual void Blaettere(QDialog* w, int weg) = 0;
};

// The texts of the page as the user sees them: every line, list and button state.
QStringList Texte(QWidget* seite)
{
    QStringList texte;
    if (!seite) return texte;
    for (QWidget* w : seite->findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        if (auto* z = qobject_cast<QLineEdit*>(w); z && !qobject_cast<QComboBox*>(z->parentWidget()))
            texte << w->objectName() + u'=' + z->text();
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            texte << w->objectName() + u'=' + t->toPlainText();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            texte << w->objectName() + u'=' + c->currentText();
        else if (auto* k = qobject_cast<QAbstractButton*>(w); k && k->isCheckable())
            texte << w->objectName() + u'=' + (k->isChecked() ? u"x"_s : u"o"_s);
    }
    return texte;
}

// The field of that id on show as the user types into it (a line, an editable list's line, a
// text of many lines), or nullptr.
QWidget* Zeile(QWidget* seite, int id)
{
    QWidget* feld = Sichtbar(seite, id);
    if (!feld || !feld->isEnabled()) return nullptr;
    if (auto* text = qobject_cast<QPlainTextEdit*>(feld)) return text->isReadOnly() ? nullptr : text;
    QLineEdit* zeile = fenstertasten::Zeile(feld);
    return zeile && zeile->isEnabled() ? zeile : nullptr;
}

QString Text(QWidget* feld)
{
    if (auto* text = qobject_cast<QPlainTextEdit*>(feld)) return text->toPlainText();
    auto* zeile = qobject_cast<QLineEdit*>(feld);
    return zeile ? zeile->text() : QString();
}

// The text typed over the field's, then Tab; the boxes that came, each answered with its
// default button.
QStringList Eingabe(QWidget* seite, int id, const QString& text)
{
    QWidget* feld = Sichtbar(seite, id);
    if (!Zeile(seite, id)) return {u"(field %1 not on show)"_s.arg(id)};
    const auto boxen = JedeBox([&] {
        Tippe(feld, QString());
        Taste(Qt::Key_Delete);
        Zeichen(text);
        Taste(Qt::Key_Tab);
    });
    return Texte(boxen);
}

// Another value for a number field: twice the shown one (1 for none), in its decimal sign.
QString Anderer(const QString& text)
{
    QString t = text.trimmed();
    const bool komma = t.contains(u',');
    bool ok = false;
    const double x = t.replace(u',', u'.').toDouble(&ok);
    if (!ok) return {};
    QString neu = QString::number(x == 0 ? 1.0 : 2 * x, 'g', 8);
    if (komma) neu.replace(u'.', u',');
    return neu;
}

// Every window that comes up while `was` runs is confirmed with Return: a box with its default
// button, a dialog with its OK; one that stays after that is closed.
void Bestaetige(const std::function<void()>& was)
{
    QTimer uhr;
    uhr.setInterval(5);
    QWidget* vorher = QApplication::activeModalWidget();
    QPointer<QWidget> letzte;
    QObject::connect(&uhr, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == vorher || w == letzte || !w->isVisible()) return;
        letzte = w;
        QTimer::singleShot(0, w, [w] { QTest::keyClick(w->windowHandle(), Qt::Key_Return); });
        QTimer::singleShot(1000, w, [w] {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
        });
    });
    uhr.start();
    was();
    QTest::qWait(20);
    Warte();
    uhr.stop();
}

// The rewrites the page offers: its buttons, its lists, its other checked fields, the window's
// steps to another page and back.
std::vector<Umschreiben> Angebot(Fenster& f, QDialog* w, const Seite& s)
{
    std::vector<Umschreiben> r;
    QWidget* seite = f.SeiteAufSicht(w);
    if (!seite) return r;
    const auto knoepfe = seite->findChildren<QAbstractButton*>();
    for (int i = 0; i < knoepfe.size(); ++i) {
        QAbstractButton* k = knoepfe[i];
        // A radio button chosen already is no step.
        if (!k->isVisible() || !k->isEnabled() || (qobject_cast<QRadioButton*>(k) && k->isChecked())) continue;
        r.push_back({Umschreiben::Knopf, i, 0, {}, u"click %1 \"%2\""_s.arg(k->objectName(), k->text().remove(u'&'))});
        // A button that opens a window of its own: also that window confirmed.
        if (qobject_cast<QPushButton*>(k))
            r.push_back({Umschreiben::Knopf, i, 1, {}, u"click %1 \"%2\", OK"_s.arg(k->objectName(), k->text().remove(u'&'))});
    }
    const auto listen = seite->findChildren<QComboBox*>();
    for (int i = 0; i < listen.size(); ++i) {
        QComboBox* c = listen[i];
        if (!c->isVisible() || !c->isEnabled() || c->count() < 2) continue;
        for (int k = 0, n = 0; k < c->count() && n < 8; ++k)
            if (k != c->currentIndex()) {
                ++n;
                r.push_back({Umschreiben::Liste, i, k, {}, u"entry \"%1\" of %2"_s.arg(c->itemText(k), c->objectName())});
            }
    }
    for (int id : s.felder) {
        QWidget* z = Zeile(seite, id);
        const QString wert = z ? Anderer(Text(z)) : QString();
        if (!wert.isEmpty()) r.push_back({Umschreiben::Feld, 0, id, wert, u"\"%1\" typed into %2"_s.arg(wert).arg(id)});
    }
    for (const Umschreiben& b : f.Blaettern(w)) r.push_back(b);
    return r;
}

// The rewrite made as a user makes it, every box answered with its default button; false when
// the page does not offer it now.
bool Mache(Fenster& f, QDialog* w, const Umschreiben& u)
{
    QWidget* seite = f.SeiteAufSicht(w);
    if (!seite) return false;
    switch (u.art) {
    case Umschreiben::Knopf: {
        const auto knoepfe = seite->findChildren<QAbstractButton*>();
        if (u.index >= knoepfe.size()) return false;
        QAbstractButton* k = knoepfe[u.index];
        if (!k->isVisible() || !k->isEnabled()) return false;
        auto klick = [&] {
            QTest::mouseClick(k, Qt::LeftButton, {}, k->rect().center());
            Warte();
        };
        if (u.id == 1) Bestaetige(klick);
        else JedeBox(klick);
        return true;
    }
    case Umschreiben::Liste: {
        const auto listen = seite->findChildren<QComboBox*>();
        if (u.index >= listen.size()) return false;
        QComboBox* c = listen[u.index];
        if (!c->isVisible() || !c->isEnabled()) return false;
        if (u.id >= c->count()) return false;
        // Into the list with Tab's reason, to the entry with the arrow keys; the keys stay
        // there, as when the user goes on typing in the list.
        JedeBox([&] {
            c->setFocus(Qt::TabFocusReason);
            Warte();
            for (int i = 0; i < c->count() && c->currentIndex() != u.id; ++i) Taste(c->currentIndex() < u.id ? Qt::Key_Down : Qt::Key_Up);
        });
        return true;
    }
    case Umschreiben::Feld:
        if (!Zeile(seite, u.id)) return false;
        Eingabe(seite, u.id, u.wert);
        return true;
    case Umschreiben::Blaettern: f.Blaettere(w, u.index); return true;
    }
    return false;
}

// ---- the wizards ----

bool Geht(QDialog* w, int id)
{
    auto* knopf = Sichtbar<QPushButton>(w, id);
    return knopf && knopf->isEnabled();
}

class Assistent : public Fenster {
public:
    Assistent(testapp::Programm& p, int art) : p_(p), art_(art)
    {
        seiten = SeitenVon(p_, art);
        p_.doc()->m_bPropertyDialogAuto = 1;
    }

    QWidget* SeiteAufSicht(QDialog* w) const override
    {
        auto* stapel = w ? w->findChild<QStackedWidget*>() : nullptr;
        return stapel ? stapel->currentWidget() : nullptr;
    }

    std::vector<Umschreiben> Blaettern(QDialog* w) const override
    {
        std::vector<Umschreiben> r;
        if (Geht(w, kWeiter)) r.push_back({Umschreiben::Blaettern, 0, 0, {}, u"\"Weiter >\", \"< Zurück\""_s});
        if (Geht(w, kZurueck)) r.push_back({Umschreiben::Blaettern, 1, 0, {}, u"\"< Zurück\", \"Weiter >\""_s});
        return r;
    }

    void Blaettere(QDialog* w, int weg) override
    {
        for (int knopf : weg == 0 ? std::array{kWeiter, kZurueck} : std::array{kZurueck, kWeiter}) {
            if (!w || !w->isVisible() || !Geht(w, knopf)) return;
            JedeBox([&] { Klicke(w, knopf); });
        }
    }

    bool Lauf(int seite, const std::function<void(QDialog*)>& was, bool kopie, Ende& ende) override
    {
        bool da = false;
        CObjekt* gemacht = nullptr;
        QTimer::singleShot(0, [&] {
            QPointer<QDialog> w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!w || !w->findChild<QStackedWidget*>()) {
                if (w) w->reject();
                return;
            }
            if (ZuSeite(w, seite)) {
                da = true;
                was(w);
                ende.texte = Texte(SeiteAufSicht(w));
                if (kopie && ZuSeite(w, static_cast<int>(seiten.size()) - 1)) JedeBox([&] { Klicke(w, ID_WIZFINISH); });
            }
            if (w && w->isVisible()) JedeBox([&] { Klicke(w, kAbbrechen); }, Qt::Key_Escape);
            if (w && w->isVisible()) w->reject();
        });
        gemacht = p_.tree()->InsertObjekt(static_cast<UINT>(art_), UxString("?"));
        Warte();
        if (kopie) ende.kopie = Satz(gemacht);
        // Each new element takes the next free name: the one the page showed is the same.
        if (gemacht)
            for (QString& t : ende.texte)
                if (t.endsWith(u'=' + ToQString(gemacht->getName()))) t = t.section(u'=', 0, 0) + u"=<name>"_s;
        return da;
    }

private:
    bool ZuSeite(QDialog* w, int seite)
    {
        for (int i = 0; i < 20 && w && w->isVisible() && SeiteVon(w) != seite; ++i) {
            const int knopf = SeiteVon(w) < seite ? kWeiter : kZurueck;
            if (!Geht(w, knopf)) break;
            JedeBox([&] { Klicke(w, knopf); });
        }
        return w && w->isVisible() && SeiteVon(w) == seite;
    }

    testapp::Programm& p_;
    int art_;
};

// ---- the bill's record sheets ----

// The records of the tree that show that image, in the tree's order.
void MitBild(QTreeWidgetItem* item, int bild, QList<QTreeWidgetItem*>& treffer)
{
    if (CTreeCtrlEx::ItemImage(item) == bild) treffer << item;
    for (int i = 0; i < item->childCount(); ++i) MitBild(item->child(i), bild, treffer);
}

// The sheet of a record of the bill (a title, or an item, a moulded part, a shaft under a new
// title); each run opens the first record anew by a double click in the tree. A second record
// of the kind, with other values typed into its checked fields, is the other record the same
// sheet shows after a double click on it.
class Satzblatt : public Fenster {
public:
    Satzblatt(testapp::Programm& p, int bild) : p_(p), bild_(bild)
    {
        CTreeCtrlEx& baum = p_.tree()->GetTreeCtrl();
        QList<QTreeWidgetItem*> gruppe;
        MitBild(baum.topLevelItem(0), 86, gruppe);
        if (gruppe.isEmpty()) return;
        baum.setCurrentItem(gruppe.front());
        Warte();
        p_.frame()->SendCommand(ID_MASSEN_NEU_TITEL);
        for (int i = 0; i < 2; ++i) {
            QList<QTreeWidgetItem*> titel;
            MitBild(baum.topLevelItem(0), 87, titel);
            // A title is made in the bill, a record in the title.
            if (bild == 87) baum.setCurrentItem(gruppe.front());
            else if (!titel.isEmpty()) baum.setCurrentItem(titel.front());
            Warte();
            p_.frame()->SendCommand(bild == 87    ? ID_MASSEN_NEU_TITEL
                                    : bild == 172 ? ID_MASSEN_NEU_POSITION
                                    : bild == 173 ? ID_MASSEN_NEU_FORMTEIL
                                                  : ID_MASSEN_NEU_SCHACHT);
            Warte();
        }
        QDialog* w = Oeffne(0);
        CPelvarPropertySheet* sheet = p_.frame()->GetPropertySheet();
        auto* reiter = w ? w->findChild<QTabWidget*>() : nullptr;
        for (int i = 0; reiter && i < reiter->count(); ++i) {
            Seite s{reiter->tabText(i).remove(u'&'), {}};
            for (int k = 0; k < sheet->GetPageCount(); ++k)
                if (auto* seite = dynamic_cast<CMyPropertyPage*>(sheet->GetPage(k)); seite && seite->GetWidget() == reiter->widget(i))
                    s.felder = seite->GepruefteFelder();
            seiten.push_back(s);
        }
        Schliesse();
        // The second record's fields made other (a number twice, a text longer), taken with OK.
        w = Oeffne(1);
        reiter = w ? w->findChild<QTabWidget*>() : nullptr;
        for (int i = 0; reiter && i < static_cast<int>(seiten.size()); ++i) {
            QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(i).center());
            Warte();
            for (int id : seiten[static_cast<size_t>(i)].felder)
                if (QWidget* z = Zeile(reiter->currentWidget(), id))
                    Eingabe(reiter->currentWidget(), id, Anderer(Text(z)).isEmpty() ? Text(z) + u'B' : Anderer(Text(z)));
        }
        if (w) JedeBox([&] { Klicke(w, ID_SHEET_OK); });
        Schliesse();
    }

    QWidget* SeiteAufSicht(QDialog* w) const override
    {
        auto* reiter = w ? w->findChild<QTabWidget*>() : nullptr;
        return reiter ? reiter->currentWidget() : nullptr;
    }

    std::vector<Umschreiben> Blaettern(QDialog* w) const override
    {
        auto* reiter = w ? w->findChild<QTabWidget*>() : nullptr;
        std::vector<Umschreiben> r = {{Umschreiben::Blaettern, 1, 0, {}, u"the other record"_s},
                                      {Umschreiben::Blaettern, 2, 0, {}, u"\"Übernehmen\""_s}};
        if (reiter && reiter->count() > 1) r.push_back({Umschreiben::Blaettern, 0, 0, {}, u"another tab and back"_s});
        return r;
    }

    void Blaettere(QDialog* w, int weg) override
    {
        auto* reiter = w ? w->findChild<QTabWidget*>() : nullptr;
        if (!reiter) return;
        const int hier = reiter->currentIndex();
        auto zeige = [&](int i) {
            JedeBox([&] {
                QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(i).center());
                Warte();
            });
        };
        if (weg == 2) {
            // The sheet writes the record and shows it as the model holds it.
            JedeBox([&] { Klicke(w, ID_SHEET_UEBERNEHMEN); });
        } else if (weg == 0) {
            zeige(hier == 0 ? 1 : 0);
        } else {
            // The same sheet shows the other record; what was typed is taken first.
            JedeBox([&] { Oeffne(1); });
            reiter = w ? w->findChild<QTabWidget*>() : nullptr;
            if (!reiter) return;
        }
        if (reiter->currentIndex() != hier) zeige(hier);
    }

    bool Lauf(int seite, const std::function<void(QDialog*)>& was, bool kopie, Ende& ende) override
    {
        QPointer<QDialog> w = Oeffne(0);
        auto* reiter = w ? w->findChild<QTabWidget*>() : nullptr;
        if (!reiter || seite >= reiter->count()) return Schliesse(), false;
        if (reiter->currentIndex() != seite)
            QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(seite).center());
        Warte();
        const bool da = w && reiter->currentIndex() == seite;
        if (da) {
            was(w);
            ende.texte = Texte(SeiteAufSicht(w));
            if (kopie) ende.kopie = Satz(Kopie());
        }
        Schliesse();
        return da;
    }

private:
    QDialog* Oeffne(int satz)
    {
        CTreeCtrlEx& baum = p_.tree()->GetTreeCtrl();
        QList<QTreeWidgetItem*> treffer;
        MitBild(baum.topLevelItem(0), bild_, treffer);
        if (satz >= treffer.size()) return nullptr;
        QTreeWidgetItem* item = treffer[satz];
        for (QTreeWidgetItem* e = item->parent(); e; e = e->parent()) e->setExpanded(true);
        baum.scrollToItem(item);
        const QPoint punkt = baum.visualItemRect(item).center();
        QTest::mouseClick(baum.viewport(), Qt::LeftButton, {}, punkt);
        QTest::mouseDClick(baum.viewport(), Qt::LeftButton, {}, punkt);
        Warte();
        return Blatt(p_);
    }
    // Abbruch: what was typed is dropped.
    void Schliesse()
    {
        JedeBox([&] { p_.frame()->HideModelessPropSheet(); }, Qt::Key_Escape);
        Warte();
    }
    CObjekt* Kopie() const
    {
        CPelvarPropertySheet* sheet = p_.frame()->GetPropertySheet();
        if (bild_ == 87) return sheet->GetTitelKopie();
        if (bild_ == 172) return sheet->GetAllgKopie();
        if (bild_ == 173) return sheet->GetFormteilKopie();
        return sheet->GetSchachtKopie();
    }

    testapp::Programm& p_;
    int bild_;
};

// ---- the sweep ----

struct Ergebnis {
    QStringList fehler;
    QStringList paare; // the pairs run, by name
    int felder = 0;    // checked fields reached
    QStringList versuche; // rewrites tried
};

QString Ort(const Fenster& f, int s, int id, const Umschreiben& u)
{
    return u"page %1 \"%2\" / field %3 × %4: "_s.arg(s + 1).arg(f.seiten[static_cast<size_t>(s)].titel).arg(id).arg(u.name);
}

void Sweep(Fenster& f, Ergebnis& e)
{
    for (int s = 0; s < static_cast<int>(f.seiten.size()); ++s) {
        const Seite& seite = f.seiten[static_cast<size_t>(s)];
        if (seite.felder.empty()) continue;
        // What the page offers, and each field's first text.
        std::vector<Umschreiben> angebot;
        std::map<int, QString> erste;
        Fenster::Ende leer;
        if (!f.Lauf(s, [&](QDialog* w) {
                angebot = Angebot(f, w, seite);
                for (int id : seite.felder)
                    if (QWidget* z = Zeile(f.SeiteAufSicht(w), id)) erste[id] = Text(z);
            }, false, leer)) {
            e.fehler << u"page %1 not reached"_s.arg(s + 1);
            continue;
        }
        e.felder += static_cast<int>(erste.size());
        for (const Umschreiben& u : angebot) {
            e.versuche << u"page %1: %2"_s.arg(s + 1).arg(u.name);
            // The fields the rewrite changes on a fresh window.
            std::vector<int> geaendert;
            f.Lauf(s, [&](QDialog* w) {
                std::map<int, QString> vorher;
                for (const auto& eintrag : erste)
                    if (QWidget* z = Zeile(f.SeiteAufSicht(w), eintrag.first)) vorher[eintrag.first] = Text(z);
                if (!Mache(f, w, u) || !w->isVisible()) return;
                for (const auto& [id, text] : vorher)
                    if (QWidget* z = Zeile(f.SeiteAufSicht(w), id); z && Text(z) != text) geaendert.push_back(id);
            }, false, leer);
            for (int id : geaendert) {
                // Another value typed into the field itself is the user's, not the page's.
                if (u.art == Umschreiben::Feld && u.id == id) continue;
                const QString ort = Ort(f, s, id, u);
                e.paare << ort;
                // The text the field shows on the fresh window, typed.
                QString v;
                auto erster = [&](QDialog* w) {
                    QWidget* z = Zeile(f.SeiteAufSicht(w), id);
                    v = z ? Text(z) : QString();
                };
                QStringList boxenA, boxenB;
                Fenster::Ende a, b;
                f.Lauf(s, [&](QDialog* w) {
                    erster(w);
                    Mache(f, w, u);
                    boxenA = Eingabe(f.SeiteAufSicht(w), id, v);
                }, true, a);
                f.Lauf(s, [&](QDialog* w) {
                    erster(w);
                    Eingabe(f.SeiteAufSicht(w), id, v);
                    Mache(f, w, u);
                    boxenB = Eingabe(f.SeiteAufSicht(w), id, v);
                }, true, b);
                QStringList falsch;
                if (boxenA != boxenB) falsch << u"boxes \"%1\", first time \"%2\""_s.arg(boxenB.join(u" | "_s), boxenA.join(u" | "_s));
                if (a.texte != b.texte) {
                    QStringList anders;
                    for (const QString& t : b.texte)
                        if (!a.texte.contains(t)) anders << t;
                    falsch << u"the page shows %1"_s.arg(anders.join(u", "_s));
                }
                if (a.kopie != b.kopie) falsch << u"it holds\n    %1\n  not\n    %2"_s.arg(b.kopie, a.kopie);
                if (!falsch.isEmpty()) e.fehler << ort + u"\"%1\" typed again: "_s.arg(v) + falsch.join(u"; "_s);
            }
        }
    }
}

// The sweep of one window, its pairs listed, every wrong one at the end.
template <class F>
void Pruefe(int art)
{
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    F f(p, art);
    ASSERT_FALSE(f.seiten.empty()) << "the window did not open";
    Ergebnis e;
    Sweep(f, e);
    std::cout << e.felder << " checked fields, " << e.versuche.size() << " rewrites tried, " << e.paare.size()
              << " pairs\n  " << e.paare.join(u"\n  "_s).toStdString() << "\n  tried: " << e.versuche.join(u"; "_s).toStdString() << "\n";
    EXPECT_GT(e.felder, 0) << "no checked field was reached";
    EXPECT_FALSE(e.versuche.isEmpty()) << "the pages offered no rewrite";
    EXPECT_TRUE(e.fehler.isEmpty()) << e.fehler.size() << " wrong:\n" << e.fehler.join(u"\n"_s).toStdString();
    // The program at the end asks nothing.
    p.doc()->SetModifiedFlag(false);
}

class GenommenAssistent : public ::testing::TestWithParam<int> {};
class GenommenSatzblatt : public ::testing::TestWithParam<int> {};

} // namespace

// Every kind of new element: every page × every checked field × every rewrite of it.
TEST_P(GenommenAssistent, TheSameValueTypedAfterThePageWroteTheFieldIsTaken) { Pruefe<Assistent>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(JedeArt, GenommenAssistent,
                         ::testing::Values(101, 109, 110, 122, 128, 129, 130, 131, 133, 134, 135, 136, 138, 139, 140, 141, 143, 153,
                                           86, 172, 173, 174),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

TEST_P(GenommenSatzblatt, TheSameValueTypedAfterThePageWroteTheFieldIsTaken) { Pruefe<Satzblatt>(GetParam()); }

// A title, an item, a moulded part, a shaft of the bill.
INSTANTIATE_TEST_SUITE_P(Rechnung, GenommenSatzblatt, ::testing::Values(87, 172, 173, 174),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });
