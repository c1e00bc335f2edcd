#pragma once
// The preview of a print report: its pages one below the other on grey ground, each on its
// sheet of paper with the report's margins, at a zoom the user sets (the page's width, the
// whole page, or steps in and out). Only the pages in view are drawn, each once for its zoom:
// a report of hundreds of pages opens as fast as one of a few, and a page scrolled to is
// drawn when it comes into view.
#include <QAbstractScrollArea>
#include <QImage>

#include <functional>
#include <map>

class CDruckbericht;

class CBerichtVorschau : public QAbstractScrollArea {
public:
    explicit CBerichtVorschau(QWidget* parent = nullptr);
    ~CBerichtVorschau() override;

    // The report shown (none: an empty preview); it must outlive the preview or be replaced.
    void SetzeBericht(const CDruckbericht* bericht);
    const CDruckbericht* Bericht() const { return bericht_; }
    int pageCount() const;

    void zoomIn();
    void zoomOut();
    // The whole page in view; the page's width over the view's.
    void fitInView();
    void fitToWidth();
    // Screen pixels per millimetre of paper.
    double Zoom() const { return zoom_; }
    // The page (from 0) at the top of the view.
    int ErsteSichtbareSeite() const;
    // Brings the top of a page (from 0) to the top of the view.
    void ZeigeSeite(int seite);

    // Hears of each page drawn (the page from 1, the pages).
    void SetzeGezeichnet(std::function<void(int, int)> gezeichnet) { gezeichnet_ = std::move(gezeichnet); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    enum class EModus { Breite, Seite, Fest };
    void SetzeZoom(double zoom, EModus modus);
    void Anpassen();
    QSizeF Papier() const; // millimetres
    double Schritt() const; // a page and the gap below it, in pixels
    const QImage& Bild(int seite);

    const CDruckbericht* bericht_ = nullptr;
    EModus modus_ = EModus::Breite;
    double zoom_ = 2.0;
    std::map<int, QImage> bilder_; // the pages drawn at the zoom in force
    std::function<void(int, int)> gezeichnet_;
};
