#pragma once
// Records of the bill of quantities: a title line and, derived from it, the general item
// with unit, quantities and long text, the fitting with four attribute texts and the shaft
// with throttle data and connection counts. The container keeps them in MassenTextListe,
// sorted by their item number text ("03." for title 3, "03.0012" for its position 12).
#include "model/objects/Objekt.h"

#include <string>
#include <vector>

inline constexpr int TYP_MASSENTEXT = 8752;

// What each record kind of the bill declares alike: made empty, for the model, with its kind,
// title, position and name, as a copy or from a record; the copy operations; Init1; its
// archive, CSV record and reader; its tables.
#define DECLARE_MASSENTEXT(klasse, basis)                                    \
    klasse();                                                                \
    explicit klasse(CTarveloObjekt* model);                                  \
    klasse(CTarveloObjekt* model, int typ, int titel, int pos, UxString name); \
    klasse(CTarveloObjekt* model, klasse* quelle);                           \
    klasse(CTarveloObjekt* model, UxCSVInput& in, int art, double version);  \
    using basis::operator=;                                                  \
    virtual klasse& operator=(klasse* quelle);                               \
    void Kopiere(CObjekt* quelle) override;                                  \
    void Init1() override;                                                   \
    void Serialize(CArchive& ar) override;                                   \
    void SchreibeObjekt(UxCSVOutput& out, int bInnen) override;              \
    void LeseObjekt(UxCSVInput& in, double version) override;                \
    static void InitTabellen();

class CMassenTextTitel : public CObjekt {
    DECLARE_SERIAL(CMassenTextTitel)
    DECLARE_OBJEKT_STATICS()
public:
    DECLARE_MASSENTEXT(CMassenTextTitel, CObjekt)
    ~CMassenTextTitel() override;
    void Init2() override;
    void Init3() override {}
    void Neu() override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    int CheckData(int code) override;

    // The next free position of the record's title; the list is sorted afterwards.
    virtual void NeuPosZahl();
    virtual void SetTyp(int typ) { iTyp = typ; }
    using CObjekt::Umbenennen;
    void Umbenennen(UxString& name) override { Umbenennen(name, 1); }
    // A name free among all objects of the model: the given one, else the type name with
    // _n from n on; beyond 100 the name error is thrown.
    virtual void Umbenennen(UxString& name, int n);
    UxString NameNeu() override;
    virtual void SchreibeLV(UxCSVOutput& out);
    // Reads the rest of a bill CSV line; a field missing throws UxCSVInput::Failure. With
    // `zusatz` the fields behind the original ones must stand there too (the header names
    // them); without it a line may end after the original fields, but carries all of the
    // others or none.
    virtual void LeseLV(UxCSVInput& in, bool zusatz);
    // The names of the columns that the bill CSV's lines carry, in their order, for its
    // header: the record's class, the six columns the header has always named, then what
    // stands behind them so that a bill read back loses nothing (the computed flag, the kind,
    // a moulded part's selections, a shaft's throttle flag and connection counts). A title
    // line fills the first three, an item line the first nine.
    static std::vector<UxString> LVSpalten();

    void SetTitel(int titel);
    void SetPos(int pos);
    void SetPosText();
    int GetTyp() const { return iTyp; }
    int GetTitel() const { return iTitel; }
    int GetPos() const { return iPos; }
    UxString GetOrdnungszahl() const { return strOrdnungszahl; }
    UxString GetKurztext() const { return strKurztext; }

    int KleinerAls(CObjekt* anderes, int schluessel) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int GetEinzelAnzeige(int) override { return 0; }
    void LeseZuzerObjekt(UxCSVInput&, double) override {}

    void SchreibeObjektKopf(UxCSVOutput& out, int bInnen) override;

    // The kind of the record (titles of the standard tree 1, GAEB items 0, standard
    // items 2 to 39); the object's type code stays in CObjekt::iTyp.
    int iTyp;
    int iTitel;
    int iPos;
    UxString strOrdnungszahl;
    UxString strKurztext;

protected:
    void KurztextAusName();
    // Writes the captions after the keyword; derived headers add theirs.
    void SchreibeKopfFelder(UxCSVOutput& out, int eigene);
    // The header line (on its own line unless bInnen), with the item captions when
    // `eigene`; clears `kopf`, the writing class's own header flag.
    void SchreibeKopf(UxCSVOutput& out, int bInnen, int eigene, int& kopf);
    // A record line: the header first while the writing class's flag `kopf` asks for it,
    // then the keyword, what `felder` writes and the line end, the last two unless bInnen.
    template <class Felder>
    void SchreibeSatz(UxCSVOutput& out, int bInnen, int kopf, Felder felder);
    void SchreibeFelder(UxCSVOutput& out);
    void LeseFelder(UxCSVInput& in, double version);
    // Fields of the bill CSV behind the original ones of the line; reading answers false
    // when the line ends before them (a file of the original layout).
    virtual void SchreibeLVZusatz(UxCSVOutput&) {}
    virtual bool LeseLVZusatz(UxCSVInput&) { return true; }
    static void InitTabellenKlasse(CListenInfo*& info, UINT keyword, const char* klasse, bool titel);
};

