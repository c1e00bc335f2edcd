#include "platform/ui/Druckbericht.h"

#include "platform/Dao.h"
#include "platform/DateiDaneben.h"
#include "platform/Number.h"
#include "platform/ui/QtText.h"

#include <kainjow/mustache.hpp>

#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextOption>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QCoreApplication>
#include <QThread>
#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

const QRegularExpression& abfrageMuster()
{
    static const QRegularExpression muster(
        uR"re(<script\s+type\s*=\s*"application/sql"\s+id\s*=\s*"([A-Za-z_][A-Za-z0-9_]*)"\s*>(.*?)</script>\s*)re"_s,
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::CaseInsensitiveOption);
    return muster;
}

// A value as the report shows it: numbers with two decimals and the program's decimal
// character (a query formats with printf where it wants others), texts as stored.
std::string wertText(const COleVariant& v)
{
    switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: return {};
    case VT_BOOL: return v.boolVal ? "ja" : std::string();
    case VT_UI1: return std::to_string(v.bVal);
    case VT_I2: return std::to_string(v.iVal);
    case VT_I4: return std::to_string(v.lVal);
    case VT_R4:
    case VT_R8: {
        const double x = v.vt == VT_R4 ? double(v.fltVal) : v.dblVal;
        return platform::FormatDouble("%.2f", x);
    }
    case VT_BSTR: return ToQString(v.strVal).toStdString();
    default: {
        COleVariant kopie(v);
        kopie.ChangeType(VT_BSTR);
        return ToQString(kopie.strVal).toStdString();
    }
    }
}

// The content of the layout's <meta name="..." content="..."> as one line of plain text.
QString MetaText(const QString& html, const QString& name)
{
    const QRegularExpression meta(uR"re(<meta\s+name\s*=\s*")re"_s + QRegularExpression::escape(name)
                                      + uR"re("\s+content\s*=\s*"([^"]*)"\s*/?>)re"_s,
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = meta.match(html);
    if (!m.hasMatch()) return {};
    return QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().simplified();
}

void Geraet(QTextDocument& dokument, QImage& geraet);
// The printable area of the report's page as the printer gives it, in millimetres.
QSizeF Seitenflaeche();

// The layout's numbers: 64ths of a pixel, cut off; a point rounded to a whole pixel as it draws;
// and such a number rounded so.
double Fest(double x) { return std::trunc(x * 64.0) / 64.0; }
double Rund(double x) { return std::floor(x + 0.5); }
double Ganz(double x) { return Rund(Fest(x)); }

} // namespace

CDruckbericht::CDruckbericht() = default;
CDruckbericht::~CDruckbericht() = default;

bool CDruckbericht::Lade(const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler_ = datei.errorString();
        return false;
    }
    // A definition is a page of text; anything far larger is not one.
    constexpr qint64 kGroesste = 4 * 1024 * 1024;
    if (datei.size() > kGroesste) {
        fehler_ = u"Die Berichtsdefinition ist zu groß."_s;
        return false;
    }
    return LadeText(QString::fromUtf8(datei.readAll()));
}

bool CDruckbericht::LadeText(const QString& definition)
{
    abfragen_.clear();
    fehler_.clear();
    QString layout;
    qsizetype bis = 0;
    auto treffer = abfrageMuster().globalMatch(definition);
    while (treffer.hasNext()) {
        const QRegularExpressionMatch m = treffer.next();
        layout += definition.mid(bis, m.capturedStart() - bis);
        bis = m.capturedEnd();
        abfragen_.push_back({m.captured(1), m.captured(2).trimmed()});
    }
    layout += definition.mid(bis);
    if (layout.trimmed().isEmpty()) {
        fehler_ = u"Die Berichtsdefinition enthält kein Layout."_s;
        return false;
    }
    layout_ = layout;
    return true;
}

QStringList CDruckbericht::Abfragen() const
{
    QStringList namen;
    for (const Abfrage& a : abfragen_) namen << a.name;
    return namen;
}

void CDruckbericht::SetzeBild(const QString& name, const QImage& bild) { bilder_.insert(name, bild); }

bool CDruckbericht::Fuelle(CDaoDatabase& db) { return Lese(db) && Setze(); }

bool CDruckbericht::Lese(CDaoDatabase& db)
{
    using kainjow::mustache::data;
    data werte;
    for (const Abfrage& a : abfragen_) {
        std::vector<CString> spalten;
        // A query writes its numbers with the program's decimal character through ":dezimal".
        const QueryParameters parameter = {{CString("dezimal"), COleVariant(CString(std::string(1, platform::DecimalChar()).c_str()))}};
        const auto zeilen = db.Query(FromQString(a.sql), &spalten, parameter);
        data liste(data::type::list);
        for (const auto& zeile : zeilen) {
            data satz;
            // An empty value is left out, so that {{#column}} sections show only with a value.
            for (size_t i = 0; i < spalten.size() && i < zeile.size(); ++i) {
                const std::string wert = wertText(zeile[i]);
                if (!wert.empty()) satz.set(ToQString(spalten[i]).toStdString(), wert);
            }
            liste.push_back(satz);
        }
        werte.set(a.name.toStdString(), liste);
    }
    kainjow::mustache::mustache vorlage(layout_.toStdString());
    if (!vorlage.is_valid()) {
        fehler_ = QString::fromStdString(vorlage.error_message());
        return false;
    }
    const std::string html = vorlage.render(werte);
    if (!vorlage.is_valid()) {
        fehler_ = QString::fromStdString(vorlage.error_message());
        return false;
    }
    html_ = QString::fromStdString(html);
    dokument_.reset();
    flaeche_ = Seitenflaeche();
    return true;
}

bool CDruckbericht::Setze(const std::function<bool(int)>& weiter)
{
    // The share of the work before the pass from the top, where the text is parsed and set
    // up; the pass lays the report out and takes the rest.
    constexpr int kVorDemDurchgang = 30;
    const auto melde = [&](int prozent) { return !weiter || weiter(prozent); };
    grenzen_.clear();
    gitter_.clear();
    gezeichnet_ = 0;
    kopfzeile_ = MetaText(html_, u"kopfzeile"_s);
    kopfzeileRechts_ = MetaText(html_, u"kopfzeile-rechts"_s);
    dokument_ = std::make_unique<QTextDocument>();
    QFont schrift(u"DejaVu Sans"_s, 9);
    schrift.setStyleHint(QFont::SansSerif);
    dokument_->setDefaultFont(schrift);
    // Columns take the width of their longest word; no word is broken.
    QTextOption umbruch = dokument_->defaultTextOption();
    umbruch.setWrapMode(QTextOption::WordWrap);
    dokument_->setDefaultTextOption(umbruch);
    for (auto it = bilder_.cbegin(); it != bilder_.cend(); ++it)
        dokument_->addResource(QTextDocument::ImageResource, QUrl(u"bild:"_s + it.key()), it.value());
    // The text and the edits that set its look come before the page size: a document without
    // one is not laid out, and each edit with one laid out the whole report again.
    Geraet(*dokument_, geraet_);
    if (!melde(0)) return false;
    dokument_->setHtml(html_);
    titel_ = dokument_->metaInformation(QTextDocument::DocumentTitle);
    if (!melde(kVorDemDurchgang * 2 / 3)) return false;
    GroessenWieGesetzt();
    EinfacheLinien();
    Paginiere();
    if (!melde(kVorDemDurchgang)) return false;
    if (!HalteZusammen([&](double anteil) { return melde(kVorDemDurchgang + static_cast<int>(anteil * (99 - kVorDemDurchgang))); }))
        return false;
    // The pages of the end, laid out here and not when first drawn.
    dokument_->pageCount();
    return melde(100);
}

