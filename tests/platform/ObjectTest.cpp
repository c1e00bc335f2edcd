#include "platform/Object.h"

#include <gtest/gtest.h>

#include <memory>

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
