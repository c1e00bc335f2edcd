#pragma once
// Reading the rest of a record in the constructor of the record's class.
#include "model/objects/Objekt.h"

// Reads the rest of the current record into a just-built object: the ZUZER layout for
// `layout` 1, the class's own otherwise. A throwing constructor runs no destructor of its
// own, so when the record fails the object leaves the model's lists before the failure goes
// on.
inline void LeseSatzImKonstruktor(CObjekt& objekt, UxCSVInput& in, int layout, double version)
{
    try {
        if (layout == 1)
            objekt.LeseZuzerObjekt(in, version);
        else
            objekt.LeseObjekt(in, version);
    } catch (...) {
        objekt.LoescheAusListe();
        throw;
    }
}
