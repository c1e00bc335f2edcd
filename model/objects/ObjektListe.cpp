#include "model/objects/ObjektListe.h"

#include "base/UxCSV.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Verweis.h"
#include "model/objects/Kodes.h"
#include "model/objects/ListenBericht.h"
#include "model/objects/Fehler.h"
#include "model/objects/ListenInfo.h"
#include "model/objects/Objekt.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace {

UxString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return UxString(s);
}

// The lists whose table of names stands: a renamed object is filed anew in those of them it
// stands in.
std::vector<const CObjektListe*>& ListenMitNamen()
{
    static std::vector<const CObjektListe*> listen;
    return listen;
}

} // namespace

void CObjektListe::NameGeaendert(CObjekt* o)
{
    if (!o)
        return;
    for (const CObjektListe* l : ListenMitNamen()) {
        auto m = l->cMitglieder.find(o);
        if (m == l->cMitglieder.end())
            continue;
        std::string neu = o->getName().str();
        if (m->second.eintrag && m->second.eintrag->first == neu)
            continue;
        l->NamenAustragen(o, m->second.eintrag);
        m->second.eintrag = l->NamenEintragen(o, std::move(neu));
    }
}

void CObjektListe::BaueNamen() const
{
    cNamen.clear();
    cNamen.reserve(cMitglieder.size());
    // An object that stands in the list more than once is filed at its first place.
    std::unordered_map<const CObject*, bool> mehrfach;
    long long folge = 0;
    for (CObjekt* o : cListe) {
        const Mitglied& m = cMitglieder.find(o)->second;
        if (m.anzahl > 1 && !mehrfach.emplace(o, true).second)
            continue;
        m.folge = folge++;
        m.eintrag = NamenEintragen(o, o->getName().str());
    }
    iFolgeVorn = 0;
    iFolgeHinten = folge;
    if (!bNamen)
        ListenMitNamen().push_back(this);
    bNamen = true;
}

void CObjektListe::VergissNamen() const
{
    if (!bNamen)
        return;
    auto& listen = ListenMitNamen();
    listen.erase(std::find(listen.begin(), listen.end(), this));
    bNamen = false;
    cNamen.clear();
}

const CObjektListe::NamenEintrag* CObjektListe::NamenEintragen(CObjekt* o, std::string name) const
{
    auto it = cNamen.try_emplace(std::move(name)).first;
    Traeger& t = it->second;
    if (!t.erster) {
        t.erster = o;
    } else {
        if (!t.weitere)
            t.weitere = std::make_unique<std::vector<CObjekt*>>();
        t.weitere->push_back(o);
    }
    return &*it;
}

void CObjektListe::NamenAustragen(const CObject* o, const NamenEintrag* eintrag) const
{
    if (!eintrag)
        return;
    auto it = cNamen.find(eintrag->first);
    if (it == cNamen.end())
        return;
    Traeger& t = it->second;
    if (t.erster == o) {
        if (t.Allein()) {
            cNamen.erase(it);
            return;
        }
        t.erster = t.weitere->back();
        t.weitere->pop_back();
        return;
    }
    if (!t.weitere)
        return;
    auto w = std::find(t.weitere->begin(), t.weitere->end(), o);
    if (w != t.weitere->end()) {
        *w = t.weitere->back();
        t.weitere->pop_back();
    }
}

void CObjektListe::Hinzu(Liste::iterator it, bool vorn)
{
    Mitglied& m = cMitglieder[*it];
    m.stelleGilt = ++m.anzahl == 1;
    if (m.stelleGilt && !pTarveloObjekt)
        CVerweisBasis::ListeHaelt(*it, this);
    m.stelle = it;
    if (m.anzahl == 1 || vorn)
        m.folge = vorn ? --iFolgeVorn : iFolgeHinten++;
    if (bNamen && m.anzahl == 1)
        m.eintrag = NamenEintragen(*it, (*it)->getName().str());
}

void CObjektListe::Weg(const CObject* o)
{
    auto it = cMitglieder.find(o);
    if (it != cMitglieder.end())
        Weg(it);
}

