// Safe references between objects and components.
//
// A Ref<T> turns empty when its target is removed from the world, so a
// component can hold on to another object without owning it. When a subtree is
// copied, every Ref that points into the subtree is redirected to the copy.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

// Anything a Ref can point at: objects and components. A copy gets its own
// identity, never the original's.
class Trackable {
  public:
    Trackable() : life_(std::make_shared<char>(0)) {}
    Trackable(const Trackable&) : life_(std::make_shared<char>(0)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;
    std::weak_ptr<char> life() const { return life_; }

  private:
    std::shared_ptr<char> life_;
};

// Original -> copy, filled while a subtree is copied.
using RefMap = std::unordered_map<const Trackable*, Trackable*>;

[[noreturn]] inline void DieOnEmptyRef(const char* what) {
    std::fprintf(stderr, "crease: internal error: use of an empty reference (%s)\n", what);
    std::abort();
}

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) {
            key_ = static_cast<const Trackable*>(p);
            life_ = key_->life();
        }
    }

    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const {
        T* p = get();
        if (!p) DieOnEmptyRef(typeid(T).name());
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    // Redirects the reference to the copy of its target, if the target was
    // copied. Works on incomplete types: an original and its copy have the
    // same type and layout, so the copy's T sits at the same offset from its
    // Trackable base.
    void Remap(const RefMap& map) {
        if (!ptr_) return;
        auto it = map.find(key_);
        if (it == map.end()) return;
        const std::ptrdiff_t offset =
            reinterpret_cast<const char*>(key_) - reinterpret_cast<const char*>(ptr_);
        ptr_ = reinterpret_cast<T*>(reinterpret_cast<char*>(it->second) - offset);
        key_ = it->second;
        life_ = key_->life();
    }

  private:
    T* ptr_ = nullptr;
    const Trackable* key_ = nullptr;
    std::weak_ptr<char> life_;
};

template <class T>
void RemapRef(const RefMap& map, Ref<T>& r) {
    r.Remap(map);
}
template <class T>
void RemapRef(const RefMap& map, std::vector<Ref<T>>& v) {
    for (auto& r : v) r.Remap(map);
}
template <class... R>
void RemapAll(const RefMap& map, R&... refs) {
    (RemapRef(map, refs), ...);
}

}  // namespace engine
