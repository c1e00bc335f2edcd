#include "platform/ui/BerichtVorschau.h"

#include "platform/ui/Druckbericht.h"

#include <QKeyEvent>
#include <QPageLayout>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// The grey between the pages and around them, in pixels.
constexpr double kRand = 12.0;
constexpr double kStufe = 1.25;
constexpr double kKleinster = 0.2, kGroesster = 20.0; // pixels per millimetre

} // namespace

CBerichtVorschau::CBerichtVorschau(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Always there: a bar that came and went with the zoom to the page's width would change
    // that width again.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(24);
    horizontalScrollBar()->setSingleStep(24);
}

CBerichtVorschau::~CBerichtVorschau() = default;

void CBerichtVorschau::SetzeBericht(const CDruckbericht* bericht)
{
    bericht_ = bericht;
    bilder_.clear();
    Anpassen();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

int CBerichtVorschau::pageCount() const { return bericht_ ? bericht_->Seiten() : 0; }

QSizeF CBerichtVorschau::Papier() const { return CDruckbericht::Seitenformat().fullRect(QPageLayout::Millimeter).size(); }

double CBerichtVorschau::Schritt() const { return Papier().height() * zoom_ + kRand; }

void CBerichtVorschau::SetzeZoom(double zoom, EModus modus)
{
    // The page at the top of the view stays there.
    const double anteil = Schritt() > 0.0 ? verticalScrollBar()->value() / Schritt() : 0.0;
    modus_ = modus;
    zoom = std::clamp(zoom, kKleinster, kGroesster);
    if (zoom != zoom_) bilder_.clear();
    zoom_ = zoom;
    Anpassen();
    verticalScrollBar()->setValue(static_cast<int>(std::lround(anteil * Schritt())));
    viewport()->update();
}

void CBerichtVorschau::zoomIn() { SetzeZoom(zoom_ * kStufe, EModus::Fest); }
void CBerichtVorschau::zoomOut() { SetzeZoom(zoom_ / kStufe, EModus::Fest); }

void CBerichtVorschau::fitToWidth()
{
    SetzeZoom((viewport()->width() - 2.0 * kRand) / Papier().width(), EModus::Breite);
}

void CBerichtVorschau::fitInView()
{
    const QSizeF papier = Papier();
    SetzeZoom(std::min((viewport()->width() - 2.0 * kRand) / papier.width(), (viewport()->height() - 2.0 * kRand) / papier.height()),
              EModus::Seite);
}

void CBerichtVorschau::Anpassen()
{
    const QSizeF papier = Papier();
    double zoom = zoom_;
    if (modus_ == EModus::Breite) zoom = (viewport()->width() - 2.0 * kRand) / papier.width();
    else if (modus_ == EModus::Seite)
        zoom = std::min((viewport()->width() - 2.0 * kRand) / papier.width(), (viewport()->height() - 2.0 * kRand) / papier.height());
    zoom = std::clamp(zoom, kKleinster, kGroesster);
    if (zoom != zoom_) bilder_.clear();
    zoom_ = zoom;
    const double hoehe = kRand + pageCount() * Schritt();
    const double breite = papier.width() * zoom_ + 2.0 * kRand;
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(hoehe)) - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    horizontalScrollBar()->setRange(0, std::max(0, static_cast<int>(std::ceil(breite)) - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
}

int CBerichtVorschau::ErsteSichtbareSeite() const
{
    const int n = pageCount();
    if (n == 0) return 0;
    return std::clamp(static_cast<int>(std::floor(verticalScrollBar()->value() / Schritt())), 0, n - 1);
}

void CBerichtVorschau::ZeigeSeite(int seite)
{
    verticalScrollBar()->setValue(static_cast<int>(std::lround(std::clamp(seite, 0, std::max(0, pageCount() - 1)) * Schritt())));
}

const QImage& CBerichtVorschau::Bild(int seite)
{
    if (auto it = bilder_.find(seite); it != bilder_.end()) return it->second;
    // Drawn at whole dots per inch, as a printer has them: the report's text and the sheet
    // keep their proportions, and the picture is scaled to the sheet's pixels.
    const double dpr = devicePixelRatioF();
    const double dpi = std::max(1.0, std::round(zoom_ * dpr * 25.4));
    const double punkte = dpi / 25.4; // image pixels per millimetre
    const QPageLayout format = CDruckbericht::Seitenformat();
    const QSizeF papier = format.fullRect(QPageLayout::Millimeter).size();
    QImage bild(QSize(static_cast<int>(std::ceil(papier.width() * punkte)), static_cast<int>(std::ceil(papier.height() * punkte))),
                QImage::Format_RGB32);
    bild.fill(Qt::white);
    bild.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    bild.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    {
        QPainter maler(&bild);
        maler.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        const QMarginsF rand = format.margins(QPageLayout::Millimeter);
        maler.translate(rand.left() * punkte, rand.top() * punkte);
        bericht_->ZeichneSeite(maler, bild, seite);
    }
    const QImage& fertig = bilder_.emplace(seite, std::move(bild)).first->second;
    if (gezeichnet_) gezeichnet_(seite + 1, pageCount());
    return fertig;
}

void CBerichtVorschau::paintEvent(QPaintEvent*)
{
    QPainter maler(viewport());
    maler.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
    const int n = pageCount();
    if (!bericht_ || n == 0) return;
    const QSizeF papier = Papier();
    const double breite = papier.width() * zoom_, hoehe = papier.height() * zoom_;
    const double x = breite + 2.0 * kRand <= viewport()->width() ? (viewport()->width() - breite) / 2.0
                                                                  : kRand - horizontalScrollBar()->value();
    const double oben = verticalScrollBar()->value();
    const int erste = std::clamp(static_cast<int>(std::floor(oben / Schritt())), 0, n - 1);
    int letzte = erste;
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int i = erste; i < n; ++i) {
        const double y = kRand + i * Schritt() - oben;
        if (y >= viewport()->height()) break;
        letzte = i;
        const QRectF blatt(x, y, breite, hoehe);
        maler.fillRect(blatt.translated(3.0, 3.0), palette().color(QPalette::Shadow));
        maler.drawImage(blatt, Bild(i));
    }
    // Pages scrolled away are drawn again when they come back.
    for (auto it = bilder_.begin(); it != bilder_.end();)
        it = it->first < erste - 2 || it->first > letzte + 2 ? bilder_.erase(it) : std::next(it);
}

void CBerichtVorschau::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    const double anteil = Schritt() > 0.0 ? verticalScrollBar()->value() / Schritt() : 0.0;
    Anpassen();
    verticalScrollBar()->setValue(static_cast<int>(std::lround(anteil * Schritt())));
}

void CBerichtVorschau::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home) verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    else if (event->key() == Qt::Key_End) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    else QAbstractScrollArea::keyPressEvent(event);
}

void CBerichtVorschau::scrollContentsBy(int, int) { viewport()->update(); }