void CObjektListe::Weg(Mitglieder::iterator it)
{
    if (bNamen) {
        // Of an object standing there more often, which place went decides where it stands
        // first: the table is made anew.
        if (it->second.anzahl > 1)
            VergissNamen();
        else
            NamenAustragen(it->first, it->second.eintrag);
    }
    if (--it->second.anzahl <= 0) {
        if (!pTarveloObjekt)
            CVerweisBasis::ListeLaesst(it->first, this);
        cMitglieder.erase(it);
    } else {
        it->second.stelleGilt = false;
    }
}

void CObjektListe::LaesstAlleLos()
{
    if (!pTarveloObjekt)
        for (const auto& [o, m] : cMitglieder)
            CVerweisBasis::ListeLaesst(o, this);
}

void CObjektListe::MitgliederNeu()
{
    VergissNamen();
    LaesstAlleLos();
    cMitglieder.clear();
    for (auto it = cListe.begin(); it != cListe.end(); ++it)
        Hinzu(it, false);
}

void CObjektListe::AddTail(CObjekt* o)
{
    cListe.push_back(o);
    Hinzu(std::prev(cListe.end()), false);
}

void CObjektListe::AddHead(CObjekt* o)
{
    cListe.push_front(o);
    Hinzu(cListe.begin(), true);
}

void CObjektListe::RemoveAll()
{
    VergissNamen();
    LaesstAlleLos();
    cListe.clear();
    // Made anew rather than cleared: a cleared table keeps its buckets, and every later
    // lookup would reach into them.
    cMitglieder = Mitglieder(Speicher());
    cNamen = Namen(Speicher());
    if (pSpeicher)
        pSpeicher->release();
}

CObjektListe::CObjektListe() { Init(); }

CObjektListe::CObjektListe(CTarveloObjekt* model, UxString name, const CRuntimeClass* klasse)
    : pSpeicher(model ? std::make_unique<std::pmr::unsynchronized_pool_resource>() : nullptr)
{
    Init();
    pTarveloObjekt = model;
    sName = name;
    pKlasse = klasse;
    Registriere();
}

CObjektListe::CObjektListe(CTarveloObjekt* model, UxString name, CListenInfo* info, const CRuntimeClass* klasse)
    : pSpeicher(model ? std::make_unique<std::pmr::unsynchronized_pool_resource>() : nullptr)
{
    Init();
    pTarveloObjekt = model;
    sName = name;
    pKlasse = klasse;
    pListenInfo = info;
    if (info) {
        iAnzahlTabellen = info->GetAnzahlTabellen();
        for (int i = 0; i < iAnzahlTabellen; ++i) {
            cTabellen.push_back(info->GetTabellenInfo(i));
            cBerichte.push_back(info->GetBerichtInfo(i));
        }
        sTypName = Text(info->GetPluralNameID());
    }
    Registriere();
}

CObjektListe::~CObjektListe()
{
    delete pPrototyp;
    RemoveAll();
}

void CObjektListe::Init()
{
    sName.Empty();
    pTarveloObjekt = nullptr;
    pListenInfo = nullptr;
    cTabellen.clear();
    cBerichte.clear();
    iAktiveTabelle = 0;
    iAnzahlTabellen = 0;
    pKlasse = nullptr;
    pPrototyp = nullptr;
}

void CObjektListe::Registriere()
{
    if (pTarveloObjekt)
        CTarveloObjekt::ListeMitListen.push_back(this);
}

void CObjektListe::SetTabellenInfo(CTabellenInfo** tabellen)
{
    if (!tabellen)
        return;
    for (int i = 0; i < iAnzahlTabellen; ++i)
        cTabellen[static_cast<size_t>(i)] = tabellen[i];
}

int CObjektListe::GetTyp() const
{
    return pListenInfo ? pListenInfo->GetTyp() : -1;
}

CObjekt* CObjektListe::RemoveHead()
{
    if (cListe.empty())
        return nullptr;
    CObjekt* o = cListe.front();
    cListe.pop_front();
    Weg(o);
    return o;
}

CObjekt* CObjektListe::RemoveTail()
{
    if (cListe.empty())
        return nullptr;
    CObjekt* o = cListe.back();
    cListe.pop_back();
    Weg(o);
    return o;
}

