#include "platform/ui/QtMap.h"

#include "platform/DateiDaneben.h"
#include "platform/File.h"
#include "platform/ui/QtDC.h"
#include "platform/ui/QtText.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QEventLoop>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRubberBand>
#include <QStringList>
#include <QSvgGenerator>

#include <cmath>

namespace {

// A file name of the program (code page 1252, maybe with backslashes) for Qt.
QString fileName(const CString& name) { return QString::fromStdString(platform::NativePath(name.str())); }

// Map units to the pixels of the window: a whole window pixel (FromMapPoint) is the centre
// of that pixel, so that lines of odd width and markers stand on whole pixels.
struct View {
    double left = 0.0, top = 0.0, sx = 1.0, sy = 1.0;
    QPointF operator()(double x, double y) const { return {(x - left) * sx + 0.5, (top - y) * sy + 0.5}; }
    QPointF operator()(const MoXY& p) const { return (*this)(p.x, p.y); }
};

Qt::PenStyle lineStyle(short style)
{
    switch (style) {
    case MoDashLine: return Qt::DashLine;
    case MoDotLine: return Qt::DotLine;
    case MoDashDotLine: return Qt::DashDotLine;
    case MoDashDotDotLine: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

Qt::BrushStyle fillStyle(short style)
{
    switch (style) {
    case MoTransparentFill: return Qt::NoBrush;
    case MoHorizontalFill: return Qt::HorPattern;
    case MoVerticalFill: return Qt::VerPattern;
    case MoUpwardDiagonalFill: return Qt::BDiagPattern;
    case MoDownwardDiagonalFill: return Qt::FDiagPattern;
    case MoCrossFill: return Qt::CrossPattern;
    case MoDiagonalCrossFill: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
    }
}

QPen outlinePen(const MoSymbolData& s)
{
    if (!s.outline) return Qt::NoPen;
    QPen pen(platform::ToQColor(s.outlineColor), 1.0);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void drawMarker(QPainter& p, QPointF c, const MoSymbolData& s)
{
    double r = std::max<double>(s.size, 1) / 2.0;
    QColor colour = platform::ToQColor(s.color);
    if (s.style == MoCrossMarker) {
        p.setPen(QPen(colour, 1.0));
        p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
        p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
        return;
    }
    p.setPen(outlinePen(s));
    p.setBrush(colour);
    switch (s.style) {
    case MoSquareMarker: p.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r)); break;
    case MoTriangleMarker: {
        const QPointF corners[] = {c + QPointF(0, -r), c + QPointF(r, r), c + QPointF(-r, r)};
        p.drawPolygon(corners, 3);
        break;
    }
    default: p.drawEllipse(c, r, r); break;
    }
}

void drawShape(QPainter& p, const View& v, const CMoShapeData& shape, const MoSymbolData& s)
{
    switch (shape.kind) {
    case CMoShapeData::Point:
    case CMoShapeData::Points:
        for (const auto& part : shape.parts)
            for (const auto& xy : part) drawMarker(p, v(xy), s);
        break;
    case CMoShapeData::Line: {
        QPen pen(platform::ToQColor(s.color), std::max<double>(s.size, 1), lineStyle(s.style), Qt::RoundCap,
                 Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        for (const auto& part : shape.parts) {
            QPolygonF line;
            for (const auto& xy : part) line << v(xy);
            p.drawPolyline(line);
        }
        break;
    }
    case CMoShapeData::Polygon: {
        QPainterPath path;
        path.setFillRule(Qt::OddEvenFill); // inner rings are holes
        for (const auto& ring : shape.parts) {
            QPolygonF poly;
            for (const auto& xy : ring) poly << v(xy);
            path.addPolygon(poly);
            path.closeSubpath();
        }
        p.setPen(outlinePen(s));
        p.setBrush(QBrush(platform::ToQColor(s.color), fillStyle(s.style)));
        p.drawPath(path);
        break;
    }
    case CMoShapeData::Rectangle: {
        p.setPen(outlinePen(s));
        p.setBrush(QBrush(platform::ToQColor(s.color), fillStyle(s.style)));
        p.drawRect(QRectF(v(shape.left, shape.top), v(shape.right, shape.bottom)).normalized());
        break;
    }
    }
}

// Where a shape's label stands.
bool labelPoint(const CMoShapeData& shape, double& x, double& y)
{
    if (shape.kind == CMoShapeData::Polygon) {
        CMoPolygon poly;
        poly.Data()->parts = shape.parts;
        CMoPoint c = poly.GetCentroid();
        if (c.IsNull()) return false;
        x = c.GetX();
        y = c.GetY();
        return true;
    }
    if (shape.kind == CMoShapeData::Line) {
        // The middle of the longest part, along the line.
        const MoPart* longest = nullptr;
        double best = -1.0;
        for (const auto& part : shape.parts) {
            double length = 0.0;
            for (size_t i = 1; i < part.size(); ++i)
                length += std::hypot(part[i].x - part[i - 1].x, part[i].y - part[i - 1].y);
            if (!part.empty() && length > best) {
                best = length;
                longest = &part;
            }
        }
        if (!longest) return false;
        double half = best / 2.0;
        for (size_t i = 1; i < longest->size(); ++i) {
            const MoXY& a = (*longest)[i - 1];
            const MoXY& b = (*longest)[i];
            double s = std::hypot(b.x - a.x, b.y - a.y);
            if (s > 0.0 && half <= s) {
                x = a.x + (b.x - a.x) * half / s;
                y = a.y + (b.y - a.y) * half / s;
                return true;
            }
            half -= s;
        }
        x = longest->front().x;
        y = longest->front().y;
        return true;
    }
    if (shape.kind == CMoShapeData::Rectangle) {
        x = (shape.left + shape.right) / 2.0;
        y = (shape.bottom + shape.top) / 2.0;
        return true;
    }
    for (const auto& part : shape.parts)
        if (!part.empty()) {
            x = part.front().x;
            y = part.front().y;
            return true;
        }
    return false;
}

QFont toQFont(const MoFontData& f)
{
    QFont font(ToQString(f.name));
    font.setPointSizeF(std::clamp(f.size / 10000.0, 1.0, 500.0));
    font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(f.weight, 1, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikethrough);
    return font;
}

void drawLabel(QPainter& p, QPointF at, const QString& text, const MoTextSymbolData& s, bool background)
{
    QFont font = toQFont(*s.font);
    QFontMetricsF metrics(font, p.device());
    QRectF box(0, 0, metrics.horizontalAdvance(text), metrics.height());
    double x = at.x(), y = at.y();
    switch (s.horizontalAlignment) {
    case MoAlignLeft: break;
    case MoAlignRight: x -= box.width(); break;
    default: x -= box.width() / 2.0; break;
    }
    switch (s.verticalAlignment) {
    case MoAlignTop: break;
    case MoAlignBottom: y -= box.height(); break;
    case MoAlignBaseline: y -= metrics.ascent(); break;
    default: y -= box.height() / 2.0; break;
    }
    box.moveTo(x, y);
    if (background) p.fillRect(box, Qt::white);
    p.setFont(font);
    p.setPen(platform::ToQColor(s.color));
    p.drawText(QPointF(x, y + metrics.ascent()), text);
}

void drawMapLayer(QPainter& p, const View& v, const CMoMapLayer& layer)
{
    CMoRenderer renderer = layer.GetRenderer();
    CMoValueMapRenderer values = CMoValueMapRenderer::FromRenderer(renderer);
    CMoLabelRenderer labels = CMoLabelRenderer::FromRenderer(renderer);
    CMoSymbol own = layer.GetSymbol();
    CMoRecordset rs = layer.GetRecords();
    for (; !rs.GetEof(); rs.MoveNext()) {
        CMoFields fields = rs.GetFields();
        std::shared_ptr<CMoShapeData> shape = fields.Item("Shape").GetValue().GetShape();
        if (!shape) continue;
        if (!labels.IsNull()) {
            CMoTextSymbol symbol = labels.GetSymbol(0);
            double x = 0, y = 0;
            if (symbol.IsNull() || !labelPoint(*shape, x, y)) continue;
            CMoField field = fields.Item(labels.GetField());
            if (!field) continue;
            QString text = ToQString(field.GetValueAsString());
            if (!text.isEmpty()) drawLabel(p, v(x, y), text, *symbol.Data(), labels.GetDrawBackground() != 0);
            continue;
        }
        CMoSymbol symbol = own;
        if (!values.IsNull()) {
            CMoField field = fields.Item(values.GetField());
            symbol = values.SymbolFor(field ? field.GetValueAsString() : CString());
        }
        if (!symbol.IsNull()) drawShape(p, v, *shape, *symbol.Data());
    }
}

void drawImageLayer(QPainter& p, const View& v, const CMoImageLayer& layer)
{
    auto image = std::static_pointer_cast<const QImage>(layer.GetPicture());
    if (!image || image->isNull()) return;
    CMoImageLayer::Placement m = layer.GetPlacement();
    QTransform toMap(m.a, m.d, m.b, m.e, m.c, m.f);
    QTransform toView(v.sx, 0.0, 0.0, -v.sy, -v.left * v.sx, v.top * v.sy); // pixel edges on edges
    p.save();
    p.setWorldTransform(toMap * toView, true);
    p.drawImage(QRectF(0, 0, image->width(), image->height()), *image);
    p.restore();
}

} // namespace

CQtMap::CQtMap(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    SetClientSize(width(), height());
}

CQtMap::~CQtMap()
{
    if (loop_) loop_->quit();
}

void CQtMap::MoveWindow(int x, int y, int width, int height)
{
    setGeometry(x, y, std::max(width, 0), std::max(height, 0));
    SetClientSize(this->width(), this->height());
}

void CQtMap::Refresh() { update(); }

void CQtMap::resizeEvent(QResizeEvent* event)
{
    SetClientSize(width(), height());
    QWidget::resizeEvent(event);
}

void CQtMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Render(painter, QRectF(rect()));
}

void CQtMap::Render(QPainter& painter, const QRectF& target)
{
    CRect client = GetClientRect();
    double cw = client.Width() > 0 ? client.Width() : target.width();
    double ch = client.Height() > 0 ? client.Height() : target.height();
    if (cw <= 0 || ch <= 0 || target.width() <= 0 || target.height() <= 0) return;

    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / cw, target.height() / ch);
    painter.setClipRect(QRectF(0, 0, cw, ch));
    painter.fillRect(QRectF(0, 0, cw, ch), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);

