// The windows as a user meets them: the main window at 1280 x 800, every element sheet's pages,
// firm and project data, the design rain, the options sheet, the bill sheet, the report
// dialogs and the guide. Each is screenshot (screenshots/fenster/, with the device pixel ratio
// in the name; ctest runs these tests a second time with QT_SCALE_FACTOR=2) and checked for
// what a user notices: texts cut off, mojibake, two controls of one page or two items of one
// menu with the same mnemonic, and the options command doing nothing.
#include "TestProgramm.h"
#include "tests/common/Dezimal.h"
#include "app/MainFrm.h"
#include "app/PelvarApp.h"
#include "app/PelvarDoc.h"
#include "app/PelvarPropertySheet.h"
#include "app/PelvarTreeView.h"
#include "app/StepByStepDialog.h"
#include "framework/DocumentBasis.h"
#include "framework/OptionenSheet.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/Objekt.h"
#include "model/results/WasserBilanz.h"
#include "model/rain/Bemessungsregen.h"
#include "model/objects/TextElement.h"
#include "model/objects/ObjektListe.h"
#include "platform/FakeUiServices.h"
#include "platform/Number.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/QtText.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using platform::ScopedFakeUi;

namespace {

// The main window at the size of a usual laptop screen.
struct Programm : testapp::Programm {
    Programm()
    {
        if (started) {
            frame()->GetWidget()->resize(1280, 800);
            QApplication::processEvents();
        }
    }
};

QString ordner()
{
    const QString dir = QStringLiteral(KALVENA_BUILD_DIR "/screenshots/fenster");
    QDir().mkpath(dir);
    return dir;
}

void bild(QWidget* w, const QString& name)
{
    QApplication::processEvents();
    const QString faktor = QString::number(qRound(w->devicePixelRatioF()));
    EXPECT_TRUE(w->grab().save(ordner() + u'/' + name + u'@' + faktor + u"x.png"_s)) << name.toStdString();
}

QChar mnemonik(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

bool mojibake(const QString& text)
{
    return text.contains(u'\uFFFD') || text.contains(u"Ã"_s) || text.contains(u"Â"_s);
}

// What a user notices on the visible part of a window; one line per finding.
QStringList befunde(QWidget* fenster, const QString& ort)
{
    QStringList liste;
    std::map<QChar, QString> buchstaben;
    auto merke = [&](const QString& text) {
        const QChar m = mnemonik(text);
        if (m.isNull()) return;
        auto [it, neu] = buchstaben.emplace(m, text);
        if (!neu) liste << ort + u": mnemonic '"_s + m + u"' twice: \""_s + it->second + u"\", \""_s + text + u'"';
    };
    for (QWidget* w : fenster->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(fenster) || w->width() <= 0) continue;
        QString text;
        bool abgeschnitten = false;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            text = l->text();
            if (!text.isEmpty() && !l->wordWrap() && l->pixmap().isNull())
                abgeschnitten = l->sizeHint().width() > l->width() + 1 || l->minimumSizeHint().height() > l->height() + 1;
            if (l->buddy()) merke(text);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            text = b->text();
            abgeschnitten = !text.isEmpty() && b->sizeHint().width() > b->width() + 1;
            merke(text);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            abgeschnitten = g->fontMetrics().horizontalAdvance(text) + 16 > g->width();
        } else if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<QComboBox*>(e->parentWidget())) {
            // A value the field cannot show whole, with the margins the style keeps.
            text = e->text().trimmed();
            abgeschnitten = !text.isEmpty() && e->fontMetrics().horizontalAdvance(text) > e->contentsRect().width() - 6;
        } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
            // Every line of the text within the field, without scrolling.
            text = t->toPlainText();
            abgeschnitten = !text.isEmpty() && t->document()->size().height() * t->fontMetrics().lineSpacing() >
                                                   t->viewport()->height() + 1;
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            text = c->currentText();
            QStyleOptionComboBox option;
            option.initFrom(c);
            const QRect feld = c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c);
            abgeschnitten = !text.isEmpty() && c->fontMetrics().horizontalAdvance(text) > feld.width();
        }
        // A number in a field reads with the program's decimal character.
        static const QRegularExpression punktZahl(u"^-?\\d+\\.\\d+$"_s);
        if (platform::DecimalChar() == ',' && qobject_cast<QLineEdit*>(w) && punktZahl.match(text).hasMatch())
            liste << ort + u": decimal point: \""_s + text + u"\" ("_s + w->objectName() + u')';
        if (abgeschnitten) liste << ort + u": cut off: \""_s + text + u'"';
        if (mojibake(text)) liste << ort + u": mojibake: \""_s + text + u'"';
    }
    return liste;
}