bool CObjektListe::Contains(const CObjekt* o) const
{
    return o && cMitglieder.count(o) != 0;
}

bool CObjektListe::NameVergeben(const UxString& name, const CObjekt* ausser) const
{
    CObjekt* erstes = find(name);
    if (!erstes) return false;
    if (erstes != ausser) return true;
    // The object itself bears it: only another of the same name counts.
    for (CObjekt* o : cListe)
        if (o && o != ausser && o->getName() == name) return true;
    return false;
}

CObjekt* CObjektListe::GetAt(int n) const
{
    if (n < 0 || n >= GetCount())
        return nullptr;
    auto it = cListe.begin();
    std::advance(it, n);
    return *it;
}

CObjekt* CObjektListe::find(UxString name) const
{
    if (cListe.empty())
        return nullptr;
    if (!bNamen)
        BaueNamen();
    auto it = cNamen.find(name.str());
    if (it == cNamen.end())
        return nullptr;
    const Traeger& t = it->second;
    CObjekt* erster = t.erster;
    if (!t.Allein()) {
        long long folge = cMitglieder.find(erster)->second.folge;
        for (CObjekt* o : *t.weitere) {
            const long long f = cMitglieder.find(o)->second.folge;
            if (f < folge) {
                folge = f;
                erster = o;
            }
        }
    }
    return erster;
}

CObjekt* CObjektListe::findFirstToken(UxString token, UxString trenner) const
{
    for (CObjekt* o : cListe) {
        UxString name = o->getName();
        name.Trim();
        int p = trenner.IsEmpty() ? -1 : name.FindOneOf(trenner);
        UxString teil = p >= 0 ? UxString(name.Left(p)) : name;
        if (teil == token)
            return o;
    }
    return nullptr;
}

CObjektListe::POSITION CObjektListe::setTo(int n)
{
    if (n < 1 || cListe.empty())
        return cListe.begin();
    if (n >= GetCount())
        return cListe.end();
    auto it = cListe.begin();
    std::advance(it, n);
    return it;
}

int CObjektListe::remove(CObject* o)
{
    // Most objects asked for are not (or no longer) in the list; one that stands there once
    // is taken from where it stands. Of one standing there more often, the last goes.
    if (o && o == pGeht)
        return 0;
    auto m = o ? cMitglieder.find(o) : cMitglieder.end();
    if (m == cMitglieder.end())
        return 0;
    POSITION stelle;
    if (m->second.stelleGilt) {
        stelle = m->second.stelle;
    } else {
        auto it = std::find(cListe.rbegin(), cListe.rend(), o);
        if (it == cListe.rend())
            return 0;
        stelle = std::next(it).base();
    }
    cListe.erase(stelle);
    Weg(m);
    return 0;
}

int CObjektListe::removeTyp(int gruppe)
{
    int anzahl = 0;
    for (auto it = cListe.end(); it != cListe.begin();) {
        --it;
        if ((*it)->isTypeOf(gruppe)) {
            Weg(*it);
            it = cListe.erase(it);
            ++anzahl;
        }
    }
    return anzahl;
}

void CObjektListe::LoescheListe()
{
    const CObject* vorher = pGeht;
    while (!cListe.empty()) {
        CObjekt* o = cListe.back();
        cListe.pop_back();
        auto m = cMitglieder.find(o);
        // One that still stands here elsewhere leaves that place too as it goes.
        pGeht = m != cMitglieder.end() && m->second.anzahl > 1 ? nullptr : o;
        if (m != cMitglieder.end())
            Weg(m);
        delete o;
    }
    pGeht = vorher;
}

void CObjektListe::LoescheListe2(int typ)
{
    std::vector<CObjekt*> weg;
    for (auto it = cListe.begin(); it != cListe.end();) {
        if ((*it)->isTypeOf() == typ) {
            weg.push_back(*it);
            Weg(*it);
            it = cListe.erase(it);
        } else {
            ++it;
        }
    }
    for (CObjekt* o : weg)
        delete o;
}

CObjektListe& CObjektListe::operator=(CObjektListe* other)
{
    if (!other || other == this)
        return *this;
    cListe = other->cListe;
    MitgliederNeu();
    return *this;
}

