#include "catalogue/simplified.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "common/embedded.h"

namespace zorvane {
namespace {

// Keeps only well-formed UTF-8, so the conversion never sees a broken sequence.
std::string ValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    bool ok = n > 0 && i + n <= s.size();
    for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && c != 0) out.append(s.substr(i, n));
    i += ok ? n : 1;
  }
  return out;
}

bool HasNonAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

size_t CharLength(std::string_view s, size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  const size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
  return std::min(n, s.size() - i);
}

// One dictionary of the embedded table chinese.txt (generated from OpenCC's data by
// tools/make_chinese_table.py): lines "key<TAB>value" sorted by key bytes; only the
// line starts are indexed, the text stays where it is.
struct Dictionary {
  struct Entry {
    std::string_view key, value;
  };
  std::string_view text;
  std::vector<std::uint32_t> starts;
  int longestKey = 1;  ///< in characters

  Entry At(size_t i) const {
    const size_t start = starts[i];
    const size_t end = text.find('\n', start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    const size_t tab = line.find('\t');
    return {line.substr(0, tab), tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1)};
  }

  /// The longest key that is a prefix of text.
  bool MatchPrefix(std::string_view text, Entry& match) const {
    // Candidate prefixes from the longest down; each is a binary search.
    std::array<size_t, 20> ends{};
    int count = 0;
    for (size_t i = 0; i < text.size() && count < longestKey && count < 20;) {
      i += CharLength(text, i);
      ends[static_cast<size_t>(count++)] = i;
    }
    for (int k = count - 1; k >= 0; --k) {
      const std::string_view key = text.substr(0, ends[static_cast<size_t>(k)]);
      size_t lo = 0, hi = starts.size();
      while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (At(mid).key < key)
          lo = mid + 1;
        else
          hi = mid;
      }
      if (lo < starts.size()) {
        const Entry e = At(lo);
        if (e.key == key) {
          match = e;
          return true;
        }
      }
    }
    return false;
  }
};

struct Tables {
  Dictionary stPhrases, stCharacters, twVariants, tsPhrases, tsCharacters;
  bool loaded = false;
};

// Indexed once, on the first text that is not plain ASCII (a scan of the table, about
// a millisecond; the index holds one number per entry).
const Tables& Instance() {
  static Tables tables;
  static std::once_flag once;
  std::call_once(once, [] {
    const auto data = EmbeddedResource("chinese.txt");
    if (!data) return;
    const std::string_view all = *data;
    Dictionary* current = nullptr;
    size_t pos = 0;
    while (pos < all.size()) {
      size_t nl = all.find('\n', pos);
      if (nl == std::string_view::npos) nl = all.size();
      const std::string_view line = all.substr(pos, nl - pos);
      if (!line.empty() && line[0] == '@') {
        const std::string_view name = line.substr(1, line.find(' ') - 1);
        current = name == "STPhrases"      ? &tables.stPhrases
                  : name == "STCharacters" ? &tables.stCharacters
                  : name == "TWVariants"   ? &tables.twVariants
                  : name == "TSPhrases"    ? &tables.tsPhrases
                  : name == "TSCharacters" ? &tables.tsCharacters
                                           : nullptr;
        if (current) {
          current->text = all;
          current->longestKey = std::max(1, std::atoi(std::string(line.substr(line.rfind(' ') + 1)).c_str()));
        }
      } else if (current && line.find('\t') != std::string_view::npos) {
        current->starts.push_back(static_cast<std::uint32_t>(pos));
      }
      pos = nl + 1;
    }
    tables.loaded = true;
  });
  return tables;
}

// Longest match first from the first dictionary that has one, else the character
// itself: OpenCC's maximum-matching conversion with a dictionary group.
std::string ConvertWith(std::string_view text, const Dictionary& first, const Dictionary* second) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    Dictionary::Entry m;
    if (first.MatchPrefix(rest, m) || (second && second->MatchPrefix(rest, m))) {
      out += m.value;
      i += m.key.size();
    } else {
      const size_t n = CharLength(text, i);
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace

bool SimplifiedInputAvailable() { return EmbeddedResource("chinese.txt").has_value(); }

std::vector<std::string> TraditionalVariants(std::string_view text) {
  std::vector<std::string> out;
  if (!HasNonAscii(text)) return out;  // letters and digits never change
  const Tables& t = Instance();
  if (!t.loaded) return out;
  const std::string input = ValidUtf8(text);
  const std::string traditional = ConvertWith(input, t.stPhrases, &t.stCharacters);
  const std::string taiwan = ConvertWith(traditional, t.twVariants, nullptr);
  for (const std::string* s : {&traditional, &taiwan}) {
    if (*s == text) continue;
    bool seen = false;
    for (const auto& v : out) seen = seen || v == *s;
    if (!seen) out.push_back(*s);
  }
  return out;
}

std::vector<std::string> SimplifiedForms(const std::vector<std::string>& texts) {
  std::vector<std::string> out = texts;
  bool any = false;
  for (const auto& s : texts) any = any || HasNonAscii(s);
  if (!any) return out;
  const Tables& t = Instance();
  if (!t.loaded) return out;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!HasNonAscii(texts[i])) continue;
    out[i] = ConvertWith(ValidUtf8(texts[i]), t.tsPhrases, &t.tsCharacters);
  }
  return out;
}

}  // namespace zorvane
