/*
 * Rolls text lines and pictures upwards through a label, one pixel per timer tick. SetCredits
 * splits the text into m_lines; StartScrolling refuses to run without them, so it comes second. On
 * a tick OnTimer shifts the column in the working image m_arbeit, draws the current line one row
 * further at the bottom and asks for a repaint. The paint event fetches the result through Bild,
 * which lays it over the background image if one is set. While nothing scrolls, Bild draws the
 * lines from the top as a still picture instead.
 */
#include "framework/CreditStatic.h"

#include "platform/Resources.h"
#include "platform/ui/QtText.h"

#include <QBitmap>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace {

QColor Farbe(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Fills the working image where the background image is to show through. Zeige masks by exact
// colour, so text or picture pixels of this same grey disappear as well.
inline constexpr COLORREF KEY_COLOR = RGB(192, 192, 192);

QFont Schrift(const CCreditStatic::Format& f, bool ueberBild)
{
    QFont font(QStringLiteral("Arial"));
    // Smoothed edges would blend with the key colour and fringe the text over a picture.
    if (ueberBild) font.setStyleStrategy(QFont::NoAntialias);
    font.setBold(f.gewicht >= 700);
    // The height is the whole character cell, descenders included, as a line scrolls in
    // exactly that many pixels.
    const int hoehe = std::max(1, f.hoehe);
    font.setPixelSize(hoehe);
    // A font's cell is often taller than its pixel size, so the size is scaled down: for a height
    // of 21 and a measured cell of 24 it becomes 21 * 21 / 24 = 18.
    const int zelle = QFontMetrics(font).height();
    if (zelle > hoehe) font.setPixelSize(std::max(1, hoehe * hoehe / zelle));
    return font;
}

// Returns a null image when the resource is missing or its bytes cannot be decoded; callers test
// isNull.
QImage LadeBild(UINT id)
{
    const platform::ImageResource* res = platform::FindImage(id);
    QImage bild;
    if (res) bild.loadFromData(res->data, static_cast<int>(res->size));
    return bild;
}

} // namespace

// The arrays follow the order of the enums in the class, and the escapes also follow the order of
// the line kinds: a tab marks a top-level title, a newline a top-level group, a carriage return a
// group title and ^ a picture.
CCreditStatic::CCreditStatic()
    : m_colors{RGB(0, 0, 0), RGB(0, 255, 255), RGB(0, 255, 255), RGB(255, 255, 0), RGB(255, 255, 255)},
      m_heights{21, 19, 15, 15}, m_escapes{'\t', '\n', '\r', '^'}, m_speeds{70, 40, 10}
{
}

CCreditStatic::~CCreditStatic() { EndScrolling(); }

// Null text gives one empty line, and a delimiter at the end adds an empty last line: "a|b|"
// becomes "a", "b" and "". The position is rewound because m_pos may lie beyond the new list.
void CCreditStatic::SetCredits(const char* text, char delimiter)
{
    m_lines.clear();
    const std::string s = text ? text : "";
    size_t start = 0;
    for (;;) {
        const size_t end = s.find(delimiter, start);
        if (end == std::string::npos) {
            m_lines.emplace_back(s.substr(start).c_str());
            break;
        }
        m_lines.emplace_back(s.substr(start, end - start).c_str());
        start = end + 1;
    }
    Rewind();
}

void CCreditStatic::SetCredits(UINT stringId, char delimiter)
{
    // An unknown string number leaves the present lines in place.
    if (const char* text = platform::FindString(stringId)) SetCredits(text, delimiter);
}

// An interval of 0 selects the speed and keeps its stored interval. A running timer goes on at its
// old pace, as only StartScrolling hands the interval to it.
void CCreditStatic::SetSpeed(UINT index, int interval)
{
    if (index > FAST) return;
    if (interval) m_speeds[index] = interval;
    m_nSpeed = index;
}

void CCreditStatic::SetColor(UINT index, COLORREF color)
{
    if (index < 5) m_colors[index] = color;
}

void CCreditStatic::SetTextHeight(UINT index, int height)
{
    if (index < 4) m_heights[index] = height;
}

void CCreditStatic::SetEscape(UINT index, char escape)
{
    if (index < 4) m_escapes[index] = escape;
}

