#pragma once
// A link from one flow element to another (its target, overflow, throttle, ...) that lets go
// by itself when the element it points at is deleted: a deleted element leaves no pointer to
// it behind, and finds those who point at it without a walk over the model.
//
// Every link that is set is filed under the element it points at, and so is each place a
// flow element takes in a list of no model (an element's predecessors, a page's choice); a
// deleted element looks up what is filed under it (in time that grows with the logarithm of
// what is filed, and with what points at it), sets those links to null and leaves those
// lists. The address of an element is the address of its CObject part: the flow elements
// derive from one base at a time.
#include <cstdint>

class CAbfluss;
class CObject;
class CObjektListe;

class CVerweisBasis {
public:
    // What points at `ziel` lets go of it: links become null, lists of no model leave it.
    static void Loslassen(const void* ziel);
    // `liste` (of no model) holds `o` / holds it no more.
    static void ListeHaelt(const void* o, CObjektListe* liste);
    static void ListeLaesst(const void* o, CObjektListe* liste);
    // How many links and list places are filed under `ziel`.
    static int Anzahl(const void* ziel);

protected:
    CVerweisBasis() = default;
    explicit CVerweisBasis(const void* p) : p_(const_cast<void*>(p)) { Eintragen(); }
    CVerweisBasis(const CVerweisBasis& b) : p_(b.p_) { Eintragen(); }
    ~CVerweisBasis() { Austragen(); }
    void Setze(const void* p)
    {
        if (p == p_)
            return;
        Austragen();
        p_ = const_cast<void*>(p);
        Eintragen();
    }
    void* p_ = nullptr;

private:
    void Eintragen()
    {
        if (p_)
            Eintragen(p_, this);
    }
    void Austragen()
    {
        if (p_)
            Austragen(p_, this);
    }
    static void Eintragen(const void* ziel, CVerweisBasis* v);
    static void Austragen(const void* ziel, CVerweisBasis* v);
};

// Reads as the plain pointer it holds; as large as one.
template <class T>
class TVerweis : public CVerweisBasis {
public:
    TVerweis() = default;
    explicit TVerweis(T* p) : CVerweisBasis(p) {}
    TVerweis(const TVerweis& v) = default;
    TVerweis& operator=(const TVerweis& v)
    {
        Setze(v.p_);
        return *this;
    }
    TVerweis& operator=(T* p)
    {
        Setze(p);
        return *this;
    }
    T* get() const { return static_cast<T*>(p_); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
};
