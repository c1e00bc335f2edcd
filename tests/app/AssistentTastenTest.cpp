// The wizard of a new element gives the keys back after every message, as a sheet does: each
// field a page checks on leaving, left with a text the check refuses by Tab, "Weiter >",
// "< Zurück", "Fertig stellen" or Enter, gives one message; after it the wizard is active, on
// the same page, the focus in the field with its text marked, and what is typed lands there.
// A question about an unusual value answered "Nein" does the same; "Ja" takes the value and
// goes where the user's key went. "Abbrechen" and Escape drop the typed text and the new
// element without a refusal. The fields are the ones each page names as checked on leaving,
// so a new check is swept too. The boxes are the program's own, closed with the keys; this
// also runs under a window manager (ctest label "fenstermanager").
#include "AssistentSeiten.h"
#include "FensterTasten.h"
#include "model/objects/Objekt.h"
#include "model/objects/ObjektListe.h"
#include "platform/ui/QtText.h"
#include "platform/ui/QtUiServices.h"

#include <QDir>
#include <QScreen>
#include <QStackedWidget>

#include <deque>

using namespace Qt::Literals::StringLiterals;
using namespace fenstertasten;
using namespace assistentseiten;

namespace {

enum class Weg { Tab, Weiter, Zurueck, Fertig, Enter, Abbrechen, Escape, EscapeJa };

const char* Name(Weg weg)
{
    switch (weg) {
    case Weg::Tab: return "Tab";
    case Weg::Weiter: return "Weiter";
    case Weg::Zurueck: return "Zurück";
    case Weg::Fertig: return "Fertig stellen";
    case Weg::Enter: return "Enter";
    case Weg::Abbrechen: return "Abbrechen";
    case Weg::Escape: return "Escape, Nein";
    case Weg::EscapeJa: return "Escape, Ja";
    }
    return "";
}

// Whether the wizard offers the way on the page on show.
bool Geht(QDialog* w, Weg weg)
{
    int id = 0;
    switch (weg) {
    case Weg::Weiter: id = kWeiter; break;
    case Weg::Zurueck: id = kZurueck; break;
    case Weg::Fertig: id = ID_WIZFINISH; break;
    default: return true;
    }
    auto* knopf = Sichtbar<QPushButton>(w, id);
    return knopf && knopf->isEnabled();
}

void Gehe(QDialog* w, Weg weg)
{
    switch (weg) {
    case Weg::Tab: Taste(Qt::Key_Tab); break;
    case Weg::Weiter: Klicke(w, kWeiter); break;
    case Weg::Zurueck: Klicke(w, kZurueck); break;
    case Weg::Fertig: Klicke(w, ID_WIZFINISH); break;
    case Weg::Enter: Taste(Qt::Key_Return); break;
    case Weg::Abbrechen: Klicke(w, kAbbrechen); break;
    case Weg::Escape:
    case Weg::EscapeJa: Taste(Qt::Key_Escape); break;
    }
}

// A click into the field, all of it marked, and the text typed over it, also a character
// no Latin-1 key gives.
void Schreibe(QWidget* feld, const QString& text)
{
    ASSERT_NE(feld, nullptr);
    if (QApplication::activeWindow() != feld->window()) {
        ASSERT_NO_FATAL_FAILURE(Tippe(feld, QString()));
    } else {
        // The window has the keys already: the click into the field, all of it marked.
        QWidget* zeile = fenstertasten::Zeile(feld);
        ASSERT_NE(zeile, nullptr);
        QTest::mouseClick(zeile, Qt::LeftButton, {}, zeile->rect().center());
        QWidget* fokus = zeile->focusProxy() ? zeile->focusProxy() : zeile;
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == fokus; }, kFrist));
        Taste(Qt::Key_A, Qt::ControlModifier);
    }
    // Clicked into again when no window has the keyboard (a window manager starved by a full
    // machine may take it away for a moment).
    if (!Tastaturfenster()) {
        ASSERT_NO_FATAL_FAILURE(Tippe(feld, QString()));
    }
    Zeichen(text);
}

// A question whose "Ja" takes an unusual value: the values tried, until one asks.
const QStringList kUngewoehnlich = {u"50"_s, u"5000"_s, u"99999"_s, u"0,0001"_s, u"0"_s};

