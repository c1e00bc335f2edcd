// What a user types into an editable list is what the window takes: a text that differs from
// an entry only in case, that begins an entry, or that is an entry with a character more, is
// neither completed nor replaced by an entry, while typed, when the list is left, and in the
// window's working copy (as the page shows it again) or in the object once applied. A text the
// list's check refuses is said in a message and the value as it stood is kept. The lists are
// found by walking every page of the window; the boxes are the program's own.
#include "AssistentSeiten.h"
#include "FensterTasten.h"
#include "app/DruckberichtDialog.h"
#include "designdialogs/RigolenPages.h"
#include "framework/KostraDialog.h"
#include "framework/MyDialog.h"
#include "model/objects/Objekt.h"
#include "platform/ui/QtText.h"

#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace fenstertasten;

namespace {

struct Fensterart {
    const char* wort;
    bool assistent; // the wizard of a new element; else its sheet
    int code;       // the element kind; 0: the sheet of the design rain
};

const Fensterart kFenster[] = {
    {"DesignRainSheet", false, 0}, {"SoilSheet", false, 101},    {"TrenchSheet", false, 129},
    {"SwaleTrenchSheet", false, 131}, {"ShaftSheet", false, 136}, {"BillItemSheet", false, 172},
    {"BillMouldedPartSheet", false, 173}, {"BillShaftSheet", false, 174}, {"SoilWizard", true, 101},
    {"TrenchWizard", true, 129},   {"SwaleTrenchWizard", true, 131}, {"ShaftWizard", true, 136},
    {"BillItemWizard", true, 172}, {"BillMouldedPartWizard", true, 173}, {"BillShaftWizard", true, 174}};

void PrintTo(const Fensterart& f, std::ostream* os) { *os << f.wort; }

// The texts tried in a list: an entry in the other case, its beginning, the entry with one
// character more.
QStringList Texte(QComboBox* box)
{
    // The longest entry with letters, else the longest: its beginnings are more than one.
    const QRegularExpression buchstabe(u"[A-Za-z]"_s);
    QString eintrag;
    for (int i = 0; i < box->count(); ++i) {
        const QString e = box->itemText(i).trimmed();
        const bool besser = e.contains(buchstabe) == eintrag.contains(buchstabe) ? e.size() > eintrag.size() : e.contains(buchstabe);
        if (besser) eintrag = e;
    }
    if (eintrag.isEmpty()) eintrag = box->currentText().trimmed();
    QStringList texte;
    for (const QString& t : {eintrag.toUpper(), eintrag.toLower(), eintrag.left(1), eintrag.chopped(1), eintrag + u'1'})
        if (!t.isEmpty() && t != eintrag && !texte.contains(t)) texte << t;
    return texte;
}

// Texts alike as the user reads them: the same characters, or the same number.
bool Gleich(const QString& a, const QString& b)
{
    if (a.trimmed() == b.trimmed()) return true;
    bool okA = false;
    bool okB = false;
    const double x = QString(a).trimmed().replace(u',', u'.').toDouble(&okA);
    const double y = QString(b).trimmed().replace(u',', u'.').toDouble(&okB);
    return okA && okB && std::abs(x - y) <= 1e-9 * std::max(std::abs(x), std::abs(y));
}

QString Liste(const std::vector<Meldung>& boxen)
{
    QStringList texte;
    for (const Meldung& m : boxen) texte << m.text.section(u'\n', 0, 0).left(70);
    return u"\""_s + texte.join(u"\" | \""_s) + u"\""_s;
}

// A refusal is a plain message: no question, no window of its own (a design's hints).
bool Ablehnung(const std::vector<Meldung>& boxen)
{
    for (const Meldung& m : boxen)
        if (!m.frage && !m.wertFrage && !m.text.startsWith(u'[')) return true;
    return false;
}

// The editable lists a user types into on the page on show.
QList<QComboBox*> Listen(QWidget* seite)
{
    QList<QComboBox*> listen;
    if (!seite) return listen;
    for (QComboBox* box : seite->findChildren<QComboBox*>())
        if (box->isEditable() && box->isVisible() && box->isEnabled()) listen << box;
    return listen;
}

// A click into the list's line, all of it marked, and the text typed as characters.
void Schreibe(QComboBox* box, const QString& text)
{
    ASSERT_NE(box, nullptr);
    ASSERT_NO_FATAL_FAILURE(Tippe(box, QString()));
    if (!Tastaturfenster()) {
        ASSERT_NO_FATAL_FAILURE(Tippe(box, QString()));
    }
    Zeichen(text);
}

// What one window class needs of the sweep: its pages, the ways out of a list, how a page is
// shown again from the working copy and how the window is opened again after it closed.
class Fenster {
public:
    virtual ~Fenster() = default;
    virtual QDialog* Dialog() = 0;
    virtual int Seiten() = 0;
    // The page brought to the front, its widget, or nullptr.
    virtual QWidget* Zeige(int seite) = 0;
    virtual QString Titel(int seite) = 0;
    virtual std::vector<Weg> Wege(int seite) = 0;
    // Shows the page again from what the window took, or says why it cannot.
    virtual QString Wieder(int seite) = 0;
    virtual void Gehe(Weg weg) = 0;
    // Whether the window, once closed by a case, made what the case must be checked on.
    virtual bool Schliesst() { return false; }
};

// An object sheet, opened from the tree (or the design rain's command) and again after OK.
class Blattfenster : public Fenster {
public:
    Blattfenster(testapp::Programm& p, int code) : p_(p), code_(code)
    {
        if (code_) {
            CObjekt* neu = p_.tree()->InsertObjekt(static_cast<UINT>(code_), UxString("?"));
            if (neu) name_ = ToQString(neu->getName());
        }
    }
    Blattfenster(testapp::Programm& p, const QString& name) : p_(p), code_(-1), name_(name) {}
    ~Blattfenster() override { Verwirf(); }
    // Closed with Abbruch, which drops what the sheet holds; opened anew when next needed.
    void Verwirf()
    {
        if (blatt_ && blatt_->isVisible()) JedeBox([&] { Klicke(blatt_, ID_SHEET_ABBRUCH); }, Qt::Key_Escape);
    }
    QDialog* Dialog() override
    {
        if (!blatt_ || !blatt_->isVisible()) {
            JedeBox([&] {
                if (!code_) blatt_ = RegenBlatt(p_);
                else if (!name_.isEmpty()) {
                    testapp::DoppelklickImBaum(p_, name_);
                    blatt_ = Blatt(p_);
                }
            }, Qt::Key_Escape);
        }
        return blatt_;
    }
    int Seiten() override
    {
        CPelvarPropertySheet* sheet = Dialog() ? p_.frame()->GetPropertySheet() : nullptr;
        return sheet ? sheet->GetPageCount() : 0;
    }
    QWidget* Zeige(int seite) override
    {
        QTabWidget* reiter = Reiter();
        CPropertyPage* page = reiter ? p_.frame()->GetPropertySheet()->GetPage(seite) : nullptr;
        const int tab = page ? reiter->indexOf(page->GetWidget()) : -1;
        if (tab < 0) return nullptr;
        if (reiter->currentIndex() != tab)
            // A design page designs when shown and may ask first: answered cautiously.
            JedeBox([&] { QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(tab).center()); },
                    Qt::Key_Escape);
        return reiter && reiter->currentIndex() == tab ? reiter->widget(tab) : nullptr;
    }
    QString Titel(int seite) override
    {
        QTabWidget* reiter = Reiter();
        CPropertyPage* page = reiter ? p_.frame()->GetPropertySheet()->GetPage(seite) : nullptr;
        return page ? reiter->tabText(reiter->indexOf(page->GetWidget())).remove(u'&') : QString();
    }
    std::vector<Weg> Wege(int) override
    {
        std::vector<Weg> wege{Weg::Tab};
        if (Reiter() && Reiter()->count() > 1) wege.push_back(Weg::Reiter);
        if (auto* k = Sichtbar<QAbstractButton>(Dialog(), ID_SHEET_UEBERNEHMEN); k && k->isEnabled()) wege.push_back(Weg::Uebernehmen);
        wege.push_back(Weg::OK);
        wege.push_back(Weg::Enter);
        return wege;
    }
    QString Wieder(int seite) override
    {
        // Closed with OK: opened again. Open: another tab and back, which shows the page anew.
        if (!Dialog()) return u"the sheet does not open again"_s;
        QTabWidget* reiter = Reiter();
        if (reiter->count() > 1) {
            const int tab = reiter->indexOf(p_.frame()->GetPropertySheet()->GetPage(seite)->GetWidget());
            if (reiter->currentIndex() == tab) {
                const int andere = tab == 0 ? 1 : 0;
                JedeBox([&] { QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(andere).center()); },
                        Qt::Key_Escape);
            }
            if (reiter->currentIndex() == tab) return u"the other tab is not reached"_s;
        } else if (blatt_->isVisible()) {
            // One page only: closed with OK and opened again.
            JedeBox([&] { Klicke(blatt_, ID_SHEET_OK); });
            if (!Dialog()) return u"the sheet does not open again"_s;
        }
        return Zeige(seite) ? QString() : u"the page is not reached again"_s;
    }
    void Gehe(Weg weg) override
    {
        switch (weg) {
        case Weg::Tab: Taste(Qt::Key_Tab); break;
        case Weg::Reiter: {
            QTabWidget* reiter = Reiter();
            const int andere = reiter->currentIndex() == 0 ? 1 : 0;
            QTest::mouseClick(reiter->tabBar(), Qt::LeftButton, {}, reiter->tabBar()->tabRect(andere).center());
            Warte();
            break;
        }
        case Weg::Uebernehmen: Klicke(blatt_, ID_SHEET_UEBERNEHMEN); break;
        case Weg::OK: Klicke(blatt_, ID_SHEET_OK); break;
        case Weg::Enter: Taste(Qt::Key_Return); break;
        case Weg::Weiter:
        case Weg::Abbruch:
        case Weg::Escape: break;
        }
    }

