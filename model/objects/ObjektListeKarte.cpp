// The list operations over objects with a place: drawing, extent and the list's shapefile.
#include "model/objects/ObjektListe.h"

#include "map/Kartavo.h"
#include "model/container/TarveloObjekt.h"
#include "model/flow/Abfluss.h"
#include "model/objects/Global.h"
#include "model/objects/KoorObjekt.h"
#include "model/objects/ListenInfo.h"
#include "platform/DateiDaneben.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

void CObjektListe::Draw(CDC* dc, CSysVarGrafik* grafik)
{
    for (CObjekt* o : cListe)
        if (o)
            o->Draw(dc, grafik);
}

CKoorRect CObjektListe::GetExtensionRect(CKoorObjekt* pOhne)
{
    CKoorRect r(9.9e99, -9.7e99, 9.9e99, -9.7e99);
    for (CObjekt* o : cListe) {
        auto* k = dynamic_cast<CKoorObjekt*>(o);
        if (!k || k == pOhne || !k->GetDraw())
            continue;
        r.left = std::min(r.left, k->getGKKRechts());
        r.right = std::max(r.right, k->getGKKRechts());
        r.bottom = std::min(r.bottom, k->getGKKHoch());
        r.top = std::max(r.top, k->getGKKHoch());
    }
    if (r.left > r.right)
        return r;
    if (r.left == r.right)
        r.left -= (r.top - r.bottom) * 0.01;
    if (r.bottom == r.top)
        r.bottom -= (r.right - r.left) * 0.01;
    return r;
}

UxString CObjektListe::GetShapeName() const
{
    if (pListenInfo && !pListenInfo->GetGruppenName().IsEmpty())
        return pListenInfo->GetGruppenName();
    return sName;
}

int CObjektListe::SchreibeShape(const UxString& ordner, CMoDataConnection& verbindung, UINT modus)
{
    CMoTableDesc desc;
    if (desc.IsNull() || cListe.empty())
        return 0;
    auto* erstes = dynamic_cast<CKoorObjekt*>(cListe.front());
    if (!erstes)
        return 0;
    UxString layer = GetShapeName();
    if (modus == 8001 || modus == 999) {
        auto* a = dynamic_cast<CAbfluss*>(erstes);
        if (!a)
            return 0;
        if (modus == 999) {
            layer = UxString("ZielLine");
            a->CAbfluss::SchreibeShapeKopf2(desc);
        } else {
            a->CAbfluss::SchreibeShapeKopf(desc);
        }
    } else {
        erstes->SchreibeShapeKopf(desc);
    }
    if (!CheckGeodataSet(UxString(ordner + layer), 1)) {
        AfxMessageBox(UxString(5083u), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    long art = MoShapeTypePoint;
    if (modus == 999)
        art = MoShapeTypeLine;
    else if (modus == 8030 || modus == 8200)
        art = MoShapeTypePolygon;
    if (art != MoShapeTypePolygon)
        verbindung.SetAllowSharing(1);
    CMoGeoDataset satz = verbindung.AddGeoDataset(layer.c_str(), art, desc);
    if (satz.IsNull()) {
        AfxMessageBox(UxString(verbindung.GetExtendedErrorString()), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CMoMapLayer ebene;
    if (ebene.IsNull())
        return 0;
    ebene.SetGeoDataset(satz);
    CMoRecordset rs = ebene.GetRecords();
    if (rs.IsNull())
        return 0;
    rs.SetAutoFlush(0);
    for (CObjekt* o : std::vector<CObjekt*>(cListe.begin(), cListe.end())) {
        if (modus == 8001 || modus == 999) {
            auto* a = dynamic_cast<CAbfluss*>(o);
            if (!a)
                continue;
            if (modus == 8001) {
                a->CAbfluss::SchreibeShape(rs, 1);
            } else {
                a->CAbfluss::SchreibeShape2(rs, 1);
                a->VBDTabelle(rs);
            }
        } else if (auto* k = dynamic_cast<CKoorObjekt*>(o)) {
            k->SchreibeShape(rs, 1);
        }
    }
    rs.SetAutoFlush(1);
    // The records' writers do not look whether each reached the file; the layer says it here,
    // once its files are closed and their headers written.
    CString datei;
    if (const int fehlerNr = rs.Close(&datei)) {
        AfxMessageBox(UxString(5020u) + UxString(datei) + UxString("\n") + UxString(platform::DateiFehlerGrund(fehlerNr)),
                      MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return 1;
}

int CObjektListe::LeseShape(const UxString& ordner, CMoDataConnection& verbindung, UINT, int flag,
                            const std::function<bool(CKoorObjekt&, const UxString&)>& eigen,
                            const std::vector<std::pair<std::string, std::string>>* zweitNamen)
{
    CMoTableDesc desc;
    if (desc.IsNull())
        return 0;
    UxString layer = GetShapeName();
    CheckGeodataSet(UxString(ordner + layer), 0);
    CMoGeoDataset satz = verbindung.FindGeoDataset(layer.c_str());
    if (satz.IsNull()) {
        // A missing shapefile leaves the list's places as they are.
        UxString text = UxString(17103u);
        text.Replace("%1", layer);
        AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    CMoMapLayer ebene;
    if (ebene.IsNull())
        return 0;
    ebene.SetGeoDataset(satz);
    CMoRecordset rs = ebene.GetRecords();
    // One pass over the records: each object takes the first record of its name. The layer
    // holds an element renamed for a name the tables held twice under the name in the file: a
    // record of that name is the first element not placed yet that bears it or took a second
    // name for it and whose kind the record's type keyword is; elements of one kind take the
    // records in the order of the list as written.
    std::unordered_map<std::string, std::string> imSatz;
    if (zweitNamen)
        for (const auto& [datei, gegeben] : *zweitNamen)
            imSatz.emplace(gegeben, datei);
    std::unordered_map<std::string, std::vector<CKoorObjekt*>> offen;
    std::unordered_set<std::string> geteilt;
    for (CObjekt* o : cListe)
        if (auto* k = dynamic_cast<CKoorObjekt*>(o)) {
            auto z = imSatz.find(k->getName().str());
            offen[z == imSatz.end() ? k->getName().str() : z->second].push_back(k);
            if (z != imSatz.end())
                geteilt.insert(z->second);
        }
    for (rs.MoveFirst(); !rs.GetEof() && !offen.empty(); rs.MoveNext()) {
        CMoFields felder = rs.GetFields();
        CString name;
        GetValue(felder, "Name", name);
        auto it = offen.find(name.str());
        if (it == offen.end())
            continue;
        CString typ;
        GetValue(felder, "Typ", typ);
        if (geteilt.count(it->first)) {
            std::vector<CKoorObjekt*>& frei = it->second;
            auto k = std::find_if(frei.begin(), frei.end(), [&](const CKoorObjekt* o) { return o->getTypName() == UxString(typ); });
            if (k == frei.end())
                k = frei.begin();
            if (!eigen || eigen(**k, UxString(typ)))
                (*k)->LeseShapeSatz(felder, flag);
            frei.erase(k);
            if (frei.empty())
                offen.erase(it);
            continue;
        }
        for (CKoorObjekt* k : it->second)
            if (!eigen || eigen(*k, UxString(typ)))
                k->LeseShapeSatz(felder, flag);
        offen.erase(it);
    }
    return 1;
}
