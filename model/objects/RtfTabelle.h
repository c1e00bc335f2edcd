#pragma once
// Report tables: a grid of cells filled cell by cell and written into the RTF report in one
// go, its column edges computed from relative widths so that it fills the text width.
#include "model/objects/RtfText.h"

#include <vector>

struct SZellAttribute {
    int nRahmen = 0;   // 1 double, 2 shadowed, 3 embossed, else single
    int nBreite = 0;   // relative column width, read from the first row only
    int nHoehe = 0;    // 10 .. 100, read from the first cell of a row only
    int nSchatten = 0; // 0 none, 1 .. 4: 10 % .. 40 %
    int nFarbe = 0;    // colour number of the text writer
    int nTyp = 0;      // 0 none, 1 bold, 2 italic, 3 underlined
    int nArt = 0;      // font number 0 .. 5
    int nGrad = 0;     // size number 0 .. 9
    int nAusrichtung = 0; // 0 left, 1 centred, 2 right
    UxString Text;
};

class CRtfTabellenElement {
public:
    CRtfTabellenElement() = default;
    CRtfTabellenElement(const CRtfTabellenElement&) = default;
    // Copies the cells only when both rows have the same number of them.
    CRtfTabellenElement& operator=(const CRtfTabellenElement& other);

    int Init(int n);
    int GetDim() const { return static_cast<int>(m_Zellen.size()); }
    // Outside the row: a default cell (and a scratch cell for the writable index).
    SZellAttribute GetAttr(int i) const;
    SZellAttribute operator[](int i) const { return GetAttr(i); }
    SZellAttribute& operator[](int i);
    void Set(int i, SZellAttribute& a);
    UxString GetText(int i) const { return GetAttr(i).Text; }

private:
    bool Innen(int i) const { return i >= 0 && i < GetDim(); }
    std::vector<SZellAttribute> m_Zellen;
    SZellAttribute m_Ausserhalb;
};

class CRtfTabelle : public CRtfText {
public:
    explicit CRtfTabelle(CRtfFile* datei);
    CRtfTabelle(CRtfFile* datei, int zeilen, int spalten);
    CRtfTabelle(CRtfFile* datei, const CRtfTabelle& other);
    // Copies the cells only when both tables have the same dimensions.
    CRtfTabelle& operator=(const CRtfTabelle& other);

    int init(int zeilen, int spalten);
    int GetZeilen() const { return m_nZeilen; }
    int GetSpalten() const { return m_nSpalten; }

    int SetZellenText(UxString text, int zeile, int spalte);
    int SetZellenText(UINT id, int zeile, int spalte);
    int SetZellenText(double wert, UxString format, int zeile, int spalte);
    int SetZellenAttr(SZellAttribute& a, int zeile, int spalte);
    SZellAttribute Get(int zeile, int spalte) const;
    UxString GetZellenText(int zeile, int spalte) const;

    void SetSpaltenBreite(int spalte, int breite);
    int GetSpaltenBreite(int spalte) const;
    void SetZeilenHoehe(int zeile, int hoehe);
    UxString GetZeilenHoehe(int zeile) const;

    void SchreibeTabelle(int zeilen, int spalten);

    void BerechnePosAllerZellen(int spalten);
    UxString GetCellPos(int spalte);
    void SchreibeElement(int zeile, int spalte);
    UxString GetZellenRahmen(int zeile, int spalte);
    UxString GetZellenHFarbe(int zeile, int spalte);
    UxString GetTextGrad(int zeile, int spalte) const;
    UxString GetTextArt(int zeile, int spalte) const;
    UxString GetTextTyp(int zeile, int spalte) const;
    UxString GetTextEndTyp(int zeile, int spalte) const;
    UxString GetTextFarbe(int zeile, int spalte) const;
    UxString GetTextPos(int zeile, int spalte) const;
    void SchreibeStartSequenz();
    void SchreibeStartZeilenSequenz();
    void SchreibeEndZeilenSequenz(int spalten, int zeile);
    void SchreibeEndSequenz(int spalten, int zeile);

private:
    bool Innen(int zeile, int spalte) const
    {
        return zeile >= 0 && spalte >= 0 && zeile < m_nZeilen && spalte < m_nSpalten;
    }
    void SchreibeZellen(int spalten, int zeile);

    std::vector<CRtfTabellenElement> m_Zeilen;
    UxString m_Pos;
    std::vector<int> m_Kanten; // right edge of each column, twips from the left margin
    int m_nZeilen = 0;
    int m_nSpalten = 0;
};