private:
    QTabWidget* Reiter() { return Dialog() ? blatt_->findChild<QTabWidget*>() : nullptr; }

    testapp::Programm& p_;
    int code_;
    QString name_;
    QPointer<QDialog> blatt_;
};

// The wizard of a new element, driven while it runs its own loop.
class Assistent : public Fenster {
public:
    explicit Assistent(QDialog* w) : w_(w) {}
    QDialog* Dialog() override { return w_ && w_->isVisible() ? w_.data() : nullptr; }
    int Seiten() override { return Stapel() ? Stapel()->count() : 0; }
    QWidget* Zeige(int seite) override
    {
        for (int i = 0; i < 20 && Stapel() && Stapel()->currentIndex() != seite; ++i) {
            const int knopf = Stapel()->currentIndex() < seite ? assistentseiten::kWeiter : assistentseiten::kZurueck;
            if (!Geht(knopf)) break;
            JedeBox([&] { Klicke(w_, knopf); });
        }
        return Stapel() && Stapel()->currentIndex() == seite ? Stapel()->currentWidget() : nullptr;
    }
    QString Titel(int seite) override { return u"page %1"_s.arg(seite + 1); }
    std::vector<Weg> Wege(int) override
    {
        std::vector<Weg> wege{Weg::Tab};
        if (Geht(assistentseiten::kWeiter)) wege.push_back(Weg::Weiter);
        // On the last page Enter finishes the wizard: the element made shows what it took.
        wege.push_back(Weg::Enter);
        return wege;
    }
    QString Wieder(int seite) override
    {
        if (!Dialog()) return u"the wizard closed"_s;
        if (Stapel()->currentIndex() == seite) {
            const int weg = Geht(assistentseiten::kWeiter) ? assistentseiten::kWeiter : Geht(assistentseiten::kZurueck) ? assistentseiten::kZurueck : 0;
            if (!weg) {
                // A page of its own: finished, the element made shows what it took.
                JedeBox([&] { Klicke(w_, ID_WIZFINISH); });
                return Dialog() ? u"\"Fertig stellen\" keeps the wizard"_s : QString();
            }
            JedeBox([&] { Klicke(w_, weg); });
            if (Stapel() && Stapel()->currentIndex() == seite) return u"the wizard stays on the page"_s;
        }
        return Zeige(seite) ? QString() : u"the page is not reached again"_s;
    }
    bool Schliesst() override { return true; }
    void Gehe(Weg weg) override
    {
        switch (weg) {
        case Weg::Tab: Taste(Qt::Key_Tab); break;
        case Weg::Weiter: Klicke(w_, assistentseiten::kWeiter); break;
        case Weg::Enter: Taste(Qt::Key_Return); break;
        default: break;
        }
    }

private:
    QStackedWidget* Stapel() { return Dialog() ? w_->findChild<QStackedWidget*>() : nullptr; }
    bool Geht(int id)
    {
        auto* knopf = Sichtbar<QPushButton>(Dialog(), id);
        return knopf && knopf->isEnabled();
    }
    QPointer<QDialog> w_;
};

