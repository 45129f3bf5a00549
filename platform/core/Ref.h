#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"

/// Thrown when code reaches through a Ref whose object is gone (the engine logs it and goes on).
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// A weak handle to an engine object: reads as null once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            ptr = object;
            token = static_cast<const Object*>(object)->Token();
        }
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The object, or nullptr when it is gone or was never set.
    T* get() const { return token && token->alive ? ptr : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return get() != nullptr; }

    /// A Ref to the same object as a more derived type, null when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T& Checked() const {
        T* object = get();
        if (!object)
            throw NullReferenceError("the object of this reference has been destroyed or was never set");
        return *object;
    }

    std::shared_ptr<const LifeToken> token;
    T* ptr = nullptr;
};