void CCreditStatic::SetGradient(UINT mode) { m_nGradient = mode <= WHITE_TO_BACKGROUND ? mode : static_cast<UINT>(NOGRADIENT); }

bool CCreditStatic::SetBkImage(UINT id)
{
    m_bkImage = LadeBild(id);
    return !m_bkImage.isNull();
}

bool CCreditStatic::SetBkImage(const char* name)
{
    // Resources are found by their number here.
    char* ende = nullptr;
    const unsigned long id = name ? std::strtoul(name, &ende, 10) : 0;
    // The whole text must be a number: "12" is accepted, while "12a", an empty text and null
    // remove the present image and fail.
    if (!name || ende == name || *ende) {
        m_bkImage = QImage();
        return false;
    }
    return SetBkImage(static_cast<UINT>(id));
}

void CCreditStatic::Rewind()
{
    m_pos = 0;
    m_nCounter = 1;
    m_nOffset = 0;
    m_bNewLine = false;
}

// May be called while scrolling: the timer restarts with the selected interval, and dropping the
// working image makes the next tick begin on a fresh background.
bool CCreditStatic::StartScrolling()
{
    if (m_lines.empty()) return false;
    m_arbeit = QImage();
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        // The lambda holds a plain this; that works because the timer is a member and does not
        // outlive the label.
        QObject::connect(m_timer.get(), &QTimer::timeout, [this] { OnTimer(ID_CREDITS_TIMER); });
    }
    m_timer->start(m_speeds[m_nSpeed]);
    m_nTimer = ID_CREDITS_TIMER;
    Rewind();
    return true;
}

void CCreditStatic::EndScrolling()
{
    if (m_timer) m_timer->stop();
    m_nTimer = 0;
    // Without a working image Bild falls back to the still picture.
    m_arbeit = QImage();
}

// Only the last character decides: "Team\t" gives the text "Team" as a bold top-level title. If
// two escapes are set to the same character, the first test wins. An empty line is normal text and
// so still takes up its height.
CCreditStatic::Format CCreditStatic::FormatOf(const CString& line) const
{
    Format f;
    f.text = line;
    f.hoehe = m_heights[NORMAL_TEXT_HEIGHT];
    if (line.IsEmpty()) return f;
    const char letztes = line[line.GetLength() - 1];
    const CString rest = line.Left(line.GetLength() - 1);
    if (letztes == m_escapes[TOP_LEVEL_TITLE]) f = {TOP_LEVEL_TITLE, rest, m_heights[TOP_LEVEL_TITLE_HEIGHT], 700, TOP_LEVEL_TITLE_COLOR};
    else if (letztes == m_escapes[TOP_LEVEL_GROUP]) f = {TOP_LEVEL_GROUP, rest, m_heights[TOP_LEVEL_GROUP_HEIGHT], 700, TOP_LEVEL_GROUP_COLOR};
    else if (letztes == m_escapes[GROUP_TITLE]) f = {GROUP_TITLE, rest, m_heights[GROUP_TITLE_HEIGHT], 700, GROUP_TITLE_COLOR};
    else if (letztes == m_escapes[DISPLAY_BITMAP]) f = {DISPLAY_BITMAP, rest, 0, 0, NORMAL_TEXT_COLOR};
    return f;
}

// Strip 0 has the start colour and strip 255 exactly the end colour. Halfway, a channel of 192
// towards black gives 192 - 128 * 192 / 255 = 96, and towards white 192 + 128 * 63 / 255 = 223.
COLORREF CCreditStatic::GradientFarbe(UINT mode, COLORREF bg, int i)
{
    auto kanal = [mode, i](int c) {
        switch (mode) {
        case BACKGROUND_TO_BLACK: return c - i * c / 255;
        case BACKGROUND_TO_WHITE: return c + i * (255 - c) / 255;
        case BLACK_TO_BACKGROUND: return i * c / 255;
        case WHITE_TO_BACKGROUND: return 255 - i * (255 - c) / 255;
        default: return c;
        }
    };
    return RGB(kanal(GetRValue(bg)), kanal(GetGValue(bg)), kanal(GetBValue(bg)));
}

COLORREF CCreditStatic::Hintergrund() const
{
    return m_bTransparent && !m_bkImage.isNull() ? KEY_COLOR : m_colors[BACKGROUND_COLOR];
}

