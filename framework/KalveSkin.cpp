/*
 * Draws bars, toolbar grips and selected menu items itself and leaves the rest to Qt's Fusion
 * style behind the proxy. Both draw functions pick out their elements and return after painting
 * them; what falls through goes to QProxyStyle. The geometry comes from static functions that
 * paint nothing. The three colours are static too, so all instances share them, and they have to
 * be set again when the palette changes.
 */
#include "framework/KalveSkin.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolBar>

// QProxyStyle takes ownership of the Fusion style created here.
CKalveSkin::CKalveSkin() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    SetzeFarben(QApplication::palette());
}

void CKalveSkin::SetzeFarben(const QPalette& palette)
{
    s_face = palette.color(QPalette::Button);
    s_hell = palette.color(QPalette::Light);
    s_schatten = palette.color(QPalette::Dark);
}

std::vector<CKalveSkin::Griffbalken> CKalveSkin::GripperBalken(QRect r, bool horizontal, bool look2000)
{
    // Edges as the bars are measured: right and bottom exclusive.
    int links = r.left(), oben = r.top(), rechts = r.right() + 1, unten = r.bottom() + 1;
    const int anzahl = look2000 ? 1 : 2;
    const int rand = look2000 ? 3 : 2;
    const int abzug = look2000 ? 1 : 2;
    std::vector<Griffbalken> balken;
    if (!horizontal) {
        if (!look2000) oben += 1;
        links += rand;
        rechts -= rand;
        // The bars are three pixels thick and sit around the middle. In the classic look an area
        // 20 wide and 10 high at the origin gives oben = 1 and top = (1 + 10) / 2 - 2 = 3, so the
        // two bars cover rows 3 to 5 and 7 to 9, columns 2 to 17.
        int top = (oben + unten) / 2 - abzug;
        for (int i = 0; i < anzahl; ++i, top += 4) {
            const QRect b(QPoint(links, top), QPoint(rechts - 1, top + 2));
            balken.push_back({b, look2000 ? QPoint(-1, -1) : QPoint(b.right(), b.top())});
        }
    } else {
        oben += rand;
        unten -= rand;
        // The same turned by a quarter: 10 wide and 20 high gives left = 3 in the classic look, so
        // columns 3 to 5 and 7 to 9, rows 2 to 17.
        int left = (links + rechts) / 2 - abzug;
        for (int i = 0; i < anzahl; ++i, left += 4) {
            const QRect b(QPoint(left, oben), QPoint(left + 2, unten - 1));
            balken.push_back({b, look2000 ? QPoint(-1, -1) : QPoint(b.left(), b.bottom())});
        }
    }
    return balken;
}

QRect CKalveSkin::MenueMarke(QRect item) { return item.adjusted(1, 2, -1, -2); }

// A default QColor is invalid, which here means that the bar has no colour of its own.
QColor CKalveSkin::CaptionFarbe(QColor eigene) { return eigene.isValid() ? eigene : s_schatten; }

void CKalveSkin::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_IndicatorToolBarHandle: {
        painter->fillRect(option->rect, s_face);
        // A handle carries State_Horizontal when its toolbar lies flat, and its grip bars then
        // stand upright.
        const bool aufrecht = option->state & State_Horizontal;
        for (const Griffbalken& b : GripperBalken(option->rect, aufrecht, m_b2000)) {
            const QRect& r = b.rect;
            painter->setPen(s_hell);
            painter->drawLine(r.topLeft(), r.topRight());
            painter->drawLine(r.topLeft(), r.bottomLeft());
            painter->setPen(s_schatten);
            // The shadow lines start one pixel in, so the light corners at the bottom left and top
            // right stay visible.
            painter->drawLine(r.bottomLeft() + QPoint(1, 0), r.bottomRight());
            painter->drawLine(r.topRight() + QPoint(0, 1), r.bottomRight());
            if (b.ecke.x() >= 0) {
                painter->setPen(s_hell);
                painter->drawPoint(b.ecke);
            }
        }
        return;
    }
    case PE_PanelToolBar:
    case PE_PanelMenuBar:
        painter->fillRect(option->rect, s_face);
        return;
    case PE_PanelButtonTool:
    case PE_FrameButtonTool:
        // Tool buttons on a bar get no interior and no border, hovered or pressed.
        if (widget && qobject_cast<const QToolBar*>(widget->parentWidget())) return;
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void CKalveSkin::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    if (element == CE_ToolBar || element == CE_MenuBarEmptyArea) {
        painter->fillRect(option->rect, s_face);
        return;
    }
    if (element == CE_MenuItem) {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // The cast gives null for an option of another type; that case, an unselected item and a
        // separator go to the base style.
        if (item && (item->state & State_Selected) && item->menuItemType != QStyleOptionMenuItem::Separator) {
            QRect marke = MenueMarke(item->rect);
            QLinearGradient verlauf(marke.topLeft(), marke.bottomLeft());
            verlauf.setColorAt(0, Qt::white);
            verlauf.setColorAt(1, QColor(0, 128, 128));
            painter->fillRect(marke, verlauf);
            // The shadow, three pixels deep, at the right and the bottom.
            marke.adjust(0, -1, 0, 1);
            // The alpha falls from 45 over 30 to 15, so the shadow fades outwards.
            for (int i = 1; i <= 3; ++i) {
                const QColor schatten(0, 0, 0, 60 - i * 15);
                painter->fillRect(QRect(marke.right() + i, marke.top() + i, 1, marke.height()), schatten);
                painter->fillRect(QRect(marke.left() + i, marke.bottom() + i, marke.width(), 1), schatten);
            }
            // The option is const, so a copy is changed. The base style still draws the item's
            // content; with a transparent Highlight its own selection fill does not cover the
            // gradient painted before it.
            QStyleOptionMenuItem kopie(*item);
            kopie.palette.setColor(QPalette::Highlight, QColor(0, 0, 0, 0));
            kopie.palette.setColor(QPalette::HighlightedText, Qt::black);
            QProxyStyle::drawControl(element, &kopie, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