void CDruckbericht::Uebergib(QThread* ziel)
{
    if (!dokument_) return;
    // Each block's layout keeps the fonts it shaped with; set anew, it lets them go and takes
    // the drawing thread's own when it draws.
    for (QTextBlock block = dokument_->begin(); block.isValid(); block = block.next())
        if (QTextLayout* zeilen = block.layout()) zeilen->setFont(zeilen->font());
    dokument_->moveToThread(ziel);
}

void CDruckbericht::Uebernimm()
{
    if (!dokument_) return;
    QCoreApplication::sendPostedEvents(dokument_.get(), QEvent::MetaCall);
    for (QObject* teil : dokument_->findChildren<QObject*>()) QCoreApplication::sendPostedEvents(teil, QEvent::MetaCall);
}

namespace {

// The top of a block's first line and the bottom of its last, on the report's pages.
double Oben(QAbstractTextDocumentLayout* layout, const QTextBlock& block)
{
    const double y = layout->blockBoundingRect(block).top();
    return block.layout() && block.layout()->lineCount() > 0 ? y + block.layout()->lineAt(0).y() : y;
}

double Unten(QAbstractTextDocumentLayout* layout, const QTextBlock& block)
{
    const QRectF r = layout->blockBoundingRect(block);
    QTextLayout* zeilen = block.layout();
    return zeilen && zeilen->lineCount() > 0 ? r.top() + zeilen->lineAt(zeilen->lineCount() - 1).rect().bottom() : r.bottom();
}

// A body row of a table: where its text stands as laid out, and how it stands when no page ends
// in it, its lines one below the other as a page sets them.
struct Reihe {
    double oben = 0.0;       // the top of its highest first line
    double unten = 0.0;      // the bottom of its lowest line, as laid out
    bool geteilt = false;    // its lines stand on more than one page
    bool leer = true;        // it has no line
    double hoehe = 0.0;      // from its top to the bottom of its lowest line, unbroken
    double ersteZeile = 0.0; // from its top to the bottom of the first line that ends highest
};

// What the pages of a table tell of where a page ends for its rows: every line set on a page
// ends no lower than the limit, every line the layout took to the next page would have ended
// below it; and where the rows of a following page begin.
struct Grenze {
    double unten = -std::numeric_limits<double>::infinity(); // a line ending here still fits
    double oben = std::numeric_limits<double>::infinity();   // a line ending here does not
    double anfang = std::numeric_limits<double>::quiet_NaN(); // the first row of a following page
};

// Whether the table's cell at (zeile, spalte) begins there and is not the part of one spanning
// from above or the left. Qt finds a cell's own row and column by a search over the document
// each time; a cell that spans nothing is known to begin where it was found without one.
bool BeginntDort(const QTextTableCell& zelle, const QTextCharFormat& format, int zeile, int spalte)
{
    if (format.tableCellRowSpan() <= 1 && format.tableCellColumnSpan() <= 1) return true;
    return zelle.row() == zeile && zelle.column() == spalte;
}

bool BeginntDort(const QTextTableCell& zelle, int zeile, int spalte) { return BeginntDort(zelle, zelle.format(), zeile, spalte); }

struct Seitenmass {
    double hoehe;
    int von(double y) const { return static_cast<int>(std::floor(y / hoehe)); }
    double relativ(double y, int seite) const { return y - seite * hoehe; }
};

// The height a line takes before the next, as the layout steps on.
double Vorschub(const QTextLine& zeile) { return std::ceil(zeile.ascent() + zeile.descent() + zeile.leading()); }

// The space between two blocks of a cell, at the report's resolution.
double Abstand(const QTextBlockFormat& vorher, const QTextBlockFormat& nachher, double skala)
{
    const double abstand = std::max(vorher.bottomMargin(), nachher.topMargin());
    return abstand > 0.0 ? abstand * skala : 0.0;
}

// Measures row `zeile` of the table, and takes in what its lines tell of the page's limits; a
// row given `zusatz` more room at its foot has its own limit that much higher.
Reihe Miss(QAbstractTextDocumentLayout* layout, QTextTable* tabelle, int zeile, const Seitenmass& seiten, double skala,
           Grenze& grenze, double zusatz = 0.0)
{
    struct Zelle {
        double oben = 0.0;  // its first line's top, as laid out
        double erste = 0.0; // its first line's height
        double kante = 0.0; // the line at its top, drawn by the cell itself
        double hoehe = 0.0; // from its first line's top to its last line's bottom, unbroken
    };
    std::vector<Zelle> zellen;
    Reihe r;
    const auto anfang = [&](double oben) {
        const double k = seiten.relativ(oben, seiten.von(oben));
        grenze.anfang = std::isnan(grenze.anfang) ? k : std::min(grenze.anfang, k);
    };
    // Each cell's format and the table's are copies made on each call: taken once.
    const bool eigeneKanten = !tabelle->format().borderCollapse();
    const int spalten = tabelle->columns();
    zellen.reserve(static_cast<size_t>(spalten));
    for (int spalte = 0; spalte < spalten; ++spalte) {
        const QTextTableCell zelle = tabelle->cellAt(zeile, spalte);
        const QTextTableCellFormat format = zelle.format().toTableCellFormat();
        if (!BeginntDort(zelle, format, zeile, spalte)) continue;
        Zelle z;
        // A row that goes over whole stands below where the layout sets a cell's lines taken
        // over by itself, by the line a cell draws at its top.
        z.kante = eigeneKanten && format.topBorderStyle() != QTextFrameFormat::BorderStyle_None ? format.topBorder() * skala : 0.0;
        bool hat = false;
        double versatz = 0.0, vorOben = 0.0, vorVorschub = 0.0;
        QTextBlockFormat vorFormat;
        for (auto b = zelle.begin(); !b.atEnd(); ++b) {
            const QTextBlock block = b.currentBlock();
            if (!block.isValid()) continue;
            // Asked first: its place lays the report out as far as the block, which a table
            // the pass has not reached yet is not.
            const double y = layout->blockBoundingRect(block).top();
            QTextLayout* zeilen = block.layout();
            if (!zeilen || zeilen->lineCount() == 0) continue;
            for (int i = 0; i < zeilen->lineCount(); ++i) {
                const QTextLine linie = zeilen->lineAt(i);
                const double oben = y + linie.y();
                if (!hat) {
                    z.oben = oben;
                    z.erste = linie.height();
                    hat = true;
                } else if (seiten.von(oben) != seiten.von(vorOben)) {
                    // The layout took the line to the next page: where it would have stood
                    // tells where the page ends, where it stands where the next one begins.
                    const double schritt = vorVorschub + (i == 0 ? Abstand(vorFormat, block.blockFormat(), skala) : 0.0);
                    const int seite = seiten.von(vorOben);
                    grenze.oben = std::min(grenze.oben, seiten.relativ(vorOben + schritt + linie.height(), seite) + zusatz);
                    anfang(oben + z.kante);
                    versatz += schritt;
                } else {
                    versatz += oben - vorOben;
                }
                z.hoehe = versatz + linie.height();
                const double unten = oben + linie.height();
                grenze.unten = std::max(grenze.unten, seiten.relativ(unten, seiten.von(oben)));
                r.unten = r.leer ? unten : std::max(r.unten, unten);
                r.leer = false;
                vorOben = oben;
                vorVorschub = Vorschub(linie);
            }
            vorFormat = block.blockFormat();
        }
        if (hat) zellen.push_back(z);
    }
    if (r.leer) return r;
    int ersteSeite = std::numeric_limits<int>::max();
    for (const Zelle& z : zellen) ersteSeite = std::min(ersteSeite, seiten.von(z.oben));
    double oben = std::numeric_limits<double>::infinity();
    for (const Zelle& z : zellen)
        if (seiten.von(z.oben) == ersteSeite) oben = std::min(oben, z.oben);
    double unten = oben, erste = std::numeric_limits<double>::infinity();
    for (const Zelle& z : zellen) {
        // A cell the layout took to the next page whole would have begun with the others.
        const bool mitgenommen = seiten.von(z.oben) != ersteSeite;
        const double von = mitgenommen ? oben : z.oben;
        if (mitgenommen) {
            grenze.oben = std::min(grenze.oben, seiten.relativ(von + z.erste, ersteSeite) + zusatz);
            anfang(z.oben + z.kante);
        }
        unten = std::max(unten, von + z.hoehe);
        erste = std::min(erste, von + z.erste);
    }
    r.oben = oben;
    r.hoehe = unten - oben;
    r.ersteZeile = erste - oben;
    r.geteilt = seiten.von(r.oben) != seiten.von(r.unten - 0.001);
    return r;
}

// Changes the report from `ab` on, in one edit block. The layout lays out lazily, as far as it
// is asked, and after an edit it lays out anew only the edit's range and moves what follows as
// it stood, a little past where it had got to: a block it had not laid out before came away
// from that with no line at all, drawn nowhere. So all from the edit on is marked for layout
// with it; the layout still goes no further than it is asked.
template <class Aenderung>
void Aendere(QTextDocument& dokument, int ab, Aenderung&& aenderung)
{
    QTextCursor bearbeitung(&dokument);
    bearbeitung.beginEditBlock();
    aenderung();
    dokument.markContentsDirty(ab, dokument.characterCount() - ab);
    bearbeitung.endEditBlock();
}

void BrichVorher(const QTextBlock& block, bool brechen)
{
    QTextBlockFormat format = block.blockFormat();
    format.setPageBreakPolicy(brechen ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
    QTextCursor(block).setBlockFormat(format);
}

bool BrichtVorher(const QTextBlock& block)
{
    return (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) != 0;
}

// A heading leads into what follows it: it does not stay at the foot of a page without it.
bool FuehrtEin(const QTextFrame::iterator& it)
{
    const QTextBlock block = it.currentBlock();
    return !it.currentFrame() && block.isValid() && block.blockFormat().headingLevel() != 0;
}

// The headings that stand right before `it` without a break of their own, and go with it: the
// first of them, or `it` when there is none.
QTextFrame::iterator ErsteDerUeberschriften(QTextFrame::iterator it, QTextFrame* wurzel)
{
    QTextFrame::iterator erste = it;
    while (erste != wurzel->begin()) {
        QTextFrame::iterator davor = erste;
        --davor;
        if (!FuehrtEin(davor) || BrichtVorher(davor.currentBlock())) break;
        erste = davor;
    }
    return erste;
}

} // namespace

void CDruckbericht::GroessenWieGesetzt()
{
    // A heading scales its text by its level over any size the style sheet gives it, so a
    // legend inside one would print as large as the heading. One edit block: edited piece by
    // piece, the layout left the chart below without height.
    Aendere(*dokument_, 0, [&] {
        QTextCursor cursor(dokument_.get());
        for (QTextBlock block = dokument_->begin(); block.isValid(); block = block.next()) {
            if (block.blockFormat().headingLevel() == 0) continue;
            for (auto f = block.begin(); !f.atEnd(); ++f) {
                const QTextFragment stueck = f.fragment();
                QTextCharFormat format = stueck.charFormat();
                if (!format.hasProperty(QTextFormat::FontPointSize) || !format.hasProperty(QTextFormat::FontSizeAdjustment))
                    continue;
                format.clearProperty(QTextFormat::FontSizeAdjustment);
                cursor.setPosition(stueck.position());
                cursor.setPosition(stueck.position() + stueck.length(), QTextCursor::KeepAnchor);
                cursor.setCharFormat(format);
            }
        }
    });
}

void CDruckbericht::EinfacheLinien()
{
    // Qt draws a collapsed grid by asking, for every edge of every cell, its neighbours for
    // theirs, and finds each neighbour's row and column by a search over the whole report: the
    // greater part of laying out and drawing a long table. Each cell draws its own edges of the
    // same light lines instead, with its padding less what its edges take, so that every
    // line, cell and page stands where the grid had it. The grid's rule: a line between two
    // cells is 1 px, half in each; the table's outer line 1 px inside it. Here the lines
    // between columns are drawn half by each cell, those between rows by the lower row, so
    // that a row at a page's foot ends open as the grid's did. One difference is left: where
    // the layout itself takes a row to the next page, the grid set it half a line (0.15 mm)
    // lower than on the table's first page; the cells' edges set it as on the first.
    std::vector<QTextTable*> tabellen;
    std::vector<QTextFrame*> offen{dokument_->rootFrame()};
    while (!offen.empty()) {
        QTextFrame* rahmen = offen.back();
        offen.pop_back();
        for (QTextFrame* kind : rahmen->childFrames()) {
            offen.push_back(kind);
            if (auto* tabelle = qobject_cast<QTextTable*>(kind)) tabellen.push_back(tabelle);
        }
    }
    if (tabellen.empty()) return;
    // The grid at the report's resolution: half a line to each side of the table's edge, and
    // the table's border of its own before the first row and column.
    const double skala = Skala();
    const double rand = (std::round(skala / 2.0) + std::round(skala)) / skala;
    Aendere(*dokument_, tabellen.front()->firstPosition() - 1, [&] {
        for (QTextTable* tabelle : tabellen) {
            QTextTableFormat format = tabelle->format();
            // A grid of 1 px as the layout's own style draws it: its lighter shade.
            if (!format.borderCollapse() || format.border() != 1.0 || format.borderStyle() != QTextFrameFormat::BorderStyle_Outset)
                continue;
            const int zeilen = tabelle->rows(), spalten = tabelle->columns();
            // A long table has a few kinds of cell; each kind's format is read, checked and
            // given its edges once, by the index of its format and the edges it draws.
            struct Zelle {
                QTextTableCell zelle;
                int index;                      // of its format in the report's formats
                int oben, unten, links, rechts; // the rows and columns it spans, to the last
            };
            std::vector<Zelle> zellen;
            zellen.reserve(static_cast<size_t>(zeilen) * static_cast<size_t>(spalten));
            std::map<int, QTextTableCellFormat> formate;
            const auto polster = [&](const QTextTableCellFormat& f, QTextFormat::Property p) {
                return f.hasProperty(p) ? f.doubleProperty(p) : format.cellPadding();
            };
            bool tauglich = true;
            for (int z = 0; z < zeilen && tauglich; ++z)
                for (int s = 0; s < spalten && tauglich; ++s) {
                    const QTextTableCell zelle = tabelle->cellAt(z, s);
                    const int index = zelle.tableCellFormatIndex();
                    auto bekannt = formate.find(index);
                    if (bekannt == formate.end()) {
                        const QTextTableCellFormat f = zelle.format().toTableCellFormat();
                        // Edges of its own, or too little padding for the outer line: left as it is.
                        for (auto p : {QTextFormat::TableCellTopBorderStyle, QTextFormat::TableCellBottomBorderStyle,
                                       QTextFormat::TableCellLeftBorderStyle, QTextFormat::TableCellRightBorderStyle})
                            tauglich = tauglich && !f.hasProperty(p);
                        for (auto p : {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                                       QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding})
                            tauglich = tauglich && polster(f, p) >= 0.5;
                        bekannt = formate.emplace(index, f).first;
                    }
                    const QTextTableCellFormat& f = bekannt->second;
                    if (!BeginntDort(zelle, f, z, s)) continue;
                    zellen.push_back({zelle, index, z, z + std::max(1, f.tableCellRowSpan()) - 1, s,
                                      s + std::max(1, f.tableCellColumnSpan()) - 1});
                }
            if (!tauglich) continue;
            const QColor linie = (format.borderBrush().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                               : format.borderBrush().color()).lighter(150);
            const auto rahmenWieGitter = [&] {
                format.setBorderCollapse(false);
                format.setBorder(0.0);
                format.setCellSpacing(0.0);
                format.setTopMargin(format.topMargin() + rand);
                format.setBottomMargin(format.bottomMargin() + rand);
                format.setLeftMargin(format.leftMargin() + rand);
                format.setRightMargin(format.rightMargin() + rand);
            };
            // A table of single cells with the table's own padding, in no other: every side of
            // every cell takes its padding and its edge together, half a line more than the
            // padding, so the table's padding alone sets each cell where its edges would, and
            // the report draws the edges itself. Edges in the cells' formats cost the layout a
            // look at them each time it places a cell: a large plan's report took a sixth longer.
            const bool einfach = tabelle->parentFrame() == dokument_->rootFrame()
                                 && std::all_of(formate.begin(), formate.end(), [](const auto& f) {
                                        for (auto p : {QTextFormat::TableCellTopPadding, QTextFormat::TableCellBottomPadding,
                                                       QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding})
                                            if (f.second.hasProperty(p)) return false;
                                        return f.second.tableCellRowSpan() <= 1 && f.second.tableCellColumnSpan() <= 1;
                                    });
            if (einfach) {
                format.setCellPadding(format.cellPadding() + 0.5);
                rahmenWieGitter();
                tabelle->setFormat(format);
                Gitter neu;
                neu.tabelle = tabelle;
                neu.linie = QBrush(linie);
                gitter_.push_back(std::move(neu));
                continue;
            }
            std::map<std::tuple<int, bool, bool, bool>, QTextTableCellFormat> mitKanten;
            for (Zelle& z : zellen) {
                const bool untenZu = z.unten == zeilen - 1, linksZu = z.links == 0, rechtsZu = z.rechts == spalten - 1;
                auto fertig = mitKanten.find({z.index, untenZu, linksZu, rechtsZu});
                if (fertig == mitKanten.end()) {
                    QTextTableCellFormat f = formate.at(z.index);
                    const auto kante = [&](QTextFormat::Property breite, QTextFormat::Property stil, QTextFormat::Property farbe,
                                           QTextFormat::Property abstand, double b) {
                        f.setProperty(abstand, polster(f, abstand) + 0.5 - b);
                        if (b == 0.0) return;
                        f.setProperty(breite, b);
                        f.setProperty(stil, QTextFrameFormat::BorderStyle_Solid);
                        f.setProperty(farbe, QBrush(linie));
                    };
                    kante(QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopBorderStyle,
                          QTextFormat::TableCellTopBorderBrush, QTextFormat::TableCellTopPadding, 1.0);
                    kante(QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomBorderStyle,
                          QTextFormat::TableCellBottomBorderBrush, QTextFormat::TableCellBottomPadding, untenZu ? 1.0 : 0.0);
                    kante(QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftBorderStyle,
                          QTextFormat::TableCellLeftBorderBrush, QTextFormat::TableCellLeftPadding, linksZu ? 1.0 : 0.5);
                    kante(QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightBorderStyle,
                          QTextFormat::TableCellRightBorderBrush, QTextFormat::TableCellRightPadding, rechtsZu ? 1.0 : 0.5);
                    fertig = mitKanten.emplace(std::tuple{z.index, untenZu, linksZu, rechtsZu}, f).first;
                }
                z.zelle.setFormat(fertig->second);
            }
            rahmenWieGitter();
            tabelle->setFormat(format);
        }
    });
}

double CDruckbericht::Seitenhoehe(const QTextDocument& dokument) { return Fest(dokument.pageSize().height()); }

double CDruckbericht::Skala() const { return geraet_.logicalDpiY() / 96.0; }

int CDruckbericht::Seite(double y) const { return static_cast<int>(std::floor(y / Seitenhoehe(*dokument_))); }

bool CDruckbericht::HalteZeilen(QTextTable* tabelle)
{
    // A row broken over two pages goes whole to the next one: the row above it takes at its
    // foot the room its text needs to pass the page's limit, and the layout then sets it at
    // the top of the next page (below the heading rows it repeats) and draws the row above
    // down to the foot. Laid out anew after each row, a long table would be laid out once
    // for each page it fills; so the rows are set from their heights as far as the limits
    // learnt from the table's own pages tell for sure, the table is laid out once, and what
    // could not be told, or did not come out as set, is set from what that layout shows.
    QAbstractTextDocumentLayout* layout = dokument_->documentLayout();
    const Seitenmass seiten{Seitenhoehe(*dokument_)};
    const double skala = Skala();
    const int kopf = std::min(tabelle->format().headerRowCount(), tabelle->rows() - 1);
    const int n = tabelle->rows();
    if (kopf < 0 || n - kopf < 1) return true;
    // The room each row takes at its foot (at the report's resolution), and the bottom
    // padding its cells had of their own.
    std::vector<double> zusatz(static_cast<size_t>(n), 0.0);
    std::vector<std::vector<std::optional<double>>> eigen(static_cast<size_t>(n));
    const auto setzeZusatz = [&](int zeile, double mehr) {
        if (zusatz[static_cast<size_t>(zeile)] == mehr) return;
        auto& original = eigen[static_cast<size_t>(zeile)];
        for (int spalte = 0; spalte < tabelle->columns(); ++spalte) {
            QTextTableCell zelle = tabelle->cellAt(zeile, spalte);
            if (!BeginntDort(zelle, zeile, spalte)) continue;
            QTextTableCellFormat format = zelle.format().toTableCellFormat();
            if (original.size() <= static_cast<size_t>(spalte)) original.resize(static_cast<size_t>(spalte) + 1);
            auto& eins = original[static_cast<size_t>(spalte)];
            if (zusatz[static_cast<size_t>(zeile)] == 0.0 && format.hasProperty(QTextFormat::TableCellBottomPadding))
                eins = format.bottomPadding();
            if (mehr == 0.0 && !eins)
                format.clearProperty(QTextFormat::TableCellBottomPadding);
            else
                format.setBottomPadding((eins ? *eins : tabelle->format().cellPadding()) + mehr / skala);
            zelle.setFormat(format);
        }
        zusatz[static_cast<size_t>(zeile)] = mehr;
    };
    // The room the pass wants each row to have, and its laying out when it was measured before:
    // a layout is a matter of the rows' room alone, and a round that comes back to a room it
    // had measured takes that measurement again instead of laying the table out anew (which
    // lays out the report up to where it had got to). The report takes the wanted room when it
    // is to be measured and when the pass ends.
    std::vector<double> soll(static_cast<size_t>(n), 0.0);
    struct Messung {
        std::vector<Reihe> reihen;
        Grenze grenze;
    };
    std::map<std::vector<double>, Messung> gemessen;
    const auto anwenden = [&] {
        int ab = kopf;
        while (ab < n && zusatz[static_cast<size_t>(ab)] == soll[static_cast<size_t>(ab)]) ++ab;
        if (ab >= n) return;
        Aendere(*dokument_, tabelle->cellAt(ab, 0).firstPosition(), [&] {
            for (int z = ab; z < n; ++z) setzeZusatz(z, soll[static_cast<size_t>(z)]);
        });
    };
    // Rows above `sicher` stand as set; `erwartet` holds where the rows set last were expected.
    int sicher = kopf;
    std::vector<double> erwartet(static_cast<size_t>(n), std::numeric_limits<double>::quiet_NaN());
    int gleicheStelle = 0, letzteStelle = -1;
    // Rows of the same kind (the same margins, borders and padding) end their pages where the
    // tables before showed it too.
    const QTextTableFormat art = tabelle->format();
    const QString schluessel = u"%1 %2 %3 %4 %5 %6 %7 %8"_s.arg(art.border()).arg(art.padding()).arg(art.topMargin())
                                   .arg(art.bottomMargin()).arg(art.cellPadding()).arg(art.cellSpacing())
                                   .arg(art.borderCollapse()).arg(tabelle->cellAt(kopf, 0).format().toTableCellFormat().bottomPadding());
    for (int runde = 0; runde < n + 8; ++runde) {
        Grenze grenze;
        std::vector<Reihe> reihen;
        if (auto bekannt = gemessen.find(soll); bekannt != gemessen.end()) {
            reihen = bekannt->second.reihen;
            grenze = bekannt->second.grenze;
        } else {
            anwenden();
            reihen.resize(static_cast<size_t>(n));
            for (int z = kopf; z < n; ++z)
                reihen[static_cast<size_t>(z)] = Miss(layout, tabelle, z, seiten, skala, grenze, zusatz[static_cast<size_t>(z)]);
            gemessen.emplace(soll, Messung{reihen, grenze});
        }
        if (auto bekannt = grenzen_.find(schluessel); bekannt != grenzen_.end()) {
            const double unten = std::max(grenze.unten, bekannt->second.first);
            const double oben = std::min(grenze.oben, bekannt->second.second);
            if (unten < oben) {
                grenze.unten = unten;
                grenze.oben = oben;
            }
        }
        if (grenze.unten < grenze.oben) grenzen_[schluessel] = {grenze.unten, grenze.oben};
        const auto zeile = [&](int z) -> const Reihe& { return reihen[static_cast<size_t>(z)]; };
        const auto unteilbar = [&](int z) { return zeile(z).unten - zeile(z).oben >= seiten.hoehe; };
        if (zeile(kopf).geteilt && !unteilbar(kopf)) {
            anwenden();
            return false;
        }
        // The first row that is broken, or that does not stand where it was expected.
        int f = -1;
        for (int z = std::max(sicher, kopf + 1); z < n && f < 0; ++z) {
            const Reihe& r = zeile(z);
            if (r.leer) continue;
            const double e = erwartet[static_cast<size_t>(z)];
            if ((r.geteilt && !unteilbar(z)) || (!std::isnan(e) && std::fabs(r.oben - e) > 1.0)) f = z;
        }
        if (f < 0) {
            anwenden();
            return true;
        }
        // The same row again and again: the room at the foot of the row above is set from
        // the layout alone (the limits as the pages show them), once.
        gleicheStelle = f == letzteStelle ? gleicheStelle + 1 : 0;
        letzteStelle = f;
        if (gleicheStelle > 3) {
            anwenden();
            return true;
        }
        sicher = f;
        std::fill(erwartet.begin(), erwartet.end(), std::numeric_limits<double>::quiet_NaN());
        // The space between two rows, where the layout shows it, and the most common one.
        std::vector<double> luecke(static_cast<size_t>(n), std::numeric_limits<double>::quiet_NaN());
        std::map<double, int> luecken;
        for (int z = kopf + 1; z < n; ++z) {
            const Reihe& vor = zeile(z - 1);
            const Reihe& r = zeile(z);
            if (vor.leer || r.leer || vor.geteilt || soll[static_cast<size_t>(z) - 1] != 0.0) continue;
            if (seiten.von(r.oben) != seiten.von(vor.unten - 0.001)) continue;
            luecke[static_cast<size_t>(z) - 1] = r.oben - vor.unten;
            ++luecken[std::round((r.oben - vor.unten) * 64.0) / 64.0];
        }
        double ueblich = std::numeric_limits<double>::quiet_NaN();
        int haeufigste = 0;
        for (const auto& [l, anzahl] : luecken)
            if (anzahl > haeufigste) {
                haeufigste = anzahl;
                ueblich = l;
            }
        // From the row above f on, each row set where the one above leaves off, or at the top
        // of the next page when its text would not end above the limit. A row whose end cannot
        // be told to fit or not is left to the layout, and so is all below it.
        std::vector<double> raum(static_cast<size_t>(n), 0.0);
        double oben = zeile(f - 1).oben;
        for (int z = f; z < n; ++z) {
            const Reihe& vor = zeile(z - 1);
            const Reihe& r = zeile(z);
            double l = luecke[static_cast<size_t>(z) - 1];
            if (std::isnan(l)) l = ueblich;
            if (vor.leer || r.leer || std::isnan(l) || std::isnan(grenze.anfang) || !std::isfinite(grenze.oben)) break;
            const double vorOben = oben;
            oben = vorOben + vor.hoehe + l;
            const int seite = seiten.von(vorOben);
            const double ende = seiten.relativ(oben + r.hoehe, seite);
            const double erste = seiten.relativ(oben + r.ersteZeile, seite);
            if (ende <= grenze.unten) {
                erwartet[static_cast<size_t>(z)] = oben;
                continue;
            }
            if (r.hoehe >= grenze.oben - grenze.anfang) break;
            if (erste < grenze.oben) {
                if (ende < grenze.oben || erste > grenze.unten) break;
                // Its first lines fit, not all of it: the row above takes the room that takes
                // them over the limit, and keeps its own lines above it.
                const double mindestens = grenze.oben - erste;
                const double hoechstens = grenze.unten - seiten.relativ(vorOben + vor.hoehe, seite);
                raum[static_cast<size_t>(z) - 1] = std::max(0.0, mindestens + std::max(0.0, hoechstens - mindestens) / 2.0);
            }
            // Not one of its first lines fits, or they are taken over: the next page's top.
            oben = (seite + 1) * seiten.hoehe + grenze.anfang;
            erwartet[static_cast<size_t>(z)] = oben;
        }
        for (int z = f - 1; z < n; ++z) soll[static_cast<size_t>(z)] = raum[static_cast<size_t>(z)];
    }
    anwenden();
    return true;
}

bool CDruckbericht::UeberDasSeitenende(QAbstractTextDocumentLayout* layout, const QTextBlock& block) const
{
    if (!block.isValid() || !block.layout() || block.layout()->lineCount() == 0) return false;
    const double oben = Oben(layout, block);
    return Seite(oben) != Seite(oben + block.layout()->lineAt(0).height() - 0.001);
}

bool CDruckbericht::HalteZusammen(const std::function<bool(double)>& stand)
{
    if (!(dokument_->pageSize().height() > 0.0)) return true;
    QAbstractTextDocumentLayout* layout = dokument_->documentLayout();
    QTextFrame* wurzel = dokument_->rootFrame();
    const double zeichen = std::max(1, dokument_->characterCount());
    // One pass from the top. The layout lays out only as far as the pass asks, and a break
    // lays out anew from where it stands to there: what stands above is settled.
    for (auto it = wurzel->begin(); !it.atEnd(); ++it) {
        const int wo = it.currentFrame() ? it.currentFrame()->firstPosition() : it.currentBlock().position();
        if (!stand(wo / zeichen)) return false;
        if (auto* tabelle = qobject_cast<QTextTable*>(it.currentFrame())) {
            if (HalteZeilen(tabelle)) continue;
            // Its first row broke: the table goes to the next page with the headings that
            // lead into it.
            const QTextFrame::iterator erste = ErsteDerUeberschriften(it, wurzel);
            if (erste != it) {
                const QTextBlock block = erste.currentBlock();
                Aendere(*dokument_, block.position(), [&] { BrichVorher(block, true); });
            } else {
                Aendere(*dokument_, tabelle->firstPosition() - 1, [&] {
                    QTextTableFormat format = tabelle->format();
                    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                    tabelle->setFormat(format);
                });
            }
            HalteZeilen(tabelle);
            continue;
        }
        if (!it.currentFrame() && !BrichtVorher(it.currentBlock()) && UeberDasSeitenende(layout, it.currentBlock())) {
            // The layout sets a first line after a table where it falls, half at the foot of one
            // page and half at the top of the next, and counts it to the next page already: a
            // break before it would leave that page empty. It goes to the next page's top by the
            // room above it, with the headings that lead into it.
            const QTextBlock erste = ErsteDerUeberschriften(it, wurzel).currentBlock();
            const double oben = Oben(layout, erste);
            const double bisZumEnde = (Seite(oben) + 1) * Seitenhoehe(*dokument_) - oben;
            Aendere(*dokument_, erste.position(), [&] {
                QTextBlockFormat format = erste.blockFormat();
                format.setTopMargin(format.topMargin() + bisZumEnde / Skala());
                QTextCursor(erste).setBlockFormat(format);
            });
            continue;
        }
        if (!FuehrtEin(it) || BrichtVorher(it.currentBlock())) continue;
        auto weiter = it;
        ++weiter;
        if (weiter.atEnd()) continue;
        const QTextBlock block = it.currentBlock();
        double folgt = 0.0;
        if (auto* tabelle = qobject_cast<QTextTable*>(weiter.currentFrame())) {
            // A table's first row below the heading rows it repeats.
            const int zeile = std::min(tabelle->format().headerRowCount(), tabelle->rows() - 1);
            Grenze grenze;
            const Reihe r = Miss(layout, tabelle, std::max(zeile, 0), Seitenmass{Seitenhoehe(*dokument_)},
                                 Skala(), grenze);
            if (r.leer) continue;
            folgt = r.oben;
        } else if (weiter.currentFrame()) {
            folgt = layout->frameBoundingRect(weiter.currentFrame()).top();
        } else {
            folgt = Oben(layout, weiter.currentBlock());
        }
        if (Seite(folgt) <= Seite(Unten(layout, block) - 0.001)) continue;
        // Nothing of what it leads into stands on its page: it goes over with it, and so do
        // the headings right above it.
        const QTextBlock erste = ErsteDerUeberschriften(it, wurzel).currentBlock();
        Aendere(*dokument_, erste.position(), [&] { BrichVorher(erste, true); });
    }
    return true;
}

QPageLayout CDruckbericht::Seitenformat()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 10), QPageLayout::Millimeter);
}

