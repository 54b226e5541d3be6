#pragma once
#include <string>
#include <string_view>

namespace zorvane {

/// Flags of PinyinInitials.
enum PinyinFlags : int {
  kPinyinWholeSyllables = 1,  ///< whole syllables instead of initials
  kPinyinUnknownMark = 2,     ///< a character without a reading gives "?" instead of nothing
  kPinyinKeepSymbols = 4,     ///< keep single-byte characters that are not letters or digits
};

/// Applies the fold table to a name before pinyin conversion: a few traditional
/// characters become simplified ones, "·" is removed, and 行→型, 重→宠, 維→為, 戌→戊.
std::string FoldCharacters(std::string_view name);

/// Pinyin of a UTF-8 text, walked in its GBK form: the initial (or, with
/// kPinyinWholeSyllables, the whole syllable) of every Chinese character, ASCII and
/// full-width letters and digits as they are, circled or bracketed numbers as digits,
/// Greek letters in Latin transliteration. The result is cut to maxLength characters.
std::string PinyinInitials(std::string_view text, int flags, int maxLength = 255);

/// The key a user-defined species gets from its name: folded, initials, "?" for a
/// character without a reading, letters (in lower case) and digits only, at most
/// 255 characters.
std::string SpeciesKey(std::string_view name);

/// The syllable table: number of syllables, and syllable n (1-based; empty when out of range).
int PinyinSyllableCount();
std::string_view PinyinSyllable(int n);

/// The syllable number of the GBK double-byte code lead/trail; 0 without a reading.
int PinyinIndex(unsigned char lead, unsigned char trail);

}  // namespace zorvane