// Each page of a sheet (a tab widget in the dialog) on show: screenshot and findings.
QStringList seiten(QWidget* fenster, const QString& name)
{
    QStringList liste;
    QTabWidget* tabs = fenster->findChild<QTabWidget*>();
    if (!tabs) {
        bild(fenster, name);
        return befunde(fenster, name);
    }
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i)) continue;
        tabs->setCurrentIndex(i);
        QApplication::processEvents();
        const QString seite = name + u'-' + QString::number(i);
        bild(fenster, seite);
        liste << befunde(fenster, seite + u" ("_s + tabs->tabText(i) + u')');
    }
    return liste;
}

// Runs a command that opens a modal window; looks at the window and closes it.
QStringList modal(const std::function<void()>& oeffne, const QString& name, bool* gesehen = nullptr)
{
    QStringList liste;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        if (gesehen) *gesehen = true;
        liste = seiten(w, name);
        if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    });
    oeffne();
    QApplication::processEvents();
    return liste;
}

QDialog* offenesSheet(const Programm& p)
{
    CPropertySheet* sheet = p.frame()->GetPropertySheet();
    return sheet && sheet->GetDialog()->isVisible() ? sheet->GetDialog() : nullptr;
}

// Opens a record as a double click in the list does; the sheet's pages or a finding.
QStringList sheetVon(const Programm& p, int code, const UxString& name, const QString& bildname,
                     const std::function<void(QDialog*)>& pruefe = {})
{
    UxString n = name;
    p.doc()->ChangeItem(1, -1, code, n);
    p.frame()->OpenPropertyDialog(p.model(), code, n);
    QApplication::processEvents();
    QPointer<QDialog> sheet = offenesSheet(p);
    if (!sheet) return {bildname + u": no sheet opened for code "_s + QString::number(code)};
    QStringList liste = seiten(sheet, bildname);
    if (pruefe) pruefe(sheet);
    p.frame()->HideModelessPropSheet();
    QApplication::processEvents();
    return liste;
}

// Labels, values and buttons of a page that overlap one another or cannot show their text.
QStringList gedraengt(QWidget* seite, const QString& ort)
{
    QStringList liste;
    QList<QWidget*> felder;
    for (QWidget* w : seite->findChildren<QWidget*>())
        if (w->isVisibleTo(seite) && (qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                                      qobject_cast<QAbstractButton*>(w)))
            felder << w;
    auto name = [](QWidget* w) {
        QString text;
        if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) text = e->text();
        return w->objectName() + u" \""_s + text.left(30) + u'"';
    };
    static const QRegularExpression mnemonik(u"&(?!&)"_s);
    for (QWidget* w : felder) {
        const QFontMetrics fm = w->fontMetrics();
        bool zuKlein = w->width() <= 0 || w->height() <= 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QRect innen = l->contentsRect();
            if (l->wordWrap()) {
                zuKlein = zuKlein || l->heightForWidth(l->width()) > l->height() + 1;
            } else {
                QString text = l->text();
                text.remove(mnemonik);
                zuKlein = zuKlein || fm.horizontalAdvance(text) > innen.width() || fm.height() > innen.height();
            }
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A value needs the height of a line and room for its digits and a few more.
            const QString wert = e->text().trimmed() + u"00"_s;
            zuKlein = zuKlein || e->height() < e->minimumSizeHint().height() ||
                      fm.horizontalAdvance(wert) > e->contentsRect().width() - 8;
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            zuKlein = zuKlein || b->sizeHint().width() > b->width() + 1 || b->minimumSizeHint().height() > b->height() + 1;
        }
        if (zuKlein) liste << ort + u": too small for its text: "_s + name(w);
    }
    for (qsizetype i = 0; i < felder.size(); ++i)
        for (qsizetype j = i + 1; j < felder.size(); ++j) {
            const QRect a(felder[i]->mapTo(seite, QPoint(0, 0)), felder[i]->size());
            const QRect b(felder[j]->mapTo(seite, QPoint(0, 0)), felder[j]->size());
            if (a.intersects(b)) liste << ort + u": overlap: "_s + name(felder[i]) + u", "_s + name(felder[j]);
        }
    return liste;
}

