#pragma once
// Base of everything the engine owns (game objects, components) and the weak handle that reads as
// empty once its target is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace platform {

namespace detail {
// Stops with a sentence naming the type of the Ref that was reached through while empty.
[[noreturn]] void EmptyRefUsed(const std::type_info& type, bool wasSet);
}  // namespace detail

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
    // Reaching through an empty (or dead) Ref is misuse: test it first, if (ref) ref->Foo().
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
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
    T* Checked() const {
        T* target = get();
        if (!target) detail::EmptyRefUsed(typeid(T), ptr_ != nullptr);
        return target;
    }
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

// True while the Ref's target lives: the engine's "!= null" test written as a function.
template <class T>
bool IsAlive(const Ref<T>& ref) {
    return ref.get() != nullptr;
}

}  // namespace platform