void CDruckbericht::Einrichten(QPrinter& printer) { printer.setPageLayout(Seitenformat()); }

namespace {

// The report is laid out once, at this resolution, into pages of the printable area less the
// running head and the footer; every printer (preview, paper, PDF) draws the same pages
// scaled to its own.
constexpr double kDpi = 1200.0;
constexpr double kFussMm = 8.0;
constexpr double kKopfMm = 7.0;

double pixel(double mm) { return mm / 25.4 * kDpi; }

// Less than any line's height, more than the layout's rounding.
constexpr double kZeilenRand = 0.5;

// The report's resolution and margins for its layout, and a page of no size: the layout lays
// out nothing until the page has its size.
void Geraet(QTextDocument& dokument, QImage& geraet)
{
    if (geraet.isNull()) {
        geraet = QImage(1, 1, QImage::Format_RGB32);
        geraet.setDotsPerMeterX(qRound(kDpi / 0.0254));
        geraet.setDotsPerMeterY(qRound(kDpi / 0.0254));
    }
    if (!dokument.pageSize().isValid()) dokument.setPageSize(QSizeF(0, 0));
    dokument.documentLayout()->setPaintDevice(&geraet);
    dokument.setDocumentMargin(0);
}

QSizeF Seitenflaeche()
{
    QPrinter muster(QPrinter::ScreenResolution);
    CDruckbericht::Einrichten(muster);
    return muster.pageLayout().paintRect(QPageLayout::Millimeter).size();
}

} // namespace

