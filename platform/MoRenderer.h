#pragma once
// How the map window draws a layer: the layer's own symbol, or a renderer that picks a
// symbol by a field's value (value map) or writes a field's value as text (labels).
// Handles like the other map objects: copies refer to the same symbol or renderer, so a
// symbol taken from a renderer and changed changes the renderer.
#include "platform/CString.h"
#include "platform/Dc.h"

#include <memory>
#include <vector>

// Symbol types.
constexpr short MoPointSymbol = 0;
constexpr short MoLineSymbol = 1;
constexpr short MoFillSymbol = 2;

// Styles of point symbols.
constexpr short MoCircleMarker = 0;
constexpr short MoSquareMarker = 1;
constexpr short MoTriangleMarker = 2;
constexpr short MoCrossMarker = 3;
// Styles of line symbols.
constexpr short MoSolidLine = 0;
constexpr short MoDashLine = 1;
constexpr short MoDotLine = 2;
constexpr short MoDashDotLine = 3;
constexpr short MoDashDotDotLine = 4;
// Styles of fill symbols.
constexpr short MoSolidFill = 0;
constexpr short MoTransparentFill = 1;
constexpr short MoHorizontalFill = 2;
constexpr short MoVerticalFill = 3;
constexpr short MoUpwardDiagonalFill = 4;
constexpr short MoDownwardDiagonalFill = 5;
constexpr short MoCrossFill = 6;
constexpr short MoDiagonalCrossFill = 7;

// Alignment of label texts about their point.
constexpr short MoAlignTop = 0, MoAlignBottom = 1, MoAlignCenter = 2, MoAlignBaseline = 3; // vertical
constexpr short MoAlignLeft = 0, MoAlignRight = 1, MoAlignHCenter = 2, MoAlignJustify = 3;  // horizontal

// A font object as text symbols share it. The size is in 1/10000 point.
struct MoFontData {
    CString name = "Arial";
    long long size = 100000;
    short weight = 400;
    short charset = 0;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};
using MoFontRef = std::shared_ptr<MoFontData>;

struct MoSymbolData {
    short symbolType = MoFillSymbol;
    short style = 0;
    COLORREF color = RGB(128, 128, 128);
    short size = 1;                       // pixels: marker width, line width
    COLORREF outlineColor = RGB(0, 0, 0); // of markers and fills
    bool outline = true;
};

class CMoSymbol {
public:
    CMoSymbol();
    explicit CMoSymbol(std::nullptr_t) {}
    explicit CMoSymbol(std::shared_ptr<MoSymbolData> d) : d_(std::move(d)) {}
    bool IsNull() const { return !d_; }

    short GetSymbolType() const;
    // Also sets the type's usual size (7 for markers, 1 for lines and outlines).
    void SetSymbolType(short type);
    short GetStyle() const;
    void SetStyle(short style);
    COLORREF GetColor() const;
    void SetColor(COLORREF color);
    short GetSize() const;
    void SetSize(short size);
    COLORREF GetOutlineColor() const;
    void SetOutlineColor(COLORREF color);
    int GetOutline() const;
    void SetOutline(int on);
    const std::shared_ptr<MoSymbolData>& Data() const { return d_; }

private:
    std::shared_ptr<MoSymbolData> d_;
};

struct MoTextSymbolData {
    MoFontRef font = std::make_shared<MoFontData>();
    COLORREF color = RGB(0, 0, 0);
    short horizontalAlignment = MoAlignHCenter;
    short verticalAlignment = MoAlignCenter;
};

class CMoTextSymbol {
public:
    CMoTextSymbol();
    explicit CMoTextSymbol(std::nullptr_t) {}
    explicit CMoTextSymbol(std::shared_ptr<MoTextSymbolData> d) : d_(std::move(d)) {}
    bool IsNull() const { return !d_; }

    MoFontRef GetFont() const;
    void SetFont(const MoFontRef& font); // shared, as the original shares font objects; null ignored
    COLORREF GetColor() const;
    void SetColor(COLORREF color);
    short GetHorizontalAlignment() const;
    void SetHorizontalAlignment(short alignment);
    short GetVerticalAlignment() const;
    void SetVerticalAlignment(short alignment);
    const std::shared_ptr<MoTextSymbolData>& Data() const { return d_; }

private:
    std::shared_ptr<MoTextSymbolData> d_;
};

struct MoRendererData {
    enum Kind { ValueMap, Label };
    explicit MoRendererData(Kind k) : kind(k) {}
    const Kind kind;
    CString field;
    // Value map: one symbol per value, and the symbol of all other values.
    short symbolType = MoFillSymbol;
    std::vector<CString> values;
    std::vector<CMoSymbol> symbols;
    CMoSymbol defaultSymbol;
    bool useDefault = true;
    // Labels.
    bool drawBackground = true;
    std::vector<CMoTextSymbol> textSymbols{CMoTextSymbol()};
};

// Any renderer; null when the layer draws with its own symbol.
class CMoRenderer {
public:
    CMoRenderer() = default;
    bool IsNull() const { return !d_; }
    explicit operator bool() const { return d_ != nullptr; }
    const std::shared_ptr<MoRendererData>& Data() const { return d_; }

protected:
    explicit CMoRenderer(std::shared_ptr<MoRendererData> d) : d_(std::move(d)) {}
    std::shared_ptr<MoRendererData> d_;
};

class CMoValueMapRenderer : public CMoRenderer {
public:
    CMoValueMapRenderer();
    explicit CMoValueMapRenderer(std::nullptr_t) {}
    static CMoValueMapRenderer FromRenderer(const CMoRenderer& r); // null unless a value map

    CString GetField() const;
    void SetField(const char* field);
    short GetSymbolType() const;
    void SetSymbolType(short type);      // of every symbol of the renderer
    short GetValueCount() const;
    void SetValueCount(short count);     // new values are empty, with a symbol of the type
    CString GetValue(short index) const;
    void SetValue(short index, const char* value);
    CMoSymbol GetSymbol(short index) const; // null out of range
    CMoSymbol GetDefaultSymbol() const;
    int GetUseDefault() const;
    void SetUseDefault(int on);
    // The symbol for a field value as text: the first equal value's, else the default
    // symbol (null when it is not used).
    CMoSymbol SymbolFor(const CString& value) const;
};

class CMoLabelRenderer : public CMoRenderer {
public:
    CMoLabelRenderer();
    explicit CMoLabelRenderer(std::nullptr_t) {}
    static CMoLabelRenderer FromRenderer(const CMoRenderer& r); // null unless labels

    CString GetField() const;
    void SetField(const char* field);
    int GetDrawBackground() const;
    void SetDrawBackground(int on);     // a white box behind each text
    short GetSymbolCount() const;
    CMoTextSymbol GetSymbol(short index) const; // null out of range
};
