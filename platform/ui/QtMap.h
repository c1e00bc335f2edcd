#pragma once
// The map window: CMap1 on a Qt widget. Draws the layers with QPainter (images, then map
// layers with their symbol or renderer, the top layer last), then lets the program draw
// over them (the after-layer-draw event). A mouse button going down raises the
// mouse-down event; while it is down, TrackRectangle shows a rubber band and Pan moves
// the map with the mouse, each until the button is released (Escape cancels).
// Export writes SVG; printing draws into any painter.
#include "platform/MapControl.h"

#include <QByteArray>
#include <QPoint>
#include <QRectF>
#include <QWidget>

class QEventLoop;
class QPainter;
class QRubberBand;

class CQtMap : public QWidget, public CMap1 {
public:
    explicit CQtMap(QWidget* parent = nullptr);
    ~CQtMap() override;

    bool HasWindow() const override { return true; }
    void MoveWindow(int x, int y, int width, int height) override;
    void Refresh() override;
    CMoRectangle TrackRectangle() override;
    void Pan() override;
    // MoExportSvgFile writes the file (replacing it only when complete); MoExportClipboard
    // puts the SVG ("image/svg+xml") and a picture on the clipboard.
    int ExportMap(int kind, const char* file, double factor) override;
    // Only into the painter of a CQtDC (platform/ui/QtDC.h).
    int PrintMap(CDC* dc, const CRect& target) override;
    bool AskOpenFile(const char* defaultExt, const char* filter, CString& path) override;

    // The map as the window shows it, scaled into target of the painter.
    void Render(QPainter& painter, const QRectF& target);
    // The SVG document of the map at the window's size times factor; empty when the window
    // has no area or the factor is not positive.
    QByteArray ToSvg(double factor);

protected:
    bool OpenImage(CMoImageLayer& layer) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Rectangle, Pan };
    // Runs until the button is released or Escape; false when cancelled.
    bool followMouse(Drag drag);

    bool buttonDown_ = false;
    Drag drag_ = Drag::None;
    QPoint dragStart_;
    QPoint dragEnd_;
    CMoRectangle panExtent_{nullptr};
    QEventLoop* loop_ = nullptr;
    bool cancelled_ = false;
    QRubberBand* band_ = nullptr;
};