void CDruckbericht::Paginiere()
{
    if (!flaeche_.isValid()) flaeche_ = Seitenflaeche();
    Geraet(*dokument_, geraet_);
    dokument_->setPageSize(QSizeF(pixel(flaeche_.width()), pixel(flaeche_.height() - kKopfMm - kFussMm)));
}

int CDruckbericht::Seiten() const { return dokument_ ? dokument_->pageCount() : 0; }

void CDruckbericht::ZeichneSeite(QPainter& maler, const QPaintDevice& geraet, int seite) const
{
    if (!dokument_ || seite < 0) return;
    const int n = dokument_->pageCount();
    if (seite >= n) return;
    ++gezeichnet_;
    const QSizeF groesse = dokument_->pageSize();
    const double skalaX = geraet.logicalDpiX() / kDpi;
    const double skala = geraet.logicalDpiY() / kDpi;
    QFont fussSchrift(dokument_->defaultFont());
    fussSchrift.setPointSizeF(7.5);
    const double fuss = kFussMm / 25.4 * geraet.logicalDpiY();
    const double kopf = kKopfMm / 25.4 * geraet.logicalDpiY();
    const double breite = groesse.width() * skalaX;
    // QFontMetricsF takes the device it measures for as a pointer and only reads it.
    QPaintDevice* masseGeraet = const_cast<QPaintDevice*>(&geraet);
    if (seite > 0 && !(kopfzeile_.isEmpty() && kopfzeileRechts_.isEmpty())) {
        // The running head: what the page belongs to, above a thin rule; the left part
        // gives way to the right one.
        maler.save();
        maler.setFont(fussSchrift);
        maler.setPen(Qt::darkGray);
        const QFontMetricsF masse(fussSchrift, masseGeraet);
        const QRectF oben(0, 0, breite, kopf * 0.6);
        const double rechts = kopfzeileRechts_.isEmpty() ? 0.0 : masse.horizontalAdvance(kopfzeileRechts_ + u"    "_s);
        maler.drawText(oben, Qt::AlignLeft | Qt::AlignBottom,
                       masse.elidedText(kopfzeile_, Qt::ElideRight, std::max(0.0, breite - rechts)));
        maler.drawText(oben, Qt::AlignRight | Qt::AlignBottom, kopfzeileRechts_);
        maler.drawLine(QPointF(0, kopf * 0.75), QPointF(breite, kopf * 0.75));
        maler.restore();
    }
    maler.save();
    maler.translate(0, kopf);
    maler.scale(skalaX, skala);
    const double hoehe = Seitenhoehe(*dokument_);
    const QRectF ausschnitt(0, seite * hoehe, groesse.width(), hoehe);
    maler.translate(0, -ausschnitt.top());
    maler.setClipRect(ausschnitt);
    // The lines on the page and no other: one the layout took to the top of the next page
    // begins exactly where this one ends, and drawn here, clipped, it would be this page's
    // text too, for a search or a copy.
    QAbstractTextDocumentLayout::PaintContext kontext;
    kontext.clip = ausschnitt.adjusted(0, kZeilenRand, 0, -kZeilenRand);
    dokument_->documentLayout()->draw(&maler, kontext);
    ZeichneGitter(maler, seite, kontext.clip);
    maler.restore();
    maler.save();
    maler.setFont(fussSchrift);
    maler.setPen(Qt::darkGray);
    const QRectF unten(0, kopf + groesse.height() * skala, breite, fuss);
    maler.drawText(unten, Qt::AlignLeft | Qt::AlignBottom, titel_);
    maler.drawText(unten, Qt::AlignRight | Qt::AlignBottom, seitenFormat_.arg(seite + 1).arg(n));
    maler.restore();
}

