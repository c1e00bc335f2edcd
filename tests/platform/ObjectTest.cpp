#include "platform/KleinHalde.h"
#include "platform/Object.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

class CBasis : public CObject {
    DECLARE_DYNAMIC(CBasis)
};

class CWanne : public CBasis {
    DECLARE_SERIAL(CWanne)
};

class CRinne : public CWanne {
    DECLARE_SERIAL(CRinne)
};

class CAnsicht : public CObject {
    DECLARE_DYNCREATE(CAnsicht)
};

} // namespace

IMPLEMENT_DYNAMIC(CBasis, CObject)
IMPLEMENT_SERIAL(CWanne, CBasis, 3)
IMPLEMENT_SERIAL(CRinne, CWanne, 0)
IMPLEMENT_DYNCREATE(CAnsicht, CObject)

TEST(ObjectRuntimeClass, NamesSchemaAndDerivation)
{
    CRinne rinne;
    const CRuntimeClass* c = rinne.GetRuntimeClass();
    EXPECT_EQ(c, RUNTIME_CLASS(CRinne));
    EXPECT_STREQ(c->m_lpszClassName, "CRinne");
    EXPECT_EQ(c->m_wSchema, 0u);
    EXPECT_EQ(RUNTIME_CLASS(CWanne)->m_wSchema, 3u);
    EXPECT_EQ(c->m_pBaseClass, RUNTIME_CLASS(CWanne));
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);

    EXPECT_TRUE(rinne.IsKindOf(RUNTIME_CLASS(CRinne)));
    EXPECT_TRUE(rinne.IsKindOf(RUNTIME_CLASS(CWanne)));
    EXPECT_TRUE(rinne.IsKindOf(RUNTIME_CLASS(CBasis)));
    EXPECT_TRUE(rinne.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(rinne.IsKindOf(RUNTIME_CLASS(CAnsicht)));
    EXPECT_FALSE(rinne.IsKindOf(nullptr));

    CWanne wanne;
    EXPECT_FALSE(wanne.IsKindOf(RUNTIME_CLASS(CRinne)));
    // Through a base pointer the object still knows its own class.
    const CObject* p = &rinne;
    EXPECT_EQ(p->GetRuntimeClass(), RUNTIME_CLASS(CRinne));

    EXPECT_TRUE(rinne.IsSerializable());
    EXPECT_FALSE(CAnsicht().IsSerializable());
    EXPECT_FALSE(RUNTIME_CLASS(CBasis)->IsSerializable());
}

