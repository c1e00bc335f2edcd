/*
 * Keeps the settings and times of one online operation as a model object that can be copied,
 * archived and shown as a table row. The constructors fill in start values, and the one taking a
 * model also enters the object in the model's KalvectlListe, which LoescheAusListe undoes.
 * RechenenDauer measures from tStart, so tStart has to hold the start of the run before it is
 * called. InitTabellen sets up column descriptions whose order has to agree with GetTabellenText.
 */
#include "model/objects/Kalvecontrol.h"

#include "base/UxDate.h"
#include "model/container/TarveloObjekt.h"
#include "model/objects/DBFeldListe.h"
#include "model/objects/Global.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/ObjektListe.h"
#include "platform/Profile.h"

#include <ctime>

IMPLEMENT_SERIAL(CKalvecontrol, CObjekt, 1)
IMPLEMENT_OBJEKT_STATICS(CKalvecontrol)

namespace {

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

UxString Zahl(int v)
{
    UxString s;
    s.Format("%7d", v);
    return s;
}

CKalvecontrol::Zeit Jetzt()
{
    return static_cast<CKalvecontrol::Zeit>(std::time(nullptr));
}

CKalvecontrol::Zeit Referenzzeit()
{
    std::tm t{};
    t.tm_year = 2007 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 1;
    // -1 lets mktime find out itself whether daylight saving applies; the result is local midnight
    // of 1 January 2007.
    t.tm_isdst = -1;
    return static_cast<CKalvecontrol::Zeit>(std::mktime(&t));
}

// A time as 8 bytes, as the 64-bit clock of the original stores it.
void SchreibeZeit(CArchive& ar, CKalvecontrol::Zeit t)
{
    // The low half goes first and LeseZeit reads it back in that order: 4294967301 is stored as 5,
    // then 1. Through the unsigned type a negative time also survives the split.
    auto u = static_cast<std::uint64_t>(t);
    ar << static_cast<DWORD>(u & 0xFFFFFFFFu) << static_cast<DWORD>(u >> 32);
}

CKalvecontrol::Zeit LeseZeit(CArchive& ar)
{
    DWORD lo = 0, hi = 0;
    ar >> lo >> hi;
    return static_cast<CKalvecontrol::Zeit>((static_cast<std::uint64_t>(hi) << 32) | lo);
}

// Minutes since 1 January 2000 of the local calendar fields.
long Minuten(CKalvecontrol::Zeit zeit)
{
    std::time_t t = static_cast<std::time_t>(zeit);
    std::tm lokal{};
    localtime_r(&t, &lokal);
    // 2 January 2000, 01:30 gives (1 * 24 + 1) * 60 + 30 = 1530; seconds are dropped.
    long tage = UxDate(lokal.tm_mday, lokal.tm_mon + 1, lokal.tm_year + 1900).numberofdays() -
                UxDate(1, 1, 2000).numberofdays();
    return (tage * 24 + lokal.tm_hour) * 60 + lokal.tm_min;
}

} // namespace

CKalvecontrol::CKalvecontrol() { CKalvecontrol::Init1(); }

CKalvecontrol::CKalvecontrol(CTarveloObjekt* model, UxString name) : CObjekt(model, name)
{
    CKalvecontrol::Init1();
    if (model && model->KalvectlListe)
        model->KalvectlListe->AddTail(this);
}

UxString CKalvecontrol::VorgabeServer()
{
    return UxString(platform::AppProfile().GetProfileString("Kaltreno", "Server", ""));
}

void CKalvecontrol::Init1()
{
    sTypName = Text(2905);
    sKurzName = Text(2904);
    iTyp = 8831;
    iImageID = 176;
    sAnzeigeName = Text(2904);
    tStart = tZweite = tDritte = Jetzt();
    for (Zeit& r : tReferenz)
        r = Referenzzeit();
    iVorlauf = 30;
    iPrognose = 72;
    iIntervall2 = 5;
    iSimIntervall = 30;
    iSimArt = 1;
    iLaufzeit = 0;
    iLaeufe = 0;
    sText1.Empty();
    sDownload = "c:\\";
    sText2.Empty();
    iAbrufIntervall = 10;
    sServer = VorgabeServer();
    sBenutzer.Empty();
    sVerbindung3.Empty();
}

void CKalvecontrol::LoescheAusListe()
{
    CObjekt::LoescheAusListe();
    if (pTarveloObjekt && pTarveloObjekt->KalvectlListe)
        pTarveloObjekt->KalvectlListe->remove(this);
}

CKalvecontrol& CKalvecontrol::operator=(CKalvecontrol* q)
{
    // Null and self-assignment change nothing. tStart, tReferenz and sAnzeigeName are not copied
    // here, so the target keeps its own.
    if (!q || q == this)
        return *this;
    iVorlauf = q->iVorlauf;
    iPrognose = q->iPrognose;
    iSimArt = q->iSimArt;
    iIntervall2 = q->iIntervall2;
    iSimIntervall = q->iSimIntervall;
    iLaufzeit = q->iLaufzeit;
    iLaeufe = q->iLaeufe;
    sServer = q->sServer;
    sBenutzer = q->sBenutzer;
    sVerbindung3 = q->sVerbindung3;
    tZweite = q->tZweite;
    sText1 = q->sText1;
    sText2 = q->sText2;
    tDritte = q->tDritte;
    iAbrufIntervall = q->iAbrufIntervall;
    sDownload = q->sDownload;
    return *this;
}

