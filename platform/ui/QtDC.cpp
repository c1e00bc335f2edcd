#include "platform/ui/QtDC.h"

#include "platform/Resources.h"
#include "platform/ui/QtText.h"
#include "platform/ui/SvgIcons.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace platform {

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QPen ToQPen(const PenSpec& vorgabe)
{
    if (vorgabe.style == PS_NULL) return QPen(Qt::NoPen);
    QPen pen(ToQColor(vorgabe.color));
    if (vorgabe.width > 1) {
        // Wide pens are solid with round ends, whatever style they were made with.
        pen.setWidth(std::min(vorgabe.width, 10000));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }
    pen.setWidth(1);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    switch (vorgabe.style) {
    case PS_DASH: pen.setDashPattern({18, 6}); break;
    case PS_DOT: pen.setDashPattern({3, 3}); break;
    case PS_DASHDOT: pen.setDashPattern({9, 6, 3, 6}); break;
    case PS_DASHDOTDOT: pen.setDashPattern({9, 3, 3, 3, 3, 3}); break;
    default: break;
    }
    return pen;
}

QBrush ToQBrush(const BrushSpec& vorgabe)
{
    if (vorgabe.style == BS_NULL) return QBrush(Qt::NoBrush);
    if (vorgabe.style != BS_HATCHED) return QBrush(ToQColor(vorgabe.color));
    Qt::BrushStyle pattern;
    switch (vorgabe.hatch) {
    case HS_VERTICAL: pattern = Qt::VerPattern; break;
    case HS_FDIAGONAL: pattern = Qt::FDiagPattern; break;
    case HS_BDIAGONAL: pattern = Qt::BDiagPattern; break;
    case HS_CROSS: pattern = Qt::CrossPattern; break;
    case HS_DIAGCROSS: pattern = Qt::DiagCrossPattern; break;
    default: pattern = Qt::HorPattern; break;
    }
    return QBrush(ToQColor(vorgabe.color), pattern);
}

QFont ToQFont(const FontSpec& vorgabe, QPaintDevice* device)
{
    // Heights from files are outside input: keep them within what the raster engine handles well.
    constexpr int kLargest = 4096;
    QFont font(ToQString(vorgabe.face));
    font.setWeight(vorgabe.weight <= 0 ? QFont::Normal : static_cast<QFont::Weight>(std::min(vorgabe.weight, 1000)));
    font.setItalic(vorgabe.italic);
    font.setUnderline(vorgabe.underline);
    const int height = vorgabe.height == 0 ? 16 : std::clamp(vorgabe.height, -kLargest, kLargest);
    if (height < 0) {
        font.setPixelSize(-height);
    } else {
        font.setPixelSize(height);
        const int cell = QFontMetrics(font, device).height();
        if (cell > height) {
            // Scaled to the cell, then down a pixel at a time while rounding keeps it too tall.
            int size = std::max(1, height * height / cell);
            font.setPixelSize(size);
            for (int i = 0; i < 4 && size > 1 && QFontMetrics(font, device).height() > height; ++i)
                font.setPixelSize(--size);
        }
    }
    return font;
}

QImage ResourceImage(unsigned id)
{
    // A drawn picture of that id, large enough to scale down into any symbol rectangle.
    static QHash<unsigned, QImage> gezeichnet;
    if (auto it = gezeichnet.constFind(id); it != gezeichnet.constEnd()) return *it;
    if (QPixmap bild = SvgIconPixmap(id, QSize(64, 64)); !bild.isNull()) return *gezeichnet.insert(id, bild.toImage());
    const ImageResource* res = FindImage(id);
    if (!res || !res->data || res->size > static_cast<unsigned long>(INT_MAX)) return {};
    // Tables live as long as the program, so their entries can key the cache.
    static QHash<const ImageResource*, QImage> cache;
    auto it = cache.constFind(res);
    if (it != cache.constEnd()) return *it;

    QImage image;
    const int size = static_cast<int>(res->size);
    if (res->name) {
        // The file's extension names the format; content sniffing is the fallback.
        QByteArray suffix(res->name);
        const qsizetype dot = suffix.lastIndexOf('.');
        suffix = dot >= 0 ? suffix.mid(dot + 1).toUpper() : QByteArray();
        if (!suffix.isEmpty()) image = QImage::fromData(res->data, size, suffix.constData());
    }
    if (image.isNull()) image = QImage::fromData(res->data, size);
    cache.insert(res, image);
    return image;
}

} // namespace platform

