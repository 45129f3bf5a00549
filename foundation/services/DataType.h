#pragma once
#include <string>

/// One built-in default: a key and its value as text ("True"/"False", decimal text, plain or JSON text).
struct DataType {
    std::string Key;
    std::string Value;
};
