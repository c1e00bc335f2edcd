// The cistern's map-layer record: its name.
#include "model/retention/BrauchwasserSpeicher.h"

#include "map/Kartavo.h"

int CBrauchwasserSpeicher::SchreibeShapeKopf(CMoTableDesc& desc)
{
    short n = desc.GetFieldCount();
    desc.SetFieldCount(static_cast<short>(n + 1));
    desc.SetFieldName(n, "Name");
    desc.SetFieldType(n, MoFieldText);
    desc.SetFieldLength(n, 16);
    return 1;
}

int CBrauchwasserSpeicher::SchreibeShape(CMoRecordset& rs, int neu)
{
    if (neu)
        rs.AddNew();
    CMoFields felder = rs.GetFields();
    SetValue(felder, "Name", sName.c_str());
    rs.Update();
    return 1;
}