// The question whether an unusual value is meant (OK keeps it, Abbrechen does not).
bool Ungewoehnlich(const Meldung& m)
{
    return m.text == ToQString(UxString(913u)) || m.text == ToQString(UxString(914u));
}
QString Liste(const std::vector<Meldung>& boxen)
{
    QStringList texte;
    for (const Meldung& m : boxen) texte << (m.frage || Ungewoehnlich(m) ? u"? "_s : QString()) + m.text.simplified();
    return u"\""_s + texte.join(u"\" | \""_s) + u"\""_s;
}

const QString kSpeichern = ToQString(UxString(IDS_AENDERUNGEN_SPEICHERN));

class Sweep {
public:
    Sweep(testapp::Programm& p, int art) : p_(p), art_(art) {}

    QStringList fehler;
    int faelle = 0;
    int felder = 0;         // fields reached and typed into
    QStringList ohneFehler; // fields that take any text tried
    QStringList fragen;     // fields that ask about an unusual value, with the value
    QStringList neuBegonnen; // where a refused restore made the steps go on in a new wizard

    void Lauf()
    {
        seiten_ = SeitenVon(p_, art_);
        if (seiten_.empty()) {
            fehler << u"no wizard pages"_s;
            return;
        }
        p_.doc()->m_bPropertyDialogAuto = 1;
        // What a wizard finished at once makes: the element the refusals must leave as it is.
        QString leer;
        QStringList leerBoxen;
        Neu([&](QDialog* w) { leerBoxen = Beende(w); });
        leer = Satz(gemacht_);
        if (!gemacht_) fehler << u"a wizard finished at once made no element; boxes "_s + leerBoxen.join(u" | "_s);

        for (int s = 0; s < static_cast<int>(seiten_.size()); ++s)
            for (int id : seiten_[static_cast<size_t>(s)].felder) schritte_.push_back([this, s, id](QDialog* w) { Feld(w, s, id); });
        // The refused texts were taken back; what the wizard finishes with is what it began with.
        QStringList boxen;
        bool beendet = false;
        schritte_.push_back([&](QDialog* w) {
            boxen = Beende(w);
            beendet = true;
        });
        Abarbeiten();
        if (!beendet) fehler << u"the wizard of the refusals was not finished"_s;
        else if (boxen != leerBoxen) fehler << u"finished after the refusals: boxes "_s + boxen.join(u" | "_s) + u", at once: "_s + leerBoxen.join(u" | "_s);
        else if (Satz(gemacht_) != leer)
            fehler << u"finished after the refusals, the element differs from one finished at once:\n  "_s + Satz(gemacht_) + u"\n  "_s + leer;
        for (const Fall& f : fragenSuche_) schritte_.push_back([this, f](QDialog* w) { Frage(w, f.seite, f.id); });
        Abarbeiten();
        // Closing ways and "Ja" change or end the wizard: each in one of its own.
        for (const Fall& f : spaeter_) schritte_.push_back([this, f](QDialog* w) { Schliesse(w, f); });
        for (const Fall& f : fragenFaelle_)
            for (Weg weg : {Weg::Tab, Weg::Weiter, Weg::Zurueck, Weg::Fertig, Weg::Enter})
                schritte_.push_back([this, f, weg](QDialog* w) { Ja(w, f, weg); });
        Abarbeiten();
    }

private:
    struct Fall {
        int seite;
        int id;
        QString text;
        Weg weg = Weg::Tab;
    };

    QString Ort(int seite, int id, Weg weg) const
    {
        return u"page %1 \"%2\" / field %3 × %4: "_s.arg(seite + 1)
            .arg(seiten_[static_cast<size_t>(seite)].titel)
            .arg(id)
            .arg(QString::fromUtf8(Name(weg)));
    }