void melde(const QStringList& liste)
{
    for (const QString& b : liste) ADD_FAILURE() << b.toStdString();
}

} // namespace

TEST(Fenster, MainWindowMenusHaveDistinctMnemonicsAndShortcutsAndToolbarsDistinctTips)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    auto* fenster = qobject_cast<QMainWindow*>(p.frame()->GetWidget());
    ASSERT_NE(fenster, nullptr);
    bild(fenster, u"hauptfenster"_s);
    QStringList liste;
    // Which items are enabled with a new model, for the eye.
    p.frame()->UpdateCommandUI();
    QFile zustand(ordner() + u"/menue.txt"_s);
    ASSERT_TRUE(zustand.open(QIODevice::WriteOnly | QIODevice::Text));
    std::map<QString, QString> tasten;
    std::function<void(QMenu*, const QString&)> menue = [&](QMenu* m, const QString& pfad) {
        std::map<QChar, QString> buchstaben;
        for (QAction* a : m->actions()) {
            if (a->isSeparator()) continue;
            const QString text = a->text();
            zustand.write((pfad + u" > "_s + text + (a->isEnabled() ? u""_s : u"  [grau]"_s) + u'\n').toUtf8());
            if (mojibake(text)) liste << pfad + u": mojibake: "_s + text;
            if (const QChar c = mnemonik(text); !c.isNull()) {
                auto [it, neu] = buchstaben.emplace(c, text);
                if (!neu) liste << pfad + u": mnemonic '"_s + c + u"' twice: "_s + it->second + u", "_s + text;
            }
            if (!a->shortcut().isEmpty()) {
                auto [it, neu] = tasten.emplace(a->shortcut().toString(), text);
                if (!neu && it->second != text)
                    liste << u"shortcut "_s + a->shortcut().toString() + u" twice: "_s + it->second + u", "_s + text;
            }
            if (a->menu()) menue(a->menu(), pfad + u" > "_s + text);
        }
    };
    std::map<QChar, QString> oben;
    for (QAction* a : fenster->menuBar()->actions()) {
        if (const QChar c = mnemonik(a->text()); !c.isNull()) {
            auto [it, neu] = oben.emplace(c, a->text());
            if (!neu) liste << u"menu bar: mnemonic twice: "_s + it->second + u", "_s + a->text();
        }
        if (a->menu()) menue(a->menu(), a->text());
    }
    // A toolbar's buttons tell their commands apart by their tips.
    for (QToolBar* leiste : fenster->findChildren<QToolBar*>()) {
        std::map<QString, QString> tipps;
        for (QAction* a : leiste->actions()) {
            if (a->isSeparator() || a->toolTip().isEmpty()) continue;
            auto [it, neu] = tipps.emplace(a->toolTip(), a->objectName());
            if (!neu) liste << leiste->objectName() + u": tip \""_s + a->toolTip() + u"\" twice"_s;
        }
    }
    melde(liste);
}

TEST(Fenster, TheOptionsCommandOfTheMenuOpensTheOptionsSheet)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    p.frame()->UpdateCommandUI();
    QAction* optionen = p.frame()->FindCommandAction(ID_PROJEKT_OPTIONEN);
    ASSERT_NE(optionen, nullptr);
    EXPECT_TRUE(optionen->isEnabled());
    bool gesehen = false;
    QStringList liste = modal([&] { optionen->trigger(); }, u"optionen"_s, &gesehen);
    EXPECT_TRUE(gesehen) << "the options command opened no window";
    melde(liste);
}