TEST(ObjectRegistry, CreatesOnlyRegisteredCreatableClasses)
{
    std::unique_ptr<CObject> w(CRuntimeClass::CreateObject("CWanne"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetRuntimeClass(), RUNTIME_CLASS(CWanne));

    std::unique_ptr<CObject> a(CRuntimeClass::CreateObject("CAnsicht"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsKindOf(RUNTIME_CLASS(CAnsicht)));

    std::unique_ptr<CObject> r(RUNTIME_CLASS(CRinne)->CreateObject());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetRuntimeClass(), RUNTIME_CLASS(CRinne));

    // Not creatable, not registered, or spelt differently.
    EXPECT_EQ(RUNTIME_CLASS(CBasis)->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CBasis"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CObject"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("cwanne"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CWanne "), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject(""), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject(nullptr), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CRinne"), RUNTIME_CLASS(CRinne));
}

namespace {
CObject* createWanne() { return RUNTIME_CLASS(CWanne)->CreateObject(); }
const CRuntimeClass kLeihgabe = {"CLeihgabe", 1, &createWanne, &CObject::classCObject};
const CRuntimeClass kZweiteWanne = {"CWanne", 1, &createWanne, &CObject::classCObject};
} // namespace

TEST(ObjectRegistry, RegistrationLastsAsLongAsItsObject)
{
    EXPECT_EQ(CRuntimeClass::FromName("CLeihgabe"), nullptr);
    {
        platform::ClassRegistration reg(&kLeihgabe);
        EXPECT_EQ(CRuntimeClass::FromName("CLeihgabe"), &kLeihgabe);
        // A second class under a taken name neither replaces nor removes the first.
        {
            platform::ClassRegistration second(&kZweiteWanne);
            EXPECT_EQ(CRuntimeClass::FromName("CWanne"), RUNTIME_CLASS(CWanne));
        }
        EXPECT_EQ(CRuntimeClass::FromName("CWanne"), RUNTIME_CLASS(CWanne));
    }
    EXPECT_EQ(CRuntimeClass::FromName("CLeihgabe"), nullptr);
}

namespace {

// Objects whose first field starts a cache line, of a size inside the line arena and one
// beyond it; each writes its whole body so that overlapping places would show.
template <std::size_t N>
class CZeilenObjekt : public CObject {
public:
    explicit CZeilenObjekt(unsigned char muster) { std::memset(cFeld, muster, sizeof cFeld); }
    bool Unberuehrt(unsigned char muster) const
    {
        for (unsigned char c : cFeld)
            if (c != muster)
                return false;
        return true;
    }
    alignas(64) unsigned char cFeld[N];
};

bool Ausgerichtet(const void* p)
{
    return reinterpret_cast<std::uintptr_t>(p) % 64 == 0;
}

} // namespace

TEST(ObjectAllocation, OverAlignedObjectsAreAlignedApartAndTheirPlacesReused)
{
    std::vector<std::unique_ptr<CObject>> objekte;
    for (int i = 0; i < 300; ++i) {
        const auto m = static_cast<unsigned char>(i);
        if (i % 3 == 0)
            objekte.emplace_back(new CZeilenObjekt<100>(m));
        else if (i % 3 == 1)
            objekte.emplace_back(new CZeilenObjekt<3000>(m));
        else
            objekte.emplace_back(new CZeilenObjekt<9000>(m)); // beyond the arena
        ASSERT_TRUE(Ausgerichtet(objekte.back().get())) << i;
    }
    for (int i = 0; i < 300; ++i) {
        const auto m = static_cast<unsigned char>(i);
        bool heil = false;
        if (i % 3 == 0)
            heil = static_cast<CZeilenObjekt<100>*>(objekte[i].get())->Unberuehrt(m);
        else if (i % 3 == 1)
            heil = static_cast<CZeilenObjekt<3000>*>(objekte[i].get())->Unberuehrt(m);
        else
            heil = static_cast<CZeilenObjekt<9000>*>(objekte[i].get())->Unberuehrt(m);
        EXPECT_TRUE(heil) << "object " << i << " was overwritten";
    }
    // Freed through the base: the next object of that size may take the place, and must be
    // whole and aligned wherever it goes.
    objekte[3].reset();
    auto* neu = new CZeilenObjekt<100>(0xAB);
    EXPECT_TRUE(Ausgerichtet(neu));
    EXPECT_TRUE(neu->Unberuehrt(0xAB));
    EXPECT_TRUE(static_cast<CZeilenObjekt<100>*>(objekte[0].get())->Unberuehrt(0));
    EXPECT_TRUE(static_cast<CZeilenObjekt<100>*>(objekte[6].get())->Unberuehrt(6));
    delete neu;

    // The arrays beside them: whole lines, aligned, of any size up to beyond the arena.
    for (std::size_t n : {std::size_t{16}, std::size_t{1280}, std::size_t{20000}}) {
        void* p = platform::HoleZeilen(n);
        EXPECT_TRUE(Ausgerichtet(p)) << n;
        std::memset(p, 0x5A, n);
        platform::GibZeilen(p);
    }
    // A container kept there: its values survive its growing past the arena and shrinking.
    std::vector<double, platform::ZeilenAllokator<double>> feld;
    for (int i = 0; i < 1000; ++i) {
        feld.push_back(i);
        ASSERT_TRUE(Ausgerichtet(feld.data())) << i;
    }
    feld.resize(10);
    feld.shrink_to_fit();
    std::vector<double, platform::ZeilenAllokator<double>> kopie = feld;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(kopie[i], i);
}

namespace {

// Notes where it was placed, then fails.
class CScheitert : public CObject {
public:
    explicit CScheitert(void** platz)
    {
        *platz = this;
        throw std::runtime_error("constructor fails");
    }
    alignas(64) unsigned char cFeld[200];
};

} // namespace

TEST(ObjectAllocation, ThePlaceOfAnObjectWhoseConstructorThrowsIsGivenBack)
{
    void* platz = nullptr;
    EXPECT_THROW(new CScheitert(&platz), std::runtime_error);
    ASSERT_NE(platz, nullptr);
#if !defined(__SANITIZE_ADDRESS__)
    // The next object of that size takes the place given back (the sanitizer, which keeps
    // freed places aside, reports a place that is not given back as a leak instead).
    auto* naechstes = new CZeilenObjekt<200>(1);
    EXPECT_EQ(static_cast<void*>(naechstes), platz);
    delete naechstes;
#endif
}

// Small objects of several sizes, taken and given back in any order over several regions'
// worth, and again after all were given back: each keeps what was written into it.
TEST(ObjectAllocation, SmallObjectsKeepTheirContentsThroughAnyOrderOfTakingAndGivingBack)
{
    struct Stueck {
        unsigned char* p;
        std::size_t n;
        unsigned char muster;
    };
    const auto heil = [](const Stueck& s) {
        for (std::size_t i = 0; i < s.n; ++i)
            if (s.p[i] != s.muster)
                return false;
        return true;
    };
    const std::size_t groessen[] = {8, 40, 56, 88, 128, 136, 256, 300};
    std::mt19937 zufall(4711);
    std::vector<Stueck> lebend;
    for (int runde = 0; runde < 2; ++runde) {
        for (int schritt = 0; schritt < 120000; ++schritt) {
            // Mostly taking in the first half, mostly giving back in the second.
            const bool nehmen = lebend.empty() || zufall() % 100 < (schritt < 60000 ? 70u : 30u);
            if (nehmen) {
                const std::size_t n = groessen[zufall() % std::size(groessen)];
                Stueck s{static_cast<unsigned char*>(platform::HoleKlein(n)), n,
                         static_cast<unsigned char>(zufall())};
                std::memset(s.p, s.muster, n);
                lebend.push_back(s);
                continue;
            }
            const std::size_t i = zufall() % lebend.size();
            ASSERT_TRUE(heil(lebend[i])) << "round " << runde << ", step " << schritt;
            platform::GibKlein(lebend[i].p, lebend[i].n);
            lebend[i] = lebend.back();
            lebend.pop_back();
        }
        for (const Stueck& s : lebend) {
            ASSERT_TRUE(heil(s)) << "round " << runde;
            platform::GibKlein(s.p, s.n);
        }
        lebend.clear();
    }
}
