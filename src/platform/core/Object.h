#pragma once
// Base of everything the engine owns (game objects, components) and the weak handle that reads as
// empty once its target is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace platform {

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t GetInstanceID() const { return instanceId_; }
    // Shared with every Ref to this object; expires when the object is deleted.
    const std::shared_ptr<const void>& LifeToken() const { return life_; }
    // True from Destroy() until the object is actually deleted at the end of the frame.
    bool IsDestroying() const { return destroying_; }

  protected:
    friend class Engine;
    bool destroying_ = false;

  private:
    std::uint64_t instanceId_;
    std::shared_ptr<const void> life_;
};

// Weak reference to an engine object. Reads as null once the target has been deleted, so a scene-set
// reference, a scheduled call or a subscription can never call into a destroyed object.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = static_cast<const Object*>(target)->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

// Null-or-alive test for raw pointers held next to a Ref (mirrors the engine's "== null" idiom).
template <class T>
bool IsAlive(const Ref<T>& ref) {
    return ref.get() != nullptr;
}

}  // namespace platform
