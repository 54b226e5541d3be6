#pragma once
// The two text-to-number primitives used wherever the program reads numbers out
// of loosely typed text ("90血1327魔2694攻363防453敏286", "等級90").
#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

/// The largest numbers a player sensibly types. Larger ones are refused with a message: the
/// game's own values stay far below them, and the arithmetic stays far from overflow.
inline constexpr int kLargestRatio = 100;  ///< 能力倍率 (the species have 20 to 30)
inline constexpr int kLargestLevel = 999;  ///< 等級 (pets stop growing long before)
inline constexpr int kLargestGrade = 255;  ///< one growth grade (the species have at most about 50)

/// The first run of ASCII digits in text, with a '-' directly before it included:
/// "等級90" → 90, "a-12b" → -12, "1.5" → 1, "" → 0. A run beyond the 32-bit range
/// cannot be converted and gives 0.
int FirstInteger(std::string_view text);

/// Reduces text to its numbers joined by single blanks and returns how many there
/// are. Every character other than a digit separates numbers; '-' is kept only
/// when keepMinus is on (the catalogue reader's negative-number mode for records
/// that contain '-'; user input never uses it). With sort the numbers are put in
/// ascending order. A text without digits returns 0 and is left unchanged.
/// numbers, when given, receives the values (FirstInteger of each piece).
int ParseNumberList(std::string& text, bool sort, bool keepMinus = false,
                    std::vector<int>* numbers = nullptr);

/// Only a stats line of 5 to 10 numbers (the five stats, 精神 and 回復, the level) starts a
/// calculation.
inline constexpr int kFewestCalculationNumbers = 5;
inline constexpr int kMostCalculationNumbers = 10;
bool StartsCalculation(std::string_view statsText);

/// Stats typed as 生命 攻擊 防禦 敏捷 魔力 become 生命 魔力 攻擊 防禦 敏捷. 魔力 is normally
/// larger than 生命 for a pet, so a fifth value above the second is taken as the 魔力
/// typed last; anything from the sixth on stays where it is.
template <class Stats>
void PutMagicSecond(Stats& stats) {
  if (stats[4] > stats[1]) std::rotate(std::begin(stats) + 1, std::begin(stats) + 4, std::begin(stats) + 5);
}

}  // namespace zorvane
