#pragma once
// Text writers of the RTF report: text runs, labelled values, headings with bookmarks,
// table-of-contents entries, tabs, lines, fields; page header and footer groups.
#include "model/objects/RtfFile.h"

class CRtfText {
public:
    explicit CRtfText(CRtfFile* datei);
    CRtfText(const CRtfText&) = default;
    CRtfText& operator=(const CRtfText&) = default;
    virtual ~CRtfText() = default;

    void SetGrad(int grad) { m_nGrad = grad; }
    void SetArt(int art) { m_nArt = art; }
    void SetTyp(int typ) { m_nTyp = typ; }
    void SetFarbe(int farbe) { m_nFarbe = farbe; }
    void SetEndTyp(int typ) { m_nEndTyp = typ; }

    // Each appends the control word of the current value to the pending text and
    // returns a copy of the whole pending text.
    UxString GetGrad();
    UxString GetArt();
    UxString GetFarbe();
    UxString GetTyp();
    UxString GetEndTyp();

    void SchreibeText(UxString& text);
    void SchreibeTextZeilen(UxString& text);
    void SchreibeText(UINT label, int tabs, UxString& wert);
    void SchreibeText(UINT label, int tabs, double wert, UxString format);
    void SchreibeUebText(UxString& text, int ebene);
    void SchreibeInhVerz(UxString text, int ebene);
    void Ueberschrift(int ebene);

    void NeueZeile();
    void SetTab(int position);
    void Tab(int anzahl);
    void Linie(int breite, int farbe);
    void SeitenZahl();
    void Datum();
    void Bitmap();

    // Text as RTF: '\', '{' and '}' escaped, characters above 127 as \'xx.
    static UxString Maskiere(const UxString& text);

protected:
    // Appends text of the document (not control words), escaped and, after a control
    // word that would swallow its first character, with a delimiting blank.
    void AppendText(const UxString& text);
    void Schreibe();

    CRtfFile* m_pDatei;
    UxString m_Text;
    int m_nGrad = 2;
    int m_nArt = 0;
    int m_nTyp = 0;
    int m_nEndTyp = 0;
    int m_nFarbe = 0;
};

class CRtfHeader : public CRtfText {
public:
    explicit CRtfHeader(CRtfFile* datei) : CRtfText(datei) {}
    void StartHeader();
    void SchreibeHeaderText(UxString& text);
    void StopHeader();
};

class CRtfFooter : public CRtfText {
public:
    explicit CRtfFooter(CRtfFile* datei) : CRtfText(datei) {}
    void StartFooter();
    void SchreibeFooterText(UxString& text);
    void StopFooter();
};
