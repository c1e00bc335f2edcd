#pragma once
// The record a CSV constructor is given: a ZUZER line (format 1) or the element's own record.
// Called from the constructor's body, the calls reach the class being built. A throwing
// constructor runs no destructor of its own, so the element leaves the model's lists before
// the failure goes on.
class UxCSVInput;

template <class T>
void LeseSatzImKonstruktor(T& objekt, UxCSVInput& in, int format, double version)
{
    try {
        if (format == 1)
            objekt.LeseZuzerObjekt(in, version);
        else
            objekt.LeseObjekt(in, version);
    } catch (...) {
        objekt.LoescheAusListe();
        throw;
    }
}