struct Ergebnis {
    QStringList fehler;
    QStringList listen; // the lists reached: page / box
    int faelle = 0;
    int abgelehnt = 0;
};

// One text typed into one list and the list left one way.
struct Fall {
    int seite;
    QString wahl; // the page's radio button clicked first, if any
    QString name; // the list's
    QString text;
    Weg weg;
    QString wo;
};

// A window that closed with the case: what its object must show in the list.
struct Offen {
    QString fall;
    QString name;
    QString erwartet;
    QStringList falsch;
};

// The page's radio buttons: a list may take typing only with one of them chosen.
QStringList Wahlen(QWidget* seite)
{
    QStringList namen{QString()};
    if (seite)
        for (QRadioButton* knopf : seite->findChildren<QRadioButton*>())
            if (knopf->isVisible() && knopf->isEnabled() && !knopf->objectName().isEmpty()) namen << knopf->objectName();
    return namen;
}

// The page on show with the choice made by a click, as a user makes it; the page, or nullptr.
QWidget* Waehle(Fenster& f, int s, const QString& wahl)
{
    QWidget* seite = f.Zeige(s);
    auto* knopf = seite && !wahl.isEmpty() ? seite->findChild<QRadioButton*>(wahl) : nullptr;
    if (knopf && !knopf->isChecked())
        JedeBox([&] { QTest::mouseClick(knopf, Qt::LeftButton, {}, knopf->rect().center()); }, Qt::Key_Escape);
    return seite;
}

