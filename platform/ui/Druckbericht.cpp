#include "platform/ui/Druckbericht.h"

#include "platform/Dao.h"
#include "platform/Number.h"
#include "platform/ui/QtText.h"

#include <kainjow/mustache.hpp>

#include <QFile>
#include <cmath>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextOption>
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
    return true;
}

void CDruckbericht::Einrichten(QPrinter& printer)
{
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 15, 15, 10),
                                      QPageLayout::Millimeter));
}

namespace {

// The report is laid out once, at this resolution, into pages of the printable area less the
// footer; every printer (preview, paper, PDF) draws the same pages scaled to its own.
constexpr double kDpi = 1200.0;
constexpr double kFussMm = 8.0;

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
    dokument_->setPageSize(QSizeF(pixel(flaeche.width()), pixel(flaeche.height() - kFussMm)));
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
    for (int i = 0; i < n; ++i) {
        if (i > 0) printer->newPage();
        maler.save();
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
        const QRectF unten(0, seite.height() * skala, seite.width() * printer->logicalDpiX() / kDpi, fuss);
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
