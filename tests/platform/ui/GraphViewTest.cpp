/*
 * Draws a rainfall curve in a chart once per decimal character, saves it as SVG and PNG, and reads
 * the SVG back as text. Beschriftungen pulls the drawn texts out of that image, and the test
 * checks the separator in those that are decimal numbers.
 */
#include "platform/ui/GraphView.h"
#include "tests/common/Dezimal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

// The texts the chart draws, as its SVG image holds them.
QStringList Beschriftungen(const QString& svg)
{
    QStringList texte;
    const QRegularExpression text(QStringLiteral("<text[^>]*>([^<]*)</text>"));
    // The capture ends at the next angle bracket, so a text element with nested tags yields no
    // entry.
    for (auto it = text.globalMatch(svg); it.hasNext();) texte << it.next().captured(1).trimmed();
    return texte;
}

} // namespace

// The axes write their numbers with the program's decimal character and no other.
TEST(GraphView, TheAxesNumbersTakeTheProgramsDecimalCharacter)
{
    ASSERT_NE(qApp, nullptr);
    for (const char dezimal : {',', '.'}) {
        SCOPED_TRACE(std::string("decimal character ") + dezimal);
        testhilfe::Dezimal zeichen(dezimal);
        CGraphView view;
        view.SetAxisProps("Dauer", "h", 0, 0, 0);
        view.SetAxisProps("Regenspende", "l/(s ha)", 0, 0, 0);
        const int kurve = view.AddGraph(RGB(0, 0, 255), "T = 5 a");
        // The points run from (0.25, 10) down to (1.5, 1.67), inside the world coordinates set
        // next.
        for (double x : {0.25, 0.5, 1.0, 1.5}) view.AddPoint(kurve, x, 2.5 / x);
        view.SetGraphWorldCoords(0.0, 1.5, 0.0, 12.5);
        view.GetWidget()->resize(800, 500);
        view.GetWidget()->show();
        QApplication::processEvents();

        const QString datei =
            QDir::current().filePath(dezimal == ',' ? QStringLiteral("graph-komma.svg") : QStringLiteral("graph-punkt.svg"));
        ASSERT_TRUE(view.SaveImage(datei));
        ASSERT_TRUE(view.SaveImage(QString(datei).replace(QStringLiteral(".svg"), QStringLiteral(".png"))));
        QFile svg(datei);
        ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
        const QStringList texte = Beschriftungen(QString::fromUtf8(svg.readAll()));
        // The anchors demand that the whole text be one number: "0,5" captures the comma, while
        // "10" and "T = 5 a" are skipped.
        const QRegularExpression zahl(QStringLiteral("^-?[0-9]+([.,])[0-9]+$"));
        int zahlen = 0;
        for (const QString& t : texte) {
            const auto m = zahl.match(t);
            if (!m.hasMatch()) continue;
            ++zahlen;
            EXPECT_EQ(m.captured(1), QString(QChar(dezimal))) << t.toStdString();
        }
        // Without this minimum, a chart with no decimal numbers would pass, since the loop would
        // compare nothing.
        EXPECT_GE(zahlen, 4) << texte.join(u'|').toStdString();
    }
}
