#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

/// Values of remote configuration as text, read and written the same way on every device whatever its
/// locale: "0.2" and "0,2" (a default written where the comma is the decimal separator) both read 0.2,
/// and "True"/"False" are read in any letter case.
namespace ConfigText {

/// Thrown when a text is not a value of the type asked for.
class FormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

/// A decimal 64-bit integer, optional sign, surrounding white space allowed.
std::int64_t ToLong(std::string_view text);
/// A finite decimal number (exponent allowed); one comma stands for the decimal point when there is no
/// point. Surrounding white space allowed.
double ToDouble(std::string_view text);
/// "true" or "false" in any letter case, surrounding white space allowed.
bool ToBool(std::string_view text);

/// Decimal text of an integer.
std::string FromLong(std::int64_t value);
/// The shortest text that reads back to exactly this number, with a point ("0.5", "1e+20").
std::string FromDouble(double value);
/// "True" or "False", as values are written.
std::string FromBool(bool value);

}  // namespace ConfigText
