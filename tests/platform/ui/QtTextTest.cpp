#include "platform/ui/QtText.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(QtText, NarrowTextReachesQtAsTheCharactersItMeans)
{
    // Literals are code page 1252 here.
    EXPECT_EQ(ToQString("Gr\xFC\xDF" "e \x80 \x84" "Abfluss\x93"), u"Grüße € „Abfluss“"_s);
    EXPECT_EQ(ToQString(""), QString());
    EXPECT_EQ(FromQString(u"Grüße € „Abfluss“"_s), CString("Gr\xFC\xDF" "e \x80 \x84" "Abfluss\x93"));
}

TEST(QtText, EveryDefinedByteSurvivesTheRoundTrip)
{
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    all += '\0';
    all += "end";
    CString back = FromQString(ToQString(CString(all)));
    ASSERT_EQ(back.GetLength(), static_cast<int>(all.size()));
    for (size_t i = 0; i < all.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(all[i]);
        bool undefined = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
        EXPECT_EQ(back.str()[i], undefined ? '?' : all[i]) << "byte " << int(c);
    }
}

TEST(QtText, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // (Out of the macro: its text of the expression is compiled in the code page.)
    const QString foreign = u"a≠b 中 😀"_s;
    EXPECT_EQ(FromQString(foreign), CString("a?b ? ?"));
    // A lone surrogate from a broken source is one unknown character, not garbage bytes.
    QString broken = u"x"_s;
    broken += QChar(0xD800);
    broken += u'y';
    EXPECT_EQ(FromQString(broken), CString("x?y"));
}

} // namespace

#include "platform/FakeUiServices.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

TEST(QtText, TheCharactersTheCodePageLacksAreNamedOnceInTheirOrder)
{
    struct Fall {
        QString text;
        QString fehlend;
        qsizetype erstes;
        qsizetype laenge;
    };
    QString einsam = u"x"_s;
    einsam += QChar(0xD800);
    const Fall faelle[] = {
        {QString(), QString(), -1, 0},
        // What an engineer types that the code page has: kept as it is.
        {u"A = 12 m², V = 3 m³, kf = 2,0·10^-5 m/s, 5 µm, 20 °C, „Zufahrt“ – 3 €"_s, QString(), -1, 0},
        {u"kf = 2,0·10⁻⁵ m/s, 1·10⁻⁵"_s, u"⁻⁵"_s, 11, 1},
        {u"a ≤ b ≠ c ≤ d"_s, u"≤≠"_s, 2, 1},
        {u"Tor 😀 zu"_s, u"😀"_s, 4, 2},
        {einsam, QString(QChar(0xFFFD)), 1, 1},
        // A byte value the code page leaves undefined is no character of it either.
        {u"a"_s + QChar(0x81), QString(QChar(0x81)), 1, 1},
        {u"Frage?"_s, QString(), -1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text.toStdString());
        EXPECT_EQ(ZeichenOhneCp1252(f.text), f.fehlend);
        qsizetype laenge = -7;
        EXPECT_EQ(ErstesZeichenOhneCp1252(f.text, &laenge), f.erstes);
        EXPECT_EQ(laenge, f.laenge);
        // What it reports missing is exactly what the conversion would change.
        EXPECT_EQ(f.fehlend.isEmpty(), ToQString(FromQString(f.text)) == f.text);
    }
}