QSize CCreditStatic::Client() const
{
    const QWidget* w = GetWidget();
    // The fallback size keeps the images valid when there is no widget or it has no area yet.
    return w && !w->size().isEmpty() ? w->size() : QSize(200, 150);
}

// With a background image the fill is one plain colour even if a gradient is set, because Zeige
// can mask only a single colour.
void CCreditStatic::FuelleHintergrund(QImage& bild, QRect rect) const
{
    QPainter p(&bild);
    const COLORREF bg = Hintergrund();
    if (m_nGradient == NOGRADIENT || !m_bkImage.isNull()) {
        p.fillRect(rect, Farbe(bg));
        return;
    }
    // 256 vertical strips across the whole width, clipped to the rectangle.
    p.setClipRect(rect);
    const int breite = bild.width();
    for (int i = 0; i < 256; ++i) {
        // Strips are placed by the full image width, so a single row at the bottom gets the same
        // colours as a full fill. Neighbours share their edge and leave no gap; in an image
        // narrower than 256 pixels some strips are empty and skipped.
        const int x0 = i * breite / 256;
        const int x1 = (i + 1) * breite / 256;
        if (x1 > x0) p.fillRect(QRect(x0, rect.top(), x1 - x0, rect.height()), Farbe(GradientFarbe(m_nGradient, bg, i)));
    }
}

void CCreditStatic::OnTimer(UINT id)
{
    if (id != ID_CREDITS_TIMER || m_lines.empty()) return;
    const QSize client = Client();
    // Applies on the first tick after a start and after a resize; what had scrolled in so far is
    // then gone.
    if (m_arbeit.size() != client) {
        m_arbeit = QImage(client, QImage::Format_RGB32);
        FuelleHintergrund(m_arbeit, m_arbeit.rect());
    }
    // The counter paces text lines: it is 1 after a line is fetched, and for a height of 15 the
    // line is drawn at offsets 1 to 15 before the remainder is 0 again. A picture being shown
    // stops the counting and ends by its own height.
    if (!m_bBildZeigen) {
        const int rest = m_nTicksPerLine > 0 ? m_nCounter % m_nTicksPerLine : 0;
        ++m_nCounter;
        if (rest == 0) {
            m_nCounter = 1;
            if (m_pos >= m_lines.size()) {
                m_pos = 0;
                // From here on the column keeps its width.
                m_bFirstPass = false;
            }
            m_strCurrentLine = m_lines[m_pos++];
            m_nOffset = 0;
            m_bNewLine = true;
        }
    }
    const int breite = client.width();
    const int unten = client.height();
    int links = (breite - m_nColumnWidth) / 2;
    // Everything in the column moves up by one pixel.
    if (m_nColumnWidth > 0) {
        // The rows are copied out first because source and target overlap in the same image. The
        // painter ends with this block, as Qt allows one painter at a time on an image and
        // FuelleHintergrund opens its own.
        QImage kopie = m_arbeit.copy(links, 1, m_nColumnWidth, unten - 1);
        QPainter p(&m_arbeit);
        p.drawImage(links, 0, kopie);
    }
    ++m_nOffset;

    const Format f = FormatOf(m_strCurrentLine);
    if (f.art == DISPLAY_BITMAP) {
        // The picture is loaded on the first tick of its line and kept until its last row is in.
        if (!m_bBildGeladen) {
            m_bBildGeladen = true;
            m_bild = QPixmap::fromImage(LadeBild(static_cast<UINT>(std::strtoul(f.text, nullptr, 10))));
            m_bBildZeigen = !m_bild.isNull();
        }
        if (!m_bBildZeigen) {
            // A picture that cannot be loaded shows nothing and takes one tick.
            m_nTicksPerLine = 1;
            m_bBildGeladen = false;
            m_strCurrentLine.Empty();
            return;
        }
        m_nTicksPerLine = m_bild.height();
        if (m_bNewLine && m_bFirstPass && m_bild.width() > m_nColumnWidth) {
            m_nColumnWidth = std::min(m_bild.width(), breite);
            links = (breite - m_nColumnWidth) / 2;
        }
        m_nBildX = (breite - m_bild.width()) / 2;
        QRect streifen(links, unten - 1, m_nColumnWidth, 1);
        FuelleHintergrund(m_arbeit, streifen);
        QPainter p(&m_arbeit);
        const int zeilen = std::min(m_nOffset, m_bild.height());
        // Draws the top rows of the picture that have entered so far: at offset 10 in a window 150
        // high, rows 0 to 9 land on 140 to 149.
        p.drawPixmap(QRect(m_nBildX, unten - zeilen, m_bild.width(), zeilen), m_bild, QRect(0, 0, m_bild.width(), zeilen));
        p.end();
        if (m_nOffset >= m_bild.height()) {
            m_bild = QPixmap();
            m_bBildGeladen = false;
            m_bBildZeigen = false;
            m_strCurrentLine.Empty();
            // A counter of 0 leaves remainder 0, so the next tick fetches the following line at
            // once.
            m_nCounter = 0;
        }
    } else {
        // At least one tick, so that the remainder above has a divisor even for a height of 0.
        m_nTicksPerLine = std::max(1, f.hoehe);
        QImage& bild = m_arbeit;
        const QFont font = Schrift(f, !m_bkImage.isNull());
        if (m_bNewLine && m_bFirstPass) {
            const int textBreite = QFontMetrics(font).horizontalAdvance(ToQString(f.text));
            if (textBreite > m_nColumnWidth) {
                m_nColumnWidth = std::min(textBreite, breite);
                links = (breite - m_nColumnWidth) / 2;
            }
        }
        FuelleHintergrund(bild, QRect(links, unten - 1, m_nColumnWidth, 1));
        QPainter p(&bild);
        p.setFont(font);
        p.setPen(Farbe(m_colors[f.farbe]));
        p.setClipRect(QRect(links, 0, m_nColumnWidth, unten));
        // The text starts m_nOffset rows above the bottom edge, exactly where the shifted copy
        // already has it, so each tick only reveals one more row.
        p.drawText(QRect(links, unten - m_nOffset, m_nColumnWidth, m_nOffset), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   ToQString(f.text));
    }
    m_bNewLine = false;
    if (QWidget* w = GetWidget()) w->update();
}

