// The print report's layout: headings and the lines that lead into a table stand on the page
// of what they lead into.
#include "platform/Dao.h"
#include "platform/ui/Druckbericht.h"
#include "tests/common/TempDir.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The page a point of the laid-out report lies on.
int Seite(const QTextDocument& d, double y) { return static_cast<int>(std::floor(y / d.pageSize().height())); }

double ZeilenOben(QAbstractTextDocumentLayout* l, const QTextBlock& b)
{
    return l->blockBoundingRect(b).top() + b.layout()->lineAt(0).y();
}

double ZeilenUnten(QAbstractTextDocumentLayout* l, const QTextBlock& b)
{
    return l->blockBoundingRect(b).top() + b.layout()->lineAt(b.layout()->lineCount() - 1).rect().bottom() - 0.001;
}

struct Ueberschrift {
    QString text;
    int seite;          // of its last line
    int folgendeSeite;  // where what follows it begins: a block's first line, a table's first body row
    bool umbruch;       // the report broke the page before it
};

// Each heading of the filled report, where it stands and where what it leads into begins.
std::vector<Ueberschrift> Ueberschriften(const QTextDocument& d)
{
    std::vector<Ueberschrift> liste;
    QAbstractTextDocumentLayout* l = d.documentLayout();
    for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it) {
        const QTextBlock b = it.currentBlock();
        if (it.currentFrame() || !b.isValid() || b.blockFormat().headingLevel() == 0) continue;
        auto weiter = it;
        ++weiter;
        if (weiter.atEnd()) continue;
        double oben = 0.0;
        if (auto* t = qobject_cast<QTextTable*>(weiter.currentFrame()))
            oben = ZeilenOben(l, t->cellAt(t->format().headerRowCount(), 0).firstCursorPosition().block());
        else
            oben = ZeilenOben(l, weiter.currentBlock());
        liste.push_back({b.text(), Seite(d, ZeilenUnten(l, b)), Seite(d, oben),
                         (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0});
    }
    return liste;
}

// An empty report database.
CString LeereDatenbank(const testhilfe::TempDir& dir, const char* name)
{
    const CString pfad(dir.file(name).c_str());
    CDaoDatabase db;
    db.Create(pfad);
    db.Close();
    return pfad;
}

// A definition filled from the database at `pfad`.
std::unique_ptr<CDruckbericht> Gefuellt(const QString& definition, const CString& pfad)
{
    auto bericht = std::make_unique<CDruckbericht>();
    EXPECT_TRUE(bericht->LadeText(definition));
    CDaoDatabase db;
    db.Open(pfad, 0, 1);
    EXPECT_TRUE(bericht->Fuelle(db));
    db.Close();
    return bericht;
}

// Paragraphs that push what follows them down the page.
QString Fuellung(int absaetze)
{
    QString fuellung;
    for (int i = 0; i < absaetze; ++i) fuellung += u"<p>Absatz %1</p>"_s.arg(i);
    return fuellung;
}

// The first table of the report.
QTextTable* ErsteTabelle(const QTextDocument& d)
{
    for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it)
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) return t;
    return nullptr;
}

// Every cell of every body row starts and ends on the page the row's first cell starts on;
// the rows that went over to a new page are counted.
void ZeilenGanz(const QTextDocument& d, QTextTable* tabelle, int& uebergegangen)
{
    QAbstractTextDocumentLayout* l = d.documentLayout();
    for (int z = tabelle->format().headerRowCount(); z < tabelle->rows(); ++z) {
        const QTextBlock links = tabelle->cellAt(z, 0).firstCursorPosition().block();
        const int seite = Seite(d, ZeilenOben(l, links));
        for (int s = 0; s < tabelle->columns(); ++s) {
            EXPECT_EQ(Seite(d, ZeilenOben(l, tabelle->cellAt(z, s).firstCursorPosition().block())), seite) << "row " << z;
            EXPECT_EQ(Seite(d, ZeilenUnten(l, tabelle->cellAt(z, s).lastCursorPosition().block())), seite) << "row " << z;
        }
        if (links.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) ++uebergegangen;
    }
}

} // namespace

