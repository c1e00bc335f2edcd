#pragma once
// A label that scrolls a credits text upwards through its window, line by line, and starts
// again at the first line. The last character of a line chooses its format: a top-level
// title, a top-level group, a group title, a picture (the rest names an image resource), or
// else normal text. The lines scroll in a centred column that grows to the widest line of
// the first pass.
#include "platform/ui/Controls.h"

#include <QImage>
#include <QPixmap>

#include <memory>
#include <vector>

class QTimer;

inline constexpr UINT ID_CREDITS_TIMER = 150;

class CCreditStatic : public CStatic {
public:
    enum { BACKGROUND_COLOR = 0, TOP_LEVEL_TITLE_COLOR, TOP_LEVEL_GROUP_COLOR, GROUP_TITLE_COLOR, NORMAL_TEXT_COLOR };
    enum { TOP_LEVEL_TITLE_HEIGHT = 0, TOP_LEVEL_GROUP_HEIGHT, GROUP_TITLE_HEIGHT, NORMAL_TEXT_HEIGHT };
    enum { TOP_LEVEL_TITLE = 0, TOP_LEVEL_GROUP, GROUP_TITLE, DISPLAY_BITMAP };
    enum { SLOW = 0, MEDIUM, FAST };
    enum { NOGRADIENT = 0, BACKGROUND_TO_BLACK, BACKGROUND_TO_WHITE, BLACK_TO_BACKGROUND, WHITE_TO_BACKGROUND };

    // How a line is shown: its kind (an escape index, or -1 for normal text), the text
    // without the format character, height, weight and colour index.
    struct Format {
        int art = -1;
        CString text;
        int hoehe = 15;
        int gewicht = 100;
        int farbe = NORMAL_TEXT_COLOR;
    };

    CCreditStatic();
    ~CCreditStatic() override;

    void SetCredits(const char* text, char delimiter = '|');
    void SetCredits(UINT stringId, char delimiter = '|');
    void SetSpeed(UINT index, int interval = 0);
    void SetColor(UINT index, COLORREF color);
    void SetTextHeight(UINT index, int height);
    void SetEscape(UINT index, char escape);
    void SetGradient(UINT mode = BACKGROUND_TO_BLACK);
    void SetTransparent(bool transparent = true) { m_bTransparent = transparent; }
    bool SetBkImage(UINT id);
    bool SetBkImage(const char* name);
    bool StartScrolling();
    void EndScrolling();

    // One tick of the scroll timer; other timer ids are not the scroller's.
    void OnTimer(UINT id);
    Format FormatOf(const CString& line) const;
    // The colour of gradient strip i (0 to 255) of a mode from a background colour.
    static COLORREF GradientFarbe(UINT mode, COLORREF background, int i);

    const std::vector<CString>& GetLines() const { return m_lines; }
    const CString& GetCurrentLine() const { return m_strCurrentLine; }
    int GetSpeedInterval(UINT index) const { return index < 3 ? m_speeds[index] : 0; }
    UINT GetSpeed() const { return m_nSpeed; }
    bool IsScrolling() const { return m_nTimer != 0; }
    bool IsFirstPass() const { return m_bFirstPass; }
    int GetColumnWidth() const { return m_nColumnWidth; }
    int GetTicksPerLine() const { return m_nTicksPerLine; }
    COLORREF GetColor(UINT index) const { return index < 5 ? m_colors[index] : 0; }
    // What the window shows now.
    QImage Bild();

protected:
    bool WidgetEvent(QEvent* event) override;
    void OnDestroy() { m_lines.clear(); }

private:
    void Rewind();
    COLORREF Hintergrund() const;
    void FuelleHintergrund(QImage& bild, QRect rect) const;
    QImage Zeige(const QImage& arbeit);
    QImage StillesBild();
    QSize Client() const;

    COLORREF m_colors[5];
    int m_heights[4];
    char m_escapes[4];
    int m_speeds[3];
    UINT m_nSpeed = MEDIUM;
    std::vector<CString> m_lines;
    CString m_strCurrentLine;
    int m_nCounter = 1;
    size_t m_pos = 0;
    bool m_bFirstPass = true;
    int m_nOffset = 0;
    bool m_bNewLine = false;
    int m_nScrollStep = -1;
    int m_nTicksPerLine = 15;
    QPixmap m_bild;
    bool m_bBildGeladen = false;
    int m_nBildX = 0;
    bool m_bBildZeigen = false;
    QImage m_arbeit;
    QImage m_bkImage;
    UINT m_nGradient = NOGRADIENT;
    bool m_bTransparent = false;
    int m_nColumnWidth = 0;
    UINT m_nTimer = 0;
    std::unique_ptr<QTimer> m_timer;
};
