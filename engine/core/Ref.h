#pragma once
// Handles to objects and components that read as empty once the target is destroyed.
#include <memory>

namespace eng {

// Shared by an object and every handle to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* target) { Reset(target); }  // NOLINT: handles convert like plain pointers
    template <class U>
    Ref(const Ref<U>& other) : ptr(other.Raw()), life(other.Token()) {}  // NOLINT

    T* Get() const { return (life && life->alive) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    operator T*() const { return Get(); }  // NOLINT

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // For conversions between handle types only.
    T* Raw() const { return ptr; }
    const std::shared_ptr<LifeToken>& Token() const { return life; }

    void Reset(T* target) {
        ptr = target;
        life = target ? target->LifeTokenPtr() : nullptr;
    }

private:
    T* ptr = nullptr;
    std::shared_ptr<LifeToken> life;
};

}  // namespace eng
