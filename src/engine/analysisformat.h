#pragma once
#include <string>
#include <string_view>

#include "common/text.h"
#include "model/extended.h"

namespace zorvane {

/// printf into a std::string; the report texts use the C formats ("%3d", "%5.2f") verbatim.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

/// General decimal text with 15 significant digits and no trailing zeros ("12.5", "3").
std::string FloatToStr(Extended v);
namespace detail {
/// FloatToStr always through the exact conversion (what the tests compare it with).
std::string FloatToStrExact(Extended v);
}  // namespace detail

/// Number of decimals FloatToStr shows for v; a whole number counts as 1 (its "%.1f" text).
int FloatDecimals(Extended v);

/// Round half to even to an integer, as the game does; saturates far outside the int range.
long long RoundInt(Extended v);

/// One bonus digit: "0".."9", and "a" for 10.
std::string BonusDigit(Extended r);

/// The five bonus digits of a record, no separator ("22213", "a0000").
std::string BonusDigits(const double* r);

/// Left and right padding of a table column of printed width w (the library table's grid);
/// widths outside 2..8 get 0.
int ColumnPadLeft(int w);
int ColumnPadRight(int w);

std::string ReplaceFirst(std::string s, std::string_view from, std::string_view to);
/// Number of occurrences of `part` in s.
int CountOf(std::string_view s, std::string_view part);

/// Display width of a UTF-8 text: CJK and other wide characters count 2 columns, as in the
/// game's double-byte code page.
int DisplayWidth(std::string_view s);
/// Right-aligns s in a field of `width` display columns (printf "%*s" by display width).
std::string PadLeftDisplay(std::string_view s, int width);

}  // namespace zorvane