void CDruckbericht::Vermiss(Gitter& g) const
{
    // Where the layout draws the table's cells: each cell's text stands its padding inside it;
    // a row ends where the next begins, the last at the table's end, and one whose next goes
    // to the next page as below.
    g.vermessen = true;
    QAbstractTextDocumentLayout* layout = dokument_->documentLayout();
    QTextTable* tabelle = g.tabelle;
    const int n = tabelle->rows(), m = tabelle->columns();
    if (n < 1 || m < 1) return;
    const QTextTableFormat format = tabelle->format();
    const double skala = Skala();
    const double polster = Fest(format.cellPadding() * skala);
    const double hoehe = Seitenhoehe(*dokument_);
    // A cell's padding at its foot: its own, or the table's.
    const auto fuss = [&](const QTextCharFormat& f) {
        return f.hasProperty(QTextFormat::TableCellBottomPadding) ? Fest(f.doubleProperty(QTextFormat::TableCellBottomPadding) * skala)
                                                                  : polster;
    };
    const auto text = [&](int zeile, int spalte) {
        return layout->blockBoundingRect(tabelle->cellAt(zeile, spalte).firstCursorPosition().block());
    };
    // The layout gives a table's place as that of its first cell's text, and its size as its own.
    const QRectF rahmen = layout->frameBoundingRect(tabelle);
    const QPointF lage = rahmen.topLeft() - QPointF(Ganz(format.leftMargin() * skala) + polster, Ganz(format.topMargin() * skala) + polster);
    g.x = Rund(lage.x());
    g.y = Rund(lage.y());
    g.spalten.resize(static_cast<size_t>(m) + 1);
    for (int c = 0; c < m; ++c) g.spalten[static_cast<size_t>(c)] = text(0, c).left() - lage.x() - polster;
    g.spalten[static_cast<size_t>(m)] = rahmen.width() - Ganz(format.rightMargin() * skala);
    g.zeilen.resize(static_cast<size_t>(n));
    for (int r = 0; r < n; ++r) g.zeilen[static_cast<size_t>(r)] = text(r, 0).top() - lage.y() - polster;
    // The layout keeps a table's top margin free at a page's foot too.
    g.untenRand = Ganz(format.topMargin() * skala);
    g.hoehen.resize(static_cast<size_t>(n));
    const auto seite = [&](double y) { return static_cast<int>(std::floor((y + lage.y()) / hoehe)); };
    for (int r = 0; r + 1 < n; ++r) {
        const double y = g.zeilen[static_cast<size_t>(r)], weiter = g.zeilen[static_cast<size_t>(r) + 1];
        if (seite(weiter) == seite(y)) {
            g.hoehen[static_cast<size_t>(r)] = weiter - y;
        } else {
            // A row whose next goes to the next page reaches down to the page's limit where the
            // next row's padding (its top line not counted) would have fit above that limit,
            // and ends with its own text and padding where not: so the cells' edges stood, as
            // several hundred page ends of long reports drawn both ways show.
            double eigene = 0.0;
            for (int c = 0; c < m; ++c) {
                const QTextTableCell zelle = tabelle->cellAt(r, c);
                const QTextBlock block = zelle.lastCursorPosition().block();
                QTextLayout* zeilenLayout = block.layout();
                if (!zeilenLayout || zeilenLayout->lineCount() == 0) continue;
                const QTextLine letzte = zeilenLayout->lineAt(zeilenLayout->lineCount() - 1);
                const double inhalt = layout->blockBoundingRect(block).top() - (lage.y() + y + polster) + letzte.y()
                                      + std::max(std::ceil(letzte.ascent() + letzte.descent() + letzte.leading()), letzte.height());
                eigene = std::max(eigene, Ganz(inhalt + polster + fuss(zelle.format())));
            }
            const double grenze = (seite(y) + 1) * hoehe - g.untenRand - lage.y();
            const bool bisZurGrenze = grenze - (y + eigene) >= (polster - skala) + fuss(tabelle->cellAt(r + 1, 0).format());
            g.hoehen[static_cast<size_t>(r)] = bisZurGrenze ? grenze - y : eigene;
        }
    }
    g.hoehen[static_cast<size_t>(n) - 1] = rahmen.height() - g.zeilen[static_cast<size_t>(n) - 1] - Ganz(format.bottomMargin() * skala);
    g.kopf = std::max(0, std::min(format.headerRowCount(), n - 1));
    g.ersteSeite = static_cast<int>(std::floor(lage.y() / hoehe));
    g.letzteSeite = static_cast<int>(std::floor((lage.y() + rahmen.height()) / hoehe));
    g.kopfOben = Ganz(format.topMargin() * skala);
}

