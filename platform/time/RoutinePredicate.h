#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

/// The condition of a WaitUntil/WaitWhile. A small closure that needs no destruction (the kind written in
/// place) is kept inline, so a routine polling a condition every frame allocates nothing; anything else
/// is kept in a std::function.
class RoutinePredicate {
public:
    RoutinePredicate() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, RoutinePredicate>>>
    explicit RoutinePredicate(F&& predicate) {
        using Closure = std::decay_t<F>;
        if constexpr (FitsInline<Closure>()) {
            ::new (static_cast<void*>(storage)) Closure(std::forward<F>(predicate));
            callInline = [](void* closure) { return static_cast<bool>((*static_cast<Closure*>(closure))()); };
        } else {
            owned = std::function<bool()>(std::forward<F>(predicate));
        }
    }
    RoutinePredicate(RoutinePredicate&& other) noexcept { TakeFrom(other); }
    RoutinePredicate& operator=(RoutinePredicate&& other) noexcept {
        if (this != &other) TakeFrom(other);
        return *this;
    }

    /// Asks the condition (false when there is none).
    bool operator()() {
        if (callInline) return callInline(storage);
        return owned && owned();
    }
    /// True when a condition is held.
    explicit operator bool() const { return callInline || owned; }

private:
    static constexpr std::size_t kInlineSize = 32;

    template <class Closure>
    static constexpr bool FitsInline() {
        return !std::is_same_v<Closure, std::function<bool()>> && std::is_trivially_copyable_v<Closure> &&
               sizeof(Closure) <= kInlineSize && alignof(Closure) <= alignof(std::max_align_t);
    }

    // Inline closures are trivially copyable, so moving one is copying its bytes.
    void TakeFrom(RoutinePredicate& other) noexcept {
        std::memcpy(storage, other.storage, kInlineSize);
        callInline = std::exchange(other.callInline, nullptr);
        owned = std::move(other.owned);
        other.owned = nullptr;
    }

    alignas(std::max_align_t) unsigned char storage[kInlineSize] = {};
    bool (*callInline)(void*) = nullptr;
    std::function<bool()> owned;
};
