#pragma once
// CDC on a QPainter: the selected pens, brushes and fonts, the background and text modes and
// the raster operation turned into the painter's state for each drawing call. Raster
// operations other than copying need a QImage (or QPixmap on the raster engine) as target.
#include "platform/Dc.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>

class QPainter;
class QPaintDevice;

class CQtDC : public CDC {
public:
    // The painter must stay active while this object lives; its own state is put back
    // when the object goes.
    explicit CQtDC(QPainter& painter);
    ~CQtDC() override;

    QPainter& Painter() { return painter_; }

protected:
    void Paint(const DrawCall& call) override;
    CSize MeasureText(const CString& text) const override;

private:
    const QFont& currentFont() const;
    // Sets the painter's composition mode for the raster operation; false when nothing is to
    // be drawn. `color` is replaced by the colour the operation draws with.
    bool applyRop2(QColor& color);
    void textOut(const DrawCall& call);
    void drawText(const DrawCall& call);

    QPainter& painter_;
    mutable FontSpec fontSpec_;
    mutable QFont font_;
    mutable bool fontMade_ = false;
};

namespace platform {

QColor ToQColor(COLORREF color);
// Cosmetic pens (width 0 or 1) leave out the last pixel of a line, as the original's lines do.
QPen ToQPen(const PenSpec& pen);
QBrush ToQBrush(const BrushSpec& brush);
// Height in pixels of the device: negative is the character height, positive the cell height
// (ascent and descent), 0 a cell of 16. The escapement is not part of the font.
QFont ToQFont(const FontSpec& font, QPaintDevice* device = nullptr);
// A resource image by id through the resource chain (platform/Resources.h); null when no
// table has it or its bytes are no image.
QImage ResourceImage(unsigned id);

} // namespace platform
