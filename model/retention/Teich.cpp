#include "model/retention/Teich.h"

#include "base/CDib.h"
#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Fehler.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Kennlinie.h"
#include "model/results/BeckenBilanz.h"
#include "model/retention/RetentionHilfen.h"

IMPLEMENT_SERIAL(CTeich, CVerdunstBecken, 1)
IMPLEMENT_OBJEKT_STATICS(CTeich)

CDib* CTeich::pBitmapEinzel = nullptr;
CDib* CTeich::pBitmapGruppe = nullptr;

namespace {

// The map coordinates, where the flow element keeps them.
template <class T>
void Koordinaten(T& o, double& x, double& y)
{
    if constexpr (requires { o.getGKKRechts(); }) {
        x = o.getGKKRechts();
        y = o.getGKKHoch();
    } else {
        x = y = 0.0;
    }
}

template <class T>
void SetzeKoordinaten(T& o, double x, double y)
{
    if constexpr (requires { o.setGKK(x, y); })
        o.setGKK(x, y);
}

} // namespace

void CTeich::KonstruiereModell(CTarveloObjekt* model)
{
    if (model && model->TeichListe)
        model->TeichListe->AddTail(this);
    CTeich::Init1();
}

CTeich::CTeich() : CVerdunstBecken()
{
    fTeichWert = 0.0;
    CTeich::Init1();
}

CTeich::CTeich(CTarveloObjekt* model, UxString name) : CVerdunstBecken(model, name)
{
    fTeichWert = 0.0;
    KonstruiereModell(model);
}

CTeich::CTeich(CTarveloObjekt* model, UxCSVInput& in, int format, double version) : CVerdunstBecken(model)
{
    fTeichWert = 0.0;
    KonstruiereModell(model);
    CVerdunstBecken::InitKennlinien();
    try {
        if (format == 1)
            LeseZuzerObjekt(in, version);
        else
            LeseObjekt(in, version);
    } catch (...) {
        // A throwing constructor runs no destructor of its own: the lists must not keep it.
        LoescheAusListe();
        throw;
    }
}

CTeich::CTeich(CTarveloObjekt* model, CTeich* quelle) : CVerdunstBecken(model, quelle)
{
    fTeichWert = 0.0;
    KonstruiereModell(model);
    operator=(quelle);
}

CTeich::~CTeich()
{
    if (pTarveloObjekt && pTarveloObjekt->TeichListe)
        pTarveloObjekt->TeichListe->remove(this);
}

void CTeich::Init1()
{
    sTypName = UxString(2876u);
    sKurzName = UxString(4070u);
    iTyp = TYP_TEICH;
}

CTeich& CTeich::operator=(CTeich* quelle)
{
    CVerdunstBecken::operator=(static_cast<CVerdunstBecken*>(quelle));
    return *this;
}

void CTeich::Kopiere(CObjekt* quelle)
{
    if (auto* t = dynamic_cast<CTeich*>(quelle))
        operator=(t);
}

void CTeich::EinfuegeInListe(CTarveloObjekt* model)
{
    CVerdunstBecken::EinfuegeInListe(model);
    if (model && model->TeichListe)
        model->TeichListe->AddTail(this);
}

void CTeich::LoescheAusListe()
{
    CVerdunstBecken::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->TeichListe)
        pTarveloObjekt->TeichListe->remove(this);
}

void CTeich::Neu()
{
    CBecken::Neu();
    BerechneVolumenEtc();
}

int CTeich::CheckData(int code)
{
    CBecken::CheckData(code);
    return 1;
}

// ---- Curves ----

void CTeich::BerechneVolumenKennlinie()
{
    // One point per level: the original's second point at level 0 divided by zero.
    const double T = fTiefe;
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < 8; ++i)
        p.emplace_back(T * i / 8.0, 0.0);
    p.emplace_back(2.0 * T, 0.0);
    SetzeSteigendeKurve(pKLVolumen, p);
}

double CTeich::BerechneMaxUeberlauf()
{
    // Flows are m³/s: a hectare connected directly passes 1 m³/s, as for the retention basin.
    if (bMaxQuebAuto)
        fMaxQuebBem = fFlaeche * 1.0;
    return fMaxQuebBem;
}

void CTeich::BerechneQuebKennlinie()
{
    BerechneMaxUeberlauf();
    const double T = fTiefe;
    const double Q = fMaxQuebBem;
    SetzeSteigendeKurve(pKLQueb, {{0.0, 0.0}, {fUeberlaufhoehe, 0.0}, {T, 0.0}, {T + 0.1, Q}, {2.0 * T + 0.1, Q}});
}