void CDruckbericht::ZeichneGitter(QPainter& maler, int seite, const QRectF& ausschnitt) const
{
    if (gitter_.empty()) return;
    // The lines as the cells' own edges drew them: the top line of each row 1 px, the lines
    // between columns half a pixel on each side, the table's outer lines 1 px inside it; a
    // line meets another of its width below or beside it where the upright one goes on.
    const double skala = Skala();
    const double hoehe = Seitenhoehe(*dokument_);
    const double seitenHoehe = dokument_->pageSize().height();
    maler.save();
    maler.setRenderHint(QPainter::Antialiasing, true);
    maler.setPen(Qt::NoPen);
    const auto rechteck = [&](double x1, double y1, double x2, double y2) { maler.drawRect(QRectF(x1, y1, x2 - x1, y2 - y1)); };
    for (Gitter& g : gitter_) {
        if (!g.vermessen) Vermiss(g);
        const int n = static_cast<int>(g.zeilen.size()), m = static_cast<int>(g.spalten.size()) - 1;
        if (n < 1 || m < 1) continue;
        maler.setBrush(g.linie);
        const double kopfHoehe = g.kopf > 0 ? g.zeilen[static_cast<size_t>(g.kopf)] - g.zeilen[0] : 0.0;
        const auto zelle = [&](int r, int c, double y) {
            const QRectF flaeche(g.x + g.spalten[static_cast<size_t>(c)], y,
                                 g.spalten[static_cast<size_t>(c) + 1] - g.spalten[static_cast<size_t>(c)],
                                 g.hoehen[static_cast<size_t>(r)]);
            if (!flaeche.intersects(ausschnitt)) return;
            const double wo = 1.0, wu = r == n - 1 ? 1.0 : 0.0, wl = c == 0 ? 1.0 : 0.5, wr = c == m - 1 ? 1.0 : 0.5;
            // Where two lines meet, the wider one goes on, and of two alike the upright one.
            const auto weicht = [&](double w, double quer, bool waagrecht) {
                return quer > w || (quer == w && quer > 0.0 && waagrecht) ? quer * skala : 0.0;
            };
            const QRectF ganz(QPointF(Rund(flaeche.left()), Rund(flaeche.top())), QPointF(Rund(flaeche.right()), Rund(flaeche.bottom())));
            const int von = static_cast<int>(flaeche.top() / seitenHoehe), bis = static_cast<int>(flaeche.bottom() / seitenHoehe);
            for (int s = von; s <= bis; ++s) {
                QRectF k = ganz;
                if (von != bis) {
                    k.setTop(std::max(k.top(), s * seitenHoehe + g.kopfOben + (r >= g.kopf ? kopfHoehe : 0.0)));
                    k.setBottom(std::min(k.bottom(), (s + 1) * seitenHoehe - g.untenRand));
                    if (k.bottom() <= k.top()) continue;
                }
                const bool anfang = s == von, ende = s == bis;
                if (anfang)
                    rechteck(k.left() + std::floor(weicht(wo, wl, true)), k.top(), k.right() - std::ceil(weicht(wo, wr, true)),
                             k.top() + wo * skala);
                const auto senkrecht = [&](double w) {
                    return std::pair{anfang ? k.top() + std::floor(weicht(w, wo, false)) : k.top(),
                                     ende ? k.bottom() - std::ceil(weicht(w, wu, false)) : k.bottom()};
                };
                const auto [lo, lu] = senkrecht(wl);
                rechteck(k.left(), lo, k.left() + wl * skala, lu);
                const auto [ro, ru] = senkrecht(wr);
                rechteck(k.right() - wr * skala, ro, k.right(), ru);
                if (ende && wu > 0.0)
                    rechteck(k.left() + std::floor(weicht(wu, wl, true)), k.bottom() - wu * skala,
                             k.right() - std::ceil(weicht(wu, wr, true)), k.bottom());
            }
        };
        // The header rows again at the top of each page the table goes on to.
        if (seite > g.ersteSeite && seite <= g.letzteSeite)
            for (int r = 0; r < g.kopf; ++r)
                for (int c = 0; c < m; ++c)
                    zelle(r, c, seite * hoehe + g.kopfOben + g.zeilen[static_cast<size_t>(r)] - g.zeilen[0]);
        // The rows on the page: their tops grow down the table.
        const auto erste = std::upper_bound(g.zeilen.begin(), g.zeilen.end(), ausschnitt.top() - g.y);
        for (int r = std::max(0, static_cast<int>(erste - g.zeilen.begin()) - 1); r < n; ++r) {
            const double y = g.y + g.zeilen[static_cast<size_t>(r)];
            if (y > ausschnitt.bottom()) break;
            for (int c = 0; c < m; ++c) zelle(r, c, y);
        }
    }
    maler.restore();
}