    // A new element made from the tree, its wizard driven by `was`; a wizard still open after it
    // is cancelled. The element made, or nullptr.
    void Neu(const std::function<void(QDialog*)>& was)
    {
        gemacht_ = nullptr;
        QTimer::singleShot(0, [&] {
            QPointer<QDialog> w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!w || !w->findChild<QStackedWidget*>()) {
                fehler << u"no wizard came up"_s + (w ? u" but "_s + w->windowTitle() : QString());
                if (w) w->reject();
                return;
            }
            if (!Beruhigt(w)) fehler << u"the wizard did not become active"_s;
            else was(w);
            if (w && w->isVisible()) {
                const auto boxen = JedeBox([&] { Klicke(w, kAbbrechen); }, Qt::Key_Escape);
                for (const Meldung& m : boxen)
                    if (!m.frage) fehler << u"\"Abbrechen\" at the end brought "_s + Liste({m});
                if (w && w->isVisible()) w->reject();
            }
        });
        gemacht_ = p_.tree()->InsertObjekt(static_cast<UINT>(art_), UxString("?"));
        Warte();
        // A finished wizard gives the keys back to the main window.
        if (!hauptfenster_.isEmpty() && !WirdAktiv(p_.frame()->GetWidget())) {
            QWidget* aktiv = QApplication::activeWindow();
            for (const QString& ort : hauptfenster_)
                fehler << ort + u"after the wizard the active window is \"%1\", not the main window"_s.arg(aktiv ? aktiv->windowTitle() : u"none"_s);
        }
        hauptfenster_.clear();
    }

    void Abarbeiten()
    {
        for (int runde = 0; !schritte_.empty() && runde < 500; ++runde)
            Neu([this](QDialog* w) {
                while (!schritte_.empty() && w && w->isVisible()) {
                    auto schritt = std::move(schritte_.front());
                    schritte_.pop_front();
                    schritt(w);
                }
            });
    }

    // To the page, with "Weiter >" and "< Zurück"; false when the wizard does not get there.
    bool ZuSeite(QDialog* w, int seite)
    {
        for (int i = 0; i < 20 && w && w->isVisible() && SeiteVon(w) != seite; ++i) {
            const Weg weg = SeiteVon(w) < seite ? Weg::Weiter : Weg::Zurueck;
            if (!Geht(w, weg)) break;
            const auto boxen = JedeBox([&] { Gehe(w, weg); });
            if (!boxen.empty()) fehler << u"on the way to page %1: "_s.arg(seite + 1) + Liste(boxen);
        }
        return w && w->isVisible() && SeiteVon(w) == seite;
    }

    // From the last page, "Fertig stellen", every question answered "Ja": the boxes seen.
    QStringList Beende(QDialog* w)
    {
        QStringList texte;
        if (!ZuSeite(w, static_cast<int>(seiten_.size()) - 1)) {
            fehler << u"the last page is not reached"_s;
            return texte;
        }
        const auto boxen = JedeBox([&] { Klicke(w, ID_WIZFINISH); });
        texte = Texte(boxen);
        if (w && w->isVisible()) fehler << u"\"Fertig stellen\" on the last page keeps the wizard: "_s + Liste(boxen);
        return texte;
    }

    // The field as a user types into it on the page on show; nullptr when it takes no typing.
    QLineEdit* Zeile(QDialog* w, int id, QWidget*& feld)
    {
        feld = Sichtbar(w, id);
        QLineEdit* zeile = feld ? fenstertasten::Zeile(feld) : nullptr;
        return zeile && zeile->isEnabled() ? zeile : nullptr;
    }

    // The text typed back, as the field showed it before.
    void Zurueck(QDialog* w, int seite, int id, const QString& alt, const QString& ort)
    {
        if (!ZuSeite(w, seite)) return;
        QWidget* feld = nullptr;
        if (!Zeile(w, id, feld)) return;
        const auto boxen = JedeBox([&] {
            Schreibe(feld, alt);
            Taste(Qt::Key_Tab);
        });
        // A question the change brings is answered. A value taken before may have moved
        // others (a freeboard follows the depth), so that the shown text is refused now: the
        // steps go on in a new wizard.
        for (const Meldung& b : boxen)
            if (!b.frage && !Ungewoehnlich(b)) {
                neuBegonnen << ort + u"\"%1\" typed back: "_s.arg(alt) + Liste({b});
                JedeBox([&] { Klicke(w, kAbbrechen); }, Qt::Key_Escape);
                return;
            }
    }

    // After a refusal or a "Nein": one message in front of the wizard, the wizard active on the
    // same page, the focus in the field with its text marked, and a key typed lands there.
    void Geblieben(QDialog* w, int seite, QLineEdit* zeile, const std::vector<Meldung>& boxen, bool frage, const QString& ort)
    {
        ++faelle;
        QStringList falsch;
        if (boxen.size() != 1) falsch << u"%1 messages %2"_s.arg(boxen.size()).arg(Liste(boxen));
        else if (Ungewoehnlich(boxen.front()) != frage || boxen.front().frage) falsch << u"another message: "_s + Liste(boxen);
        if (!boxen.empty() && !boxen.front().hatteTasten) falsch << u"the message had no keys"_s;
        if (w && !boxen.empty() && boxen.front().vor != w->windowTitle()) falsch << u"the message stood in front of \"%1\""_s.arg(boxen.front().vor);
        if (!w || !w->isVisible()) {
            fehler << ort + u"the wizard closed; "_s + falsch.join(u"; "_s);
            return;
        }
        if (SeiteVon(w) != seite) falsch << u"page %1 on show"_s.arg(SeiteVon(w) + 1);
        if (!WirdAktiv(w)) {
            QWidget* aktiv = QApplication::activeWindow();
            falsch << u"the active window is \"%1\""_s.arg(aktiv ? aktiv->windowTitle() : u"none"_s);
        }
        QWidget* fokus = zeile->focusProxy() ? zeile->focusProxy() : zeile;
        if (QApplication::focusWidget() != fokus) {
            QWidget* f = QApplication::focusWidget();
            falsch << u"the focus is in %1"_s.arg(f ? f->objectName() + u" "_s + QString::fromLatin1(f->metaObject()->className()) : u"nothing"_s);
        } else {
            const QString text = zeile->text();
            const QString markiert = zeile->selectedText();
            const bool zeichen = text.contains(u'\u03a9') && markiert == u"\u03a9"_s;
            if (markiert != text && !zeichen) falsch << u"\"%1\" of \"%2\" marked"_s.arg(markiert, text);
            const int anfang = zeile->hasSelectedText() ? zeile->selectionStart() : zeile->cursorPosition();
            const QString erwartet = text.left(anfang) + u'7' + text.mid(anfang + markiert.size());
            if (QGuiApplication::focusWindow() == w->windowHandle()) Tasten(u"7"_s);
            if (zeile->text() != erwartet) falsch << u"\"7\" typed makes \"%1\", not \"%2\""_s.arg(zeile->text(), erwartet);
        }
        if (!falsch.isEmpty()) fehler << ort + falsch.join(u"; "_s);
    }

    // What the user sees with the refusal open, on the screen as the window manager shows it.
    void Foto(QDialog* w, int seite, int id, const QString& alt)
    {
        QWidget* feld = nullptr;
        if (!Zeile(w, id, feld)) return;
        Schreibe(feld, u"6x0"_s);
        QTimer uhr;
        uhr.setInterval(5);
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (foto_ || !box || !box->isVisible()) return;
            foto_ = true;
            uhr.stop();
            if (!QTest::qWaitForWindowActive(box, kFrist)) fehler << u"photo: the refusal has no keys"_s;
            QTest::qWait(300);
            const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots");
            QDir().mkpath(dir);
            box->screen()->grabWindow(0).save(dir + u"/assistent-meldung.png"_s);
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        });
        uhr.start();
        Taste(Qt::Key_Tab);
        uhr.stop();
        Zurueck(w, seite, id, alt, u"photo: "_s);
    }

    // Every way of leaving the field that keeps the wizard, with a text it refuses; the text
    // is the first of "6x0" and "6Ω0" the field refuses on Tab.
    void Feld(QDialog* w, int seite, int id)
    {
        if (!ZuSeite(w, seite)) {
            fehler << Ort(seite, id, Weg::Tab) + u"page not reached"_s;
            return;
        }
        QWidget* feld = nullptr;
        QLineEdit* zeile = Zeile(w, id, feld);
        const QString wo = u"page %1 \"%2\" / field %3"_s.arg(seite + 1).arg(seiten_[static_cast<size_t>(seite)].titel).arg(id);
        if (!zeile) {
            ohneFehler << wo + u" (not on show or takes no typing)"_s;
            return;
        }
        ++felder;
        const QString alt = zeile->text();
        if (art_ == 128 && !foto_ && QGuiApplication::platformName() == u"xcb"_s) Foto(w, seite, id, alt);
        QString abgelehnt;
        for (const QString& text : {u"6x0"_s, u"6\u03a9"_s + u"0"_s}) {
            if (!ZuSeite(w, seite) || !Zeile(w, id, feld)) return;
            zeile = Zeile(w, id, feld);
            Schreibe(feld, text);
            const auto boxen = JedeBox([&] { Gehe(w, Weg::Tab); });
            if (boxen.empty()) {
                // Taken: the text goes back.
                Zurueck(w, seite, id, alt, Ort(seite, id, Weg::Tab));
                continue;
            }
            abgelehnt = text;
            Geblieben(w, seite, zeile, boxen, false, Ort(seite, id, Weg::Tab) + u"\"%1\": "_s.arg(text));
            break;
        }
        if (abgelehnt.isEmpty()) {
            ohneFehler << wo;
            return;
        }
        for (Weg weg : {Weg::Weiter, Weg::Zurueck, Weg::Fertig, Weg::Enter}) {
            Zurueck(w, seite, id, alt, Ort(seite, id, weg));
            if (!ZuSeite(w, seite) || !(zeile = Zeile(w, id, feld))) return;
            if (!Geht(w, weg)) continue;
            Schreibe(feld, abgelehnt);
            const auto boxen = JedeBox([&] { Gehe(w, weg); });
            Geblieben(w, seite, zeile, boxen, false, Ort(seite, id, weg) + u"\"%1\": "_s.arg(abgelehnt));
        }
        Zurueck(w, seite, id, alt, Ort(seite, id, Weg::Tab));
        for (Weg weg : {Weg::Abbrechen, Weg::Escape, Weg::EscapeJa}) spaeter_.push_back({seite, id, abgelehnt, weg});
        (void)wo;
        // A number: does it ask about an unusual value? A value taken on the way may change
        // others (a freeboard follows the depth): asked after the refusals' wizard is finished.
        if (abgelehnt == u"6x0"_s) fragenSuche_.push_back({seite, id, abgelehnt});
    }

    // A number the field asks about: "Nein" keeps the wizard as a refusal does.
    void Frage(QDialog* w, int seite, int id)
    {
        QWidget* feld = nullptr;
        QLineEdit* zeile = nullptr;
        if (!ZuSeite(w, seite) || !(zeile = Zeile(w, id, feld))) return;
        const QString alt = zeile->text();
        const QString wo = u"page %1 \"%2\" / field %3"_s.arg(seite + 1).arg(seiten_[static_cast<size_t>(seite)].titel).arg(id);
        for (const QString& wert : kUngewoehnlich) {
            if (!ZuSeite(w, seite) || !(zeile = Zeile(w, id, feld))) return;
            Schreibe(feld, wert);
            const auto boxen = JedeBox([&] { Gehe(w, Weg::Tab); }, Qt::Key_Escape);
            if (boxen.empty() || !Ungewoehnlich(boxen.front())) {
                Zurueck(w, seite, id, alt, Ort(seite, id, Weg::Tab));
                continue;
            }
            fragen << wo + u" \"%1\""_s.arg(wert);
            Geblieben(w, seite, zeile, boxen, true, Ort(seite, id, Weg::Tab) + u"\"%1\", Nein: "_s.arg(wert));
            for (Weg weg : {Weg::Weiter, Weg::Zurueck, Weg::Fertig, Weg::Enter}) {
                Zurueck(w, seite, id, alt, Ort(seite, id, weg));
                if (!ZuSeite(w, seite) || !(zeile = Zeile(w, id, feld))) return;
                if (!Geht(w, weg)) continue;
                Schreibe(feld, wert);
                const auto nein = JedeBox([&] { Gehe(w, weg); }, Qt::Key_Escape);
                Geblieben(w, seite, zeile, nein, true, Ort(seite, id, weg) + u"\"%1\", Nein: "_s.arg(wert));
            }
            Zurueck(w, seite, id, alt, Ort(seite, id, Weg::Tab));
            fragenFaelle_.push_back({seite, id, wert});
            break;
        }
    }

    // "Abbrechen", Escape: the wizard goes without a refusal, and so does the new element;
    // nothing else of the model changes. Escape asks first whether to keep what was typed:
    // "Nein" drops it, "Ja" finishes, whose check refuses the text.
    void Schliesse(QDialog* w, const Fall& f)
    {
        const Weg weg = f.weg;
        const QString ort = Ort(f.seite, f.id, weg) + u"\"%1\": "_s.arg(f.text);
        if (!ZuSeite(w, f.seite)) return void(fehler << ort + u"page not reached"_s);
        QWidget* feld = nullptr;
        QLineEdit* zeile = Zeile(w, f.id, feld);
        if (!zeile) return void(fehler << ort + u"field not on show"_s);
        const QString alt = zeile->text();
        Schreibe(feld, f.text);
        CTarveloObjekt* m = p_.model();
        const int objekte = m->Objektliste->GetCount();
        const bool geaendert = p_.doc()->IsModified();
        const auto boxen = JedeBox([&] { Gehe(w, weg); }, weg == Weg::EscapeJa ? Qt::Key_Return : Qt::Key_Escape);
        QStringList falsch;
        std::vector<Meldung> ablehnungen;
        bool gefragt = false;
        for (const Meldung& b : boxen) {
            if (b.frage && b.text == kSpeichern && weg != Weg::Abbrechen) gefragt = true;
            else ablehnungen.push_back(b);
        }
        if (weg == Weg::EscapeJa && gefragt) {
            // "Ja" finishes: the field refuses, the wizard stays with the keys in it.
            Geblieben(w, f.seite, zeile, ablehnungen, false, ort);
            Zurueck(w, f.seite, f.id, alt, ort);
            return;
        }
        ++faelle;
        if (!ablehnungen.empty()) falsch << u"messages "_s + Liste(ablehnungen);
        if (w && w->isVisible()) falsch << u"the wizard stays"_s;
        else hauptfenster_ << ort;
        if (m->Objektliste->GetCount() != objekte) falsch << u"the model has %1 objects, had %2"_s.arg(m->Objektliste->GetCount()).arg(objekte);
        if (p_.doc()->IsModified() != geaendert) falsch << u"the document's changed mark went from %1 to %2"_s.arg(geaendert).arg(p_.doc()->IsModified());
        if (!falsch.isEmpty()) fehler << ort + falsch.join(u"; "_s);
    }

    // "Ja" to the question: the value is taken, the wizard goes where the key sent it.
    void Ja(QDialog* w, const Fall& f, Weg weg)
    {
        const QString ort = Ort(f.seite, f.id, weg) + u"\"%1\", Ja: "_s.arg(f.text);
        if (!ZuSeite(w, f.seite)) return void(fehler << ort + u"page not reached"_s);
        if (!Geht(w, weg)) return;
        QWidget* feld = nullptr;
        QLineEdit* zeile = Zeile(w, f.id, feld);
        if (!zeile) return void(fehler << ort + u"field not on show"_s);
        const QString alt = zeile->text();
        ++faelle;
        Schreibe(feld, f.text);
        const double wert = Zahl(zeile);
        const bool letzte = !Geht(w, Weg::Weiter);
        const auto boxen = JedeBox([&] { Gehe(w, weg); }, Qt::Key_Return);
        QStringList falsch;
        if (boxen.empty() || !Ungewoehnlich(boxen.front())) falsch << u"no question first: "_s + Liste(boxen);
        const bool endet = weg == Weg::Fertig || (weg == Weg::Enter && letzte);
        if (endet) {
            if (w && w->isVisible()) falsch << u"the wizard stays; "_s + Liste(boxen);
            else hauptfenster_ << ort;
            if (!falsch.isEmpty()) fehler << ort + falsch.join(u"; "_s);
            return;
        }
        for (size_t i = 1; i < boxen.size(); ++i)
            if (!boxen[i].frage) falsch << u"then "_s + Liste({boxen[i]});
        if (!w || !w->isVisible()) return void(fehler << ort + u"the wizard closed; "_s + falsch.join(u"; "_s));
        if (!WirdAktiv(w)) falsch << u"the wizard is not active"_s;
        QWidget* fokus = QApplication::focusWidget();
        if (!fokus || fokus->window() != w) falsch << u"the keys are not in the wizard"_s;
        const int ziel = weg == Weg::Weiter || weg == Weg::Enter ? f.seite + 1 : weg == Weg::Zurueck ? f.seite - 1 : f.seite;
        if (SeiteVon(w) != ziel) falsch << u"page %1 on show, not %2"_s.arg(SeiteVon(w) + 1).arg(ziel + 1);
        if (weg == Weg::Tab && fokus == (zeile->focusProxy() ? zeile->focusProxy() : zeile)) falsch << u"Tab left the focus in the field"_s;
        // Taken: the page shows it when the user comes back.
        auto gezeigt = [&] {
            // As far as the field's format shows it.
            const QString text = zeile->text().trimmed();
            const qsizetype komma = std::max(text.indexOf(u'.'), text.indexOf(u','));
            const int stellen = komma < 0 || text.contains(u'E', Qt::CaseInsensitive) ? 0 : static_cast<int>(text.size() - komma - 1);
            const double genau = text.contains(u'E', Qt::CaseInsensitive) ? 1e-3 * std::abs(wert) : 0.5 * std::pow(10.0, -stellen);
            return std::abs(Zahl(zeile) - wert) <= genau + 1e-9;
        };
        if (ZuSeite(w, f.seite) && (zeile = Zeile(w, f.id, feld)) && !gezeigt())
            falsch << u"the page shows \"%1\" again"_s.arg(zeile->text());
        if (!falsch.isEmpty()) fehler << ort + falsch.join(u"; "_s);
        Zurueck(w, f.seite, f.id, alt, ort);
    }

    testapp::Programm& p_;
    int art_;
    std::vector<Seite> seiten_;
    std::deque<std::function<void(QDialog*)>> schritte_;
    std::vector<Fall> spaeter_;
    std::vector<Fall> fragenFaelle_;
    std::vector<Fall> fragenSuche_;
    // Steps whose end the main window must have the keys after.
    QStringList hauptfenster_;
    CObjekt* gemacht_ = nullptr;
    bool foto_ = false;
};

