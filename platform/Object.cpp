#include "platform/Object.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>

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
