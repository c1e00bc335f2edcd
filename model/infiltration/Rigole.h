#pragma once
// The infiltration trench the user places: the trench base with its identity, its list, its
// water-balance shares (all that reaches it infiltrates), its CSV framing and its tables.
#include "model/infiltration/RigoleBasis.h"

class CMoTableDesc;
class CMoRecordset;

class CRigole : public CRigoleBasis {
    DECLARE_SERIAL(CRigole)
    DECLARE_OBJEKT_STATICS()
public:
    CRigole();
    explicit CRigole(CTarveloObjekt* model);
    CRigole(CTarveloObjekt* model, UxString name);
    // format 1 reads a ZUZER record (the name), any other the system-file record.
    CRigole(CTarveloObjekt* model, UxCSVInput& in, int format, double version);
    CRigole(CTarveloObjekt* model, UxFortranInput& in);
    CRigole(CTarveloObjekt* model, CRigole* quelle);
    ~CRigole() override;

    using CRigoleBasis::operator=;
    CRigoleBasis& operator=(CRigoleBasis* quelle) override;
    virtual CRigole& operator=(CRigole* quelle);
    void Kopiere(CObjekt* quelle) override;
    void EinfuegeInListe(CTarveloObjekt* model) override;
    void LoescheAusListe() override;
    void Init1() override;
    void Neu() override;
    void Umbenennen(UxString& name) override;
    using CRigoleBasis::Umbenennen;

    // CSV record framed by the keyword; the caption line comes first once per file.
    void SchreibeObjektKopf(UxCSVOutput& out, int modus) override;
    void SchreibeObjekt(UxCSVOutput& out, int modus) override;
    int SchreibeShapeKopf(CMoTableDesc& desc);
    int SchreibeShape(CMoRecordset& rs, int neu);
    // The throttle link and the overflow link on the map's link layer.
    void VBDTabelle(CMoRecordset& rs) override;
    // Database record: the trench base's, then in the simulation hosts the load block and
    // the output settings, which the swale-trench elements keep in their swale's part.
    static void ErzeugeDBFelder(CDBFeldListe* liste);
    int SchreibeDBFelder(CDBFeldListe* liste, int n) override;
    int LeseDBFelder(CDBFeldListe* liste, int n) override;

    // Tables: in host 6 the three water-balance tables (types 10, 11, 12).
    static void InitTabellen();
    int GetTabellenTyp(int tabelle) override;
    UxString GetTabellenText(int tabelle, int spalte) override;
    int SetTabellenText(UxString text, int tabelle, int spalte) override;

    UINT GetIcon() override { return 9328; }
    CDib* GetBitmapEinzel() override { return pBitmapEinzel; }
    CDib* GetBitmapGruppe() override { return pBitmapGruppe; }
    static CDib* pBitmapEinzel;
    static CDib* pBitmapGruppe;

private:
    void Registriere(CTarveloObjekt* model);
};
