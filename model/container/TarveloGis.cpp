// The NAGIS soil imports: soil classes and layered soils from the area database
// "BD_LN.mdb". The database is outside input and stays untouched: it is opened read-only,
// read whole, and only then do the model's lists change.
#include "model/container/TarveloObjekt.h"

#include "model/catchment/Boden.h"
#include "model/catchment/BodenKlasse.h"
#include "model/catchment/BodenSchicht.h"
#include "model/objects/ObjektListe.h"
#include "platform/Dao.h"
#include "platform/UiServices.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

inline constexpr UINT WM_EINLESEN = WM_USER + 100;

// A record the model cannot take, with the text for the user.
struct Lesefehler {
    UxString text;
};

UxString Text(UINT id)
{
    UxString s;
    s.LoadString(id);
    return s;
}

double Zahl(const CDaoRecordset& rs, const char* feld)
{
    COleVariant v = rs.GetFieldValue(feld);
    if (v.IsNull())
        return 0.0;
    v.ChangeType(VT_R8);
    return v.dblVal;
}

UxString Feldname(const char* basis, int i)
{
    char puffer[32];
    std::snprintf(puffer, sizeof puffer, "%s%d", basis, i);
    return UxString(puffer);
}

// Opens the table of the database read-only and hands every record to `lies`, with the
// progress of the records done before it. Errors are shown; false then.
bool LiesTabelle(CTarveloObjekt& model, const UxString& pfad, const char* tabelle,
                 const std::function<void(CDaoRecordset&)>& lies)
{
    UxString fehler;
    try {
        CDaoDatabase db;
        db.Open(pfad.c_str(), 0, 1);
        CDaoRecordset rs(&db);
        rs.Open(dbOpenDynaset, tabelle, dbReadOnly);
        long anzahl = 0;
        if (!rs.IsEOF()) {
            rs.MoveLast();
            anzahl = rs.GetRecordCount();
            rs.MoveFirst();
        }
        for (long i = 0; !rs.IsEOF(); rs.MoveNext(), ++i) {
            lies(rs);
            model.fProzent = anzahl > 0 ? i * 100.0 / anzahl : 100.0;
            model.SendMessageA(WM_EINLESEN, 6011, model.fProzent);
        }
        rs.Close();
        db.Close();
        return true;
    } catch (const CDaoException& e) {
        fehler = UxString(e.m_pErrorInfo->m_strDescription.c_str());
    } catch (const Lesefehler& e) {
        fehler = e.text;
    }
    UxString t = Text(6031);
    t.Replace("%1", pfad);
    t.Replace("%2", fehler);
    AfxMessageBox(t, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

struct Bodenart {
    UxString name, kommentar;
    double kf = 0, inf = 0, wp = 0, fk = 0, gpv = 0;
};

struct Schicht {
    UxString klasse;
    double dicke = 0;
};

struct Bodentyp {
    UxString name;
    std::vector<Schicht> schichten;
};

} // namespace

void CTarveloObjekt::LeseNagisBodenart(UxString verzeichnis, int add)
{
    if (!BodenKlasseListe)
        return;
    const UxString pfad = verzeichnis + "BD_LN.mdb";
    std::vector<Bodenart> arten;
    bool gelesen = LiesTabelle(*this, pfad, "Boart", [&](CDaoRecordset& rs) {
        Bodenart a;
        a.name = UxString(rs.GetFieldValue("Boart_id").ToString());
        try {
            a.kommentar = UxString(rs.GetFieldValue("NAME").ToString());
        } catch (const CDaoException&) {
            // The description is optional: the class is usable without it.
        }
        a.kf = Zahl(rs, "KF") / 3600000.0;
        a.inf = Zahl(rs, "INF");
        a.wp = Zahl(rs, "WP") * 0.001;
        a.fk = Zahl(rs, "FK") * 0.001;
        a.gpv = Zahl(rs, "GPV") * 0.001;
        arten.push_back(a);
    });
    if (!gelesen)
        return;
    if (!add)
        BodenKlasseListe->LoescheListe();
    for (Bodenart& a : arten) {
        if (add && BodenKlasseListe->find(a.name))
            continue;
        auto* k = new CBodenKlasse(this, UxString());
        k->setName(a.name);
        k->setKommentar(a.kommentar);
        k->setKf(a.kf);
        k->setMaxInfilt(a.inf);
        k->setWasser(a.wp, a.fk, a.gpv);
        k->BerechneVolumenEtc();
    }
}

void CTarveloObjekt::LeseNagisBodentyp(UxString verzeichnis, int add)
{
    if (!BodenListe || !BodenKlasseListe)
        return;
    const UxString pfad = verzeichnis + "BD_LN.mdb";
    std::vector<Bodentyp> typen;
    bool gelesen = LiesTabelle(*this, pfad, "Bodentyp", [&](CDaoRecordset& rs) {
        Bodentyp b;
        b.name = UxString(rs.GetFieldValue("Boden_ID").ToString());
        const double n = Zahl(rs, "ANZSCH");
        // A soil holds seven layers; a count beyond that would lose layers unseen.
        if (!(n >= 1 && n <= CBoden::MAX_SCHICHTEN)) {
            UxString t = Text(6032);
            t.Replace("%1", b.name);
            t.Replace("%2", UxString(rs.GetFieldValue("ANZSCH").ToString()));
            throw Lesefehler{t};
        }
        for (int i = 1; i <= static_cast<int>(n); ++i) {
            Schicht s;
            s.klasse = UxString(rs.GetFieldValue(Feldname("Boart_id", i).c_str()).ToString());
            s.dicke = Zahl(rs, Feldname("Dicke", i).c_str());
            b.schichten.push_back(s);
        }
        typen.push_back(b);
    });
    if (!gelesen)
        return;
    if (!add && !BodenKlasseListe->IsEmpty())
        BodenListe->LoescheListe();
    for (Bodentyp& b : typen) {
        if (add && BodenListe->find(b.name))
            continue;
        auto* boden = new CBoden(this, b.name);
        boden->setAnzBodenschichten(static_cast<int>(b.schichten.size()));
        boden->BerechneVolumenEtc();
        for (int i = 0; i < static_cast<int>(b.schichten.size()); ++i) {
            CBodenSchicht* s = boden->getSchicht(i);
            if (!s)
                continue;
            auto* klasse = dynamic_cast<CBodenKlasse*>(BodenKlasseListe->find(b.schichten[i].klasse));
            if (!klasse && !BodenKlasseListe->IsEmpty())
                klasse = dynamic_cast<CBodenKlasse*>(BodenKlasseListe->GetHead());
            if (klasse)
                s->operator=(klasse);
            s->setDicke(b.schichten[i].dicke);
            s->setAnfWG(s->getWP() + 0.7 * (s->getFK() - s->getWP()));
        }
        boden->setMtxFlow(1);
        boden->setHMP(1);
    }
}