void CKalvecontrol::Kopiere(CObjekt* quelle)
{
    // A null source or one of another class makes the cast null, and nothing is copied.
    if (auto* k = dynamic_cast<CKalvecontrol*>(quelle))
        operator=(k);
}

void CKalvecontrol::Serialize(CArchive& ar)
{
    // The small margin lets a version number that rounding left just under 3.744 still count as
    // 3.744. For lower versions the archive position does not move.
    if (fVersionsNummerDatei_g < 3.744 - 1e-9)
        return;
    auto S = [&ar](const UxString& s) { ar << static_cast<const CString&>(s); };
    if (ar.IsStoring()) {
        S(sAnzeigeName);
        ar << iVorlauf << iPrognose << iSimArt << iIntervall2 << iSimIntervall << iLaufzeit << iLaeufe;
        S(sServer);
        S(sBenutzer);
        S(sVerbindung3);
        S(sText1);
        S(sText2);
        ar << iAbrufIntervall;
        for (Zeit r : tReferenz)
            SchreibeZeit(ar, r);
        SchreibeZeit(ar, tZweite);
        SchreibeZeit(ar, tStart);
        SchreibeZeit(ar, tDritte);
        S(sDownload);
        return;
    }
    // Reading goes into locals in the exact order of the writing branch, and the members change at
    // the end; if a read throws halfway, the object keeps its former values.
    CString name, server, benutzer, v3, t1, t2, download;
    int w[8] = {};
    ar >> name;
    for (int i = 0; i < 7; ++i)
        ar >> w[i];
    ar >> server >> benutzer >> v3 >> t1 >> t2 >> w[7];
    Zeit z[6];
    for (Zeit& t : z)
        t = LeseZeit(ar);
    ar >> download;
    sAnzeigeName = name;
    iVorlauf = w[0];
    iPrognose = w[1];
    iSimArt = w[2];
    iIntervall2 = w[3];
    iSimIntervall = w[4];
    iLaufzeit = w[5];
    iLaeufe = w[6];
    iAbrufIntervall = w[7];
    sServer = server;
    sBenutzer = benutzer;
    sVerbindung3 = v3;
    sText1 = t1;
    sText2 = t2;
    // z follows the writing order: 0 to 2 are tReferenz, 3 tZweite, 4 tStart, 5 tDritte.
    for (int i = 0; i < 3; ++i)
        tReferenz[i] = z[i];
    tZweite = z[3];
    tStart = z[4];
    tDritte = z[5];
    sDownload = download;
}

CDib* CKalvecontrol::GetBitmapEinzel()
{
    static CDib* bitmap = nullptr;
    return KlassenBitmap(bitmap, 0);
}

void CKalvecontrol::RechenenDauer()
{
    // Both times are cut to the minute before the subtraction: 10:00:50 to 10:02:10 gives 2,
    // 10:00:59 to 10:01:00 gives 1.
    iLaufzeit = static_cast<int>(Minuten(Jetzt()) - Minuten(tStart));
    ++iLaeufe;
}

UxString CKalvecontrol::GetTabellenText(int, int spalte)
{
    switch (spalte) {
    case 0: return sAnzeigeName;
    case 1: return sServer;
    case 2: return sBenutzer;
    case 3: return sDownload;
    case 4: return Zahl(iAbrufIntervall);
    case 5: return Zahl(iVorlauf);
    case 6: return Zahl(iPrognose);
    case 7: return Text(iSimArt ? 2218 : 2219);
    case 8: return Zahl(iSimIntervall);
    default: return Text(1161);
    }
}

void CKalvecontrol::InitTabellen()
{
    // A second call stops here, so the table description and the field list are created and
    // registered once.
    if (pListenInfo)
        return;
    pListenInfo = new CListenInfo(1, 2905, 2904, 8012, 176, 1);
    CTarveloObjekt::RegistriereListenInfo(pListenInfo, "CKalvecontrol");
    pListenInfo->InitTabellenFelder(0, 9, 7000, 0, 1);
    // Index c is the column number that GetTabellenText switches on; a column added here needs its
    // case there.
    const UINT titel[9] = {1780, 2187, 2211, 2212, 2213, 2214, 2215, 2216, 2217};
    const UINT einheit[9] = {1094, 1094, 1094, 1094, 1773, 2220, 1692, 1094, 1773};
    for (int c = 0; c < 9; ++c) {
        CFeldInfo f(c == 1 ? 200 : 100, 0, titel[c], einheit[c], 1);
        pListenInfo->SetTabellenFelder(0, c, f);
    }
    pListenInfo->SetOrgTabellen();
    pDBFeldListe = new CDBFeldListe(2905, 176);
    CTarveloObjekt::ListDBListe.push_back(pDBFeldListe);
}
