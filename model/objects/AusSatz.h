#pragma once
// Reading an element from its system-file record without the part its default constructor
// would build and the record replace at once.
class CObjekt;
class CTarveloObjekt;
class UxCSVInput;

// T is made by its constructor from T::TeilAusSatz (the default one without the part), joins
// the model's lists and reads its record, as dynamic creation, EinfuegeInListe and LeseObjekt
// make it; T::TeilOhneSatz then makes the part as the default constructor would, where the
// record made none (one that broke off early).
template <class T>
CObjekt* AusSatzOhneTeil(CTarveloObjekt* model, UxCSVInput& in, double version)
{
    T* o = new T(typename T::TeilAusSatz{});
    o->EinfuegeInListe(model);
    try {
        o->LeseObjekt(in, version);
    } catch (...) {
        o->TeilOhneSatz();
        throw;
    }
    o->TeilOhneSatz();
    return o;
}
