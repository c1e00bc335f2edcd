#include "platform/Object.h"
#include "platform/KleinHalde.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_set>

#include <sys/mman.h>

const CRuntimeClass CObject::classCObject = {"CObject", CRuntimeClass::kNoSchema, nullptr, nullptr};

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, const CRuntimeClass*, std::less<>> byName;
};

// Constructed on first use: registrations run from other libraries' static initialisers.
Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    if (!base) return false;
    for (const CRuntimeClass* c = this; c; c = c->m_pBaseClass)
        if (c == base) return true;
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* className)
{
    if (!className) return nullptr;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(std::string_view(className));
    return it == r.byName.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject(const char* className)
{
    const CRuntimeClass* c = FromName(className);
    return c ? c->CreateObject() : nullptr;
}

namespace platform {

ClassRegistration::ClassRegistration(const CRuntimeClass* runtimeClass) : class_(runtimeClass)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.byName.emplace(runtimeClass->m_lpszClassName, runtimeClass);
}

ClassRegistration::~ClassRegistration()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(std::string_view(class_->m_lpszClassName));
    if (it != r.byName.end() && it->second == class_) r.byName.erase(it);
}

} // namespace platform

bool CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

void CObject::Serialize(CArchive&) {}

namespace {

// Over-aligned objects are the model's elements, areas, parameter sets, curves, balances and
// events: what a run's step walks. They are laid out in large blocks in the order they are
// made, each object rounded up to whole cache lines, so that a chain of objects made together
// stays together, and the blocks ask the system for large pages, so that a model of ten
// thousand areas does not miss the address cache on most objects of a step. A freed object's
// place goes to the next object of its size. Larger objects, and every object under the address
// sanitizer (which must see each one), take the standard aligned allocation instead.
//
// An object's size is not passed to every release (not when its constructor throws), so a
// block notes the size of each object it holds, by line, in a table at its start.
class ZeilenHalde {
public:
    static constexpr std::size_t kZeile = 64;
    static constexpr std::size_t kGroessteKlasse = 64; // lines: 4 KB
    static constexpr std::size_t kBlock = std::size_t{2} << 20;
    // The table of sizes: one byte per line of the block, in the block's first lines.
    static constexpr std::size_t kTabelle = kBlock / kZeile;

    static bool Passt(std::size_t n, std::size_t ausrichtung)
    {
#if defined(__SANITIZE_ADDRESS__)
        (void)n;
        (void)ausrichtung;
        return false;
#else
        return ausrichtung <= kZeile && n <= kGroessteKlasse * kZeile;
#endif
    }

    void* Hole(std::size_t n)
    {
        const std::size_t k = Klasse(n);
        std::lock_guard<std::mutex> sperre(cSperre);
        if (Frei* f = cFrei[k]) {
            cFrei[k] = f->naechster;
            Tabelle(f) = static_cast<unsigned char>(k);
            return f;
        }
        const std::size_t groesse = (k + 1) * kZeile;
        if (cEnde - cFrei0 < static_cast<std::ptrdiff_t>(groesse))
            NeuerBlock();
        void* p = cFrei0;
        cFrei0 += groesse;
        Tabelle(p) = static_cast<unsigned char>(k);
        return p;
    }

    // False when p is not one of the arena's.
    bool Gib(void* p) noexcept
    {
        std::lock_guard<std::mutex> sperre(cSperre);
        if (cBloecke.find(Basis(p)) == cBloecke.end())
            return false;
        const std::size_t k = Tabelle(p);
        auto* f = static_cast<Frei*>(p);
        f->naechster = cFrei[k];
        cFrei[k] = f;
        return true;
    }

private:
    struct Frei {
        Frei* naechster;
    };
    static std::size_t Klasse(std::size_t n) { return n == 0 ? 0 : (n - 1) / kZeile; }
    static std::uintptr_t Basis(const void* p) { return reinterpret_cast<std::uintptr_t>(p) & ~(kBlock - 1); }
    static unsigned char& Tabelle(const void* p)
    {
        const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(p);
        return reinterpret_cast<unsigned char*>(Basis(p))[(a - Basis(p)) / kZeile];
    }

