#pragma once
// Model objects without a map position that are no flow elements: the base CTextElement,
// and the title data of a model, the project record and the company record.
#include "model/objects/Objekt.h"

#include <initializer_list>
#include <utility>
#include <vector>

class CListCtrlEx;

class CTextElement : public CObjekt {
    DECLARE_SERIAL(CTextElement)
    DECLARE_OBJEKT_STATICS()
public:
    CTextElement();
    explicit CTextElement(CTarveloObjekt* model);
    CTextElement(CTarveloObjekt* model, UxString name);
    CTextElement(CTarveloObjekt* model, CTextElement* quelle);

    using CObjekt::operator=;
    virtual CTextElement& operator=(CTextElement* quelle);
    static void InitTabellen();
    // The record as field/value rows: the caption of each field and its text on one line.
    virtual std::vector<std::pair<UxString, UxString>> FeldWerte() const;
    CDib* GetBitmapEinzel() override;
    CDib* GetBitmapGruppe() override;
    // Fills a two-column list with those rows, the caption with the record's image
    // (defined with the list control, in the model library's user-interface part).
    void ShowData(CListCtrlEx& lc) const;

protected:
    // One CSV line of texts; a failing write is reported as the element's write error.
    void SchreibeZeile(UxCSVOutput& out, std::initializer_list<UxString> felder);
    // The next fields of the current record; a short record is reported as a read error.
    void LeseFelder(UxCSVInput& in, std::initializer_list<UxString*> felder);
};

// A text element the model holds once, in a slot of its own: entering the lists or
// being set up makes it the model's record of its kind, and it copies only its own kind.
// Built for the project, company and general records (TextElement.cpp).
template <class T>
class TModellText : public CTextElement {
public:
    using CTextElement::CTextElement;
    void Kopiere(CObjekt* quelle) override;
    void Init2() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;

protected:
    // Reads the rest of a record as the model's record of the kind, named `name` unless
    // null; when the record fails, the model's lists and slot are left as they were.
    void LeseSatz(const char* name, UxCSVInput& in, int layout, double version);
};

class CProjektdaten : public TModellText<CProjektdaten> {
    DECLARE_SERIAL(CProjektdaten)
    DECLARE_OBJEKT_STATICS()
public:
    CProjektdaten();
    CProjektdaten(CTarveloObjekt* model, UxString name);
    // Reads the rest of the current record; layout 1 is the ZUZER record.
    CProjektdaten(CTarveloObjekt* model, UxCSVInput& in, int layout, double version);

    using CTextElement::operator=;
    virtual CProjektdaten& operator=(CProjektdaten* quelle);
    void Init1() override;
    DECLARE_SATZ_OPERATIONEN()
    int SchreibeBericht(CRtfFile* datei) override;
    DECLARE_TABELLEN_OPERATIONEN()
    std::vector<std::pair<UxString, UxString>> FeldWerte() const override;
    // A single-element bitmap of its own; the group's is the text elements'.
    CDib* GetBitmapEinzel() override;
    // The one-row table "PROJEKT": each multi-line text in three fields.
    DECLARE_DB_OPERATIONEN()
    // Takes the texts from a list filled from the table (positions 1 to 9).
    void LeseDbfelderPro(CDBFeldListe* liste);

    UxString sProjekt;
    UxString sProjekt2;
    UxString sAuftraggeber;
    UxString sAuftraggeber2;
    UxString sAnmerkungen;
    UxString sAnmerkungen2;
};

class CFirmendaten : public TModellText<CFirmendaten> {
    DECLARE_SERIAL(CFirmendaten)
    DECLARE_OBJEKT_STATICS()
public:
    // Both take the texts of the profile section "Company".
    CFirmendaten();
    CFirmendaten(CTarveloObjekt* model, UxString name);
    // Reads the rest of the current record; the profile is not read.
    CFirmendaten(CTarveloObjekt* model, UxCSVInput& in, int layout, double version);

    using CTextElement::operator=;
    virtual CFirmendaten& operator=(CFirmendaten* quelle);
    void Init1() override;
    DECLARE_SATZ_OPERATIONEN()
    int SchreibeBericht(CRtfFile* datei) override;
    DECLARE_TABELLEN_OPERATIONEN()
    std::vector<std::pair<UxString, UxString>> FeldWerte() const override;
    // A single-element bitmap of its own; the group's is the text elements'.
    CDib* GetBitmapEinzel() override;
    // The one-row table "FIRMA": the company name in three fields.
    DECLARE_DB_OPERATIONEN()
    // Takes the texts from a list filled from the table (positions 1 to 8).
    void LeseDbfelderFM(CDBFeldListe* liste);

    // The profile carries the last company used to the next new model. It is written
    // only when the user saves or applies company data, never by a copy's destruction.
    void LeseProfile();
    void SchreibeProfile() const;

    UxString sFirma;
    UxString sFirma2;
    UxString sStrasse;
    UxString sOrt;
    UxString sTelefon;
    UxString sFax;
    UxString sBearbeiter;
};

// A multi-line text on one line: CR becomes ',', LF a blank.
UxString EineZeile(const UxString& text);

// A multi-line text in three database fields: the first line, the second, the rest. A CR
// before a split line feed goes with it; the rest keeps its line breaks.
void TeileDreiZeilen(const UxString& text, UxString zeilen[3]);
// The three fields joined again, the non-empty ones after the first on lines of their own.
UxString VerbindeDreiZeilen(const UxString zeilen[3]);
