#include "platform/ui/Druckbericht.h"

#include "platform/Dao.h"
#include "platform/Number.h"
#include "platform/ui/QtText.h"

#include <kainjow/mustache.hpp>

#include <QFile>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <set>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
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
        double x = v.vt == VT_R4 ? double(v.fltVal) : v.dblVal;
        if (std::fabs(x) < 0.005) x = 0.0; // no "-0,00"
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

bool CDruckbericht::Fuelle(CDaoDatabase& db)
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
    // Paginated before the text comes, so that it is laid out once.
    Paginiere();
    dokument_->setHtml(html_);
    titel_ = dokument_->metaInformation(QTextDocument::DocumentTitle);
    GroessenWieGesetzt();
    HalteZusammen();
    return true;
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

// Where the next thing on the page begins: a block's first line, a table's first row below
// its heading rows (those the page repeats).
double Anfang(QAbstractTextDocumentLayout* layout, const QTextFrame::iterator& it)
{
    if (QTextFrame* rahmen = it.currentFrame()) {
        auto* tabelle = qobject_cast<QTextTable*>(rahmen);
        const int zeile = tabelle ? std::min(tabelle->format().headerRowCount(), tabelle->rows() - 1) : -1;
        if (zeile < 0) return layout->frameBoundingRect(rahmen).top();
        return Oben(layout, tabelle->cellAt(zeile, 0).firstCursorPosition().block());
    }
    return Oben(layout, it.currentBlock());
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

// A page break goes before one cell's text only: the whole row moves when every cell of it
// breaks.
void BrichZeileVorher(QTextTable* tabelle, int zeile, bool brechen)
{
    for (int spalte = 0; spalte < tabelle->columns(); ++spalte) {
        const QTextTableCell zelle = tabelle->cellAt(zeile, spalte);
        if (zelle.row() != zeile || zelle.column() != spalte) continue;
        const QTextBlock block = zelle.firstCursorPosition().block();
        if (BrichtVorher(block) != brechen) BrichVorher(block, brechen);
    }
}

// A heading that goes over to the next page takes what follows with it: a row sent to a new
// page before would now start yet another page. The rows' breaks from there on go, and the
// next pass sets those still needed.
void LoeseZeilenUmbrueche(QTextFrame::iterator ab)
{
    for (; !ab.atEnd(); ++ab)
        if (auto* tabelle = qobject_cast<QTextTable*>(ab.currentFrame()))
            for (int zeile = 0; zeile < tabelle->rows(); ++zeile) BrichZeileVorher(tabelle, zeile, false);
}

} // namespace

void CDruckbericht::GroessenWieGesetzt()
{
    // A heading scales its text by its level over any size the style sheet gives it, so a
    // legend inside one would print as large as the heading. One edit block: edited piece by
    // piece, the layout left the chart below without height.
    QTextCursor cursor(dokument_.get());
    cursor.beginEditBlock();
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
    cursor.endEditBlock();
}

int CDruckbericht::Seite(double y) const { return static_cast<int>(std::floor(y / dokument_->pageSize().height())); }

bool CDruckbericht::HalteZeilen(QTextTable* tabelle)
{
    QAbstractTextDocumentLayout* layout = dokument_->documentLayout();
    const double hoehe = dokument_->pageSize().height();
    bool verschoben = false;
    for (int zeile = tabelle->format().headerRowCount(); zeile < tabelle->rows(); ++zeile) {
        double oben = 0.0, unten = 0.0;
        bool erste = true;
        for (int spalte = 0; spalte < tabelle->columns(); ++spalte) {
            const QTextTableCell zelle = tabelle->cellAt(zeile, spalte);
            if (zelle.row() != zeile || zelle.column() != spalte) continue;
            for (auto b = zelle.begin(); !b.atEnd(); ++b) {
                const QTextBlock block = b.currentBlock();
                if (!block.isValid()) continue;
                oben = erste ? Oben(layout, block) : std::min(oben, Oben(layout, block));
                unten = erste ? Unten(layout, block) : std::max(unten, Unten(layout, block));
                erste = false;
            }
        }
        if (erste || Seite(oben) == Seite(unten - 0.001) || unten - oben >= hoehe) continue;
        // A row broken over two pages starts the next one, where it has room.
        const QTextBlock block = tabelle->cellAt(zeile, 0).firstCursorPosition().block();
        if (BrichtVorher(block)) continue;
        BrichZeileVorher(tabelle, zeile, true);
        verschoben = true;
    }
    return verschoben;
}