CObjektListe& CObjektListe::operator+=(CObjektListe* other)
{
    if (!other || other == this)
        return *this;
    for (CObjekt* o : other->cListe)
        if (!Contains(o))
            AddTail(o);
    return *this;
}

void CObjektListe::Swap(POSITION a, POSITION b)
{
    if (a == cListe.end() || b == cListe.end())
        return;
    if (*a == *b)
        return;
    std::swap(*a, *b);
    Mitglied& ma = cMitglieder[*a];
    Mitglied& mb = cMitglieder[*b];
    if (ma.anzahl == 1 && mb.anzahl == 1)
        std::swap(ma.folge, mb.folge);
    else
        VergissNamen();
    for (POSITION p : {a, b}) {
        Mitglied& m = cMitglieder[*p];
        if (m.anzahl == 1)
            m.stelle = p;
    }
}

void CObjektListe::Sort(int schluessel)
{
    if (cListe.size() < 2)
        return;
    // Insertion sort over the stored pointers; equal keys move in front (KleinerAls answers 1).
    auto it = std::next(cListe.begin());
    for (; it != cListe.end(); ++it) {
        CObjekt* genommen = *it;
        auto ziel = it;
        while (ziel != cListe.begin()) {
            auto vor = std::prev(ziel);
            if (!genommen->KleinerAls(*vor, schluessel))
                break;
            *ziel = *vor;
            ziel = vor;
        }
        *ziel = genommen;
    }
    // The objects changed places.
    MitgliederNeu();
}

int CObjektListe::SetAktiveTabelle(UINT index, int)
{
    iAktiveTabelle = static_cast<int>(index);
    return iAktiveTabelle;
}

int CObjektListe::SetAktiveTabelle(UxString name)
{
    for (int i = 0; i < iAnzahlTabellen; ++i) {
        CTabellenInfo* t = cTabellen[static_cast<size_t>(i)];
        if (t && t->GetName() == name) {
            iAktiveTabelle = i;
            return i;
        }
    }
    return -1;
}

CTabellenInfo* CObjektListe::GetTabellenInfo(int i) const
{
    if (i < 0 || i >= static_cast<int>(cTabellen.size()))
        return nullptr;
    return cTabellen[static_cast<size_t>(i)];
}

CTabellenInfo* CObjektListe::GetBerichtInfo(int i) const
{
    if (i < 0 || i >= static_cast<int>(cBerichte.size()))
        return nullptr;
    return cBerichte[static_cast<size_t>(i)];
}

void CObjektListe::SetTabellenTyp(int t)
{
    if (pListenInfo && !cListe.empty())
        cListe.front()->SetTabellenTyp(t);
}

int CObjektListe::GetEinzelAnzeige()
{
    if (cListe.empty())
        return 0;
    if (sName == "SpeicherListe")
        return iAktiveTabelle == 9 ? 1 : 0;
    if (sName == "AbflussListe")
        return 0;
    return cListe.front()->GetEinzelAnzeige(iAktiveTabelle);
}

void CObjektListe::InitAnzeige()
{
    if (sName == "KennlinieListe" || sName == "Objektliste")
        return;
    if (!cListe.empty()) {
        cListe.front()->InitAnzeige(iAktiveTabelle, pTarveloObjekt);
        return;
    }
    if (sName == "SpeicherListe")
        return;
    if (!pPrototyp && pKlasse) {
        CObject* o = pKlasse->CreateObject();
        if (o && o->IsKindOf(RUNTIME_CLASS(CObjekt)))
            pPrototyp = static_cast<CObjekt*>(o);
        else
            delete o;
    }
    if (pPrototyp)
        pPrototyp->InitAnzeige(iAktiveTabelle, pTarveloObjekt);
}

void CObjektListe::Fortschritt(unsigned id, double wert)
{
    if (pTarveloObjekt)
        pTarveloObjekt->SendMessageA(WM_USER + 100, id, wert);
}

