#include "catalogue/pinyin.h"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <vector>

#include "common/embedded.h"

namespace zorvane {
namespace {

constexpr int kTrailCount = 191;  // trail bytes 0x40 .. 0xFE
constexpr int kLeadCount = 126;   // lead bytes 0x81 .. 0xFE

struct PinyinTable {
  std::vector<std::string> syllables;  // syllable n at index n - 1
  std::vector<std::uint16_t> index = std::vector<std::uint16_t>(kLeadCount * kTrailCount, 0);
};

int Base62(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  if (c >= 'a' && c <= 'z') return c - 'a' + 36;
  return -1;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads resources/data/pinyin.txt (written by tools/make_pinyin_table.py). A damaged
// row is skipped where it breaks; the rest of the table stays usable.
PinyinTable LoadTable() {
  PinyinTable t;
  auto res = EmbeddedResource("pinyin.txt");
  if (!res) return t;
  std::string_view text = *res;
  while (!text.empty()) {
    auto eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() < 3) continue;
    if (line.substr(0, 2) == "S ") {
      std::string_view rest = line.substr(2);
      while (!rest.empty()) {
        auto sp = rest.find(' ');
        if (sp != 0) t.syllables.emplace_back(rest.substr(0, sp));
        if (sp == std::string_view::npos) break;
        rest = rest.substr(sp + 1);
      }
      continue;
    }
    int hi = HexDigit(line[0]), lo = HexDigit(line[1]);
    if (hi < 0 || lo < 0 || line[2] != ' ') continue;
    int lead = hi * 16 + lo;
    if (lead < 0x81 || lead > 0xFE) continue;
    std::uint16_t* row = &t.index[(lead - 0x81) * kTrailCount];
    int pos = 0;
    for (size_t i = 3; i + 1 < line.size() && pos < kTrailCount;) {
      int a = Base62(line[i]), b = Base62(line[i + 1]);
      if (a < 0 || b < 0) break;
      int value = a * 62 + b;
      i += 2;
      int repeat = 1;
      if (i + 1 < line.size() && line[i] == '~') {
        repeat = Base62(line[i + 1]);
        if (repeat < 1) break;
        i += 2;
      }
      if (value > static_cast<int>(t.syllables.size())) value = 0;
      for (int k = 0; k < repeat && pos < kTrailCount; ++k) row[pos++] = static_cast<std::uint16_t>(value);
    }
  }
  return t;
}

const PinyinTable& Table() {
  static const PinyinTable table = LoadTable();
  return table;
}

// Row 0xA2: the numbered symbols (small roman ⅰ..ⅹ, ⒈..⒛, ⑴..⒇, ①..⑩, ㈠..㈩,
// Roman Ⅰ..Ⅻ) give their number as digits; unused cells give nothing.
std::string RowA2(unsigned char trail) {
  struct Run {
    int first, count;
  };
  static constexpr Run kRuns[] = {{0xA1, 10}, {0xB1, 20}, {0xC5, 20}, {0xD9, 10}, {0xE5, 10}, {0xF1, 12}};
  for (const auto& r : kRuns) {
    if (trail >= r.first && trail < r.first + r.count) return std::to_string(trail - r.first + 1);
  }
  return {};
}

// Row 0xA6: Greek capitals at 0xA1..0xB8 and small letters at 0xC1..0xD8.
constexpr std::array<const char*, 24> kGreek = {"a", "b", "g", "d", "e",  "z",  "e",  "th",
                                                "i", "k", "l", "m", "n",  "x",  "o",  "p",
                                                "r", "s", "t", "u", "ph", "kh", "ps", "o"};

bool IsAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Length of the UTF-8 sequence starting at s[i]; 0 when it is not a valid one.
size_t Utf8Length(std::string_view s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (n == 0 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}

// UTF-8 to GBK with glibc's iconv, character by character: a character without a GBK
// form (or a broken UTF-8 sequence) is dropped, as the code-page conversion loses it.
std::string ToGbk(std::string_view text) {
  std::string out;
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (char c : text) {
      if (static_cast<unsigned char>(c) < 0x80) out += c;
    }
    return out;
  }
  for (size_t i = 0; i < text.size();) {
    size_t n = Utf8Length(text, i);
    if (n == 0) {
      ++i;
      continue;
    }
    if (n == 1) {
      out += text[i++];
      continue;
    }
    char in[4];
    for (size_t k = 0; k < n; ++k) in[k] = text[i + k];
    char buf[8];
    char* inp = in;
    size_t inleft = n;
    char* outp = buf;
    size_t outleft = sizeof buf;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inp, &inleft, &outp, &outleft) != static_cast<size_t>(-1) && inleft == 0) {
      out.append(buf, sizeof buf - outleft);
    }
    i += n;
  }
  iconv_close(cd);
  return out;
}