void CDruckbericht::HalteZusammen()
{
    QAbstractTextDocumentLayout* layout = dokument_->documentLayout();
    if (!(dokument_->pageSize().height() > 0.0)) return;
    // A heading that moves can leave the heading above it alone in turn: the next pass takes
    // it along, and the break goes before the first of them.
    std::set<int> verschobene;
    for (int runde = 0; runde < 20; ++runde) {
        dokument_->pageCount(); // lays the document out whole
        bool verschoben = false;
        for (auto it = dokument_->rootFrame()->begin(); !it.atEnd(); ++it) {
            if (auto* tabelle = qobject_cast<QTextTable*>(it.currentFrame())) {
                verschoben = HalteZeilen(tabelle) || verschoben;
                continue;
            }
            const QTextBlock block = it.currentBlock();
            if (it.currentFrame() || !block.isValid() || block.blockFormat().headingLevel() == 0 || BrichtVorher(block))
                continue;
            auto weiter = it;
            ++weiter;
            if (weiter.atEnd() || Seite(Anfang(layout, weiter)) <= Seite(Unten(layout, block) - 0.001)) continue;
            // Nothing of what it leads into stands on its page: it goes over with it.
            BrichVorher(block, true);
            LoeseZeilenUmbrueche(weiter);
            verschobene.insert(block.blockNumber());
            const QTextBlock folgt = weiter.currentBlock();
            if (!weiter.currentFrame() && folgt.isValid() && verschobene.erase(folgt.blockNumber())) BrichVorher(folgt, false);
            verschoben = true;
        }
        if (!verschoben) return;
    }
}

void CDruckbericht::Einrichten(QPrinter& printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 10),
                                      QPageLayout::Millimeter));
}

namespace {

// The report is laid out once, at this resolution, into pages of the printable area less the
// running head and the footer; every printer (preview, paper, PDF) draws the same pages
// scaled to its own.
constexpr double kDpi = 1200.0;
constexpr double kFussMm = 8.0;
constexpr double kKopfMm = 7.0;

double pixel(double mm) { return mm / 25.4 * kDpi; }

} // namespace

void CDruckbericht::Paginiere()
{
    QPrinter muster(QPrinter::ScreenResolution);
    Einrichten(muster);
    const QRectF flaeche = muster.pageLayout().paintRect(QPageLayout::Millimeter);
    if (geraet_.isNull()) {
        geraet_ = QImage(1, 1, QImage::Format_RGB32);
        geraet_.setDotsPerMeterX(qRound(kDpi / 0.0254));
        geraet_.setDotsPerMeterY(qRound(kDpi / 0.0254));
    }
    dokument_->documentLayout()->setPaintDevice(&geraet_);
    dokument_->setDocumentMargin(0);
    dokument_->setPageSize(QSizeF(pixel(flaeche.width()), pixel(flaeche.height() - kKopfMm - kFussMm)));
}

int CDruckbericht::Seiten() const { return dokument_ ? dokument_->pageCount() : 0; }

void CDruckbericht::Drucke(QPrinter* printer, const std::function<void(int, int)>& gedruckt) const
{
    if (!dokument_ || !printer) return;
    QPainter maler(printer);
    if (!maler.isActive()) return;
    const QSizeF seite = dokument_->pageSize();
    const double skala = printer->logicalDpiY() / kDpi;
    const int n = dokument_->pageCount();
    QFont fussSchrift(dokument_->defaultFont());
    fussSchrift.setPointSizeF(7.5);
    const double fuss = kFussMm / 25.4 * printer->logicalDpiY();
    const double kopf = kKopfMm / 25.4 * printer->logicalDpiY();
    const double breite = seite.width() * printer->logicalDpiX() / kDpi;
    for (int i = 0; i < n; ++i) {
        if (i > 0) printer->newPage();
        if (i > 0 && !(kopfzeile_.isEmpty() && kopfzeileRechts_.isEmpty())) {
            // The running head: what the page belongs to, above a thin rule; the left part
            // gives way to the right one.
            maler.save();
            maler.setFont(fussSchrift);
            maler.setPen(Qt::darkGray);
            const QFontMetricsF masse(fussSchrift, printer);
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
        maler.scale(printer->logicalDpiX() / kDpi, skala);
        const QRectF ausschnitt(0, i * seite.height(), seite.width(), seite.height());
        maler.translate(0, -ausschnitt.top());
        maler.setClipRect(ausschnitt);
        QAbstractTextDocumentLayout::PaintContext kontext;
        kontext.clip = ausschnitt;
        dokument_->documentLayout()->draw(&maler, kontext);
        maler.restore();
        maler.save();
        maler.setFont(fussSchrift);
        maler.setPen(Qt::darkGray);
        const QRectF unten(0, kopf + seite.height() * skala, breite, fuss);
        maler.drawText(unten, Qt::AlignLeft | Qt::AlignBottom, titel_);
        maler.drawText(unten, Qt::AlignRight | Qt::AlignBottom, seitenFormat_.arg(i + 1).arg(n));
        maler.restore();
        if (gedruckt) gedruckt(i + 1, n);
    }
}

bool CDruckbericht::SpeicherePdf(const QString& pfad, const std::function<void(int, int)>& gedruckt)
{
    if (!dokument_) {
        fehler_ = u"Der Bericht ist leer."_s;
        return false;
    }
    QFile::remove(pfad);
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pfad);
        Einrichten(printer);
        Drucke(&printer, gedruckt);
    }
    QFile datei(pfad);
    if (!datei.exists() || datei.size() == 0) {
        fehler_ = u"Die Datei %1 konnte nicht geschrieben werden."_s.arg(pfad);
        return false;
    }
    return true;
}