    void NeuerBlock()
    {
        // Twice the size, so that a block aligned to its size lies inside; the rest goes back.
        void* roh = mmap(nullptr, 2 * kBlock, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (roh == MAP_FAILED)
            throw std::bad_alloc();
        const auto anfang = reinterpret_cast<std::uintptr_t>(roh);
        const std::uintptr_t basis = (anfang + kBlock - 1) & ~(kBlock - 1);
        if (basis > anfang)
            munmap(roh, basis - anfang);
        if (anfang + 2 * kBlock > basis + kBlock)
            munmap(reinterpret_cast<void*>(basis + kBlock), anfang + 2 * kBlock - (basis + kBlock));
        // Only a hint: without large pages the block is an ordinary one.
        madvise(reinterpret_cast<void*>(basis), kBlock, MADV_HUGEPAGE);
        cBloecke.insert(basis);
        // The rest of the old block stays unused: less than one object's size.
        cFrei0 = reinterpret_cast<char*>(basis) + kTabelle;
        cEnde = reinterpret_cast<char*>(basis) + kBlock;
    }

    std::mutex cSperre;
    char* cFrei0 = nullptr;
    char* cEnde = nullptr;
    Frei* cFrei[kGroessteKlasse] = {};
    std::unordered_set<std::uintptr_t> cBloecke;
};

// Never destroyed: objects of static lifetime may be freed after every other static.
ZeilenHalde& Halde()
{
    static auto* halde = new ZeilenHalde;
    return *halde;
}

// The many small objects of one size that a model keeps by the hundred thousand (the kept
// events of its balances, a hundred per element and balance, of a few sizes of some dozen
// bytes). The general heap adds a header of 8 bytes to each and rounds to 16; here each
// size has blocks of its own, cut into exactly that size. The blocks lie in large regions
// asked of the system (the heap's aligned path would leave a block's worth of pieces beside
// each). A block that empties gives its pages back to the system and waits for the next
// size that needs one, but the one block of its size with room left, so that a list
// trading one event for another does not give and fetch a block each time. Under the
// address sanitizer every object takes the general heap, which it must see.
class KleinHalde {
public:
    static constexpr std::size_t kSchritt = 8;
    static constexpr std::size_t kHoechstens = 256;
    static constexpr std::size_t kBlock = 16384;

    static bool Passt(std::size_t n)
    {
#if defined(__SANITIZE_ADDRESS__)
        (void)n;
        return false;
#else
        return n > 0 && n <= kHoechstens;
#endif
    }

    void* Hole(std::size_t n)
    {
        const std::size_t k = Klasse(n);
        std::lock_guard<std::mutex> sperre(cSperre);
        Block* b = cMitPlatz[k];
        if (!b)
            b = NeuerBlock(k);
        void* p;
        if (b->frei) {
            p = b->frei;
            b->frei = b->frei->naechster;
        } else {
            p = b->ende;
            b->ende += Groesse(k);
        }
        ++b->belegt;
        if (Voll(b))
            Aushaengen(b);
        return p;
    }

    void Gib(void* p) noexcept
    {
        auto* b = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBlock - 1));
        std::lock_guard<std::mutex> sperre(cSperre);
        const bool warVoll = Voll(b);
        auto* f = static_cast<Frei*>(p);
        f->naechster = b->frei;
        b->frei = f;
        --b->belegt;
        if (warVoll)
            Einhaengen(b);
        if (b->belegt == 0 && !(cMitPlatz[b->klasse] == b && !b->nach)) {
            Aushaengen(b);
            // Its first page keeps the link to the next empty block.
            madvise(reinterpret_cast<char*>(b) + kSeite, kBlock - kSeite, MADV_DONTNEED);
            auto* leer = reinterpret_cast<Leer*>(b);
            leer->naechster = pLeer;
            pLeer = leer;
        }
    }

private:
    struct Frei {
        Frei* naechster;
    };
    // At the start of its block; the objects follow.
    struct Block {
        Block* vor;
        Block* nach;
        Frei* frei;
        char* ende; // the room never handed out begins here
        std::size_t belegt;
        std::size_t klasse;
    };
    static constexpr std::size_t kKopf = (sizeof(Block) + 15) / 16 * 16;
    struct Leer {
        Leer* naechster;
    };
    static constexpr std::size_t kSeite = 4096;
    static constexpr std::size_t kBereich = std::size_t{2} << 20;