    CMoRectangle e = GetExtent();
    View v;
    if (e.GetWidth() > 0.0 && e.GetHeight() > 0.0) {
        v.left = e.GetLeft();
        v.top = e.GetTop();
        v.sx = cw / e.GetWidth();
        v.sy = ch / e.GetHeight();
        CMoLayers layers = GetLayers();
        for (short i = layers.GetCount(); i-- > 0;) {
            CMoLayer layer = layers.Item(i);
            if (layer.GetLayerType() == MoImageLayerType) drawImageLayer(painter, v, layer.AsImageLayer());
            else drawMapLayer(painter, v, layer.AsMapLayer());
        }
    }
    {
        painter.setRenderHint(QPainter::Antialiasing, false);
        CQtDC dc(painter);
        FireAfterLayerDraw(dc);
    }
    painter.restore();
}

QByteArray CQtMap::ToSvg(double factor)
{
    CRect client = GetClientRect();
    if (!(factor > 0.0) || !std::isfinite(factor) || client.IsRectEmpty()) return {};
    QSize size(static_cast<int>(std::lround(client.Width() * factor)),
               static_cast<int>(std::lround(client.Height() * factor)));
    if (size.isEmpty() || size.width() > 100000 || size.height() > 100000) return {};
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(u"Karte"_qs);
    {
        QPainter painter(&svg);
        Render(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return buffer.data();
}

int CQtMap::ExportMap(int kind, const char* file, double factor)
{
    QByteArray svg = ToSvg(factor);
    if (svg.isEmpty()) return 0;
    if (kind == MoExportClipboard) {
        auto* mime = new QMimeData;
        mime->setData(u"image/svg+xml"_qs, svg);
        CRect client = GetClientRect();
        QImage picture(static_cast<int>(std::lround(client.Width() * factor)),
                       static_cast<int>(std::lround(client.Height() * factor)), QImage::Format_ARGB32_Premultiplied);
        if (!picture.isNull()) {
            QPainter painter(&picture);
            Render(painter, QRectF(picture.rect()));
            painter.end();
            mime->setImageData(picture);
        }
        QApplication::clipboard()->setMimeData(mime);
        return 1;
    }
    if (kind == MoExportSvgFile) {
        if (!file || !*file) return 0;
        platform::CDateiDaneben datei(file);
        return datei.SchreibeGanz({svg.constData(), static_cast<std::size_t>(svg.size())}) && datei.Uebernehmen() ? 1 : 0;
    }
    return 0;
}

int CQtMap::PrintMap(CDC* dc, const CRect& target)
{
    auto* qt = dynamic_cast<CQtDC*>(dc);
    if (!qt || target.IsRectEmpty()) return 0;
    Render(qt->Painter(), QRectF(target.left, target.top, target.Width(), target.Height()));
    return 1;
}

bool CQtMap::AskOpenFile(const char* defaultExt, const char* filter, CString& path)
{
    // "Name (*.ext)|*.ext|..." to Qt's "Name (*.ext);;...".
    QStringList parts = ToQString(CString(filter ? filter : "")).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        filters << (parts[i].contains(u'(') ? parts[i] : parts[i] + u" ("_qs + parts[i + 1] + u')');
    }
    QFileDialog dialog(this);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    QString ext = ToQString(CString(defaultExt ? defaultExt : ""));
    if (ext.startsWith(u'.')) ext.remove(0, 1);
    dialog.setDefaultSuffix(ext);
    do {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    } while (!PfadHaltbar(dialog.selectedFiles().constFirst()));
    path = FromQString(dialog.selectedFiles().constFirst());
    return true;
}

bool CQtMap::OpenImage(CMoImageLayer& layer)
{
    QImageReader reader(fileName(layer.GetFile()));
    reader.setAutoTransform(false); // the world file places the pixels as they are stored
    QImage image = reader.read();
    if (image.isNull()) return false;
    int w = image.width(), h = image.height();
    return layer.SetImage(w, h, std::make_shared<const QImage>(std::move(image)));
}

// ---------------------------------------------------------------------------------------
// Mouse

void CQtMap::mousePressEvent(QMouseEvent* event)
{
    if (loop_) return;
    buttonDown_ = true;
    dragStart_ = dragEnd_ = event->position().toPoint();
    short button = event->button() == Qt::RightButton ? MoRightButton
                   : event->button() == Qt::MiddleButton ? MoMiddleButton
                                                         : MoLeftButton;
    Qt::KeyboardModifiers mods = event->modifiers();
    short shift = static_cast<short>((mods & Qt::ShiftModifier ? MoShiftMask : 0) |
                                     (mods & Qt::ControlModifier ? MoCtrlMask : 0) |
                                     (mods & Qt::AltModifier ? MoAltMask : 0));
    FireMouseDown(button, shift, static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
}

void CQtMap::mouseMoveEvent(QMouseEvent* event)
{
    if (!loop_) return;
    dragEnd_ = event->position().toPoint();
    if (drag_ == Drag::Rectangle && band_) {
        band_->setGeometry(QRect(dragStart_, dragEnd_).normalized());
    } else if (drag_ == Drag::Pan && !panExtent_.IsNull()) {
        CRect client = GetClientRect();
        if (client.IsRectEmpty()) return;
        double ux = panExtent_.GetWidth() / client.Width(), uy = panExtent_.GetHeight() / client.Height();
        QPoint d = dragEnd_ - dragStart_;
        SetExtent(CMoRectangle(panExtent_.GetLeft() - d.x() * ux, panExtent_.GetBottom() + d.y() * uy,
                               panExtent_.GetRight() - d.x() * ux, panExtent_.GetTop() + d.y() * uy));
    }
}

void CQtMap::mouseReleaseEvent(QMouseEvent* event)
{
    buttonDown_ = false;
    if (!loop_) return;
    mouseMoveEvent(event);
    loop_->quit();
}

void CQtMap::keyPressEvent(QKeyEvent* event)
{
    if (loop_ && event->key() == Qt::Key_Escape) {
        cancelled_ = true;
        loop_->quit();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CQtMap::followMouse(Drag drag)
{
    QEventLoop loop;
    loop_ = &loop;
    drag_ = drag;
    cancelled_ = false;
    loop.exec();
    loop_ = nullptr;
    drag_ = Drag::None;
    return !cancelled_;
}

CMoRectangle CQtMap::TrackRectangle()
{
    if (!buttonDown_ || loop_) return CMoRectangle(nullptr);
    if (!band_) band_ = new QRubberBand(QRubberBand::Rectangle, this);
    band_->setGeometry(QRect(dragStart_, QSize()));
    band_->show();
    bool done = followMouse(Drag::Rectangle);
    band_->hide();
    // A click without dragging gives a rectangle of one pixel or none at all.
    if (!done || std::abs(dragEnd_.x() - dragStart_.x()) < 1 || std::abs(dragEnd_.y() - dragStart_.y()) < 1)
        return CMoRectangle(nullptr);
    CMoPoint topLeft = ToMapPoint(static_cast<float>(std::min(dragStart_.x(), dragEnd_.x())),
                                  static_cast<float>(std::min(dragStart_.y(), dragEnd_.y())));
    CMoPoint bottomRight = ToMapPoint(static_cast<float>(std::max(dragStart_.x(), dragEnd_.x())),
                                      static_cast<float>(std::max(dragStart_.y(), dragEnd_.y())));
    return CMoRectangle(topLeft.GetX(), bottomRight.GetY(), bottomRight.GetX(), topLeft.GetY());
}

void CQtMap::Pan()
{
    if (!buttonDown_ || loop_) return;
    panExtent_ = GetExtent();
    if (!followMouse(Drag::Pan)) SetExtent(panExtent_);
    panExtent_ = CMoRectangle(nullptr);
}
