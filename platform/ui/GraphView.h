#pragma once
// The chart the statistics dialogs draw on: curves of points added one by one, axis titles
// with units and a world window, on Qt Charts. Series are numbered from 0 in the order they
// were added; a refused series is -1.
#include "platform/CString.h"
#include "platform/Dc.h"

#include <QPointer>

#include <vector>

class QChart;
class QChartView;
class QLineSeries;
class QString;
class QValueAxis;
class QWidget;

class CGraphView {
public:
    CGraphView();
    ~CGraphView();
    CGraphView(const CGraphView&) = delete;
    CGraphView& operator=(const CGraphView&) = delete;

    // The chart's window, to be put into a layout; owned by its parent once it has one.
    QWidget* GetWidget() const;

    // The first call sets the horizontal axis, the second the vertical one; the value and
    // the two flags are kept as given.
    void SetAxisProps(const CString& title, const CString& unit, int value, int flag1, int flag2);
    int AddGraph(COLORREF color, const CString& caption, int flag1 = 1, int flag2 = 1, int flag3 = 0);
    bool AddPoint(int graph, double x, double y, int flag1 = 1, int flag2 = 1, int flag3 = -1);
    void SetGraphWorldCoords(double xMin, double xMax, double yMin, double yMax, int flag = 1);

    int GetGraphCount() const { return static_cast<int>(series_.size()); }
    int GetPointCount(int graph) const;
    COLORREF GetGraphColor(int graph) const;
    CString GetGraphCaption(int graph) const;
    // The axis text as shown: "title [unit]".
    CString GetAxisText(bool vertical) const;
    void GetWorld(double& xMin, double& xMax, double& yMin, double& yMax) const;

    // The chart as PNG, or SVG when the name ends in ".svg"; false when it could not be written.
    bool SaveImage(const QString& path, int width = 800, int height = 500) const;

private:
    QPointer<QChartView> view_;
    QChart* chart_ = nullptr;
    QValueAxis* x_ = nullptr;
    QValueAxis* y_ = nullptr;
    int axisCalls_ = 0;
    std::vector<QLineSeries*> series_;
    std::vector<COLORREF> colors_;
};
