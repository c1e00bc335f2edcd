// The design rain's depth table in an Access database.
#include "model/objects/ObjektDatenbank.h"
#include "model/rain/Bemessungsregen.h"
#include "platform/Dao.h"

namespace {

CString Text(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

constexpr UINT kFelder[] = {1597, 2272, 2273, 2274, 2275, 2276, 2277}; // Dauer, T1 ... T100
constexpr char kTabelle[] = "REGENSP_DATA";

} // namespace

void CBemessungsregen::ErzeugeMDBFelder(CDaoTableDef* tabelle)
{
    for (UINT id : kFelder)
        tabelle->CreateField(Text(id), dbDouble, 8, 0);
}

void CBemessungsregen::SchreibeMDBData(CDaoDatabase* db)
{
    bool vorhanden = false;
    for (int i = 0; i < db->GetTableDefCount() && !vorhanden; ++i) {
        CDaoTableDefInfo info;
        db->GetTableDefInfo(i, info);
        vorhanden = info.m_strName.CompareNoCase(kTabelle) == 0;
    }
    CDaoTableDef td(db);
    if (vorhanden) {
        td.Open(kTabelle);
    } else {
        td.Create(kTabelle, 65536);
        ErzeugeMDBFelder(&td);
        td.Append();
    }
    CDaoRecordset rs(db);
    rs.Open(&td, dbOpenDynaset);
    // The table holds this model's statistics alone.
    while (rs.GetRecordCount() > 0) {
        rs.MoveFirst();
        rs.Delete();
        rs.MoveNext();
    }
    StarkregenStatistik();
    for (int d = 0; d < BR_ANZ_DAUERN; ++d) {
        rs.AddNew();
        rs.SetFieldValue(Text(kFelder[0]), COleVariant(GetTabellenDauer(d)));
        for (int t = 0; t < BR_ANZ_JAEHRL; ++t)
            rs.SetFieldValue(Text(kFelder[t + 1]), COleVariant(GetTabellenHoehe(t, d)));
        rs.Update();
    }
    rs.Close();
    td.Close();
}