// ---- Records ----

void CTeich::Serialize(CArchive& ar)
{
    CBecken::Serialize(ar);
    // The evaporation and the pond's value, lost by the original layout.
    if (!DateiHatErweiterung())
        return;
    if (ar.IsStoring()) {
        ar << static_cast<const CString&>(sNameVerdunstung) << static_cast<const CString&>(sNameKLWasser);
        ar << fSumVerdunstung << bVerdunstung << fTeichWert;
        return;
    }
    CString s;
    ar >> s;
    sNameVerdunstung = s;
    ar >> s;
    sNameKLWasser = s;
    ar >> fSumVerdunstung >> bVerdunstung >> fTeichWert;
}

void CTeich::SchreibeObjektKopf(UxCSVOutput& out, int)
{
    try {
        out << UxString("REM_") + sTypName;
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    // The pond's record is its own, not the evaporating basin's: one caption over each value.
    try {
        for (const char* c : {"Name d.Elementes", "Name d. Ziels", "Ziel \xdc" "berlauf", "KLV auto",
                              "Volumenkennlinie", "KL\xdc auto", "\xdc" "berlaufkennlinie", "Verdunstungsreihe",
                              "X-Koordinate", "Y-Koordinate", "Fl\xe4" "che", "Teichwert", "Tiefe",
                              "\xdc" "berl.h\xf6he", "Max. Q\xfc" "b", "Volumen"})
            out << c;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
    bAusgabeKopf = 0;
}

void CTeich::SchreibeObjekt(UxCSVOutput& out, int modus)
{
    if (bAusgabeKopf)
        SchreibeObjektKopf(out, modus);
    double x = 0.0, y = 0.0;
    Koordinaten(*this, x, y);
    try {
        out << sTypName << sName << sNameZiel << sNameZielQueb;
        out << bKLVolAuto << sNameKLVol << bKLQuebAuto << sNameKLQueb << sNameVerdunstung;
        out << x << y << fBeckenFlaeche << fTeichWert << fTiefe << fUeberlaufhoehe << fMaxQuebBem << fVolumen;
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

void CTeich::LeseObjekt(UxCSVInput& in, double)
{
    double x = 0.0, y = 0.0;
    try {
        in >> sName >> sNameZiel >> sNameZielQueb;
        in >> &bKLVolAuto >> sNameKLVol >> &bKLQuebAuto >> sNameKLQueb >> sNameVerdunstung;
        in >> &x >> &y >> &fBeckenFlaeche >> &fTeichWert >> &fTiefe >> &fUeberlaufhoehe >> &fMaxQuebBem;
        // A pond written after a run starts the next one with what it held.
        in >> &fAnfangsVolumen;
    } catch (UxCSVInput::Failure&) {
        // Counted, so that the reader does not take the pond; its message names the field.
        LeseFehler(in);
        return;
    }
    SetzeKoordinaten(*this, x, y);
}

void CTeich::LeseZuzerObjekt(UxCSVInput& in, double)
{
    try {
        in >> sName;
    } catch (UxCSVInput::Failure&) {
        LeseFehler(in);
    }
}

void CTeich::SchreibeTest(UxCSVOutput& out)
{
    SchreibeTest1(out);
    try {
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        SchreibFehler(out);
    }
}

// ---- Display ----

void CTeich::InitTabellen()
{
    if (pListenInfo)
        return;
    if (!pBitmapEinzel) {
        pBitmapEinzel = new CDib;
        pBitmapEinzel->LoadBitmapA(9146);
    }
    if (!pBitmapGruppe) {
        pBitmapGruppe = new CDib;
        pBitmapGruppe->LoadBitmapA(9147);
    }
    // The pond's own keyword and list code: the layouts of pond and retention basin no
    // longer overwrite each other.
    pListenInfo = new CListenInfo(7, 2876, 4070, 4070, 52, 1);
    // The retention basin's tables, which the pond shows.
    RHBTabellen(pListenInfo);
    pListenInfo->InitTabellenFelder(6, 15, 7007, 6, 1);
    CBeckenBilanz::SetTabellenFelder(6, pListenInfo);
    pListenInfo->SetOrgTabellen();
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CTeich");
    pDBFeldListe = new CDBFeldListe(2876, 52);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
    CVerdunstBecken::ErzeugeDBFelder(pDBFeldListe);
}

UxString CTeich::GetTabellenText(int, int spalte)
{
    return spalte == 0 ? sName : UxString(1161u);
}
