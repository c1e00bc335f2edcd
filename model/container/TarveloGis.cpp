// The NAGIS imports: land uses, soil classes and layered soils from the area database
// "BD_LN.mdb" and the catchments' time-area curves from a text file. Both are outside input and stay
// untouched: the database is opened read-only, each source is read whole, and only then do
// the model's objects change.
#include "model/container/TarveloObjekt.h"

#include "base/TextScan.h"
#include "model/catchment/Boden.h"
#include "model/catchment/BodenKlasse.h"
#include "model/catchment/BodenSchicht.h"
#include "model/catchment/Gebiet.h"
#include "model/catchment/Landnutzung.h"
#include "model/objects/ObjektListe.h"
#include "model/rain/Jahresgang.h"
#include "model/rain/Kennlinie.h"
#include "platform/Dao.h"
#include "platform/File.h"
#include "platform/Number.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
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
            model.fFortschritt = anzahl > 0 ? i * 100.0 / anzahl : 100.0;
            model.SendMessageA(WM_EINLESEN, 6011, model.fFortschritt);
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

// ---- Time-area curves ----

// One block of the time-area file: the catchment's name and its points as read.
struct ZflBlock {
    UxString name;
    std::vector<double> zeit, anteil;
};

// Lines of the time-area file; at the end every further line is empty.
class ZflDatei {
public:
    explicit ZflDatei(const std::string& pfad) : cIn(pfad, std::ios::binary) {}
    bool Offen() const { return cIn.is_open(); }
    bool Ende() const { return bEnde; }
    // Whether the file's last line, read last, was a "ZFL" without its line end.
    bool Schluss() const { return bSchluss; }
    long Nummer() const { return iNummer; }
    // A line that the file ends in without its line end was cut: no line of it is taken.
    // Other programs end their files so with the "ZFL" that closes the last block: such a
    // line is taken.
    std::string Lies(const UxString& pfad, size_t max = std::string::npos)
    {
        std::string z;
        if (bEnde || !utilon::ReadTextLine(cIn, z)) {
            bEnde = true;
            return std::string();
        }
        ++iNummer;
        if (cIn.eof()) {
            if (z != "ZFL")
                Fehler(pfad, Text(6034));
            bSchluss = true;
        }
        // A name or number would end at a zero byte.
        if (z.find('\0') != std::string::npos)
            Fehler(pfad, Text(6029));
        if (z.size() > max)
            z.resize(max);
        return z;
    }
    // A read error at the line read last.
    [[noreturn]] void Fehler(const UxString& pfad, const UxString& grund) const
    {
        UxString text = Text(6033);
        text.Replace("%1", pfad);
        text.Replace("%2", UxString(std::to_string(iNummer).c_str()));
        text.Replace("%3", grund);
        throw Lesefehler{text};
    }

private:
    std::ifstream cIn;
    bool bEnde = false;
    bool bSchluss = false;
    long iNummer = 0;
};

bool Beginnt(const std::string& z, const char* mit)
{
    return z.rfind(mit, 0) == 0;
}

bool Leer(const std::string& z)
{
    return z.find_first_not_of(" \t") == std::string::npos;
}

// A field of a point line; blank is 0 as in every fixed-column file.
bool Feld(const std::string& z, size_t von, double& wert)
{
    std::string t = von < z.size() ? z.substr(von, 10) : std::string();
    if (Leer(t)) {
        wert = 0.0;
        return true;
    }
    std::optional<double> v = platform::ParseDouble(t, '.');
    if (!v)
        return false;
    wert = *v;
    return true;
}

// A share that a time-area curve ends at: the whole area.
constexpr double kGanzeFlaeche = 0.999;

// The points of one block, up to the line that ends it (a "ZFL" or '$' line, or the end).
// The file cannot end inside the block's head, nor with the block before its curve has
// reached the whole area: that file was cut.
std::string LiesZflBlock(ZflDatei& datei, const UxString& pfad, ZflBlock& block)
{
    datei.Lies(pfad); // the block's head line
    auto ersetzt = [&](UINT id) {
        UxString t = Text(id);
        t.Replace("%1", block.name);
        return t;
    };
    if (datei.Ende())
        datei.Fehler(pfad, ersetzt(6035));
    // The share of the block's last point line, whether the curve has room for it or not.
    std::optional<double> letzter;
    for (;;) {
        std::string z = datei.Lies(pfad);
        if (datei.Ende()) {
            if (!letzter || !(*letzter >= kGanzeFlaeche)) {
                UxString t = ersetzt(6036);
                t.Replace("%2", UxString(letzter ? platform::FormatDouble("%.2f", *letzter, '.').c_str() : "-"));
                datei.Fehler(pfad, t);
            }
            return z;
        }
        if (Beginnt(z, "ZFL") || Beginnt(z, "$"))
            return z;
        if (Leer(z))
            continue;
        double t = 0.0;
        double a = 0.0;
        if (!Feld(z, 0, t) || !Feld(z, 10, a) || !std::isfinite(t) || !std::isfinite(a)) {
            UxString text = Text(6033);
            text.Replace("%1", pfad);
            text.Replace("%2", UxString(std::to_string(datei.Nummer()).c_str()));
            text.Replace("%3", UxString(z.c_str()));
            throw Lesefehler{text};
        }
        // A time of 9999.9 and above marks no point; a curve holds 80 points.
        if (t >= 9999.9)
            continue;
        letzter = a;
        if (static_cast<int>(block.zeit.size()) >= CKennlinie::MAX_PUNKTE)
            continue;
        block.zeit.push_back(t);
        block.anteil.push_back(a);
    }
}

} // namespace

