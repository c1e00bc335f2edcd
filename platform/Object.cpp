#include "platform/Object.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// The block is larger by the alignment; the object starts at the first aligned address
// behind the block's start, and the distance back stands in the bytes just before it (a
// heap block is aligned to 16 at least, so there are always at least 16 of them).
void* CObject::operator new(std::size_t n, std::align_val_t a)
{
    const auto ausrichtung = static_cast<std::size_t>(a);
    if (ausrichtung <= alignof(std::max_align_t))
        return ::operator new(n);
    void* block = std::malloc(n + ausrichtung);
    if (!block)
        throw std::bad_alloc();
    const auto anfang = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t objekt = (anfang + ausrichtung) & ~(static_cast<std::uintptr_t>(ausrichtung) - 1);
    const std::size_t abstand = objekt - anfang;
    std::memcpy(reinterpret_cast<char*>(objekt) - sizeof abstand, &abstand, sizeof abstand);
    return reinterpret_cast<void*>(objekt);
}

void CObject::operator delete(void* p, std::align_val_t a) noexcept
{
    if (!p)
        return;
    if (static_cast<std::size_t>(a) <= alignof(std::max_align_t)) {
        ::operator delete(p);
        return;
    }
    std::size_t abstand = 0;
    std::memcpy(&abstand, static_cast<char*>(p) - sizeof abstand, sizeof abstand);
    std::free(static_cast<char*>(p) - abstand);
}
