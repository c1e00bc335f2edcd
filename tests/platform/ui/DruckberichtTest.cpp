// The print report's layout: headings and the lines that lead into a table stand on the page
// of what they lead into.
#include "platform/Dao.h"
#include "platform/ui/Druckbericht.h"
#include "tests/common/BerichtSeiten.h"
#include "tests/common/Programm.h"
#include "tests/common/TempDir.h"

#include <QAbstractTextDocumentLayout>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::Literals::StringLiterals;
using namespace testhilfe;

namespace {

// A report filled from a definition and an empty database.
class Bericht {
public:
    explicit Bericht(const QString& definition)
    {
        {
            CDaoDatabase db;
            db.Create(pfad_);
            db.Close();
        }
        EXPECT_TRUE(bericht.LadeText(definition));
        CDaoDatabase db;
        db.Open(pfad_, 0, 1);
        EXPECT_TRUE(bericht.Fuelle(db));
        db.Close();
    }
    const QTextDocument& Dokument() const { return *bericht.Dokument(); }
    CDruckbericht bericht;

private:
    testhilfe::TempDir dir_;
    const CString pfad_{dir_.file("leer.sqlite").c_str()};
};

// A report of `tabellen` sections, each a heading, a lead-in and a table of `zeilen` rows of one,
// several and four lines in no order that repeats with the pages, after `vorweg`; `polster`
// gives each table's cell padding.
QString Tabellen(const QString& kopf, const QString& vorweg, int tabellen, int zeilen, const std::function<int(int)>& polster)
{
    QString html = u"<html><head>"_s + kopf +
                   u"<style>table.daten { border-collapse: collapse; } table.daten td { font-size: 8pt; } "
                   u"h2 { font-size: 12pt; margin-top: 14pt; } h3 { font-size: 9pt; margin-top: 8pt; }</style></head><body>"_s +
                   vorweg;
    for (int t = 0; t < tabellen; ++t) {
        html += u"<h2>%1 Abschnitt</h2><h3>Tabelle %1:</h3><table class=\"daten\" border=\"1\" cellspacing=\"0\" "
                u"cellpadding=\"%2\"><thead><tr><th>Name</th><th>Wert</th><th>Hinweis</th></tr></thead>"_s.arg(t).arg(polster(t));
        for (int i = 0; i < zeilen; ++i) {
            const int k = (i * i * 7 + i + t * 3) % 10;
            const QString hinweis = k < 3 ? u"Ein langer Hinweis, der in der Spalte umbricht und mehrere Zeilen braucht"_s
                                  : k < 6 ? u"eins<br>zwei<br>drei<br>vier"_s
                                          : u"kurz"_s;
            html += u"<tr><td>Element %1</td><td>%2</td><td>%3</td></tr>"_s.arg(i).arg(i * 1.5).arg(hinweis);
        }
        html += u"</table><p>Danach ein Absatz.</p>"_s;
    }
    return html + u"</body></html>"_s;
}

// Two tables of 70 rows of one line each after `vorweg`, `kopf` in the head; `polster` gives
// each table's cell padding.
QString EinzeiligeTabellen(const QString& kopf, const QString& vorweg, const std::function<int(int)>& polster)
{
    QString html = u"<html><head>"_s + kopf
                   + u"<style>table.daten { border-collapse: collapse; } table.daten td { font-size: 8pt; }</style></head><body>"_s
                   + vorweg;
    for (int t = 0; t < 2; ++t) {
        html += u"<p>Tabelle %1:</p><table class=\"daten\" border=\"1\" cellspacing=\"0\" cellpadding=\"%2\">"
                u"<thead><tr><th>Name</th><th>Wert</th><th>Einheit</th></tr></thead>"_s.arg(t).arg(polster(t));
        for (int i = 0; i < 70; ++i) html += u"<tr><td>Element %1</td><td>%2</td><td>m\u00b3</td></tr>"_s.arg(i).arg(i * 1.5);
        html += u"</table>"_s;
    }
    return html + u"<p>Danach ein Absatz.</p></body></html>"_s;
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

// A row whose cells hold several lines is not broken over two pages, whichever of its cells
// holds them: wherever the filler puts the table, every cell of each row stands on the row's
// page, and no page holds the table's heading rows without a row.
TEST(DruckberichtLayout, ATableRowStandsWholeOnOnePage)
{
    struct Fall {
        const char* name;
        const char* kopf;
        const char* zeile;
    };
    const Fall faelle[] = {
        {"the second cell longer", "<th>A</th><th>B</th>",
         "<tr><td>Anlage %1</td><td>Zeile eins<br>Zeile zwei<br>Zeile drei<br>Zeile vier</td></tr>"},
        {"the first cell longer", "<th>A</th><th>B</th>", "<tr><td>Anlage %1<br>zwei<br>drei<br>vier</td><td>kurz</td></tr>"},
        {"one cell", "<th>A</th>", "<tr><td>Anlage %1<br>Zeile zwei<br>Zeile drei<br>Zeile vier</td></tr>"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QString zeilen;
        for (int i = 0; i < 40; ++i) zeilen += QString::fromUtf8(fall.zeile).arg(i);
        int uebergegangen = 0;
        for (int absaetze = 0; absaetze < 12; ++absaetze) {
            SCOPED_TRACE(absaetze);
            QString fuellung;
            for (int i = 0; i < absaetze; ++i) fuellung += u"<p>Absatz %1</p>"_s.arg(i);
            Bericht bericht(u"<html><body>"_s + fuellung + u"<table border=\"1\"><thead><tr>"_s + QString::fromUtf8(fall.kopf)
                            + u"</tr></thead>"_s + zeilen + u"</table></body></html>"_s);
            const QTextDocument& d = bericht.Dokument();
            ASSERT_GE(d.pageCount(), 2);
            const std::vector<std::string> fehler = Fehler(d);
            EXPECT_TRUE(fehler.empty()) << fehler.front();
            // A row that would have been broken goes over: the row above takes room at its foot.
            QTextTable* tabelle = Tabellen(d).at(0);
            for (int z = 1; z < tabelle->rows(); ++z)
                if (tabelle->cellAt(z, 0).format().hasProperty(QTextFormat::TableCellBottomPadding)) ++uebergegangen;
        }
        EXPECT_GT(uebergegangen, 0) << "some rows had to go over";
    }
}

// The report's tables draw their 1 px grid by each cell's own edges, not as Qt's collapsed
// grid (which looks up every cell's neighbours for each edge it lays out or draws): every
// row and cell stands on the page and at the place the collapsed grid had it. On a page a
// table goes on to, the collapsed grid set its rows a whole line's width lower than its half
// on the first: 0.15 mm, which the cells' edges cannot give; so to 0.2 mm. The same
// definition laid out by Qt alone, as it was before, is the measure; its rows hold one line
// each, which the pass never gives room, so the two differ in the grid alone.
TEST(DruckberichtLayout, TheGridDrawnByTheCellsLeavesEveryRowWhereTheCollapsedGridHadIt)
{
    const QString html = EinzeiligeTabellen({}, u"<p>Ein Absatz vorweg.</p>"_s, [](int t) { return t + 2; });
    Bericht bericht(html);
    const QTextDocument& d = bericht.Dokument();
    QTextDocument wieFrueher;
    wieFrueher.setDefaultFont(d.defaultFont());
    wieFrueher.setDefaultTextOption(d.defaultTextOption());
    wieFrueher.documentLayout()->setPaintDevice(d.documentLayout()->paintDevice());
    wieFrueher.setDocumentMargin(d.documentMargin());
    wieFrueher.setPageSize(d.pageSize());
    wieFrueher.setHtml(bericht.bericht.Html());
    ASSERT_GE(wieFrueher.pageCount(), 3);
    ASSERT_EQ(d.pageCount(), wieFrueher.pageCount());
    const double mm02 = 0.2 / 25.4 * d.documentLayout()->paintDevice()->logicalDpiY();
    const std::vector<QTextTable*> tabellen = Tabellen(d), vorher = Tabellen(wieFrueher);
    ASSERT_EQ(tabellen.size(), 2u);
    ASSERT_EQ(vorher.size(), 2u);
    for (size_t i = 0; i < tabellen.size(); ++i) {
        ASSERT_TRUE(vorher[i]->format().borderCollapse());
        EXPECT_FALSE(tabellen[i]->format().borderCollapse()) << "the grid is drawn by the cells";
        ASSERT_EQ(tabellen[i]->rows(), vorher[i]->rows());
        for (int z = 0; z < tabellen[i]->rows(); ++z)
            for (int c = 0; c < tabellen[i]->columns(); ++c) {
                const QTextBlock jetzt = tabellen[i]->cellAt(z, c).firstCursorPosition().block();
                const QTextBlock frueher = vorher[i]->cellAt(z, c).firstCursorPosition().block();
                const double oben = ZeilenOben(d.documentLayout(), jetzt);
                const double obenFrueher = ZeilenOben(wieFrueher.documentLayout(), frueher);
                EXPECT_EQ(Seite(d, oben), Seite(wieFrueher, obenFrueher)) << "table " << i << " row " << z;
                EXPECT_NEAR(oben, obenFrueher, mm02) << "table " << i << " row " << z << " column " << c;
                EXPECT_NEAR(d.documentLayout()->blockBoundingRect(jetzt).left(),
                            wieFrueher.documentLayout()->blockBoundingRect(frueher).left(), 0.01)
                    << "table " << i << " row " << z << " column " << c;
            }
    }
    EXPECT_NEAR(ZeilenOben(d.documentLayout(), d.lastBlock()), ZeilenOben(wieFrueher.documentLayout(), wieFrueher.lastBlock()), mm02);
    const std::vector<std::string> fehler = Fehler(d);
    EXPECT_TRUE(fehler.empty()) << fehler.front();
}

// A table whose cells all take the table's own padding has its lines drawn by the report, one
// whose cells have a padding of their own by the cells' edges, as before. The same report both
// ways, the cells' padding the table's, shows every page the same, to a pixel of the report's
// resolution: the header rows each page repeats, the last row, and the row at each page's foot,
// which reaches down to the page's limit or ends with its text, as the space left below it
// decides. Its rows hold a line each, so the pass gives none of them room and the two are laid
// out alike; the filler before the tables moves where their pages end.
TEST(DruckberichtLayout, TheLinesTheReportDrawsAreThoseTheCellsEdgesDrew)
{
    const auto bild = [](const CDruckbericht& bericht, int seite) {
        QImage bild(1100, 1700, QImage::Format_RGB32);
        bild.setDotsPerMeterX(qRound(150 / 0.0254));
        bild.setDotsPerMeterY(qRound(150 / 0.0254));
        bild.fill(Qt::white);
        QPainter maler(&bild);
        bericht.ZeichneSeite(maler, bild, seite);
        return bild;
    };
    for (int absaetze = 0; absaetze < 12; ++absaetze) {
        SCOPED_TRACE(absaetze);
        QString vorweg;
        for (int i = 0; i < absaetze; ++i) vorweg += u"<p>Absatz %1</p>"_s.arg(i);
        const QString html = EinzeiligeTabellen(u"<title>Bericht</title>"_s, vorweg, [](int) { return 3; });
        QString eigenesPolster = html;
        eigenesPolster.replace(u"<td>"_s, u"<td style=\"padding: 3px\">"_s).replace(u"<th>"_s, u"<th style=\"padding: 3px\">"_s);
        const Bericht selbst(html), zellen(eigenesPolster);
        const auto kanten = [](const QTextDocument& d) {
            return Tabellen(d).at(0)->cellAt(1, 0).format().hasProperty(QTextFormat::TableCellTopBorderStyle);
        };
        ASSERT_FALSE(kanten(selbst.Dokument())) << "the report draws the lines";
        ASSERT_TRUE(kanten(zellen.Dokument())) << "the cells draw the lines";
        const int seiten = selbst.bericht.Seiten();
        ASSERT_GE(seiten, 3);
        ASSERT_EQ(zellen.bericht.Seiten(), seiten);
        // A line's end may stand a pixel of the report's resolution apart, an eighth of one
        // here; a line missing or moved changes a pixel by several times that.
        for (int s = 0; s < seiten; ++s) {
            const QImage a = bild(selbst.bericht, s), b = bild(zellen.bericht, s);
            int anders = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) anders += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 12;
            EXPECT_EQ(anders, 0) << "page " << s + 1;
        }
    }
}

// A long report of headings and tables whose rows hold one line or several: nothing it shows
// is broken or stands alone, and each break the pass set is needed, its own: without it, a
// row is broken or a heading stands alone.
TEST(DruckberichtLayout, EveryBreakIsNeededAndNothingIsBrokenOrAlone)
{
    Bericht bericht(Tabellen(QString(), u"<p>Ein Absatz vorweg.</p>"_s, 4, 90, [](int) { return 2; }));
    QTextDocument& d = *bericht.bericht.Dokument();
    const std::vector<std::string> fehler = Fehler(d);
    ASSERT_TRUE(fehler.empty()) << fehler.front();
    // What a cell has at its foot: its bottom padding and its line there. A row with room has
    // more than the table's other rows.
    const auto fuss = [](QTextTable* t, const QTextTableCellFormat& f) {
        return (f.hasProperty(QTextFormat::TableCellBottomPadding) ? f.bottomPadding() : t->format().cellPadding())
               + (f.bottomBorderStyle() == QTextFrameFormat::BorderStyle_Solid ? f.bottomBorder() : 0.0);
    };
    int zeilen = 0;
    for (QTextTable* t : Tabellen(d)) {
        double ohneRaum = std::numeric_limits<double>::infinity();
        for (int z = t->format().headerRowCount(); z < t->rows(); ++z)
            ohneRaum = std::min(ohneRaum, fuss(t, t->cellAt(z, 0).format().toTableCellFormat()));
        for (int z = t->format().headerRowCount(); z < t->rows(); ++z) {
            if (fuss(t, t->cellAt(z, 0).format().toTableCellFormat()) <= ohneRaum + 1e-9) continue;
            std::vector<QTextTableCellFormat> vorher;
            for (int c = 0; c < t->columns(); ++c) {
                QTextTableCell zelle = t->cellAt(z, c);
                vorher.push_back(zelle.format().toTableCellFormat());
                QTextTableCellFormat ohne = vorher.back();
                ohne.setBottomPadding(ohneRaum - (fuss(t, ohne) - ohne.bottomPadding()));
                zelle.setFormat(ohne);
            }
            EXPECT_FALSE(Fehler(d).empty()) << "the room at the foot of row " << z << " was not needed";
            for (int c = 0; c < t->columns(); ++c) t->cellAt(z, c).setFormat(vorher[static_cast<size_t>(c)]);
            ++zeilen;
        }
    }
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0 || !(b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore))
            continue;
        QTextBlockFormat format = b.blockFormat();
        format.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        QTextCursor(b).setBlockFormat(format);
        EXPECT_FALSE(Fehler(d).empty()) << "the break before " << b.text().toStdString() << " was not needed";
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(format);
    }
    EXPECT_TRUE(Fehler(d).empty());
    EXPECT_GT(zeilen, 3) << "rows had to go over";
}