// Every editable list of every page, with each choice of the page's radio buttons that lets it
// take typing, × every text × every way out of it the page offers.
std::vector<Fall> Faelle(Fenster& f, Ergebnis& e)
{
    std::vector<Fall> faelle;
    for (int s = 0; s < f.Seiten(); ++s) {
        QWidget* seite = f.Zeige(s);
        if (!seite) continue;
        const QString titel = f.Titel(s);
        QStringList erledigt;
        for (const QString& wahl : Wahlen(seite)) {
            if (!(seite = Waehle(f, s, wahl))) continue;
            for (QComboBox* box : Listen(seite)) {
                if (erledigt.contains(box->objectName())) continue;
                erledigt << box->objectName();
                const QString wo = titel + (wahl.isEmpty() ? QString() : u" ("_s + wahl + u")"_s) + u" / "_s + box->objectName();
                e.listen << wo;
                for (const QString& text : Texte(box))
                    for (Weg weg : f.Wege(s)) faelle.push_back({s, wahl, box->objectName(), text, weg, wo});
            }
        }
    }
    return faelle;
}

// The case run: typed, left, and the page shown again from what the window took. When the
// window closed with it, what its object must show.
std::optional<Offen> Lauf(Fenster& f, const Fall& c, Ergebnis& e)
{
    const QString fall = c.wo + u" \""_s + c.text + u"\" × "_s + WegName(c.weg) + u": "_s;
    QPointer<QComboBox> box;
    const auto finde = [&] {
        QWidget* seite = Waehle(f, c.seite, c.wahl);
        box = seite ? seite->findChild<QComboBox*>(c.name) : nullptr;
        return box && box->isVisible() && box->isEnabled();
    };
    if (!finde()) {
        e.fehler << fall + u"the list is not reached"_s;
        return std::nullopt;
    }
    const QString vorher = box->currentText();
    ++e.faelle;
    Schreibe(box, c.text);
    QStringList falsch;
    if (box->currentText() != c.text) falsch << u"while typing shows \""_s + box->currentText() + u'"';
    const auto boxen = JedeBox([&] { f.Gehe(c.weg); });
    const bool offen = f.Dialog() && box && box->isVisible();
    // A refusal keeps the window with the list.
    const bool abgelehnt = offen && Ablehnung(boxen);
    if (abgelehnt) {
        ++e.abgelehnt;
        // Said once; the list shows the text to mend or the value as it stood, which is kept.
        if (boxen.size() != 1) falsch << u"messages "_s + Liste(boxen);
        if (!Gleich(box->currentText(), c.text) && !Gleich(box->currentText(), vorher))
            falsch << u"refused "_s + Liste(boxen) + u", shows \""_s + box->currentText() + u'"';
        Schreibe(box, vorher);
        const auto rest = JedeBox([&] { Taste(Qt::Key_Tab); });
        if (f.Dialog() && box && box->isVisible() && Ablehnung(rest)) falsch << u"the value as it stood is refused: "_s + Liste(rest);
    } else if (offen && !Gleich(box->currentText(), c.text)) {
        falsch << u"left shows \""_s + box->currentText() + u"\" "_s + (boxen.empty() ? QString() : Liste(boxen));
    }
    const QString erwartet = abgelehnt ? vorher : c.text;
    const QString wieder = f.Dialog() ? f.Wieder(c.seite) : QString();
    if (!f.Dialog() && f.Schliesst()) return Offen{fall, c.name, erwartet, falsch};
    if (!wieder.isEmpty()) falsch << wieder;
    else if (!finde()) falsch << u"the list is not on show again"_s;
    else if (!Gleich(box->currentText(), erwartet))
        falsch << u"taken \""_s + box->currentText() + u"\" (shown again), not \""_s + erwartet + u'"';
    if (!falsch.isEmpty()) e.fehler << fall + falsch.join(u"; "_s);
    return std::nullopt;
}