void CObjektListe::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        int n = GetCount();
        ar.WriteCount(static_cast<DWORD>(n));
        int i = 0;
        for (CObjekt* o : cListe) {
            Fortschritt(6014, static_cast<double>(i) / n * 100.0);
            ar << static_cast<CObject*>(o);
            ++i;
        }
        return;
    }

    CObjekt* letztes = nullptr;
    try {
        DWORD n = ar.ReadCount();
        for (DWORD i = 0; i < n; ++i) {
            // Every kind comes back as it was stored, the translation collector too: made
            // into a pipe here, it would be saved as a pipe and lost as a collector.
            CObjekt* o = LeseEinObjekt(ar);
            if (pTarveloObjekt)
                o->EinfuegeInListe(pTarveloObjekt);
            else
                AddTail(o);
            PruefeKodes(*o, FEHLER_LESEN, ar.m_strFileName);
            o->Init2();
            letztes = o;
            Fortschritt(6006, static_cast<double>(i) / n * 100.0);
        }
    } catch (CArchiveException& e) {
        if (e.m_cause == CArchiveException::badClass) {
            AfxMessageBox(Text(5087), MB_OK | MB_ICONEXCLAMATION);
        } else if (letztes) {
            // The record keyword alone means nothing to the user: the object's kind and name
            // stand beside it.
            CString s = Text(5086);
            s.Replace("%1", letztes->getTypName() + " (" + letztes->Bezeichnung() + ")");
            AfxMessageBox(e.AppendDetail(s), MB_OK | MB_ICONEXCLAMATION);
        } else {
            AfxMessageBox(e.AppendDetail(Text(5019)), MB_OK | MB_ICONEXCLAMATION);
        }
        throw CFehler(0, FEHLER_LESEN, 5064);
    }
}

CObjekt* CObjektListe::LeseEinObjekt(CArchive& ar)
{
    CObject* gelesen = ar.ReadOwnedObject(RUNTIME_CLASS(CObjekt));
    if (!gelesen) {
        AfxMessageBox(Text(5087), MB_OK | MB_ICONEXCLAMATION);
        throw CFehler(0, FEHLER_LESEN, 5064);
    }
    if (!gelesen->IsKindOf(RUNTIME_CLASS(CObjekt))) {
        delete gelesen;
        throw CArchiveException(CArchiveException::badClass);
    }
    CObjekt* o = static_cast<CObjekt*>(gelesen);
    // A back-reference to an object read before would enter it twice and delete it twice.
    bool schonDa = pTarveloObjekt && pTarveloObjekt->Objektliste ? pTarveloObjekt->Objektliste->Contains(o)
                                                                  : Contains(o);
    if (schonDa)
        throw CArchiveException(CArchiveException::generic);
    return o;
}

void CObjektListe::SchreibeTest(UxCSVOutput& out)
{
    const std::vector<CObjekt*> objekte(cListe.begin(), cListe.end());
    SchreibeTest(out, sName, GetCount(), [&](int i) { objekte[static_cast<size_t>(i)]->SchreibeTest(out); });
}

void CObjektListe::SchreibeTest(UxCSVOutput& out, const UxString& name, int anzahl,
                                const std::function<void(int)>& element)
{
    try {
        out << UxString(CString('*', 45));
        out.nextline();
        out << UxString("Name der Liste");
        out.nextline();
        out << name;
        out.nextline();
        out << UxString("Anzahl der Listenelemente:");
        out.nextline();
        out << anzahl;
        out.nextline();
        for (int i = 0; i < anzahl; ++i) {
            out << UxString(CString('-', 35));
            out.nextline();
            element(i);
        }
        out.nextline();
    } catch (UxCSVOutput::Failure&) {
        throw ::SchreibFehler(out);
    }
}

int CObjektListe::SchreibeBericht(CRtfFile* datei)
{
    SchreibeBerichtKopf(datei);
    SListenBerichtEinstellungen einstellungen;
    SZellAttribute kopf, wert;
    if (pTarveloObjekt) {
        einstellungen = pTarveloObjekt->GetBerichtEinstellungen();
    } else {
        einstellungen.pKopfZelle = &kopf;
        einstellungen.pWertZelle = &wert;
    }
    return SchreibeListenBericht(*this, datei, einstellungen);
}
