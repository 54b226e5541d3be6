#pragma once
// Species names written another way: variant characters (殭屍 for 僵屍), full-width
// letters and digits (機甲Ｇ１型), brackets and blanks around a name (<改造烈風哥布林>,
// 光明天使 <11>); and a name no table knows, with the known names closest to it.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvane {

class PetCatalogue;

/// The variant characters of the game's names: each pair is a form players and the two
/// species tables write, and the form names are compared in.
const std::vector<std::pair<std::string_view, std::string_view>>& VariantCharacters();

/// The form two names are compared in: full-width ASCII as plain ASCII, letters in lower
/// case, variant characters in one form, without blanks and "·". Names equal in this form
/// are the same name written another way.
std::string CanonicalName(std::string_view text);

/// A typed name without what players put around it: blanks, and brackets around the
/// whole name or a bracketed group before or after it (<改造烈風哥布林>, 光明天使 <11>,
/// 【稀有】光明天使). Round brackets stay: they belong to names (朱德卡(日)).
std::string StripNameDecorations(std::string_view text);

/// The position of the species a typed name means: the name itself, else the name
/// without brackets and blanks around it, else written another way (variant characters,
/// full-width letters and digits, simplified characters); 0 when no species has it.
int FindTypedName(const PetCatalogue& catalogue, std::string_view typed);

/// The line without the bracketed numbers players put after a pet's name ("光明天使 <11>",
/// "光明天使【3】"): they are no stats. Other brackets and numbers stay as they are.
std::string WithoutNameTags(std::string_view line);

/// The first name-like run of a calculation line that is not a stat label ("血", "魔",
/// "攻擊", "lv", …): two or more characters holding a Chinese character; digits inside a
/// name stay with it (機甲G1型). "" when the line holds none.
std::string NameInLine(std::string_view line);

/// Up to limit names of the catalogue closest to name (fewest characters to change, in
/// the compared form), nearest first; names too far from it are not offered.
std::vector<std::string> ClosestNames(const PetCatalogue& catalogue, std::string_view name, size_t limit = 5);

/// "不認識的寵物名：NAME，可在寵物資料窗口添加自定義寵物，或輸入最高檔次".
std::string UnknownNameMessage(std::string_view name);
/// "相近的寵物名：A、B、C" ("" without suggestions).
std::string NameSuggestionsLine(const std::vector<std::string>& suggestions);

}  // namespace zorvane