// The wizard of a new element of the kind, driven by `was` while it runs; false when none came.
bool ImAssistenten(testapp::Programm& p, int code, const std::function<void(Assistent&)>& was, CObjekt** neu = nullptr)
{
    bool kam = false;
    p.doc()->m_bPropertyDialogAuto = 1;
    QTimer::singleShot(0, [&] {
        QPointer<QDialog> w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!w || !w->findChild<QStackedWidget*>()) {
            if (w) w->reject();
            return;
        }
        kam = true;
        Assistent f(w);
        if (Beruhigt(w)) was(f);
        if (w && w->isVisible()) JedeBox([&] { Klicke(w, IDCANCEL); }, Qt::Key_Escape);
        if (w && w->isVisible()) w->reject();
    });
    CObjekt* gemacht = p.tree()->InsertObjekt(static_cast<UINT>(code), UxString("?"));
    Warte();
    if (neu) *neu = gemacht;
    return kam;
}

class ListenWieGetippt : public ::testing::TestWithParam<Fensterart> {};

} // namespace

TEST_P(ListenWieGetippt, EveryEditableListKeepsWhatWasTyped)
{
    const Fensterart art = GetParam();
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    Ergebnis e;
    if (!art.assistent) {
        Blattfenster f(p, art.code);
        ASSERT_NE(f.Dialog(), nullptr) << "the sheet did not open";
        // The walk through the pages clicks their choices: the cases start from the sheet anew.
        const std::vector<Fall> faelle = Faelle(f, e);
        f.Verwirf();
        for (const Fall& c : faelle) Lauf(f, c, e);
    } else {
        // The cases run one after the other in a wizard; one that finishes it is checked on
        // the sheet of the element made, and the next goes on in a new wizard.
        std::vector<Fall> faelle;
        size_t naechster = 0;
        bool erster = true;
        for (int runde = 0; runde < 200 && (erster || naechster < faelle.size()); ++runde) {
            std::optional<Offen> offen;
            CObjekt* neu = nullptr;
            const bool kam = ImAssistenten(p, art.code, [&](Assistent& f) {
                if (erster) faelle = Faelle(f, e);
                else
                    while (naechster < faelle.size() && f.Dialog() && !offen) offen = Lauf(f, faelle[naechster++], e);
            }, &neu);
            erster = false;
            if (!kam) {
                e.fehler << u"no wizard came up"_s;
                break;
            }
            if (!offen) continue;
            // The element the wizard made, as its sheet shows it.
            p.doc()->m_bPropertyDialogAuto = 0;
            QString gezeigt;
            if (neu) {
                Blattfenster blatt(p, ToQString(neu->getName()));
                for (int s = 0; blatt.Dialog() && s < blatt.Seiten() && gezeigt.isNull(); ++s)
                    if (QWidget* seite = blatt.Zeige(s))
                        if (auto* box = seite->findChild<QComboBox*>(offen->name); box && box->isVisible())
                            gezeigt = box->currentText();
            }
            if (!neu) offen->falsch << u"the wizard made no element"_s;
            else if (gezeigt.isNull()) offen->falsch << u"the element's sheet has no such list"_s;
            else if (!Gleich(gezeigt, offen->erwartet))
                offen->falsch << u"the element made shows \""_s + gezeigt + u"\", not \""_s + offen->erwartet + u'"';
            if (!offen->falsch.isEmpty()) e.fehler << offen->fall + offen->falsch.join(u"; "_s);
        }
    }
    std::cout << art.wort << ": " << e.faelle << " cases, " << e.abgelehnt << " refused; lists: "
              << e.listen.join(u", "_s).toStdString() << "\n";
    // The window is one of those with an editable list: the sweep reached it.
    EXPECT_FALSE(e.listen.isEmpty()) << "no editable list reached";
    EXPECT_TRUE(e.fehler.isEmpty()) << e.fehler.size() << " wrong:\n" << e.fehler.join(u"\n"_s).toStdString();
    // The program at the end asks nothing.
    p.doc()->SetModifiedFlag(false);
}