class AssistentTasten : public ::testing::TestWithParam<int> {};

} // namespace

// Every kind of new element with a wizard: every page × every field it checks on leaving × every
// way out of the field, with a text the check refuses, and with a value it asks about.
TEST_P(AssistentTasten, EveryMessageOfTheWizardGivesTheKeysBackToItsField)
{
    MitBoxen m;
    testapp::Programm& p = m.p;
    ASSERT_TRUE(p.started);
    ASSERT_NO_FATAL_FAILURE(Vorbereite(p));
    Sweep sweep(p, GetParam());
    sweep.Lauf();
    std::cout << "kind " << GetParam() << ": " << sweep.faelle << " cases, " << sweep.felder << " fields\n";
    if (!sweep.fragen.isEmpty()) std::cout << "  asks: " << sweep.fragen.join(u"; "_s).toStdString() << "\n";
    if (!sweep.ohneFehler.isEmpty()) std::cout << "  no refusal: " << sweep.ohneFehler.join(u"; "_s).toStdString() << "\n";
    if (!sweep.neuBegonnen.isEmpty()) std::cout << "  went on in a new wizard: " << sweep.neuBegonnen.join(u"; "_s).toStdString() << "\n";
    // The sweep reached what it claims.
    EXPECT_GT(sweep.felder, 0) << "no checked field was reached";
    EXPECT_TRUE(sweep.fehler.isEmpty()) << sweep.fehler.size() << " wrong:\n" << sweep.fehler.join(u"\n"_s).toStdString();
    // The program at the end asks nothing.
    p.doc()->SetModifiedFlag(false);
}

INSTANTIATE_TEST_SUITE_P(JedeArt, AssistentTasten,
                         ::testing::Values(101, 109, 110, 122, 128, 129, 130, 131, 133, 134, 135, 136, 138, 139, 140, 141, 143, 153,
                                           86, 172, 173, 174),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param); });
