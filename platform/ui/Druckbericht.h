#pragma once
// The print report: a report definition is an HTML layout with Mustache tags and named SQL
// queries on a report database, kept in one file as
//   <script type="application/sql" id="name">SELECT ...</script>
// elements. Each query's rows fill the section of its name ({{#name}}...{{/name}}), the
// row's columns by their names. Images the caller supplies stand in the layout as
// <img src="bild:name">. The filled layout is a QTextDocument, paginated once, that prints,
// previews and saves as PDF with the document's title and page numbers below each page and,
// from the second page on, a running head: the content of the layout's
// <meta name="kopfzeile" content="..."> on the left and of "kopfzeile-rechts" on the right, as
// the queries filled them.
#include <QBrush>
#include <QImage>
#include <QMap>
#include <QSizeF>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CDaoDatabase;
class QPageLayout;
class QPaintDevice;
class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QRectF;
class QTextDocument;
class QTextTable;
class QAbstractTextDocumentLayout;
class QTextBlock;
class QThread;

class CDruckbericht {
public:
    CDruckbericht();
    ~CDruckbericht();
    CDruckbericht(const CDruckbericht&) = delete;
    CDruckbericht& operator=(const CDruckbericht&) = delete;

    // Reads a definition; false with Fehler() when the file cannot be read or holds no layout.
    bool Lade(const QString& pfad);
    // The definition from a text (UTF-8 HTML as above).
    bool LadeText(const QString& definition);

    // Runs every query on db and fills the layout. Errors of the database layer come as
    // CDaoException; false with Fehler() when the layout does not parse. Lese and Setze in one.
    bool Fuelle(CDaoDatabase& db);
    // The queries and the layout's text: what needs the database and the printer's page.
    bool Lese(CDaoDatabase& db);
    // The text read set as pages, what belongs together on one: the long part of a long report.
    // `weiter` hears between its pieces how far it is (0 to 100), and stops it by answering
    // false; then Setze answers false and the report stays unfinished. Touches nothing but the
    // report itself, so it may run on a thread of its own while no other uses the report; the
    // document is then that thread's until it is handed on.
    bool Setze(const std::function<bool(int)>& weiter = {});
    // Hands the report set on this thread to `ziel`, which draws it from then on. The lines'
    // shaping holds this thread's fonts, which go when the thread ends: they go now.
    void Uebergib(QThread* ziel);
    // On the thread it was handed to, before it is drawn: the layout's timers come along with
    // it only when this thread's loop turns, and would be missed by whatever uses it first.
    void Uebernimm();

    // The page number below each page: %1 the page, %2 the pages.
    void SetzeSeitenFormat(const QString& format) { seitenFormat_ = format; }
    // An image for <img src="bild:name">; set it before Fuelle.
    void SetzeBild(const QString& name, const QImage& bild);

    // The query names of the definition, in the order they stand.
    QStringList Abfragen() const;
    QString Fehler() const { return fehler_; }
    // The filled report (empty before Fuelle).
    QTextDocument* Dokument() const { return dokument_.get(); }
    QString Html() const { return html_; }

    // A4 portrait, the report's margins.
    static QPageLayout Seitenformat();
    // The height of a page as the layout counts it, in its fixed-point numbers (64ths of a
    // pixel, cut off): a little less than the page size it is given. Its pages begin at
    // multiples of it.
    static double Seitenhoehe(const QTextDocument& dokument);
    static void Einrichten(QPrinter& printer);
    // The pages of the filled report.
    int Seiten() const;
    // Prints the filled report's pages on a set-up printer (preview, paper or PDF), each with
    // the report's title and its page number below; `gedruckt` hears of each page drawn (the
    // page, the pages).
    void Drucke(QPagedPaintDevice* printer, const std::function<void(int, int)>& gedruckt = {}) const;
    // Draws one page (from 0) with its running head and footer on a painter whose origin is the
    // top left corner of the printable area, at the resolution of the device it draws on.
    void ZeichneSeite(QPainter& maler, const QPaintDevice& geraet, int seite) const;
    // How many pages were drawn since the report was filled, by preview, printer and PDF.
    int GezeichneteSeiten() const { return gezeichnet_; }
    // Writes the filled report as a PDF file, which replaces one of that name only when it was
    // written whole; false with Fehler() saying why when it cannot be written.
    bool SpeicherePdf(const QString& pfad, const std::function<void(int, int)>& gedruckt = {});

private:
    void Paginiere();
    // What belongs together stands on one page: a heading (h1 to h6, also the lines that lead
    // into a table) left at the foot of a page without anything of what it leads into goes
    // over to the next page, and so does a table row broken over two pages. In time that
    // grows with the report: one pass from the top, each table laid out once more for what
    // its rows' heights cannot tell. `stand` hears how far the pass is (the share of the
    // report above it) and stops it by answering false.
    bool HalteZusammen(const std::function<bool(double)>& stand);
    // Text in headings at the size the layout's style sheet sets.
    void GroessenWieGesetzt();
    // The tables' collapsed 1 px grid drawn by each cell's own edges, where that looks the same,
    // or by the report itself where each cell takes the table's own padding.
    void EinfacheLinien();
    // A table whose grid the report draws itself, and where its rows and columns stand as the
    // layout draws them, measured when the table is first drawn.
    struct Gitter {
        QTextTable* tabelle = nullptr;
        QBrush linie;
        bool vermessen = false;
        double x = 0.0, y = 0.0;     // where the layout draws the table, in whole pixels
        std::vector<double> spalten; // each column's left and, last, the right end, from x
        std::vector<double> zeilen;  // each row's top, from y
        std::vector<double> hoehen;  // each row's height
        int kopf = 0;                // the header rows each page repeats
        int ersteSeite = 0, letzteSeite = 0;
        double kopfOben = 0.0;       // the top of a repeated header below its page's top
        double untenRand = 0.0;      // what the layout keeps free at a page's foot
    };
    void Vermiss(Gitter& gitter) const;
    void ZeichneGitter(QPainter& maler, int seite, const QRectF& ausschnitt) const;
    // Keeps each body row of the table on one page (one taller than a page excepted); false
    // when its first body row is broken where the table begins, which then has to go over.
    bool HalteZeilen(QTextTable* tabelle);
    // The page a point of the laid-out report lies on.
    int Seite(double y) const;
    // Device pixels of the report's layout to a pixel of the report's style (96 to the inch).
    double Skala() const;
    // Whether the block's first line stands across a page end.
    bool UeberDasSeitenende(QAbstractTextDocumentLayout* layout, const QTextBlock& block) const;

    struct Abfrage {
        QString name;
        QString sql;
    };
    std::vector<Abfrage> abfragen_;
    QString layout_;
    QString html_;
    QString fehler_;
    QString titel_;
    QString kopfzeile_;
    QString kopfzeileRechts_;
    QString seitenFormat_ = QStringLiteral("%1 / %2");
    QImage geraet_; // the resolution the report is laid out at
    QSizeF flaeche_; // a page's printable area, in millimetres
    // What the tables laid out so far showed of where a page ends for rows of their kind:
    // the lowest end of a line that stayed on its page, the highest of one taken over.
    std::map<QString, std::pair<double, double>> grenzen_;
    QMap<QString, QImage> bilder_;
    mutable int gezeichnet_ = 0;
    mutable std::vector<Gitter> gitter_;
    std::unique_ptr<QTextDocument> dokument_;
};