void CDruckbericht::Drucke(QPagedPaintDevice* printer, const std::function<void(int, int)>& gedruckt) const
{
    if (!dokument_ || !printer) return;
    QPainter maler(printer);
    if (!maler.isActive()) return;
    const int n = dokument_->pageCount();
    for (int i = 0; i < n; ++i) {
        if (i > 0) printer->newPage();
        ZeichneSeite(maler, *printer, i);
        if (gedruckt) gedruckt(i + 1, n);
    }
}

bool CDruckbericht::SpeicherePdf(const QString& pfad, const std::function<void(int, int)>& gedruckt)
{
    if (!dokument_) {
        fehler_ = u"Der Bericht ist leer."_s;
        return false;
    }
    // The file is made in memory and goes to the disk in one piece, where each failure has
    // its reason.
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&puffer);
        pdf.setResolution(1200);
        pdf.setPageLayout(Seitenformat());
        Drucke(&pdf, gedruckt);
    }
    const QByteArray& bytes = puffer.data();
    platform::CDateiDaneben datei(pfad.toStdString());
    if (!bytes.isEmpty() && datei.SchreibeGanz({bytes.constData(), static_cast<std::size_t>(bytes.size())})
        && datei.Uebernehmen())
        return true;
    fehler_ = ToQString(datei.Grund());
    return false;
}
