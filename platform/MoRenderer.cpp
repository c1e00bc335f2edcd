#include "platform/MoRenderer.h"

namespace {

short usualSize(short type) { return type == MoPointSymbol ? 7 : 1; }

std::shared_ptr<MoSymbolData> newSymbol(short type)
{
    auto d = std::make_shared<MoSymbolData>();
    d->symbolType = type;
    d->size = usualSize(type);
    return d;
}

} // namespace

// Symbol

CMoSymbol::CMoSymbol() : d_(newSymbol(MoFillSymbol)) {}
short CMoSymbol::GetSymbolType() const { return d_ ? d_->symbolType : 0; }
void CMoSymbol::SetSymbolType(short type)
{
    if (!d_ || type < MoPointSymbol || type > MoFillSymbol) return;
    d_->symbolType = type;
    d_->size = usualSize(type);
    d_->style = 0;
}
short CMoSymbol::GetStyle() const { return d_ ? d_->style : 0; }
void CMoSymbol::SetStyle(short style)
{
    if (d_) d_->style = style;
}
COLORREF CMoSymbol::GetColor() const { return d_ ? d_->color : 0; }
void CMoSymbol::SetColor(COLORREF color)
{
    if (d_) d_->color = color;
}
short CMoSymbol::GetSize() const { return d_ ? d_->size : 0; }
void CMoSymbol::SetSize(short size)
{
    if (d_ && size >= 0) d_->size = size;
}
COLORREF CMoSymbol::GetOutlineColor() const { return d_ ? d_->outlineColor : 0; }
void CMoSymbol::SetOutlineColor(COLORREF color)
{
    if (d_) d_->outlineColor = color;
}
int CMoSymbol::GetOutline() const { return d_ && d_->outline ? 1 : 0; }
void CMoSymbol::SetOutline(int on)
{
    if (d_) d_->outline = on != 0;
}

// Text symbol

CMoTextSymbol::CMoTextSymbol() : d_(std::make_shared<MoTextSymbolData>()) {}
MoFontRef CMoTextSymbol::GetFont() const { return d_ ? d_->font : nullptr; }
void CMoTextSymbol::SetFont(const MoFontRef& font)
{
    if (d_ && font) d_->font = font;
}
COLORREF CMoTextSymbol::GetColor() const { return d_ ? d_->color : 0; }
void CMoTextSymbol::SetColor(COLORREF color)
{
    if (d_) d_->color = color;
}
short CMoTextSymbol::GetHorizontalAlignment() const { return d_ ? d_->horizontalAlignment : 0; }
void CMoTextSymbol::SetHorizontalAlignment(short a)
{
    if (d_) d_->horizontalAlignment = a;
}
short CMoTextSymbol::GetVerticalAlignment() const { return d_ ? d_->verticalAlignment : 0; }
void CMoTextSymbol::SetVerticalAlignment(short a)
{
    if (d_) d_->verticalAlignment = a;
}

// Value map renderer

CMoValueMapRenderer::CMoValueMapRenderer() : CMoRenderer(std::make_shared<MoRendererData>(MoRendererData::ValueMap))
{
    d_->defaultSymbol = CMoSymbol(newSymbol(d_->symbolType));
}
CMoValueMapRenderer CMoValueMapRenderer::FromRenderer(const CMoRenderer& r)
{
    CMoValueMapRenderer v(nullptr);
    if (r.Data() && r.Data()->kind == MoRendererData::ValueMap) v.d_ = r.Data();
    return v;
}
CString CMoValueMapRenderer::GetField() const { return d_ ? d_->field : CString(); }
void CMoValueMapRenderer::SetField(const char* field)
{
    if (d_) d_->field = field ? field : "";
}
short CMoValueMapRenderer::GetSymbolType() const { return d_ ? d_->symbolType : 0; }
void CMoValueMapRenderer::SetSymbolType(short type)
{
    if (!d_ || type < MoPointSymbol || type > MoFillSymbol) return;
    d_->symbolType = type;
    for (auto& s : d_->symbols) s.SetSymbolType(type);
    d_->defaultSymbol.SetSymbolType(type);
}
short CMoValueMapRenderer::GetValueCount() const { return d_ ? static_cast<short>(d_->values.size()) : 0; }
void CMoValueMapRenderer::SetValueCount(short count)
{
    if (!d_ || count < 0) return;
    d_->values.resize(static_cast<size_t>(count));
    while (d_->symbols.size() < d_->values.size()) d_->symbols.emplace_back(newSymbol(d_->symbolType));
    d_->symbols.resize(d_->values.size());
}
CString CMoValueMapRenderer::GetValue(short i) const
{
    if (!d_ || i < 0 || i >= GetValueCount()) return CString();
    return d_->values[static_cast<size_t>(i)];
}
void CMoValueMapRenderer::SetValue(short i, const char* value)
{
    if (d_ && i >= 0 && i < GetValueCount()) d_->values[static_cast<size_t>(i)] = value ? value : "";
}
CMoSymbol CMoValueMapRenderer::GetSymbol(short i) const
{
    if (!d_ || i < 0 || i >= GetValueCount()) return CMoSymbol(nullptr);
    return d_->symbols[static_cast<size_t>(i)];
}
CMoSymbol CMoValueMapRenderer::GetDefaultSymbol() const { return d_ ? d_->defaultSymbol : CMoSymbol(nullptr); }
int CMoValueMapRenderer::GetUseDefault() const { return d_ && d_->useDefault ? 1 : 0; }
void CMoValueMapRenderer::SetUseDefault(int on)
{
    if (d_) d_->useDefault = on != 0;
}
CMoSymbol CMoValueMapRenderer::SymbolFor(const CString& value) const
{
    if (!d_) return CMoSymbol(nullptr);
    for (size_t i = 0; i < d_->values.size(); ++i)
        if (d_->values[i] == value) return d_->symbols[i];
    return d_->useDefault ? d_->defaultSymbol : CMoSymbol(nullptr);
}

// Label renderer

CMoLabelRenderer::CMoLabelRenderer() : CMoRenderer(std::make_shared<MoRendererData>(MoRendererData::Label)) {}
CMoLabelRenderer CMoLabelRenderer::FromRenderer(const CMoRenderer& r)
{
    CMoLabelRenderer l(nullptr);
    if (r.Data() && r.Data()->kind == MoRendererData::Label) l.d_ = r.Data();
    return l;
}
CString CMoLabelRenderer::GetField() const { return d_ ? d_->field : CString(); }
void CMoLabelRenderer::SetField(const char* field)
{
    if (d_) d_->field = field ? field : "";
}
int CMoLabelRenderer::GetDrawBackground() const { return d_ && d_->drawBackground ? 1 : 0; }
void CMoLabelRenderer::SetDrawBackground(int on)
{
    if (d_) d_->drawBackground = on != 0;
}
short CMoLabelRenderer::GetSymbolCount() const { return d_ ? static_cast<short>(d_->textSymbols.size()) : 0; }
CMoTextSymbol CMoLabelRenderer::GetSymbol(short i) const
{
    if (!d_ || i < 0 || i >= GetSymbolCount()) return CMoTextSymbol(nullptr);
    return d_->textSymbols[static_cast<size_t>(i)];
}