class CMassenTextAllg : public CMassenTextTitel {
    DECLARE_SERIAL(CMassenTextAllg)
    DECLARE_OBJEKT_STATICS()
public:
    DECLARE_MASSENTEXT(CMassenTextAllg, CMassenTextTitel)
    CMassenTextAllg(CTarveloObjekt* model, int typ, int titel, int pos, UxString name, unsigned int einheitId);
    void Neu() override;
    // The long text from the template; fittings and shafts fill the placeholders.
    virtual void SetLangText();
    // The long text as a bill for tendering carries it; a shaft adds what its template
    // would have carried.
    virtual UxString GetLVLangtext() const { return strLangtext; }

    void SetValue(double berechnet, double gewaehlt, int bGewaehlt);
    void SetUnit(unsigned int id);
    void SetUnit(const UxString& text);

    UxString GetTabellenText(int tabelle, int spalte) override;
    void SchreibeLV(UxCSVOutput& out) override;
    void LeseLV(UxCSVInput& in, bool zusatz) override;
    void SchreibeObjektKopf(UxCSVOutput& out, int bInnen) override;

    UxString strLangtext;
    UxString strEinheit;
    UxString strFormat;
    UxString strLangtextVorlage;
    double fGewaehlt;
    double fBerechnet;
    int bBerechnet;

protected:
    void InitAllg();
    void LeseItemFelder(UxCSVInput& in, double version);
    virtual const char* WertFormat() const { return strFormat; }
    // The kind: the long-text rules of fittings and shafts go by it.
    void SchreibeLVZusatz(UxCSVOutput& out) override;
    bool LeseLVZusatz(UxCSVInput& in) override;
};

class CMassenTextFormteil : public CMassenTextAllg {
    DECLARE_SERIAL(CMassenTextFormteil)
    DECLARE_OBJEKT_STATICS()
public:
    DECLARE_MASSENTEXT(CMassenTextFormteil, CMassenTextAllg)
    CMassenTextFormteil(CTarveloObjekt* model, int typ, int titel, int pos, UxString name, unsigned int einheitId,
                        UxString a1, UxString a2, UxString a3, UxString a4);
    void SetLangText() override;
    // Name from short text and first attribute; with bPruefen other records of the list
    // that bear the new name are renamed.
    virtual int SetNameNeu(int bPruefen);

    void SchreibeObjektKopf(UxCSVOutput& out, int bInnen) override;

    UxString strAuswahl1;
    UxString strAuswahl2;
    UxString strAuswahl3;
    UxString strAuswahl4;

protected:
    void InitFormteil();
    void SchreibeAuswahl(UxCSVOutput& out);
    void LeseAuswahl(UxCSVInput& in);
    void SchreibeLVZusatz(UxCSVOutput& out) override;
    bool LeseLVZusatz(UxCSVInput& in) override;
};

class CMassenTextSchacht : public CMassenTextFormteil {
    DECLARE_SERIAL(CMassenTextSchacht)
    DECLARE_OBJEKT_STATICS()
public:
    static constexpr int kAnschluesse = 9;

    DECLARE_MASSENTEXT(CMassenTextSchacht, CMassenTextFormteil)
    CMassenTextSchacht(CTarveloObjekt* model, int typ, int titel, int pos, UxString name, unsigned int einheitId);
    void SetLangText() override;
    // The throttle size that belongs to the flow class in strAuswahl2.
    void SetDrosselTyp();
    // The long text, and when no template takes the connection counts (a shaft of the
    // user's own), one line per connection counted: "Anschluss: 1 Stck. KORTUSA PE DN 150".
    UxString GetLVLangtext() const override;
    std::vector<UxString> AnschlussZeilen() const;

    UxString GetTabellenText(int tabelle, int spalte) override;

    int bOhneDrossel;
    int iAnschluss[kAnschluesse];
    int iAnschlussTransportrohr;

protected:
    void InitSchacht();
    const char* WertFormat() const override { return "%5.0lf"; }
    void SchreibeLVZusatz(UxCSVOutput& out) override;
    bool LeseLVZusatz(UxCSVInput& in) override;
    // Throttle flag, connection counts and transport-pipe count behind a line's original fields.
    void SchreibeSchachtDaten(UxCSVOutput& out);
    bool LeseSchachtDaten(UxCSVInput& in);
};

// Replaces %1 to %9 by the first nine texts and %A by the tenth; a placeholder without a
// text becomes empty, every other character stays.
UxString MassenFormatStrings(const UxString& vorlage, const std::vector<UxString>& texte);
// A long text for one CSV field: line breaks as ",_"; a literal comma before '_' or '\'
// gets a '\' so that reading restores the text exactly.
UxString LangtextNachCSV(const UxString& text);
// The reverse: ",_" becomes CR LF (also in files of the original program), ",\x" becomes
// ",x" for x '_' or '\'.
UxString LangtextAusCSV(const UxString& feld);