INSTANTIATE_TEST_SUITE_P(, ListenWieGetippt, ::testing::ValuesIn(kFenster),
                         [](const ::testing::TestParamInfo<Fensterart>& info) { return std::string(info.param.wort); });

// The windows the sweep leaves out hold no editable list: one added there is to be swept.
TEST(ListenAnderswo, NoOtherWindowHasAnEditableList)
{
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    const auto gesweept = [](bool assistent, int code) {
        for (const Fensterart& f : kFenster)
            if (f.assistent == assistent && f.code == code) return true;
        return false;
    };
    QStringList mitListen;
    QStringList nichtOffen;
    // Every kind of element, and the bill's title, which has a wizard only.
    for (int code : {109, 110, 122, 128, 129, 130, 131, 133, 134, 135, 136, 138, 139, 140, 141, 143, 153, 101, 172, 173, 174, 86}) {
        if (!gesweept(false, code) && code != 86) {
            p.doc()->m_bPropertyDialogAuto = 0;
            Blattfenster f(p, code);
            Ergebnis e;
            if (!f.Dialog()) nichtOffen << u"sheet %1"_s.arg(code);
            Faelle(f, e);
            for (const QString& l : e.listen) mitListen << u"sheet %1: "_s.arg(code) + l;
        }
        if (!gesweept(true, code)) {
            Ergebnis e;
            if (!ImAssistenten(p, code, [&](Assistent& f) { Faelle(f, e); })) nichtOffen << u"wizard %1"_s.arg(code);
            for (const QString& l : e.listen) mitListen << u"wizard %1: "_s.arg(code) + l;
        }
    }
    // The other dialogs a user types into.
    const std::vector<std::pair<const char*, std::function<CDialog*()>>> dialoge = {
        {"KOSTRA", [&]() -> CDialog* { return new CKostraDialog(p.frame()); }},
        {"Druckbericht", [&]() -> CDialog* { return new CDruckberichtDialog(p.frame(), CString("nirgends.mdb"), p.model()); }},
        {"Speicherelement", [&]() -> CDialog* { return new CSpeicherelementDialog(p.frame(), 1); }},
    };
    for (const auto& [name, mache] : dialoge) {
        std::unique_ptr<CDialog> d(mache());
        d->InitDialog();
        QDialog* w = d->GetDialog();
        w->show();
        if (!QTest::qWaitForWindowExposed(w)) nichtOffen << QString::fromLatin1(name);
        for (QComboBox* box : Listen(w)) mitListen << QString::fromLatin1(name) + u": "_s + box->objectName();
        w->hide();
    }
    EXPECT_TRUE(nichtOffen.isEmpty()) << "not opened: " << nichtOffen.join(u", "_s).toStdString();
    EXPECT_TRUE(mitListen.isEmpty()) << "editable lists the sweep does not reach:\n" << mitListen.join(u"\n"_s).toStdString();
    p.doc()->SetModifiedFlag(false);
}