// Wherever the filler puts a heading and its lead-in line (at a page's foot, across the page
// end, well inside the page), neither is left at the foot of a page without the table they
// lead into; none is moved that needs no moving, and a table's heading rows alone do not count
// as the table.
TEST(DruckberichtLayout, AHeadingAndItsLeadInGoOverToThePageOfTheirTable)
{
    testhilfe::TempDir dir;
    const CString pfad(dir.file("bericht.sqlite").c_str());
    {
        CDaoDatabase db;
        db.Create(pfad);
        CDaoTableDef td(&db);
        td.Create("ZEILEN");
        td.CreateField("Nr", dbLong, 4);
        td.Append();
        CDaoRecordset rs(&db);
        rs.Open(&td, dbOpenTable, dbAppendOnly);
        for (int i = 1; i <= 12; ++i) {
            rs.AddNew();
            rs.SetFieldValue("Nr", COleVariant(i));
            rs.Update();
        }
        rs.Close();
        td.Close();
        db.Close();
    }
    int bewegt = 0, geblieben = 0;
    for (int absaetze = 30; absaetze <= 80; ++absaetze) {
        SCOPED_TRACE(absaetze);
        QString fuellung;
        for (int i = 0; i < absaetze; ++i) fuellung += u"<p>Absatz %1 des Berichts</p>"_s.arg(i);
        const QString definition =
            u"<html><head><title>T</title>"
            u"<script type=\"application/sql\" id=\"zeilen\">SELECT Nr FROM ZEILEN ORDER BY Nr</script></head><body>"_s
            + fuellung
            + u"<h2>3 Ma\u00dfnahmen</h2><h3>Eingangswerte der Bemessung, eine Zeile, die in das Layout f\u00fchrt:</h3>"
              u"<table border=\"1\"><thead><tr><th>Kopf</th></tr></thead>{{#zeilen}}<tr><td>Zeile {{Nr}}</td></tr>{{/zeilen}}</table>"
              u"<p>Danach</p></body></html>"_s;
        CDruckbericht bericht;
        ASSERT_TRUE(bericht.LadeText(definition));
        CDaoDatabase db;
        db.Open(pfad, 0, 1);
        ASSERT_TRUE(bericht.Fuelle(db));
        db.Close();
        const std::vector<Ueberschrift> liste = Ueberschriften(*bericht.Dokument());
        ASSERT_EQ(liste.size(), 2u);
        for (const Ueberschrift& u : liste) {
            EXPECT_EQ(u.seite, u.folgendeSeite) << u.text.toStdString();
            // Broken before only where it would have stood apart.
            if (u.umbruch) ++bewegt;
            else ++geblieben;
        }
        // The heading above the lead-in goes along with it.
        EXPECT_EQ(liste[0].seite, liste[1].seite);
    }
    // The filler put the pair at the foot of a page in some cases and not in others.
    EXPECT_GT(bewegt, 0);
    EXPECT_GT(geblieben, 0);
}

// A row whose cells hold several lines is not broken over two pages: wherever the filler puts
// the table, each row stands whole on one page.
TEST(DruckberichtLayout, ATableRowStandsWholeOnOnePage)
{
    testhilfe::TempDir dir;
    const CString pfad = LeereDatenbank(dir, "zeilen.sqlite");
    QString zeilen;
    for (int i = 0; i < 40; ++i)
        zeilen += u"<tr><td>Anlage %1</td><td>Zeile eins<br>Zeile zwei<br>Zeile drei<br>Zeile vier</td></tr>"_s.arg(i);
    int geteilt = 0;
    for (int absaetze = 0; absaetze < 12; ++absaetze) {
        SCOPED_TRACE(absaetze);
        const auto bericht = Gefuellt(u"<html><body>"_s + Fuellung(absaetze)
                                          + u"<table border=\"1\"><thead><tr><th>A</th><th>B</th></tr></thead>"_s + zeilen
                                          + u"</table></body></html>"_s,
                                      pfad);
        const QTextDocument& d = *bericht->Dokument();
        ASSERT_GE(d.pageCount(), 2);
        QTextTable* tabelle = ErsteTabelle(d);
        ASSERT_NE(tabelle, nullptr);
        ZeilenGanz(d, tabelle, geteilt);
    }
    EXPECT_GT(geteilt, 0) << "some rows had to go over";
}

