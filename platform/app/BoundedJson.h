#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

/// JSON text from outside parsed with its nesting bounded: turning a value back into text, or walking
/// it, recurses once per level, so a file of a few hundred kilobytes nesting a hundred thousand deep
/// would overflow the stack.
class BoundedJson {
public:
    /// The deepest nesting of objects and arrays accepted (the top level counts as 1).
    static constexpr int kMaxDepth = 32;

    /// The parsed document; a discarded value with `problem` set when the text is not JSON or nests
    /// deeper than `maxDepth`.
    static nlohmann::json Parse(std::string_view text, std::string& problem, int maxDepth = kMaxDepth);
};