// Typed text the model could not keep is refused where it was typed: a message names the
// characters, the field keeps every character typed and has the first refused one selected.
TEST(QtText, TypedTextTheModelCannotKeepIsRefusedInTheFieldThatHoldsIt)
{
    platform::ScopedFakeUi ui;
    QLineEdit zeile;
    QPlainTextEdit mehrzeilig;
    QComboBox liste;
    liste.setEditable(true);
    struct Feld {
        const char* name;
        QString getippt;
        QWidget* control;
        std::function<void(const QString&)> setze;
        std::function<QString()> text;
        std::function<QString()> markiert;
    };
    const Feld felder[] = {
        {"line edit", u"Anmerkung: kf = 2,0·10⁻⁵ m/s"_s, &zeile, [&](const QString& t) { zeile.setText(t); }, [&] { return zeile.text(); },
         [&] { return zeile.selectedText(); }},
        {"multi-line edit", u"Anmerkung:\nkf = 2,0·10⁻⁵ m/s"_s, &mehrzeilig, [&](const QString& t) { mehrzeilig.setPlainText(t); },
         [&] { return mehrzeilig.toPlainText(); }, [&] { return mehrzeilig.textCursor().selectedText(); }},
        {"editable combo box", u"kf = 2,0·10⁻⁵ m/s"_s, &liste, [&](const QString& t) { liste.setEditText(t); }, [&] { return liste.currentText(); },
         [&] { return liste.lineEdit()->selectedText(); }},
    };
    for (const Feld& feld : felder) {
        SCOPED_TRACE(feld.name);
        ui.ClearCalls();
        feld.setze(feld.getippt);
        ui.QueueMessageBoxAnswer(IDOK, "U+207B, U+2075");
        EXPECT_FALSE(EingabeHaltbar(feld.control));
        const auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
        ASSERT_EQ(boxen.size(), 1u);
        // The box itself shows the characters.
        const QString genannt = u"„⁻“ (U+207B), „⁵“ (U+2075)"_s;
        EXPECT_TRUE(QString::fromStdString(boxen[0].textUtf8).contains(genannt)) << boxen[0].textUtf8;
        EXPECT_EQ(boxen[0].style & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(feld.text(), feld.getippt) << "nothing typed is lost";
        const QString erstes = u"⁻"_s;
        EXPECT_EQ(feld.markiert(), erstes);

        // Mended, it is taken; so is what the code page has.
        ui.ClearCalls();
        feld.setze(u"kf = 2,0·10^-5 m/s; A = 12 m², V = 3 m³"_s);
        EXPECT_TRUE(EingabeHaltbar(feld.control));
        EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
    }
    // The code page has a zero byte, but every text of the model ends at one: a name pasted
    // with one is refused too, not cut short.
    ui.ClearCalls();
    zeile.setText(u"Mul"_s + QChar(0) + u"de1"_s);
    ui.QueueMessageBoxAnswer(IDOK, "U+0000");
    EXPECT_FALSE(EingabeHaltbar(&zeile));
    EXPECT_EQ(zeile.text(), u"Mul"_s + QChar(0) + u"de1"_s);
    EXPECT_EQ(zeile.selectedText(), QString(QChar(0)));
    // A control that holds no typed text has nothing to refuse.
    QWidget leer;
    EXPECT_TRUE(EingabeHaltbar(&leer));
    EXPECT_EQ(ui.PendingAnswers(), 0);
}

// A field of one line takes no line break, which a paste brings along: the name or value it
// holds stands on one line of the model's files, and a break would end its record there (a
// swale named so came back from the water-balance CSV as two broken lines). A field of
// several lines keeps its breaks.
TEST(QtText, AFieldOfOneLineRefusesALineBreakPastedIntoIt)
{
    platform::ScopedFakeUi ui;
    QLineEdit zeile;
    QComboBox liste;
    liste.setEditable(true);
    for (QLineEdit* feld : {&zeile, liste.lineEdit()}) {
        for (const QString& text : {u"Mulde\nNord"_s, u"Mulde\r\nNord"_s, u"Mulde\rNord"_s}) {
            SCOPED_TRACE(text.toStdString());
            ui.ClearCalls();
            feld->clear();
            QGuiApplication::clipboard()->setText(text);
            feld->paste();
            ASSERT_EQ(feld->text(), text) << "the paste brings the break along";
            ui.QueueMessageBoxAnswer(IDOK, "Zeilenumbruch");
            EXPECT_FALSE(EingabeHaltbar(feld == &zeile ? static_cast<QWidget*>(&zeile) : &liste));
            EXPECT_EQ(ui.PendingAnswers(), 0);
            EXPECT_EQ(feld->text(), text);
            EXPECT_EQ(feld->selectionStart(), 5);
        }
    }
    ui.ClearCalls();
    QPlainTextEdit mehrzeilig;
    mehrzeilig.setPlainText(u"Mulde\nNord"_s);
    EXPECT_TRUE(EingabeHaltbar(&mehrzeilig));
    EXPECT_TRUE(ui.CallsOf(platform::UiCall::Kind::MessageBox).empty());
}

TEST(QtText, AChosenPathTheProgramCannotKeepIsRefusedNamingItsCharacters)
{
    platform::ScopedFakeUi ui;
    const QString gut = u"/home/planer/Projekte/Straße 3/Kassel.qxd"_s;
    EXPECT_TRUE(PfadHaltbar(gut));
    // The "ó" is in the code page, the other two are not.
    const QString schlecht = u"/home/planer/Łódź/plan.qxd"_s;
    ui.QueueMessageBoxAnswer(IDOK, "U+0141, U+017A.");
    EXPECT_FALSE(PfadHaltbar(schlecht));
    const auto boxen = ui.CallsOf(platform::UiCall::Kind::MessageBox);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_NE(boxen[0].text.Find("Pfad"), -1) << boxen[0].text.str();
    const QString genannt = u"„Ł“ (U+0141), „ź“ (U+017A)"_s;
    EXPECT_TRUE(QString::fromStdString(boxen[0].textUtf8).contains(genannt)) << boxen[0].textUtf8;
}

} // namespace
