#pragma once
// The family's flat look: bar backgrounds in the button face colour, its own raised gripper
// bars, a menu highlight running from white to teal with a shadow, and tool buttons without
// a hover interior or border.
#include <QColor>
#include <QProxyStyle>
#include <QRect>

#include <vector>

class CKalveSkin : public QProxyStyle {
public:
    CKalveSkin();

    // The gripper's bars: two four pixels apart in the classic look, one in the 2000 look;
    // `horizontal` as the bar lies (its grip bars then stand upright).
    struct Griffbalken {
        QRect rect;
        QPoint ecke; // the extra highlight pixel of the classic look; (-1, -1) without
    };
    static std::vector<Griffbalken> GripperBalken(QRect rect, bool horizontal, bool look2000);
    // Where the menu highlight's gradient goes in an item's rectangle.
    static QRect MenueMarke(QRect item);
    // A caption bar's fill: its own colour, or the button shadow without one.
    static QColor CaptionFarbe(QColor eigene);

    // The shared colours from a palette: button face, highlight and shadow.
    static void SetzeFarben(const QPalette& palette);
    static QColor ButtonFace() { return s_face; }
    static QColor Highlight() { return s_hell; }
    static QColor Shadow() { return s_schatten; }
    bool Look2000() const { return m_b2000; }
    void SetLook2000(bool on) { m_b2000 = on; }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    static inline QColor s_face;
    static inline QColor s_hell;
    static inline QColor s_schatten;
    bool m_b2000 = false;
};
