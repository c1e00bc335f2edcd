#pragma once
// Runtime classes: each class of the system names itself, its base, its archive schema and
// how to create an instance, so that an archive can write the class by name and read it
// back by creating the class registered under that name.
//
//   class CMulde : public CBecken {
//       DECLARE_SERIAL(CMulde)
//   public:
//       void Serialize(CArchive& ar) override;
//   };
//   IMPLEMENT_SERIAL(CMulde, CBecken, 1)        // in the .cpp
//
// DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC(class, base): class and base known, not creatable.
// DECLARE_DYNCREATE / IMPLEMENT_DYNCREATE(class, base): creatable, not archivable.
// DECLARE_SERIAL / IMPLEMENT_SERIAL(class, base, schema): creatable and archivable.
// The IMPLEMENT macros of creatable classes register them by name when their library is
// loaded (and unregister them when it is unloaded).
#include "platform/Types.h"

#include <cstddef>
#include <new>

class CArchive;
class CObject;

struct CRuntimeClass {
    static constexpr UINT kNoSchema = 0xFFFF; // the class is not archivable

    const char* m_lpszClassName;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();          // null: not creatable
    const CRuntimeClass* m_pBaseClass;        // null for CObject

    // A new instance; null when the class is not creatable.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;
    bool IsSerializable() const { return m_wSchema != kNoSchema; }

    // The registered class of that name (exact, case-sensitive); null when none.
    static const CRuntimeClass* FromName(const char* className);
    // A new instance of the registered class of that name; null when none is registered
    // or it is not creatable.
    static CObject* CreateObject(const char* className);
};

namespace platform {

// A static object of this type enters a runtime class in the registry for as long as its
// library is loaded. A second class under a name already registered is not entered.
class ClassRegistration {
public:
    explicit ClassRegistration(const CRuntimeClass* runtimeClass);
    ~ClassRegistration();
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;

private:
    const CRuntimeClass* class_;
};

// Room of n bytes beside the objects a run's step walks (see CObject::operator new): for
// the arrays those objects read each step. Whole cache lines, aligned to one.
void* HoleZeilen(std::size_t n);
void GibZeilen(void* p) noexcept;

// For a container whose elements a step reads: its storage in the same room.
template <class T>
struct ZeilenAllokator {
    using value_type = T;
    ZeilenAllokator() = default;
    template <class U>
    ZeilenAllokator(const ZeilenAllokator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(HoleZeilen(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) noexcept { GibZeilen(p); }
    template <class U>
    bool operator==(const ZeilenAllokator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace platform

class CObject {
public:
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    static const CRuntimeClass classCObject;
    static const CRuntimeClass* GetThisClass() { return &classCObject; }
    virtual const CRuntimeClass* GetRuntimeClass() const { return &classCObject; }

    bool IsKindOf(const CRuntimeClass* runtimeClass) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerializable(); }

    // Writes or reads the object's own data, as the archive's direction says.
    virtual void Serialize(CArchive& ar);

    // Classes whose hot fields start a cache line are over-aligned, and a large model holds
    // hundreds of thousands of them: they are laid out in creation order in large blocks of
    // their own (the heap's own aligned path is several times slower and leaves the pieces
    // it cuts off between the objects).
    static void* operator new(std::size_t n, std::align_val_t a);
    static void operator delete(void* p, std::align_val_t a) noexcept;
    static void* operator new(std::size_t n) { return ::operator new(n); }
    static void operator delete(void* p) noexcept { ::operator delete(p); }
    static void* operator new(std::size_t, void* p) noexcept { return p; }
    static void operator delete(void*, void*) noexcept {}

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                      \
public:                                                                                  \
    static const CRuntimeClass class##class_name;                                        \
    static const CRuntimeClass* GetThisClass() { return &class##class_name; }            \
    const CRuntimeClass* GetRuntimeClass() const override { return &class##class_name; }

#define DECLARE_DYNCREATE(class_name)                                                    \
public:                                                                                  \
    static CObject* CreateObject();                                                      \
    DECLARE_DYNAMIC(class_name)

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define KALVENA_IMPLEMENT_RUNTIMECLASS(class_name, base_name, schema, create)            \
    const CRuntimeClass class_name::class##class_name = {                                \
        #class_name, (schema), (create), &base_name::class##base_name};

#define IMPLEMENT_DYNAMIC(class_name, base_name)                                         \
    KALVENA_IMPLEMENT_RUNTIMECLASS(class_name, base_name, CRuntimeClass::kNoSchema, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                                       \
    CObject* class_name::CreateObject() { return new class_name; }                       \
    KALVENA_IMPLEMENT_RUNTIMECLASS(class_name, base_name, CRuntimeClass::kNoSchema,      \
                                   &class_name::CreateObject)                            \
    static const platform::ClassRegistration kalvenaClassRegistration_##class_name(      \
        &class_name::class##class_name);

#define IMPLEMENT_SERIAL(class_name, base_name, schema)                                  \
    static_assert((schema) >= 0 && (schema) < 0xFFFF, "an archive schema is a WORD below 0xFFFF"); \
    CObject* class_name::CreateObject() { return new class_name; }                       \
    KALVENA_IMPLEMENT_RUNTIMECLASS(class_name, base_name, (schema),                      \
                                   &class_name::CreateObject)                            \
    static const platform::ClassRegistration kalvenaClassRegistration_##class_name(      \
        &class_name::class##class_name);