    static std::size_t Klasse(std::size_t n) { return (n - 1) / kSchritt; }
    static std::size_t Groesse(std::size_t k) { return (k + 1) * kSchritt; }
    static bool Voll(const Block* b)
    {
        return !b->frei && b->ende + Groesse(b->klasse) > reinterpret_cast<const char*>(b) + kBlock;
    }

    Block* NeuerBlock(std::size_t k)
    {
        void* roh;
        if (pLeer) {
            roh = pLeer;
            pLeer = pLeer->naechster;
        } else {
            if (cBereichEnde - cBereich < static_cast<std::ptrdiff_t>(kBlock))
                NeuerBereich();
            roh = cBereich;
            cBereich += kBlock;
        }
        auto* b = static_cast<Block*>(roh);
        *b = Block{nullptr, nullptr, nullptr, reinterpret_cast<char*>(b) + kKopf, 0, k};
        Einhaengen(b);
        return b;
    }
    void NeuerBereich()
    {
        void* p = mmap(nullptr, kBereich, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            throw std::bad_alloc();
        // Blocks start at a multiple of their size, so that an object finds its block; the
        // part before the first is never touched and so takes no memory.
        const std::uintptr_t erster = (reinterpret_cast<std::uintptr_t>(p) + kBlock - 1) & ~(kBlock - 1);
        cBereich = reinterpret_cast<char*>(erster);
        cBereichEnde = static_cast<char*>(p) + kBereich;
    }
    void Einhaengen(Block* b)
    {
        Block*& kopf = cMitPlatz[b->klasse];
        b->vor = nullptr;
        b->nach = kopf;
        if (kopf)
            kopf->vor = b;
        kopf = b;
    }
    void Aushaengen(Block* b)
    {
        if (b->vor)
            b->vor->nach = b->nach;
        else
            cMitPlatz[b->klasse] = b->nach;
        if (b->nach)
            b->nach->vor = b->vor;
        b->vor = b->nach = nullptr;
    }

    std::mutex cSperre;
    // Per size the blocks with room left; a full block is in no list until an object of it
    // is given back.
    Block* cMitPlatz[kHoechstens / kSchritt] = {};
    // Empty blocks, of no size yet, and the room of the current region never handed out.
    Leer* pLeer = nullptr;
    char* cBereich = nullptr;
    char* cBereichEnde = nullptr;
};

// Never destroyed: objects of static lifetime may be freed after every other static.
KleinHalde& Kleinhalde()
{
    static auto* halde = new KleinHalde;
    return *halde;
}

} // namespace

void* platform::HoleZeilen(std::size_t n)
{
    if (!ZeilenHalde::Passt(n, ZeilenHalde::kZeile))
        return ::operator new(n, std::align_val_t{ZeilenHalde::kZeile});
    return Halde().Hole(n);
}

void platform::GibZeilen(void* p) noexcept
{
    if (p && !Halde().Gib(p))
        ::operator delete(p, std::align_val_t{ZeilenHalde::kZeile});
}

void* platform::HoleKlein(std::size_t n)
{
    if (!KleinHalde::Passt(n))
        return ::operator new(n);
    return Kleinhalde().Hole(n);
}

void platform::GibKlein(void* p, std::size_t n) noexcept
{
    if (!p)
        return;
    if (!KleinHalde::Passt(n))
        ::operator delete(p);
    else
        Kleinhalde().Gib(p);
}

void* CObject::operator new(std::size_t n, std::align_val_t a)
{
    const auto ausrichtung = static_cast<std::size_t>(a);
    if (ausrichtung <= alignof(std::max_align_t))
        return ::operator new(n);
    if (ZeilenHalde::Passt(n, ausrichtung))
        return Halde().Hole(n);
    return ::operator new(n, a);
}

void CObject::operator delete(void* p, std::align_val_t a) noexcept
{
    if (!p)
        return;
    if (static_cast<std::size_t>(a) <= alignof(std::max_align_t))
        ::operator delete(p);
    else if (!Halde().Gib(p))
        ::operator delete(p, a);
}