using platform::ToQColor;

namespace {

QRect toQRect(CRect r)
{
    r.NormalizeRect();
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The outline through the outer pixels of r, as a 1-pixel pen draws it.
QRect outlineOf(const QRect& r)
{
    return QRect(r.left(), r.top(), r.width() - 1, r.height() - 1);
}

// The same for curves, which Qt rasterises from the geometry: through the pixels' centres.
QRectF curveOf(const QRect& r)
{
    return QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1);
}

QPolygon toQPolygon(const std::vector<CPoint>& points)
{
    QPolygon polygon(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    return polygon;
}

// Angle in degrees (counter-clockwise, 0 at three o'clock) where the ray from the centre of
// r through p meets the ellipse in r, as the parameter Qt's arcs take.
double arcAngle(const QRect& r, CPoint p)
{
    const double cx = r.left() + r.width() / 2.0, cy = r.top() + r.height() / 2.0;
    const double a = r.width() / 2.0, b = r.height() / 2.0;
    return std::atan2((cy - p.y) / b, (p.x - cx) / a) * 180.0 / std::numbers::pi;
}

} // namespace

CQtDC::CQtDC(QPainter& painter) : painter_(painter)
{
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    if (QPaintDevice* d = painter_.device(); d && d->widthMM() > 0 && d->heightMM() > 0)
        SetDeviceSize(d->widthMM(), d->heightMM(), d->width(), d->height());
}

CQtDC::~CQtDC()
{
    painter_.restore();
}

const QFont& CQtDC::currentFont() const
{
    const FontSpec& vorgabe = GetState().font;
    if (!fontMade_ || !(vorgabe == fontSpec_)) {
        font_ = platform::ToQFont(vorgabe, painter_.device());
        fontSpec_ = vorgabe;
        fontMade_ = true;
    }
    return font_;
}

CSize CQtDC::MeasureText(const CString& text) const
{
    const QFontMetrics metrics(currentFont(), painter_.device());
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

bool CQtDC::applyRop2(QColor& color)
{
    using M = QPainter::CompositionMode;
    M mode = M::CompositionMode_SourceOver;
    switch (GetState().rop2) {
    case R2_NOP: return false;
    case R2_BLACK: color = Qt::black; break;
    case R2_WHITE: color = Qt::white; break;
    case R2_COPYPEN: break;
    case R2_NOTCOPYPEN: mode = M::RasterOp_NotSource; break;
    case R2_XORPEN: mode = M::RasterOp_SourceXorDestination; break;
    case R2_NOTXORPEN: mode = M::RasterOp_NotSourceXorDestination; break;
    case R2_MASKPEN: mode = M::RasterOp_SourceAndDestination; break;
    case R2_MERGEPEN: mode = M::RasterOp_SourceOrDestination; break;
    case R2_NOTMASKPEN: mode = M::RasterOp_NotSourceOrNotDestination; break;
    case R2_NOTMERGEPEN: mode = M::RasterOp_NotSourceAndNotDestination; break;
    case R2_MASKNOTPEN: mode = M::RasterOp_NotSourceAndDestination; break;
    case R2_MASKPENNOT: mode = M::RasterOp_SourceAndNotDestination; break;
    case R2_MERGENOTPEN: mode = M::RasterOp_NotSourceOrDestination; break;
    case R2_MERGEPENNOT: mode = M::RasterOp_SourceOrNotDestination; break;
    case R2_NOT: mode = M::RasterOp_NotDestination; break;
    default: break;
    }
    painter_.setCompositionMode(mode);
    return true;
}

void CQtDC::Paint(const DrawCall& call)
{
    const State& st = GetState();
    painter_.setBackground(ToQColor(st.bkColor));
    painter_.setBackgroundMode(st.bkMode == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);

    // Lines and figures go through the raster operation; fills, pixels, text and images do not.
    QPen pen = platform::ToQPen(st.pen);
    QBrush brush = platform::ToQBrush(st.brush);
    auto ropped = [&]() {
        QColor penColor = pen.color(), brushColor = brush.color();
        if (!applyRop2(penColor)) return false;
        if (st.rop2 == R2_BLACK || st.rop2 == R2_WHITE) brushColor = penColor;
        pen.setColor(penColor);
        brush.setColor(brushColor);
        return true;
    };
    auto plain = [&]() { painter_.setCompositionMode(QPainter::CompositionMode_SourceOver); };

    switch (call.op) {
    case Op::Line:
    case Op::Polyline:
        if (pen.style() == Qt::NoPen || !ropped()) return;
        painter_.setPen(pen);
        painter_.setBrush(Qt::NoBrush);
        if (call.op == Op::Line) painter_.drawLine(call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y);
        else painter_.drawPolyline(toQPolygon(call.points));
        break;
    case Op::Polygon:
        if (!ropped()) return;
        painter_.setPen(pen);
        painter_.setBrush(brush);
        painter_.drawPolygon(toQPolygon(call.points), Qt::OddEvenFill);
        break;
    case Op::Rectangle: {
        const QRect r = toQRect(call.rect);
        if (r.width() < 1 || r.height() < 1 || !ropped()) return;
        // Filled inside the outline, so that each pixel goes through the raster operation once.
        const bool thin = pen.style() != Qt::NoPen && pen.isCosmetic();
        if (brush.style() != Qt::NoBrush) {
            const QRect inner = thin ? r.adjusted(1, 1, -1, -1) : r;
            if (!inner.isEmpty()) painter_.fillRect(inner, brush);
        }
        if (pen.style() != Qt::NoPen) {
            painter_.setPen(pen);
            painter_.setBrush(Qt::NoBrush);
            painter_.drawRect(outlineOf(r));
        }
        break;
    }
    case Op::FillRect: {
        const QRect r = toQRect(call.rect);
        const QBrush fill = platform::ToQBrush(call.brush);
        if (r.isEmpty() || fill.style() == Qt::NoBrush) return;
        plain();
        painter_.fillRect(r, fill);
        break;
    }
    case Op::Ellipse:
    case Op::Arc:
    case Op::Pie: {
        const QRect r = toQRect(call.rect);
        if (r.width() < 1 || r.height() < 1 || !ropped()) return;
        painter_.setPen(pen);
        painter_.setBrush(call.op == Op::Arc ? QBrush(Qt::NoBrush) : brush);
        if (call.op == Op::Ellipse) {
            painter_.drawEllipse(curveOf(r));
            break;
        }
        // Counter-clockwise from the start ray to the end ray; equal rays make a whole ellipse.
        const double start = arcAngle(r, call.points[0]);
        double span = arcAngle(r, call.points[1]) - start;
        while (span <= 0) span += 360.0;
        const int a = static_cast<int>(std::lround(start * 16)), s = static_cast<int>(std::lround(span * 16));
        // A whole ellipse is drawn closed: an open arc would lose the pixel where it starts.
        if (call.op == Op::Arc && s >= 360 * 16) painter_.drawEllipse(curveOf(r));
        else if (call.op == Op::Arc) painter_.drawArc(curveOf(r), a, s);
        else painter_.drawPie(curveOf(r), a, s);
        break;
    }
    case Op::TextOut:
        plain();
        textOut(call);
        break;
    case Op::DrawText:
        plain();
        drawText(call);
        break;
    case Op::Image: {
        const QImage image = platform::ResourceImage(call.flags);
        if (image.isNull()) return;
        plain();
        if (!call.points.empty()) painter_.drawImage(QPoint(call.points[0].x, call.points[0].y), image);
        else painter_.drawImage(toQRect(call.rect), image);
        break;
    }
    case Op::SetPixel:
        plain();
        painter_.fillRect(QRect(call.points[0].x, call.points[0].y, 1, 1), ToQColor(call.color));
        break;
    case Op::Pixels: {
        const int w = call.pixelSize.cx, h = call.pixelSize.cy;
        if (w <= 0 || h <= 0 || call.pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h)) return;
        QImage image(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) line[x] = call.pixels[static_cast<size_t>(y) * w + x] | 0xFF000000u;
        }
        // A negative extent of the target mirrors the picture, as the original call did.
        const CRect& r = call.rect;
        const bool flipX = r.right < r.left, flipY = r.bottom < r.top;
        if (flipX || flipY) image = image.mirrored(flipX, flipY);
        const QRect target(QPoint(std::min(r.left, r.right), std::min(r.top, r.bottom)),
                           QSize(std::abs(r.right - r.left), std::abs(r.bottom - r.top)));
        plain();
        painter_.save();
        painter_.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter_.drawImage(target, image);
        painter_.restore();
        break;
    }
    }
}

