/*
 * Wraps a Qt Charts view as a plotting surface: the constructor builds chart, axes and view, and
 * callers then name the axes, add curves, append points and set the visible range. A curve's
 * index, returned by AddGraph, is its position in two parallel vectors, one for series and one for
 * colours. Appending points leaves the axis ranges alone, so the world window has to be set
 * separately. SaveImage renders the same widget that is shown on screen.
 */
#include "platform/ui/GraphView.h"

#include "platform/Number.h"
#include "platform/ui/QtText.h"

#include <QChart>
#include <QChartView>
#include <QImage>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QSvgGenerator>
#include <QValueAxis>

namespace {

QColor Farbe(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

QString AchsenText(const CString& title, const CString& unit)
{
    QString t = ToQString(title);
    if (!unit.IsEmpty()) t += QStringLiteral(" [") + ToQString(unit) + QStringLiteral("]");
    return t;
}

// The axes' numbers take the program's decimal character, without group separators.
void ZahlenWieDasProgramm(QChart* chart)
{
    // The German locale is used only for its decimal comma: 1234.5 appears as 1234,5, and without
    // the option below it would be 1.234,5.
    QLocale zahlen = platform::DecimalChar() == ',' ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c();
    zahlen.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(zahlen);
    chart->setLocalizeNumbers(true);
}

} // namespace

CGraphView::CGraphView()
{
    chart_ = new QChart();
    ZahlenWieDasProgramm(chart_);
    chart_->legend()->setAlignment(Qt::AlignBottom);
    x_ = new QValueAxis();
    y_ = new QValueAxis();
    chart_->addAxis(x_, Qt::AlignBottom);
    chart_->addAxis(y_, Qt::AlignLeft);
    view_ = new QChartView(chart_);
    view_->setRenderHint(QPainter::Antialiasing);
}

// view_ is a QPointer, so it is already null here if a parent widget has deleted the view. The
// chart belongs to the view, and the axes and series to the chart, so they go with it.
CGraphView::~CGraphView()
{
    // A view without a parent window is still ours.
    if (view_ && !view_->parent()) delete view_.data();
}

QWidget* CGraphView::GetWidget() const { return view_; }

void CGraphView::SetAxisProps(const CString& title, const CString& unit, int, int, int)
{
    // The call counter picks the axis, so the order of calls matters; any call after the first
    // writes the vertical title.
    QValueAxis* achse = axisCalls_++ == 0 ? x_ : y_;
    achse->setTitleText(AchsenText(title, unit));
}

int CGraphView::AddGraph(COLORREF color, const CString& caption, int, int, int)
{
    if (!chart_) return -1;
    auto* s = new QLineSeries();
    s->setName(ToQString(caption));
    QPen pen(Farbe(color));
    pen.setWidth(2);
    s->setPen(pen);
    chart_->addSeries(s);
    // A series can be attached only to axes of the chart it already belongs to, hence after
    // addSeries.
    s->attachAxis(x_);
    s->attachAxis(y_);
    series_.push_back(s);
    colors_.push_back(color);
    return static_cast<int>(series_.size()) - 1;
}

bool CGraphView::AddPoint(int graph, double x, double y, int, int, int)
{
    if (graph < 0 || graph >= GetGraphCount()) return false;
    series_[static_cast<size_t>(graph)]->append(x, y);
    return true;
}

void CGraphView::SetGraphWorldCoords(double xMin, double xMax, double yMin, double yMax, int)
{
    // The decimal character is read again here, so a change since construction shows up with the
    // next range.
    ZahlenWieDasProgramm(chart_);
    x_->setRange(xMin, xMax);
    y_->setRange(yMin, yMax);
}

int CGraphView::GetPointCount(int graph) const
{
    return graph >= 0 && graph < GetGraphCount() ? static_cast<int>(series_[static_cast<size_t>(graph)]->count()) : 0;
}

COLORREF CGraphView::GetGraphColor(int graph) const
{
    // The 0 for an unknown index is also the value of black, so check the index against
    // GetGraphCount first.
    return graph >= 0 && graph < GetGraphCount() ? colors_[static_cast<size_t>(graph)] : 0;
}

CString CGraphView::GetGraphCaption(int graph) const
{
    return graph >= 0 && graph < GetGraphCount() ? CString(FromQString(series_[static_cast<size_t>(graph)]->name()))
                                                 : CString();
}

CString CGraphView::GetAxisText(bool vertical) const { return FromQString((vertical ? y_ : x_)->titleText()); }

void CGraphView::GetWorld(double& xMin, double& xMax, double& yMin, double& yMax) const
{
    xMin = x_->min();
    xMax = x_->max();
    yMin = y_->min();
    yMax = y_->max();
}

bool CGraphView::SaveImage(const QString& path, int width, int height) const
{
    if (!view_) return false;
    const QSize alt = view_->size();
    // A visible view is saved at its current size and width and height are ignored; only a hidden
    // one is resized for the picture and put back afterwards.
    const bool anpassen = !view_->isVisible();
    if (anpassen) view_->resize(width, height);
    const QSize groesse = view_->size();
    bool ok = false;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        QSvgGenerator svg;
        svg.setFileName(path);
        svg.setSize(groesse);
        svg.setViewBox(QRect(QPoint(0, 0), groesse));
        QPainter painter;
        if (painter.begin(&svg)) {
            view_->render(&painter);
            ok = painter.end();
        }
    } else {
        QImage bild(groesse, QImage::Format_ARGB32);
        bild.fill(Qt::white);
        {
            // The inner block ends the painter before the image is saved.
            QPainter painter(&bild);
            painter.setRenderHint(QPainter::Antialiasing);
            view_->render(&painter);
        }
        ok = bild.save(path);
    }
    if (anpassen) view_->resize(alt);
    return ok;
}