namespace {

// A user who goes on through whatever a new element's pages ask or say: a question gets "Ja",
// a message "OK", and a warning window that a design page opens is closed.
class WeiterUi : public platform::FakeUiServices {
public:
    WeiterUi()
    {
        QObject::connect(&uhr_, &QTimer::timeout, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
        });
        uhr_.start(20);
    }
    int MessageBox(const platform::MessageBoxRequest& r) override
    {
        if (PendingAnswers() == 0) QueueMessageBoxAnswer(platform::IsAnswerOf(r.style, IDYES) ? IDYES : IDOK);
        return FakeUiServices::MessageBox(r);
    }

private:
    QTimer uhr_;
    platform::ScopedUiServices scoped_{*this};
};

} // namespace

TEST(Fenster, EveryElementSheetPageShowsItsTextsWhole)
{
    WeiterUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    // A user with the decimal comma: no field shows a point instead.
    testhilfe::Dezimal komma(',');
    p.doc()->m_bPropertyDialogAuto = 0;
    for (UINT befehl : {19702u, 19701u, 19704u, 19714u, 19705u, 19713u, 19708u, 19709u, 19712u, 19706u, 19731u,
                        19727u, 19729u, 19728u, 19730u, 19732u, 19726u})
        p.frame()->SendCommand(befehl);
    QStringList liste;
    std::map<int, bool> gezeigt;
    for (CObjekt* o : *p.model()->Objektliste) {
        const int code = o->GetImageID();
        if (gezeigt[code]) continue;
        gezeigt[code] = true;
        if (code != 109 && code != 110 && code < 122) continue;
        liste << sheetVon(p, code, o->getName(), u"element-"_s + QString::number(code));
    }
    EXPECT_GE(gezeigt.size(), 17u);
    melde(liste);
}

TEST(Fenster, FirmProjectDesignRainAndTotalBalanceShowTheirTextsWhole)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    // A user with the decimal comma: no field shows a point instead.
    testhilfe::Dezimal komma(',');
    QStringList liste;
    CTarveloObjekt* m = p.model();
    ASSERT_TRUE(m->pFirmendaten && m->pProjektdaten && m->pBemessungsregen);
    // A firm as users enter it: its name on three lines, a long street and place.
    m->pFirmendaten->sFirma = "Ingenieurb\xfcro S\xfc" "d GmbH & Co. KG\r\nWasserwirtschaft und Tiefbau\r\nNiederlassung Nord";
    m->pFirmendaten->sStrasse = "Hauptstra\xdf" "e 125";
    m->pFirmendaten->sOrt = "12345 M\xfchlbach an der Donau";
    m->pFirmendaten->sTelefon = "+49 (0)89 1234567-89";
    m->pFirmendaten->sBearbeiter = "Dipl.-Ing. A. Planer";
    liste << sheetVon(p, 93, m->pFirmendaten->getName(), u"firma"_s);
    liste << sheetVon(p, 94, m->pProjektdaten->getName(), u"projekt"_s);
    liste << sheetVon(p, 98, m->pBemessungsregen->getName(), u"regen"_s);
    ASSERT_NE(m->pWasserBilanz, nullptr);
    // The results page of the whole site shows its figures and the chart button.
    liste << sheetVon(p, 168, m->pWasserBilanz->getName(), u"gesamtwasserbilanz"_s, [](QDialog* sheet) {
        auto* grafik = sheet->findChild<QPushButton*>(u"id19669"_s);
        ASSERT_NE(grafik, nullptr);
        EXPECT_TRUE(grafik->isVisibleTo(sheet));
    });
    melde(liste);
}

