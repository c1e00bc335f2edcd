#pragma once
// A vector in the room of one pointer: empty, it holds nothing but a null pointer. For a field
// that a hot loop only tests for being empty, on a cache line that has no room for the three
// pointers of a std::vector.
#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class UxSchmalVektor {
public:
    UxSchmalVektor() = default;
    UxSchmalVektor(const UxSchmalVektor& v) { *this = v; }
    UxSchmalVektor(UxSchmalVektor&&) noexcept = default;
    UxSchmalVektor& operator=(const UxSchmalVektor& v)
    {
        if (this != &v)
            p = v.empty() ? nullptr : std::make_unique<std::vector<T>>(*v.p);
        return *this;
    }
    UxSchmalVektor& operator=(UxSchmalVektor&&) noexcept = default;

    bool empty() const { return !p || p->empty(); }
    std::size_t size() const { return p ? p->size() : 0; }
    T* data() { return p ? p->data() : nullptr; }
    const T* data() const { return p ? p->data() : nullptr; }
    T& operator[](std::size_t i) { return (*p)[i]; }
    const T& operator[](std::size_t i) const { return (*p)[i]; }
    T* begin() { return data(); }
    T* end() { return data() + size(); }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }

    void assign(std::size_t n, const T& wert) { Feld().assign(n, wert); }
    void resize(std::size_t n) { Feld().resize(n); }
    void resize(std::size_t n, const T& wert) { Feld().resize(n, wert); }
    // Gives the storage back, as swapping with an empty std::vector does.
    void clear() noexcept { p.reset(); }

    std::vector<T> Kopie() const { return p ? *p : std::vector<T>(); }

private:
    std::vector<T>& Feld()
    {
        if (!p)
            p = std::make_unique<std::vector<T>>();
        return *p;
    }
    std::unique_ptr<std::vector<T>> p;
};