void ReplaceAll(std::string& s, std::string_view from, std::string_view to) {
  for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
    s.replace(pos, from.size(), to);
  }
}

}  // namespace

std::string FoldCharacters(std::string_view name) {
  static constexpr std::pair<const char*, const char*> kFoldTable[] = {
      {"惡", "恶"}, {"鳥", "鸟"}, {"紅", "红"}, {"殺", "杀"}, {"龍", "龙"}, {"純", "纯"}, {"單", "单"},
      {"龜", "龟"}, {"殼", "壳"}, {"蟲", "虫"}, {"雛", "雏"}, {"·", ""},    {"屬", "属"}, {"墮", "堕"},
      {"烏", "乌"}, {"爾", "尔"}, {"達", "达"}, {"行", "型"}, {"刹", "杀"}, {"彈", "弹"}, {"兒", "儿"},
      {"戌", "戊"}, {"重", "宠"}, {"擊", "击"}, {"決", "决"}, {"齊", "齐"}, {"維", "為"}};
  std::string s(name);
  for (const auto& [from, to] : kFoldTable) ReplaceAll(s, from, to);
  return s;
}

std::string PinyinInitials(std::string_view text, int flags, int maxLength) {
  const PinyinTable& table = Table();
  const std::string gbk = ToGbk(text);
  const auto* b = reinterpret_cast<const unsigned char*>(gbk.data());
  const size_t n = gbk.size();
  const bool whole = flags & kPinyinWholeSyllables;
  const bool mark = flags & kPinyinUnknownMark;
  const bool keep = flags & kPinyinKeepSymbols;
  std::string out;
  for (size_t i = 0; i < n;) {
    unsigned char lead = b[i];
    if (lead <= 0x80 || i + 1 >= n || b[i + 1] < 0x40) {
      if (keep || IsAlnum(lead)) out += static_cast<char>(lead);
      ++i;
      continue;
    }
    unsigned char trail = b[i + 1];
    i += 2;
    if (lead == 0xA2) {
      if (trail > 0xA0) {
        out += RowA2(trail);
      } else if (mark) {
        out += '?';
      }
    } else if (lead == 0xA3) {
      // Full-width ASCII: the same character without its 0x80 offset.
      auto c = static_cast<unsigned char>(trail - 0x80);
      if (keep || IsAlnum(c)) out += static_cast<char>(c);
    } else if (lead == 0xA6) {
      if (trail >= 0xA1 && trail <= 0xB8) {
        out += kGreek[trail - 0xA1];
      } else if (trail >= 0xC1 && trail <= 0xD8) {
        out += kGreek[trail - 0xC1];
      }
    } else {
      int s = PinyinIndex(lead, trail);
      if (s != 0) {
        const std::string& syl = table.syllables[s - 1];
        if (whole) {
          out += syl;
        } else {
          out += syl.front();
        }
      } else if (mark) {
        out += '?';
      }
    }
  }
  if (maxLength >= 0 && out.size() > static_cast<size_t>(maxLength)) out.resize(maxLength);
  return out;
}

std::string SpeciesKey(std::string_view name) {
  std::string key = PinyinInitials(FoldCharacters(name), kPinyinUnknownMark, 255);
  // Keys are lower case, like the search's match text: a name typed with Latin
  // capitals ("QBT改") is still found by its initials ("qbtg").
  for (char& c : key) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

int PinyinSyllableCount() { return static_cast<int>(Table().syllables.size()); }

std::string_view PinyinSyllable(int n) {
  const auto& s = Table().syllables;
  if (n < 1 || n > static_cast<int>(s.size())) return {};
  return s[n - 1];
}

int PinyinIndex(unsigned char lead, unsigned char trail) {
  if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return 0;
  int v = Table().index[(lead - 0x81) * kTrailCount + (trail - 0x40)];
  // Entries are only kept when in range (LoadTable), and syllables are never empty.
  if (v > PinyinSyllableCount() || (v > 0 && Table().syllables[v - 1].empty())) return 0;
  return v;
}

}  // namespace zorvane