TEST(Fenster, ReportDialogsVordimensionAndGuideShowTheirTextsWhole)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    QStringList liste;
    bool gesehen = false;
    liste << modal([&] { p.frame()->SendCommand(ID_BERICHT_DIALOG); }, u"druckbericht"_s, &gesehen);
    EXPECT_TRUE(gesehen);
    gesehen = false;
    liste << modal([&] { p.frame()->SendCommand(ID_BERICHT_SAVE); }, u"rtf-bericht"_s, &gesehen);
    EXPECT_TRUE(gesehen);
    gesehen = false;
    liste << modal([&] { p.frame()->SendCommand(ID_PROJEKT_DIM_NEU); }, u"vordimensionierung"_s, &gesehen);
    EXPECT_TRUE(gesehen);

    p.frame()->StartStepByStepDialog(p.doc());
    QApplication::processEvents();
    QDialog* guide = nullptr;
    for (QDialog* d : p.frame()->GetWidget()->findChildren<QDialog*>())
        if (d->isVisible() && d->findChild<QWidget*>(u"id24016"_s)) guide = d;
    ASSERT_NE(guide, nullptr);
    liste << seiten(guide, u"assistent"_s);
    CElementTypDialog waehler;
    waehler.GetDialog()->adjustSize();
    waehler.GetDialog()->show();
    liste << seiten(waehler.GetDialog(), u"elementtyp"_s);
    waehler.GetDialog()->hide();
    melde(liste);
}

TEST(Fenster, TheUndevelopedBalancePageKeepsItsLabelsAndValuesApartAndWholeAtAnySize)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    CTarveloObjekt* m = p.model();
    ASSERT_NE(m->pBemessungsregen, nullptr);
    m->pBemessungsregen->NBrutto = 780.0;
    m->pBemessungsregen->ProzVerd = 55.0;
    m->pBemessungsregen->ProzVers = 30.0;
    m->pBemessungsregen->ProzQab = 15.0;
    UxString name = m->pBemessungsregen->getName();
    p.doc()->ChangeItem(1, -1, 98, name);
    p.frame()->OpenPropertyDialog(m, 98, name);
    QApplication::processEvents();
    QPointer<QDialog> sheet = offenesSheet(p);
    ASSERT_NE(sheet, nullptr);
    auto* seite = sheet->findChild<QWidget*>(u"WBRegen2Page"_s);
    ASSERT_NE(seite, nullptr);
    ASSERT_TRUE(seite->isVisible());
    QStringList liste = gedraengt(seite, u"as opened"_s);
    // The smallest size the sheet lets a user give it, and a large one.
    const QSize offen = sheet->size();
    sheet->resize(sheet->minimumSize());
    QApplication::processEvents();
    bild(sheet, u"regen-klein"_s);
    liste << gedraengt(seite, u"smallest"_s);
    sheet->resize(offen * 2);
    QApplication::processEvents();
    bild(sheet, u"regen-gross"_s);
    liste << gedraengt(seite, u"large"_s);
    p.frame()->HideModelessPropSheet();
    QApplication::processEvents();
    melde(liste);
}

TEST(Fenster, AboutBoxesAndTheTableChoiceShowTheirTextsWhole)
{
    ScopedFakeUi ui;
    Programm p;
    ASSERT_TRUE(p.started);
    QStringList liste;
    // "Info über Kalvena" and "Info über Kalve" each open their box.
    for (UINT befehl : {44000u, 44001u}) {
        bool gesehen = false;
        liste << modal([&] { p.frame()->SendCommand(befehl); }, u"info-"_s + QString::number(befehl), &gesehen);
        EXPECT_TRUE(gesehen) << befehl << " opened no window";
    }
    // A facility's group selected: the table's choice of its water-balance tables.
    p.doc()->m_bPropertyDialogAuto = 0;
    p.frame()->SendCommand(19708);
    UxString gruppe("Mulden");
    p.doc()->ChangeItem(0, 42, 42, gruppe);
    QApplication::processEvents();
    auto* fenster = p.frame()->GetWidget();
    bild(fenster, u"hauptfenster-mulden"_s);
    bool auswahl = false;
    for (QComboBox* c : fenster->findChildren<QComboBox*>())
        if (c->isVisible() && c->currentText().startsWith(u"Wasserbilanz im"_s)) auswahl = true;
    EXPECT_TRUE(auswahl) << "no table choice of the water balance";
    liste << befunde(fenster, u"hauptfenster-mulden"_s);
    melde(liste);
}