// A legend inside a heading prints at the size the style sheet gives it, as the same legend
// in a paragraph does.
TEST(DruckberichtLayout, ALegendInAHeadingHasTheSizeOfItsStyle)
{
    testhilfe::TempDir dir;
    const CString pfad(dir.file("leer.sqlite").c_str());
    {
        CDaoDatabase db;
        db.Create(pfad);
        db.Close();
    }
    const QString legende = u"<span class=\"legende\">L L\u00e4nge, B Breite, T Tiefe</span>"_s;
    CDruckbericht bericht;
    ASSERT_TRUE(bericht.LadeText(u"<html><head><style>h3 { font-size: 9pt; } span.legende { font-size: 7pt; }</style></head><body>"
                                 u"<h3>Bemessungswerte:<br>"_s + legende + u"</h3><p>"_s + legende
                                 + u"</p></body></html>"_s));
    CDaoDatabase db;
    db.Open(pfad, 0, 1);
    ASSERT_TRUE(bericht.Fuelle(db));
    db.Close();
    const QTextDocument& d = *bericht.Dokument();
    d.pageCount();
    const QTextBlock ueberschrift = d.begin();
    const QTextBlock absatz = ueberschrift.next();
    ASSERT_EQ(ueberschrift.layout()->lineCount(), 2);
    ASSERT_EQ(absatz.layout()->lineCount(), 1);
    EXPECT_DOUBLE_EQ(ueberschrift.layout()->lineAt(1).height(), absatz.layout()->lineAt(0).height());
}

// A heading that goes over to the page of its table takes the table's rows with it whole:
// wherever the filler puts them, the heading, the first row and every row's cells stand
// together (a row sent over before the heading moved once left its first cell alone on the
// page after).
TEST(DruckberichtLayout, ARowMovedBeforeItsHeadingFollowedStaysWhole)
{
    testhilfe::TempDir dir;
    const CString pfad = LeereDatenbank(dir, "hinweise.sqlite");
    QString zeilen;
    for (int i = 0; i < 3; ++i)
        zeilen += u"<tr><td>Anlage %1</td><td>!</td><td>Erste Zeile<br>zweite<br>dritte<br>vierte<br>f\u00fcnfte<br>sechste</td></tr>"_s.arg(i);
    int bewegt = 0, uebergegangen = 0;
    for (int absaetze = 40; absaetze <= 70; ++absaetze) {
        SCOPED_TRACE(absaetze);
        const auto bericht = Gefuellt(u"<html><body>"_s + Fuellung(absaetze)
                                          + u"<h3>Hinweise zur Bemessung:</h3><table border=\"1\"><thead><tr><th>A</th><th>K</th><th>H</th></tr></thead>"_s
                                          + zeilen + u"</table></body></html>"_s,
                                      pfad);
        const QTextDocument& d = *bericht->Dokument();
        const std::vector<Ueberschrift> liste = Ueberschriften(d);
        ASSERT_EQ(liste.size(), 1u);
        EXPECT_EQ(liste[0].seite, liste[0].folgendeSeite);
        bewegt += liste[0].umbruch;
        QTextTable* tabelle = ErsteTabelle(d);
        ASSERT_NE(tabelle, nullptr);
        ZeilenGanz(d, tabelle, uebergegangen);
    }
    EXPECT_GT(bewegt, 0) << "the heading had to go over somewhere";
    EXPECT_GT(uebergegangen, 0) << "some rows had to go over";
}