int CTarveloObjekt::LeseNagisZFL(UxString datei)
{
    if (!GebietListe || GebietListe->IsEmpty())
        return 0;
    ZflDatei in(platform::NativePath(datei.str()));
    if (!in.Offen())
        return 0;
    std::vector<ZflBlock> bloecke;
    try {
        std::string z = in.Lies(datei, 255);
        if (Leer(z))
            return 0;
        while (Beginnt(z, "$") && !in.Ende())
            z = in.Lies(datei, 255);
        if (!Beginnt(z, "ZFL"))
            return 0;
        for (;;) {
            while (Beginnt(z, "$") && !in.Ende())
                z = in.Lies(datei);
            if (in.Ende())
                break;
            // The file's last "ZFL" without a line end closes the block before it. A "ZFL"
            // line with its line end opens a block: a file that ends behind it was cut.
            if (in.Schluss() && !bloecke.empty())
                break;
            std::string name = in.Lies(datei, 100);
            if (in.Ende())
                in.Fehler(datei, Text(6030));
            ZflBlock b;
            b.name = UxString(name.substr(0, 6).c_str()).Trim();
            z = LiesZflBlock(in, datei, b);
            bloecke.push_back(std::move(b));
        }
    } catch (const Lesefehler& f) {
        AfxMessageBox(f.text, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Blocks of catchments the model lacks were read to keep the file in step; they go.
    for (ZflBlock& b : bloecke) {
        auto* gebiet = dynamic_cast<CGebiet*>(GebietListe->find(b.name));
        if (!gebiet)
            continue;
        double max = 0.0;
        for (double a : b.anteil)
            max = std::max(max, a);
        std::vector<double> x, y;
        for (size_t i = 0; i < b.zeit.size(); ++i) {
            x.push_back(b.zeit[i] * 60.0);
            y.push_back(max > 0.0 ? b.anteil[i] / max : b.anteil[i]);
        }
        gebiet->InitFelder();
        CKennlinie* k = gebiet->getZFL();
        k->LoescheWerte();
        k->UebertrageFeld(static_cast<int>(x.size()), x.data(), y.data());
    }
    return 1;
}

int CTarveloObjekt::LeseNagisLandnutz(UxString verzeichnis, int add)
{
    if (!Landnutzungliste || !JahresgangListe)
        return 0;
    struct Nutzung {
        UxString schluessel;
        double intc = 0, we = 0, vers = 0, bed = 0;
    };
    std::vector<Nutzung> nutzungen;
    const bool gelesen = LiesTabelle(*this, verzeichnis + "BD_LN.mdb", "lntztyp", [&](CDaoRecordset& rs) {
        Nutzung n;
        n.schluessel = UxString(rs.GetFieldValue("LNTZ_KEN").ToString());
        n.intc = Zahl(rs, "INTC");
        n.we = Zahl(rs, "WE");
        n.vers = Zahl(rs, "VERS");
        n.bed = Zahl(rs, "BED");
        nutzungen.push_back(n);
    });
    if (!gelesen)
        return 0;
    // The land uses and their cover patterns are the user's data: replaced only on consent,
    // as the catchments and areas are.
    UxString frage = Text(5504);
    frage.Replace("%1", Text(17101));
    if (!add && !Landnutzungliste->IsEmpty() && AfxMessageBox(frage, MB_YESNO | MB_ICONQUESTION) == IDYES) {
        Landnutzungliste->LoescheListe();
        for (CObjekt* o : std::vector<CObjekt*>(JahresgangListe->begin(), JahresgangListe->end())) {
            UxString name = o->getName();
            if (name.GetLength() >= 6 && name.Right(6) == "JG_BED")
                delete o;
        }
    }
    const UxString ersterJahresgang = JahresgangListe->IsEmpty() ? UxString() : JahresgangListe->GetHead()->getName();
    for (const Nutzung& n : nutzungen) {
        const UxString bedName = n.schluessel + "_JG_BED";
        auto* jg = dynamic_cast<CJahresgang*>(JahresgangListe->find(bedName));
        if (!jg)
            jg = new CJahresgang(this, bedName);
        for (int tag = 0; tag < 365; ++tag)
            jg->setJahresgang(tag, n.bed * 0.01);
        if (add && Landnutzungliste->find(n.schluessel))
            continue;
        auto* ln = new CLandnutzung(this, n.schluessel);
        ln->NeueWerte();
        ln->MaxIntcept = n.intc;
        ln->WZTiefe = n.we;
        ln->MaxVerschl = n.vers;
        ln->NAMINTC = ln->NAMWURZ = ersterJahresgang;
        ln->NAMBEDE = bedName;
    }
    return 1;
}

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
