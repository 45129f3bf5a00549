#pragma once
#include <cstddef>
#include <cstring>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

/// The condition of a WaitUntil/WaitWhile, kept in place: a small closure that needs no destruction (the
/// kind written in place) is copied in, so a routine polling a condition every frame allocates nothing;
/// anything else is wrapped in a std::function, itself kept in place.
class RoutinePredicate {
public:
    RoutinePredicate() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, RoutinePredicate>>>
    explicit RoutinePredicate(F&& predicate) {
        using Closure = std::decay_t<F>;
        if constexpr (FitsAsIs<Closure>()) {
            Keep<Closure>(std::forward<F>(predicate));
        } else {
            Keep<std::function<bool()>>(std::function<bool()>(std::forward<F>(predicate)));
            relocate = &Relocate<std::function<bool()>>;
        }
    }
    RoutinePredicate(RoutinePredicate&& other) noexcept { TakeFrom(other); }
    RoutinePredicate& operator=(RoutinePredicate&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~RoutinePredicate() { Reset(); }

    /// Asks the condition (false when there is none).
    bool operator()() { return call && call(storage); }
    /// True when a condition is held.
    explicit operator bool() const { return call != nullptr; }
    /// Lets the condition go.
    void Reset() noexcept {
        if (relocate) relocate(storage, nullptr);
        call = nullptr;
        relocate = nullptr;
    }

private:
    static constexpr std::size_t kSize = 32;
    static_assert(sizeof(std::function<bool()>) <= kSize);

    template <class Closure>
    static constexpr bool FitsAsIs() {
        return std::is_trivially_copyable_v<Closure> && sizeof(Closure) <= kSize &&
               alignof(Closure) <= alignof(std::max_align_t);
    }
    template <class Closure, class F>
    void Keep(F&& closure) {
        ::new (static_cast<void*>(storage)) Closure(std::forward<F>(closure));
        call = [](void* held) { return static_cast<bool>((*static_cast<Closure*>(held))()); };
    }
    // Moves a kept closure that needs it from `from` to `to` (or only destroys it when `to` is null).
    template <class Closure>
    static void Relocate(void* from, void* to) {
        auto* held = static_cast<Closure*>(from);
        if (to) ::new (to) Closure(std::move(*held));
        held->~Closure();
    }
    void TakeFrom(RoutinePredicate& other) noexcept {
        if (other.relocate)
            other.relocate(other.storage, storage);
        else if (other.call)
            std::memcpy(storage, other.storage, kSize);  // trivially copyable: its bytes are the closure
        call = std::exchange(other.call, nullptr);
        relocate = std::exchange(other.relocate, nullptr);
    }

    alignas(std::max_align_t) unsigned char storage[kSize];
    bool (*call)(void*) = nullptr;
    void (*relocate)(void*, void*) = nullptr;
};
