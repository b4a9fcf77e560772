#pragma once
// One-instance component reached as T::Instance(). The first one created keeps the slot; a copy placed in a
// later scene removes its own object. One reached before any was placed is created bare and kept for the
// whole run.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/core/Engine.h"

template <class T>
class Singelton : public platform::Behaviour {
  public:
    // Whether the object is moved out of its scene so that it survives scene loads.
    bool dontDestroyOnLoad = true;

    static T* Instance() {
        if (!instance) instance = platform::FindObjectOfType<T>();
        if (!instance) {
            auto& object = platform::GameObject::Create(ShortClassName());
            T& created = object.AddComponent<T>();
            instance = &created;
            platform::DontDestroyOnLoad(object);
        }
        return instance.get();
    }

    void Awake() final {
        T* self = static_cast<T*>(this);
        if (instance && instance.get() != self) {
            platform::Destroy(&gameObject());
            return;
        }
        instance = self;
        if (dontDestroyOnLoad) platform::DontDestroyOnLoad(gameObject());
    }

    // The class's own name without namespaces, as the created object is named.
    static std::string ShortClassName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> demangled(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string full = status == 0 && demangled ? demangled.get() : typeid(T).name();
        const auto colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }

  protected:
    static inline platform::Ref<T> instance;
};
