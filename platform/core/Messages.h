#pragma once
#include <any>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class Behaviour;

/// The optional argument of a message sent by name (empty for none).
using MessageArg = std::any;

/// How a message sent by name treats a missing receiver.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

/// One method a class exposes by name, for SendMessage, timed calls and animation events.
struct MessageEntry {
    /// Calls the method; false when the argument does not fit its parameter.
    using Handler = std::function<bool(Behaviour&, const MessageArg&)>;
    std::string name;
    Handler handler;

    /// An entry for `void T::method()`; any argument is ignored.
    template <class T>
    static MessageEntry Of(std::string name, void (T::*method)()) {
        return {std::move(name), [method](Behaviour& target, const MessageArg&) {
                    (static_cast<T&>(target).*method)();
                    return true;
                }};
    }

    /// An entry for `void T::method(A)`; numbers convert between int, float and double, and text among
    /// a string literal, std::string and std::string_view.
    template <class T, class A>
    static MessageEntry Of(std::string name, void (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        return {std::move(name), [method](Behaviour& target, const MessageArg& arg) {
                    if (const Arg* value = std::any_cast<Arg>(&arg)) {
                        (static_cast<T&>(target).*method)(*value);
                        return true;
                    }
                    if constexpr (std::is_arithmetic_v<Arg>) {
                        if (auto* i = std::any_cast<int>(&arg)) return Call(target, method, Arg(*i));
                        if (auto* f = std::any_cast<float>(&arg)) return Call(target, method, Arg(*f));
                        if (auto* d = std::any_cast<double>(&arg)) return Call(target, method, Arg(*d));
                    }
                    // Text converts among a literal, a string and a view.
                    if constexpr (std::is_same_v<Arg, std::string> || std::is_same_v<Arg, std::string_view>) {
                        if (auto* c = std::any_cast<const char*>(&arg))
                            return *c && Call(target, method, Arg(*c));
                        if (auto* t = std::any_cast<std::string>(&arg)) return Call(target, method, Arg(*t));
                        if (auto* v = std::any_cast<std::string_view>(&arg))
                            return Call(target, method, Arg(*v));
                    }
                    return false;
                }};
    }

private:
    template <class T, class A, class V>
    static bool Call(Behaviour& target, void (T::*method)(A), V value) {
        (static_cast<T&>(target).*method)(value);
        return true;
    }
};

/// The methods one class exposes by name, with its base class's table as a fallback.
/// Names are only ever looked up here: a name from outside can call nothing but these methods.
class MessageTable {
public:
    MessageTable() = default;
    MessageTable(const MessageTable& base, std::initializer_list<MessageEntry> entries);

    /// The entry for `name` in this class or its bases, or nullptr.
    const MessageEntry* Find(std::string_view name) const;

private:
    const MessageTable* base = nullptr;
    std::vector<MessageEntry> entries;  // sorted by name
};
