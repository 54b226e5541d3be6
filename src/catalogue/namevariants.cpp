/*
 * Matches pet names that players type or that appear in calculation lines against the catalogue,
 * despite variant characters, brackets, blanks and full-width forms. CanonicalName folds text into
 * a comparison key, and FindTypedName tries the exact text, then the text with decorations
 * stripped, then canonical forms of that bare text and of its TraditionalVariants. NameInLine
 * picks a candidate name out of a line of stats, and WithoutNameTags removes digit tags that
 * follow Chinese characters. ClosestNames ranks catalogue names by character edit distance for the
 * suggestion and unknown-name messages at the end.
 */
#include "catalogue/namevariants.h"

#include <algorithm>
#include <array>

#include "catalogue/petcatalogue.h"
#include "catalogue/simplified.h"
#include "common/halfwidth.h"
#include "common/text.h"

namespace zorvane {
namespace {

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> Characters(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

// Decodes by byte count alone, without checking lead bits; any other length gives 0, which IsHan
// rejects.
unsigned CodePoint(std::string_view c) {
  const auto b = [&](size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(c[i])); };
  if (c.size() == 1) return b(0);
  if (c.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if (c.size() == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  if (c.size() == 4)
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  return 0;
}

bool IsHan(std::string_view c) {
  const unsigned cp = CodePoint(c);
  return (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}
bool IsLetter(std::string_view c) {
  return c.size() == 1 && ((c[0] >= 'a' && c[0] <= 'z') || (c[0] >= 'A' && c[0] <= 'Z'));
}
bool IsDigit(std::string_view c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

// Bracket pairs players put around a name (round brackets belong to names).
constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kBrackets{{
    {"<", ">"},
    {"＜", "＞"},
    {"［", "］"},
    {"《", "》"},
    {"〈", "〉"},
    {"【", "】"},
    {"[", "]"},
    {"「", "」"},
    {"『", "』"},
    {"〔", "〕"},
}};

// Stat labels and words of a calculation line that name no species.
constexpr std::string_view kLineWords[] = {
    "血",   "魔",   "攻",   "防",   "敏",   "精",   "回",   "生命", "魔力",  "攻擊", "防禦", "敏捷",
    "精神", "回復", "等級", "級",   "等",   "體",   "力",   "強",   "速",    "法",   "體力", "力量",
    "強度", "速度", "魔法", "耐力", "lv",   "hp",   "mp",   "bp",   "檔",    "檔次", "成長", "能力",
    "當前", "入手", "寵物", "請問", "幫算", "幫忙", "算檔", "掉檔", "加點",  "全加", "智",   "野",
    "無",   "混加", "指定", "屬性", "生",   "命",   "攻撃", "防御", "敏捷度"};

bool IsLineWord(std::string_view piece) {
  // Only ASCII is lower-cased, so "LV" and "Hp" match "lv" and "hp", while Chinese labels must
  // match exactly.
  const std::string lower = LowerAscii(piece);
  return std::any_of(std::begin(kLineWords), std::end(kLineWords),
                     [&](std::string_view w) { return lower == w; });
}

// Edit distance over characters, kept in one rolling row; diagonal holds the previous row's value
// at j-1 before it is overwritten. Example: 火龍蜥 against 火龍 gives 1.
size_t Distance(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

// Lookups search from the front and replace only the first form with the second, so the mapping
// runs one way and the second forms are never rewritten.
const std::vector<std::pair<std::string_view, std::string_view>>& VariantCharacters() {
  // The first four pairs are where the current server's table writes a built-in species'
  // name another way (殭屍/僵屍, 羅剎/羅刹, 蔓陀羅草/曼陀羅草, 蜥蝪武士/蜥蜴武士,
  // 德魯伊之鬼/德魯依之鬼); the others are variants players type for characters of the
  // names. 闇 and 暗 stay apart: 闇影 and 暗影 are two species.
  static const std::vector<std::pair<std::string_view, std::string_view>> pairs = {
      {"殭", "僵"}, {"剎", "刹"}, {"蔓", "曼"}, {"蝪", "蜴"}, {"伊", "依"}, {"噩", "惡"}, {"燄", "焰"},
      {"鬪", "鬥"}, {"鬦", "鬥"}, {"鬭", "鬥"}, {"劒", "劍"}, {"峯", "峰"}, {"羣", "群"}, {"啓", "啟"},
      {"綫", "線"}, {"爲", "為"}, {"裏", "裡"}, {"衞", "衛"}, {"鷄", "雞"}, {"秘", "祕"}, {"巖", "岩"},
      {"鉤", "鈎"}, {"痴", "癡"}, {"猫", "貓"}, {"麪", "麵"}, {"册", "冊"}, {"氷", "冰"}, {"姫", "姬"},
  };
  return pairs;
}

std::string CanonicalName(std::string_view text) {
  const std::string half = LowerAscii(HalfWidth(text));
  const auto& pairs = VariantCharacters();
  std::string out;
  out.reserve(half.size());
  for (std::string_view c : Characters(half)) {
    // Blanks and middle dots are dropped, so "火 龍蜥" and "火龍蜥" get the same key.
    if (c == " " || c == "\t" || c == "·" || c == "・" || c == "　") continue;
    const auto it = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == c; });
    out += it == pairs.end() ? c : it->second;
  }
  return out;
}

std::string StripNameDecorations(std::string_view text) {
  std::string s = Trim(HalfWidth(text));
  // Repeats until a pass changes nothing; each removal breaks out and restarts from the first
  // bracket pair, so nested or stacked groups peel off one at a time.
  for (bool changed = true; changed && !s.empty();) {
    changed = false;
    for (const auto& [open, close] : kBrackets) {
      // Around the whole name.
      if (s.size() > open.size() + close.size() && s.starts_with(open) && s.ends_with(close) &&
          s.find(close, open.size()) == s.size() - close.size()) {
        s = Trim(s.substr(open.size(), s.size() - open.size() - close.size()));
        changed = true;
        break;
      }
      // A group after the name.
      if (s.ends_with(close)) {
        const size_t at = s.rfind(open, s.size() - close.size());
        // at > 0 keeps a text that is only a group from being emptied; "火龍蜥【野】" becomes "火龍蜥".
        if (at != std::string::npos && at > 0) {
          s = Trim(s.substr(0, at));
          changed = true;
          break;
        }
      }
      // A group before the name.
      if (s.starts_with(open)) {
        const size_t at = s.find(close, open.size());
        // Needs text after the group: "【野】火龍蜥" becomes "火龍蜥", but "【野】" alone stays.
        if (at != std::string::npos && at + close.size() < s.size()) {
          s = Trim(s.substr(at + close.size()));
          changed = true;
          break;
        }
      }
    }
  }
  return s;
}

int FindTypedName(const PetCatalogue& catalogue, std::string_view typed) {
  // A nonzero position counts as found, the same convention this function returns.
  if (const int r = catalogue.FindByName(typed)) return r;
  const std::string bare = StripNameDecorations(typed);
  if (bare.empty()) return 0;
  if (const int r = catalogue.FindByName(bare)) return r;
  std::vector<std::string> forms{bare};
  for (std::string& v : TraditionalVariants(bare)) forms.push_back(std::move(v));
  // The bare form is tried before its variants, and records in position order, so the first record
  // with an equal key wins.
  for (const std::string& form : forms) {
    const std::string wanted = CanonicalName(form);
    for (int r = 1; r <= catalogue.Count(); ++r)
      if (CanonicalName(catalogue.Record(r).name) == wanted) return r;
  }
  return 0;
}

std::string WithoutNameTags(std::string_view line) {
  const std::vector<std::string_view> chars = Characters(line);
  std::string out;
  bool afterName = false;  // the last character other than a blank is a Chinese one
  for (size_t i = 0; i < chars.size(); ++i) {
    if (afterName) {
      bool removed = false;
      for (const auto& [open, close] : kBrackets) {
        if (chars[i] != open) continue;
        size_t j = i + 1;
        while (j < chars.size() && (IsDigit(chars[j]) || chars[j] == " ")) ++j;
        if (j < chars.size() && chars[j] == close && j > i + 1) {
          out += ' ';
          i = j;
          removed = true;
        }
        break;
      }
      if (removed) continue;
    }
    out += chars[i];
    // Blanks leave afterName unchanged, so "妖狐 [2]" is still treated as a tag after a name.
    if (chars[i] != " ") afterName = IsHan(chars[i]);
  }
  return out;
}

std::string NameInLine(std::string_view line) {
  const std::string half = HalfWidth(line);
  const std::vector<std::string_view> chars = Characters(half);
  struct Piece {
    std::string text;
    size_t begin = 0, end = 0;  // character indices
    bool han = false;
  };
  std::vector<Piece> pieces;
  // Pieces are maximal runs of Han characters, ASCII letters, "·" and "？"; digits and everything
  // else split them.
  for (size_t i = 0; i < chars.size();) {
    const auto nameChar = [&](size_t k) {
      return IsHan(chars[k]) || IsLetter(chars[k]) || chars[k] == "·" || chars[k] == "？";
    };
    if (!nameChar(i)) {
      ++i;
      continue;
    }
    Piece p;
    p.begin = i;
    for (; i < chars.size() && nameChar(i); ++i) {
      p.text += chars[i];
      p.han = p.han || IsHan(chars[i]);
    }
    p.end = i;
    pieces.push_back(std::move(p));
  }
  for (size_t k = 0; k < pieces.size(); ++k) {
    if (IsLineWord(pieces[k].text)) continue;
    std::string name = pieces[k].text;
    bool han = pieces[k].han;
    // Digits inside a name (機甲G1型): at most two, directly between two pieces of it.
    for (size_t next = k + 1; next < pieces.size(); ++next) {
      // Only gaps of one or two digits join pieces: in "機甲G1型" the pieces "機甲G" and "型" have the
      // gap "1" and become one name.
      const size_t gap = pieces[next].begin - pieces[next - 1].end;
      bool digitsOnly = gap >= 1 && gap <= 2;
      for (size_t c = pieces[next - 1].end; digitsOnly && c < pieces[next].begin; ++c)
        digitsOnly = IsDigit(chars[c]);
      if (!digitsOnly || IsLineWord(pieces[next].text)) break;
      for (size_t c = pieces[next - 1].end; c < pieces[next].begin; ++c) name += chars[c];
      name += pieces[next].text;
      han = han || pieces[next].han;
      // k moves past the joined pieces so the outer loop does not start a new name inside them.
      k = next;
    }
    // A level label before the name ("25級測試獸"), a stat label between it and its
    // number ("測試獸血738").
    for (std::string_view word : {"等級", "級", "lv", "等"}) {
      // At least two characters must remain: "級測試獸" becomes "測試獸", but "等級" alone is not cut. 等級
      // comes before 級 and 等 so the longer label is removed whole.
      if (LowerAscii(name).starts_with(word) && Characters(name).size() > Characters(word).size() + 1) {
        name.erase(0, word.size());
        break;
      }
    }
    const size_t last = pieces[k].end;
    // A trailing stat label is cut only when a digit follows the piece directly: "測試獸血738" gives
    // "測試獸".
    if (last < chars.size() && IsDigit(chars[last])) {
      for (std::string_view word : {"生命", "魔力", "攻擊", "防禦", "敏捷", "精神", "回復", "血", "魔", "攻",
                                    "防", "敏", "精", "回"}) {
        if (name.ends_with(word) && Characters(name).size() >= Characters(word).size() + 2) {
          name.erase(name.size() - word.size());
          break;
        }
      }
    }
    // The first piece that is no line word and ends with at least two characters, one of them Han,
    // is the answer; others are skipped.
    if (han && Characters(name).size() >= 2) return name;
  }
  return {};
}

std::vector<std::string> ClosestNames(const PetCatalogue& catalogue, std::string_view name, size_t limit) {
  const std::string wanted = CanonicalName(name);
  const std::vector<std::string_view> a = Characters(wanted);
  if (a.empty() || limit == 0) return {};
  // Up to half the characters may differ (at least one); a name holding the typed one, or
  // held in it, counts by the characters it adds or lacks.
  const size_t most = std::max<size_t>(1, a.size() / 2);
  struct Near {
    size_t distance;
    int position;
  };
  std::vector<Near> near;
  std::vector<std::string> seen;
  for (int r = 1; r <= catalogue.Count(); ++r) {
    const std::string form = CanonicalName(catalogue.Record(r).name);
    const std::vector<std::string_view> b = Characters(form);
    size_t d = Distance(a, b);
    const bool inside = form.find(wanted) != std::string::npos || wanted.find(form) != std::string::npos;
    // Containment passes regardless of distance, but only for catalogue names of two or more
    // characters.
    if (d > most && !(inside && b.size() >= 2)) continue;
    if (d == 0) continue;  // the same name: not a suggestion for itself
    near.push_back({d, r});
  }
  // The sort is stable, so equal distances keep catalogue order.
  std::stable_sort(near.begin(), near.end(),
                   [](const Near& x, const Near& y) { return x.distance < y.distance; });
  std::vector<std::string> out;
  for (const Near& n : near) {
    const std::string& candidate = catalogue.Record(n.position).name;
    // Duplicate names are skipped, so limit counts distinct names.
    if (std::find(out.begin(), out.end(), candidate) != out.end()) continue;
    out.push_back(candidate);
    if (out.size() >= limit) break;
  }
  return out;
}

std::string UnknownNameMessage(std::string_view name) {
  return "不認識的寵物名：" + std::string(name) + "，可在寵物資料窗口添加自定義寵物，或輸入最高檔次";
}

std::string NameSuggestionsLine(const std::vector<std::string>& suggestions) {
  if (suggestions.empty()) return {};
  std::string line = "相近的寵物名：";
  // Names are joined by "、"; an empty list returns an empty string instead of a bare heading.
  for (size_t i = 0; i < suggestions.size(); ++i) line += (i ? "、" : "") + suggestions[i];
  return line;
}

}  // namespace zorvane