// The background image is stretched to the window size.
QImage CCreditStatic::Zeige(const QImage& arbeit)
{
    if (m_bkImage.isNull()) return arbeit;
    QImage bild(arbeit.size(), QImage::Format_RGB32);
    QPainter p(&bild);
    p.drawImage(bild.rect(), m_bkImage);
    // Pixels of the background colour show the image.
    QPixmap oben = QPixmap::fromImage(arbeit);
    oben.setMask(QBitmap::fromImage(arbeit.createMaskFromColor(Farbe(Hintergrund()).rgb(), Qt::MaskInColor)));
    p.drawPixmap(0, 0, oben);
    return bild;
}

QImage CCreditStatic::StillesBild()
{
    const QSize client = Client();
    QImage bild(client, QImage::Format_RGB32);
    // Must come before p is opened, since it paints on the same image with its own painter.
    FuelleHintergrund(bild, bild.rect());
    QPainter p(&bild);
    int y = 0;
    for (const CString& zeile : m_lines) {
        if (y >= client.height()) break;
        const Format f = FormatOf(zeile);
        if (f.art == DISPLAY_BITMAP) {
            const QImage b = LadeBild(static_cast<UINT>(std::strtoul(f.text, nullptr, 10)));
            // A picture that cannot be loaded takes no room here.
            if (!b.isNull()) {
                p.drawImage((client.width() - b.width()) / 2, y, b);
                y += b.height();
            }
            continue;
        }
        p.setFont(Schrift(f, !m_bkImage.isNull()));
        p.setPen(Farbe(m_colors[f.farbe]));
        p.drawText(QRect(0, y, client.width(), f.hoehe), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   ToQString(f.text));
        y += std::max(1, f.hoehe);
    }
    p.end();
    return bild;
}

QImage CCreditStatic::Bild()
{
    // Between the start and the first tick there is no working image yet, so the still picture is
    // shown.
    if (IsScrolling() && !m_arbeit.isNull()) return Zeige(m_arbeit);
    return Zeige(StillesBild());
}

bool CCreditStatic::WidgetEvent(QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        QWidget* w = GetWidget();
        QPainter p(w);
        p.drawImage(0, 0, Bild());
        return true;
    }
    if (event->type() == QEvent::Destroy) {
        // The timer stops before the lines go; with the list empty, StartScrolling refuses until
        // new credits are set.
        EndScrolling();
        OnDestroy();
    }
    return false;
}