void CQtDC::textOut(const DrawCall& call)
{
    const State& st = GetState();
    const QFont& font = currentFont();
    const QFontMetrics metrics(font, painter_.device());
    const QString text = ToQString(call.text);
    const int width = metrics.horizontalAdvance(text);

    // The reference point of the alignment, then the text turned about it.
    int x = 0;
    if ((st.textAlign & TA_CENTER) == TA_CENTER) x = -width / 2;
    else if (st.textAlign & TA_RIGHT) x = -width;
    int baseline = metrics.ascent();
    if ((st.textAlign & TA_BASELINE) == TA_BASELINE) baseline = 0;
    else if (st.textAlign & TA_BOTTOM) baseline = -metrics.descent();

    painter_.save();
    painter_.translate(call.points[0].x, call.points[0].y);
    if (st.font.escapement % 3600 != 0) painter_.rotate(-st.font.escapement / 10.0);
    if (st.bkMode == OPAQUE) painter_.fillRect(QRect(x, baseline - metrics.ascent(), width, metrics.height()), ToQColor(st.bkColor));
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setFont(font);
    painter_.setPen(ToQColor(st.textColor));
    painter_.drawText(QPoint(x, baseline), text);
    painter_.restore();
}

void CQtDC::drawText(const DrawCall& call)
{
    const State& st = GetState();
    const UINT format = call.flags;
    const QRect rect = toQRect(call.rect);
    QString text = ToQString(call.text);
    text.remove(QChar(u'\r'));

    int flags = 0;
    if (format & DT_CENTER) flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    // Vertical placement applies to single lines only.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) flags |= Qt::AlignVCenter;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) flags |= Qt::AlignBottom;
    else flags |= Qt::AlignTop;
    if (format & DT_SINGLELINE) flags |= Qt::TextSingleLine;
    else if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
    if (format & DT_NOCLIP) flags |= Qt::TextDontClip;

    const QFont& font = currentFont();
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE))
        text = QFontMetrics(font, painter_.device()).elidedText(text, Qt::ElideRight, rect.width(), flags);

    painter_.save();
    painter_.setFont(font);
    if (st.bkMode == OPAQUE) {
        QRect bounds = painter_.boundingRect(rect, flags, text);
        if (!(format & DT_NOCLIP)) bounds = bounds.intersected(rect);
        painter_.fillRect(bounds, ToQColor(st.bkColor));
    }
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.setPen(ToQColor(st.textColor));
    painter_.drawText(rect, flags, text);
    painter_.restore();
}