namespace {

// The pass as the report had it before: after each heading it moved, the whole report was
// laid out anew, and a heading left alone by the one below it going over went in the next
// round, the break then standing before the first of them. (Its rows' pass is left out: the
// tables it is given hold rows of one line, which the layout never breaks.)
void UeberschriftenWieFrueher(QTextDocument& d)
{
    QAbstractTextDocumentLayout* l = d.documentLayout();
    const auto bricht = [](const QTextBlock& b) { return (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0; };
    const auto brich = [](const QTextBlock& b, bool ja) {
        QTextBlockFormat f = b.blockFormat();
        f.setPageBreakPolicy(ja ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
        QTextCursor(b).setBlockFormat(f);
    };
    std::set<int> verschobene;
    for (int runde = 0; runde < 20; ++runde) {
        d.pageCount();
        bool verschoben = false;
        for (auto it = d.rootFrame()->begin(); !it.atEnd(); ++it) {
            const QTextBlock block = it.currentBlock();
            if (it.currentFrame() || !block.isValid() || block.blockFormat().headingLevel() == 0 || bricht(block)) continue;
            auto weiter = it;
            ++weiter;
            if (weiter.atEnd()) continue;
            double anfang = 0.0;
            if (auto* t = qobject_cast<QTextTable*>(weiter.currentFrame()))
                anfang = ZeilenOben(l, t->cellAt(std::min(t->format().headerRowCount(), t->rows() - 1), 0).firstCursorPosition().block());
            else
                anfang = ZeilenOben(l, weiter.currentBlock());
            if (Seite(d, anfang) <= Seite(d, ZeilenUnten(l, block))) continue;
            brich(block, true);
            verschobene.insert(block.blockNumber());
            const QTextBlock folgt = weiter.currentBlock();
            if (!weiter.currentFrame() && folgt.isValid() && verschobene.erase(folgt.blockNumber())) brich(folgt, false);
            verschoben = true;
        }
        if (!verschoben) return;
    }
}

// The page each block of the report begins on, and the blocks a break stands before.
std::vector<std::pair<int, bool>> Seitenumbrueche(const QTextDocument& d)
{
    std::vector<std::pair<int, bool>> s;
    QAbstractTextDocumentLayout* l = d.documentLayout();
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        if (b.layout() && b.layout()->lineCount() > 0)
            s.emplace_back(Seite(d, ZeilenOben(l, b)), (b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0);
    return s;
}

} // namespace

// Headings go over to the same pages as when the report was laid out anew after each heading
// it moved: wherever the filler puts a heading and its lead-in, every block begins on the page
// it began on then, with the same breaks.
TEST(DruckberichtLayout, HeadingsGoToThePagesTheyWentToWhenTheReportWasLaidOutAfterEachMove)
{
    QString zeilen;
    for (int i = 1; i <= 12; ++i) zeilen += u"<tr><td>Zeile %1</td></tr>"_s.arg(i);
    int bewegt = 0;
    for (int absaetze = 30; absaetze <= 80; ++absaetze) {
        SCOPED_TRACE(absaetze);
        QString fuellung;
        for (int i = 0; i < absaetze; ++i) fuellung += u"<p>Absatz %1 des Berichts</p>"_s.arg(i);
        Bericht bericht(u"<html><head><title>T</title></head><body>"_s + fuellung
                        + u"<h2>3 Ma\u00dfnahmen</h2><h3>Eingangswerte der Bemessung, eine Zeile, die in das Layout f\u00fchrt:</h3>"
                          u"<table border=\"1\"><thead><tr><th>Kopf</th></tr></thead>"_s
                        + zeilen + u"</table><h3>Danach</h3><p>Der Schluss</p></body></html>"_s);
        QTextDocument& d = *bericht.bericht.Dokument();
        const auto jetzt = Seitenumbrueche(d);
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
            QTextBlockFormat f = b.blockFormat();
            if (!(f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)) continue;
            ++bewegt;
            f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            QTextCursor(b).setBlockFormat(f);
        }
        UeberschriftenWieFrueher(d);
        EXPECT_EQ(jetzt, Seitenumbrueche(d));
    }
    EXPECT_GT(bewegt, 0) << "headings had to go over";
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
    QString zeilen;
    for (int i = 0; i < 3; ++i)
        zeilen += u"<tr><td>Anlage %1</td><td>!</td><td>Erste Zeile<br>zweite<br>dritte<br>vierte<br>f\u00fcnfte<br>sechste</td></tr>"_s.arg(i);
    int bewegt = 0, uebergegangen = 0;
    for (int absaetze = 40; absaetze <= 70; ++absaetze) {
        SCOPED_TRACE(absaetze);
        QString fuellung;
        for (int i = 0; i < absaetze; ++i) fuellung += u"<p>Absatz %1</p>"_s.arg(i);
        Bericht bericht(u"<html><body>"_s + fuellung
                        + u"<h3>Hinweise zur Bemessung:</h3><table border=\"1\"><thead><tr><th>A</th><th>K</th><th>H</th></tr></thead>"_s
                        + zeilen + u"</table></body></html>"_s);
        const QTextDocument& d = bericht.Dokument();
        const std::vector<std::string> fehler = Fehler(d);
        EXPECT_TRUE(fehler.empty()) << fehler.front();
        const std::vector<Ueberschrift> liste = Ueberschriften(d);
        ASSERT_EQ(liste.size(), 1u);
        bewegt += liste[0].umbruch;
        // A row that begins a page the row above does not reach went over.
        QTextTable* tabelle = Tabellen(d).at(0);
        for (int z = 2; z < tabelle->rows(); ++z)
            if (Seite(d, ZeileVon(d, tabelle, z).oben) > Seite(d, ZeileVon(d, tabelle, z - 1).unten)) ++uebergegangen;
    }
    EXPECT_GT(bewegt, 0) << "the heading had to go over somewhere";
    EXPECT_GT(uebergegangen, 0) << "some rows had to go over";
}

// The keep-together pass lays a table out only for a room of its rows it has not measured
// before and sets the room it decided once at the end: the pages of a long report whose rows go
// over are those the pass gave when it laid the table
// out after each round, page for page, each line with its text and at its place. The fixture
// holds each page of that earlier pass: a digest of its lines and places, and its first line.
TEST(DruckberichtLayout, ThePagesAreThoseOfThePassThatLaidOutEachRound)
{
    QString vorweg;
    for (int i = 0; i < 7; ++i) vorweg += u"<p>Absatz %1 vorweg</p>"_s.arg(i);
    Bericht bericht(Tabellen(u"<title>Bericht</title>"_s, vorweg, 6, 120, [](int t) { return 2 + t % 2; }));
    const QTextDocument& d = bericht.Dokument();
    std::vector<std::string> seiten;
    int nr = 0;
    for (const QString& text : SeitenTexte(d, true)) {
        const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex();
        seiten.push_back(std::to_string(++nr) + " " + digest.toStdString() + " " + text.section(u'\n', 0, 0).toStdString());
    }
    const std::string fixture = std::string(KALVENA_FIXTURES) + "/bericht/seiten-jede-runde.txt";
    std::vector<std::string> vorher;
    {
        std::ifstream ein(fixture);
        for (std::string zeile; std::getline(ein, zeile);)
            if (!zeile.empty()) vorher.push_back(zeile);
    }
    ASSERT_GE(vorher.size(), 20u) << fixture;
    ASSERT_EQ(seiten.size(), vorher.size()) << "pages";
    for (size_t s = 0; s < seiten.size(); ++s) EXPECT_EQ(seiten[s], vorher[s]);
    // The rule fired: rows went over, each by room at the foot of the row above it, more than
    // the rows of its table have as a rule.
    int mitRaum = 0;
    for (QTextTable* t : Tabellen(d)) {
        const auto fuss = [&](int z) {
            const QTextTableCellFormat f = t->cellAt(z, 0).format().toTableCellFormat();
            return f.hasProperty(QTextFormat::TableCellBottomPadding) ? f.bottomPadding() : t->format().cellPadding();
        };
        std::map<double, int> wieOft;
        for (int z = t->format().headerRowCount(); z < t->rows(); ++z) ++wieOft[fuss(z)];
        const double ueblich = std::max_element(wieOft.begin(), wieOft.end(), [](const auto& a, const auto& b) {
                                   return a.second < b.second;
                               })->first;
        for (int z = t->format().headerRowCount(); z < t->rows(); ++z) mitRaum += fuss(z) > ueblich + 1e-9;
    }
    // Six rows of this report go over.
    EXPECT_GE(mitRaum, 6);
}

namespace {

// The text pdftotext reads from each page of a PDF file, in page order.
std::vector<QString> PdfSeiten(const std::string& pdf)
{
    QStringList seiten = Ausgabe(u"pdftotext"_s, {u"-layout"_s, QString::fromStdString(pdf), u"-"_s}).split(u'\f');
    if (!seiten.isEmpty() && seiten.back().trimmed().isEmpty()) seiten.removeLast();
    return {seiten.begin(), seiten.end()};
}

} // namespace

// Each page of the PDF holds only the text it shows. A heading or a line of text that the
// layout takes to the next page begins exactly where the page before ends: its text is on the
// page that shows it and on no other, not also drawn clipped (unseen, but found by a search and
// copied) at the foot of the page before.
TEST(DruckberichtPdf, ABlockAtThePageTopIsTextOfThatPageAlone)
{
    const QString ueberschrift = u"Eingangswerte der Bemessung"_s;
    for (int absaetze = 30; absaetze <= 80; ++absaetze) {
        QString html = u"<html><head><title>T</title></head><body>"_s;
        for (int i = 0; i < absaetze; ++i) html += u"<p>Absatz %1 des Berichts</p>"_s.arg(i);
        html += u"<h3>"_s + ueberschrift + u"</h3><p>Was folgt</p>"_s;
        for (int i = absaetze; i < absaetze + 50; ++i) html += u"<p>Absatz %1 des Berichts</p>"_s.arg(i);
        Bericht bericht(html + u"</body></html>"_s);
        const QTextDocument& d = bericht.Dokument();
        QTextBlock block;
        for (QTextBlock b = d.begin(); b.isValid() && !block.isValid(); b = b.next())
            if (b.text() == ueberschrift) block = b;
        ASSERT_TRUE(block.isValid());
        const int seite = Seite(d, ZeilenOben(d.documentLayout(), block));
        // The layout took the heading over: it begins where its page does.
        if (seite == 0 || ZeilenOben(d.documentLayout(), block) != seite * Seitenhoehe(d)) continue;
        SCOPED_TRACE(absaetze);
        testhilfe::TempDir dir;
        const std::string pdf = dir.file("bericht.pdf");
        ASSERT_TRUE(bericht.bericht.SpeicherePdf(QString::fromStdString(pdf)));
        const std::vector<QString> seiten = PdfSeiten(pdf);
        ASSERT_EQ(static_cast<int>(seiten.size()), d.pageCount()) << "pdftotext gave no pages";
        for (int s = 0; s < static_cast<int>(seiten.size()); ++s)
            EXPECT_EQ(seiten[static_cast<size_t>(s)].count(ueberschrift), s == seite ? 1 : 0) << "page " << s + 1;
        // And so every paragraph, the one at the top of each page among them.
        int oben = 0;
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
            if (!b.text().startsWith(u"Absatz ")) continue;
            const int s = Seite(d, ZeilenOben(d.documentLayout(), b));
            oben += ZeilenOben(d.documentLayout(), b) == s * Seitenhoehe(d);
            for (int t = 0; t < static_cast<int>(seiten.size()); ++t)
                EXPECT_EQ(seiten[static_cast<size_t>(t)].count(b.text()), t == s ? 1 : 0) << b.text().toStdString() << " on page " << t + 1;
        }
        EXPECT_GT(oben, 1) << "paragraphs at the top of a page";
        return;
    }
    FAIL() << "no filler took the heading to the top of a page";
}
