#include "catalogue/namerecognition.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <mutex>

#include "catalogue/namevariants.h"
#include "catalogue/petcatalogue.h"
#include "catalogue/simplified.h"
#include "common/halfwidth.h"
#include "common/text.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

// The numbers of a text typed by the user: every character other than a digit separates
// them. A run of digits too long for an int reads as 0.
std::vector<int> TypedNumbers(std::string_view s) {
  std::vector<int> out;
  for (size_t i = 0; i < s.size();) {
    if (s[i] < '0' || s[i] > '9') {
      ++i;
      continue;
    }
    long long v = 0;
    bool overflow = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
      v = v * 10 + (s[i] - '0');
      if (v > INT_MAX) overflow = true, v = 0;
    }
    out.push_back(overflow ? 0 : static_cast<int>(v));
  }
  return out;
}

std::string JoinNumbers(const std::vector<int>& numbers) {
  std::string out;
  for (int n : numbers) {
    if (!out.empty()) out += ' ';
    out += std::to_string(n);
  }
  return out;
}

// The first n UTF-8 characters of s.
std::string_view FirstCharacters(std::string_view s, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) {
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

// ---- SearchRewriteTable -------------------------------------------------------------

enum class RowKind { Exact, ContainsFullWidthQuestion, ContainsQuestion };

// Marks a match text that becomes the (new) search text in lower case.
constexpr const char* kLowerOfSearch = "\x01";

struct RewriteRow {
  std::vector<const char*> forms;
  const char* search;  // nullptr: unchanged
  const char* match;   // nullptr: unchanged
  RowKind kind = RowKind::Exact;
};

// Nicknames of the species search, in the order they apply. A trailing blank in a
// target asks for an exact name or key.
const std::vector<RewriteRow>& SearchRewriteTable() {
  static const std::vector<RewriteRow> rows = {
      {{"改造陸行鯊", "改鯊"}, nullptr, "lxshqx"},
      {{"愛絲波波", "愛斯波波", "雪人", "二改雪人"}, nullptr, "asbb"},
      {{"熊貓"}, "貓熊", nullptr},
      {{"糖糖"}, nullptr, "dlmt"},
      {{"黑鳥"}, "黑暗鳥人", nullptr},
      {{"改黑鳥", "改造黑暗鳥人"}, nullptr, "nswn"},
      {{"白鳥"}, nullptr, "lfnr"},
      {{"紅鬼"}, nullptr, "gl "},
      {{"改紅鬼"}, nullptr, "gzgl"},
      {{"水蘭"}, "水藍", nullptr},
      {{"藍鬼"}, "幽靈", nullptr},
      {{"綠鬼"}, nullptr, "sl "},
      {{"白鬼"}, nullptr, "wl "},
      {{"血刀"}, nullptr, "xxzr"},
      {{"火刀"}, nullptr, "hyzr"},
      {{"GBL"}, "哥布林", nullptr},
      {{"TL"}, "螳螂", kLowerOfSearch},
      {{"黃TL", "黃T", "黃螳螂", "赤目TL"}, nullptr, "cmtl"},
      {{"紅TL", "紅T", "紅螳螂", "殺人TL"}, nullptr, "srtl"},
      {{"藍TL", "藍T", "藍螳螂", "致命TL"}, nullptr, "zmtl"},
      {{"灰TL", "灰T", "灰螳螂", "死灰TL"}, nullptr, "shtl"},
      {{"綠TL", "綠T", "綠螳螂"}, "螳螂 ", "gztl"},
      {{"綠口"}, "綠色口臭鬼", nullptr},
      {{"紅口"}, "紅色口臭鬼", nullptr},
      {{"藍口"}, "藍色口臭鬼", nullptr},
      {{"黃口"}, "黃色口臭鬼", nullptr},
      {{"綠QML", "綠Q", "綠色QML", "綠色奇美拉", "綠奇美拉"}, "改造奇美拉", "otqml"},
      {{"紅QML", "紅Q", "紅色QML", "紅色奇美拉", "紅奇美拉"}, nullptr, "yltqml"},
      {{"藍QML", "藍Q", "藍色QML", "藍色奇美拉", "藍奇美拉"}, nullptr, "adqml"},
      {{"黑QML", "黑Q", "黑色QML", "黑色奇美拉", "黑奇美拉"}, nullptr, "aknqml"},
      {{"黃QML", "黃Q", "黃色QML", "黃色奇美拉", "黃奇美拉"}, "歐特奇美拉", "flsqml"},
      {{"戰鬥奇美拉", "戰鬥QML"}, nullptr, "zdqml"},
      {{"49"}, nullptr, "sjs "},
      {{"藍49"}, nullptr, "bzsjs"},
      {{"紅49"}, "依格羅斯", "blo"},
      {{"藍牛"}, nullptr, "ddn"},
      {{"白狗"}, nullptr, "dyyq"},
      {{"紅狗"}, nullptr, "dylq"},
      {{"LB", "盧比", "路比"}, "露比", kLowerOfSearch},
      {{"QBT"}, "丘比特", nullptr},
      {{"改Q", "改QBT"}, nullptr, "qhqbt"},
      {{"火舞"}, nullptr, "hywz"},
      {{"法鬼"}, nullptr, "mfszg"},
      {{"德鬼", "德魯伊"}, nullptr, "dlyzg"},
      {{"改僵"}, nullptr, "gzjs"},
      {{"改水", "改蜘蛛", "改ZZ"}, nullptr, "gzszz"},
      {{"改火"}, nullptr, "gzhys"},
      {{"改大地"}, nullptr, "gzdds"},
      {{"改狗", "改白狗"}, nullptr, "gzdyyq"},
      {{"改鳥"}, nullptr, "gznr"},
      {{"改貓"}, nullptr, "gzmy"},
      {{"改水藍"}, "改造水藍", nullptr},
      {{"改樹"}, "改造沼澤樹精", "gzsj"},
      {{"小BF"}, "小蝙蝠", nullptr},
      {{"大BF"}, "大蝙蝠", nullptr},
      {{"胖BF"}, "胖蝙蝠", nullptr},
      {{"天使BF"}, "天使蝙蝠", nullptr},
      {{"惡魔BF"}, "惡魔蝙蝠", nullptr},
      {{"XL "}, nullptr, "xL"},
      {{"兔兒BF", "兔耳BF", "兔兒蝙蝠"}, "兔耳蝙蝠", nullptr},
      {{"兔兒嚇人箱"}, "兔耳嚇人箱", nullptr},
      {{"兔兒仙人掌"}, "兔耳仙人掌", nullptr},
      {{"男人"}, "影武者·男", nullptr},
      {{"女人"}, "影武者·女", nullptr},
      {{"小龍"}, nullptr, "wmhjyl"},
      {{"亞斯普", "ysp", "紅三頭龍"}, nullptr, "ajyjs"},
      {{"ud", "UD"}, nullptr, "kj"},
      {{"？"}, nullptr, "?", RowKind::ContainsFullWidthQuestion},
      {{"?"}, "？", "?", RowKind::ContainsQuestion},
      {{"英普"}, nullptr, "sm "},
      {{"sm草", "SM草"}, nullptr, "rmc"},
  };
  return rows;
}

const std::array<LineAlias, 108> kLineAliases = {{
    {"改鯊", "lxsh"},
    {"熊貓", "mx "},
    {"小龍", "wm"},
    {"糖糖", "dlmt "},
    {"黑鳥", "han"},
    {"改黑鳥", "nsw"},
    {"白鳥", "lfnr"},
    {"紅鬼", "gl "},
    {"藍鬼", "幽靈"},
    {"綠鬼", "sl "},
    {"白鬼", "wl "},
    {"血刀", "xxzr"},
    {"血刃", "xxzr"},
    {"火刀", "hyzr "},
    {"火刃", "hyzr "},
    {"gbl", "gbl "},
    {"烈風gbl", "lfgbl "},
    {"紅帽gbl", "hmg"},
    {"火焰gbl", "hygb"},
    {"tl", "tl "},
    {"TL", "tl "},
    {"黃tl", "cmt"},
    {"黃螳螂", "cmt"},
    {"赤目tl", "cmt"},
    {"紅tl", "srt"},
    {"紅螳螂", "srt"},
    {"殺人tl", "srt"},
    {"藍tl", "zmt"},
    {"藍螳螂", "zmt"},
    {"致命tl", "zmt"},
    {"灰tl", "sht"},
    {"死灰tl", "sht"},
    {"改tl", "ztl"},
    {"黃qml", "otqml"},
    {"紅qml", "yltqml"},
    {"藍qml", "adqml"},
    {"黑qml", "aknqml"},
    {"改qml", "改造奇奇奇美拉"},
    {"改造qml", "改造奇美拉"},
    {"白狗", "dyyq "},
    {"改白狗", "gzdy"},
    {"改狗", "gzdy"},
    {"蜜蜂", "hf "},
    {"hf", "hf "},
    {"液態", "ytslm"},
    {"冰龍", "hbyl "},
    {"改冰龍", "zhb"},
    {"紅巨人", "ytl"},
    {"黃巨人", "ttj"},
    {"紅巨人", "ytl"},
    {"藍巨人", "dyj"},
    {"紅狗", "dylq"},
    {"QBT", "qbt "},
    {"小Q", "qbt "},
    {"小丘", "qbt "},
    {"強Q", "qhq"},
    {"改Q", "qhq"},
    {"火舞", "hyw"},
    {"改僵", "zj"},
    {"改地", "zdd"},
    {"改火", "zhys"},
    {"改水", "gzszz "},
    {"法鬼", "mfs"},
    {"德鬼", "dly"},
    {"改鳥", "znr"},
    {"改貓", "zmy"},
    {"男", "影武者·男"},
    {"女", "影武者·女"},
    {"sm草", "rmc"},
    {"lb", "lbk"},
    {"路比", "lbk"},
    {"小bf", "xbf"},
    {"大bf", "dbf"},
    {"巨bf", "jbf"},
    {"胖bf", "pbf"},
    {"天使bf", "tsbf"},
    {"兔耳bf", "tebf"},
    {"兔兒bf", "tebf"},
    {"兔兒蝙蝠", "tebf"},
    {"兔兒箱", "texrx"},
    {"惡魔bf", "embf"},
    {"綠口", "綠色口臭鬼 "},
    {"黃口", "黃色口臭鬼"},
    {"紅口", "紅色口臭鬼"},
    {"藍口", "藍色口臭鬼"},
    {"改口", "zls"},
    {"改綠口", "zls"},
    {"大鳥", "49"},
    {"黃slm", "bd"},
    {"改鳥魔", "zsln"},
    {"改樹", "zzz"},
    {"惡夢", "ems "},
    {"大地", "dds "},
    {"改大地", "zdd"},
    {"死亡", "swf"},
    {"淺盾", "潛盾"},
    {"洋蔥", "丸子"},
    {"小兔子", "xtz"},
    {"蔓草", "mtlc"},
    {"英普", "sm "},
    {"藍牛", "ddntg"},
    {"紅資", "wjt "},
    {"綠資", "mls"},
    {"黃資", "df "},
    {"藍資", "lwt"},
    {"黑資", "fld"},
    {"紅中龍", "角龍"},
    {"", ""},
}};

// Names that contain shorter species names: once one of them is found in a line, no
// later name may replace it.
constexpr const char* kBlockingNames[] = {"大型半獸人", "惡魔貓",    "小惡魔",   "迷你石像怪",
                                          "小石像怪",   "大地翼龍",  "寒冰翼龍", "火焰翼龍",
                                          "烈風翼龍",   "偽·村雨丸", "地龍蜥",   "骷髏海盜"};

// Two-character prefixes too common in calculation lines to name a species.
constexpr const char* kCommonPrefixes[] = {"敏捷", "水藍", "烈風", "地獄", "骷髏",
                                           "迷你", "兔耳", "黃金", "魔法"};

// ---- the search --------------------------------------------------------------------

// Simplified forms of every name of the catalogue, by position - 1. Converting all
// names takes a good part of a keystroke, so the last result is kept while the names
// stay the same.
std::vector<std::string> SimplifiedNames(const PetCatalogue& catalogue) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(catalogue.Count()));
  std::string all;
  for (int r = 1; r <= catalogue.Count(); ++r) {
    names.push_back(catalogue.Record(r).name);
    all += names.back();
    all += '\n';
  }
  static std::mutex lock;
  static std::string cachedNames;
  static std::vector<std::string> cachedForms;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (all == cachedNames) return cachedForms;
  }
  std::vector<std::string> forms = SimplifiedForms(names);
  std::lock_guard<std::mutex> guard(lock);
  cachedNames = std::move(all);
  cachedForms = forms;
  return forms;
}

// The names of the catalogue in the form names are compared in (CanonicalName), by
// position - 1; kept while the names stay the same, as SimplifiedNames.
std::vector<std::string> CanonicalNames(const PetCatalogue& catalogue) {
  std::string all;
  for (int r = 1; r <= catalogue.Count(); ++r) {
    all += catalogue.Record(r).name;
    all += '\n';
  }
  static std::mutex lock;
  static std::string cachedNames;
  static std::vector<std::string> cachedForms;
  {
    std::lock_guard<std::mutex> guard(lock);
    if (all == cachedNames) return cachedForms;
  }
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(catalogue.Count()));
  for (int r = 1; r <= catalogue.Count(); ++r) names.push_back(CanonicalName(catalogue.Record(r).name));
  std::lock_guard<std::mutex> guard(lock);
  cachedNames = std::move(all);
  cachedForms = names;
  return names;
}

bool HasNonAscii(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// One search. With names given (simplified forms by position - 1), the name rules
// compare against those instead of the catalogue's names.
SearchOutcome SearchOnce(const PetCatalogue& catalogue, const std::vector<int>& baseList,
                         std::string_view typed, const FavouritesReader& favourites,
                         const std::vector<std::string>* names = nullptr) {
  SearchOutcome out;
  const std::string raw(typed);
  std::string search = raw;
  std::string match = LowerAscii(raw);

  // Description query: only with the companion data, whose descriptions it searches.
  std::string term;
  bool plain = true;
  bool namesToo = false;
  if (catalogue.FullDataMode() && Contains(raw, "!")) {
    out.descriptionQuery = true;
    term = raw;
    for (const char* word : {"!", "時長", "道具", "全部"}) RemoveAll(term, word);
    plain = !(Contains(raw, "時長") || Contains(raw, "道具") || Contains(raw, "全部"));
    namesToo = Contains(raw, "!!");
  }

  std::string favouriteList;
  const bool favouriteQuery = raw == "自選";
  if (favouriteQuery && favourites) favouriteList = favourites();

  for (const RewriteRow& row : SearchRewriteTable()) {
    bool hit = false;
    switch (row.kind) {
      case RowKind::Exact:
        hit = std::any_of(row.forms.begin(), row.forms.end(), [&](const char* f) { return search == f; });
        break;
      case RowKind::ContainsFullWidthQuestion:
        hit = Contains(search, "？");
        break;
      case RowKind::ContainsQuestion:
        hit = Contains(search, "?");
        if (hit) out.selectAll = true;
        break;
    }
    if (!hit) continue;
    if (row.search) search = row.search;
    if (row.match) match = row.match == kLowerOfSearch ? LowerAscii(search) : std::string(row.match);
  }

  int numberCount = 0;
  int firstNumber = 0;
  if (std::any_of(match.begin(), match.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    auto numbers = TypedNumbers(match);
    match = JoinNumbers(numbers);
    numberCount = static_cast<int>(numbers.size());
    firstNumber = numbers.empty() ? 0 : numbers.front();
    if (numberCount >= 1 && numberCount <= 3) out.caretToEnd = true;
  }

  const bool searchHasBlank = Contains(search, " ");
  const bool matchHasBlank = Contains(match, " ");
  const bool rawHasBlank = Contains(raw, " ");
  const std::string searchTrim = Trim(search), matchTrim = Trim(match), rawTrim = Trim(raw);
  // Every name contains the empty text: nothing else need be compared.
  const bool everyName = search.empty();
  for (int r : baseList) {
    if (r < 1 || r > catalogue.Count()) continue;
    if (everyName) {
      out.matches.push_back(r);
      continue;
    }
    const PetRecord& rec = catalogue.Record(r);
    const std::string& name = names ? (*names)[static_cast<size_t>(r - 1)] : rec.name;
    bool hit = (favouriteQuery && Contains(favouriteList, "，" + rec.name + "，")) ||
               (namesToo && Contains(name, term)) ||
               (out.descriptionQuery && !term.empty() && Contains(rec.description, term) &&
                !(plain && rec.Level(4) != 0)) ||
               (searchHasBlank && searchTrim == name) || Contains(name, search) || Contains(rec.key, match) ||
               (matchHasBlank && matchTrim == rec.key) || Contains(rec.key, raw) ||
               (rawHasBlank && rawTrim == rec.key);
    if (hit) out.matches.push_back(r);
  }

  out.boxText = search;
  if (Contains(search, "*") && numberCount == 1) {
    // Position query: the full list again, its n-th entry selected; the box keeps the query.
    out.positionQuery = true;
    out.list = baseList;
    if (!out.list.empty()) out.publish = std::clamp(firstNumber, 1, static_cast<int>(out.list.size())) - 1;
    out.caretToEnd = true;
    return out;
  }
  out.list = out.matches;
  // An empty box lists everything but selects nothing: clearing the box after a
  // recognised name must not replace that species with the first of a short list.
  if (!search.empty() && !out.matches.empty() && out.matches.size() <= 5) out.publish = 0;
  return out;
}

}  // namespace

SearchOutcome SearchPetList(const PetCatalogue& catalogue, const std::vector<int>& baseList,
                            std::string_view text, const FavouritesReader& favourites) {
  SearchOutcome out = SearchOnce(catalogue, baseList, text, favourites);
  // A whole name written another way (機甲G1型 for 機甲G１型, 改造殭屍 for 改造僵屍,
  // <光明天使>) is that species, before the parts of names and keys the text may match.
  if (!out.positionQuery && HasNonAscii(text) &&
      std::none_of(out.matches.begin(), out.matches.end(),
                   [&](int r) { return catalogue.Record(r).name == Trim(text); })) {
    const std::string wanted = CanonicalName(StripNameDecorations(text));
    // A text with nothing left to compare ("・") names no species.
    const std::vector<std::string> names =
        wanted.empty() ? std::vector<std::string>() : CanonicalNames(catalogue);
    for (int r : baseList) {
      if (wanted.empty()) break;
      if (r < 1 || r > catalogue.Count() || names[static_cast<size_t>(r - 1)] != wanted) continue;
      SearchOutcome exact;
      exact.list = exact.matches = {r};
      exact.publish = 0;
      exact.boxText = std::string(text);
      return exact;
    }
  }
  if (!out.matches.empty() || out.positionQuery) return out;
  // Letters and digits typed in full-width mode ("ｈｒ", "（陸）", "５*"): the same
  // search in plain ASCII, when the text as typed found nothing.
  if (HasFullWidthAscii(text)) {
    const std::string half = HalfWidth(text);
    SearchOutcome alt = SearchPetList(catalogue, baseList, half, favourites);
    if (!alt.matches.empty() || alt.positionQuery) {
      if (alt.boxText == half) alt.boxText = std::string(text);
      return alt;
    }
  }
  // Simplified characters: the same search in traditional characters, only when the
  // text as typed found nothing, so traditional text behaves exactly as before.
  for (const std::string& variant : TraditionalVariants(text)) {
    SearchOutcome alt = SearchOnce(catalogue, baseList, variant, favourites);
    if (alt.matches.empty() && !alt.positionQuery) continue;
    if (alt.boxText == variant) alt.boxText = std::string(text);  // the box keeps what was typed
    return alt;
  }
  // Last, names and text both in simplified form: a name whose characters have several
  // traditional forms (羅刹 from 罗刹, 瓦傑特 from 瓦杰特) is still found.
  if (HasNonAscii(text) && SimplifiedInputAvailable()) {
    const std::vector<std::string> names = SimplifiedNames(catalogue);
    const std::string simplified = SimplifiedForms({std::string(text)}).front();
    SearchOutcome alt = SearchOnce(catalogue, baseList, simplified, favourites, &names);
    if (!alt.matches.empty()) {
      if (alt.boxText == simplified) alt.boxText = std::string(text);
      return alt;
    }
  }
  // A name with brackets or blanks around it ("<改造烈風哥布林>", "光明天使 <11>").
  const std::string bare = StripNameDecorations(text);
  if (!bare.empty() && bare != Trim(text)) {
    SearchOutcome alt = SearchPetList(catalogue, baseList, bare, favourites);
    if (!alt.matches.empty()) {
      if (alt.boxText == bare) alt.boxText = std::string(text);
      return alt;
    }
  }
  // A name written another way: variant characters (殭屍 for 僵屍), letters and digits
  // in full width or another case (機甲G1型 for 機甲G１型).
  const std::string canonical = CanonicalName(text);
  if (HasNonAscii(text) && !canonical.empty()) {
    const std::vector<std::string> names = CanonicalNames(catalogue);
    SearchOutcome alt = SearchOnce(catalogue, baseList, canonical, favourites, &names);
    if (!alt.matches.empty()) {
      if (alt.boxText == canonical) alt.boxText = std::string(text);
      return alt;
    }
  }
  return out;
}

// ---- recognition in a calculation line ---------------------------------------------

namespace {

// Where the line holds species names, in catalogue or simplified form. A shorter
// name or nickname found only inside a longer one names no species of its own:
// "大地" inside "大地翼龍", "死神" inside "冥界死神", "盾" inside "强盾".
struct NameSpan {
  size_t begin = 0, end = 0;
  bool builtin = false;
};

// The three-byte runs a line holds, hashed into a table of bits: a text of three bytes or more
// can occur in the line only if its first and last three bytes are runs of the line, so the
// thousands of names a line does not hold are passed over without searching it.
class LineRuns {
 public:
  explicit LineRuns(std::string_view line) {
    for (size_t i = 0; i + 3 <= line.size(); ++i) Set(Key(line.substr(i, 3)));
  }
  bool MayContain(std::string_view text) const {
    if (text.size() < 3) return true;
    return Has(Key(text.substr(0, 3))) && Has(Key(text.substr(text.size() - 3)));
  }

 private:
  static uint32_t Key(std::string_view run) {
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(run[i])); };
    // A character of three bytes in UTF-8 carries 16 bits (4 + 6 + 6): those are the key.
    return ((byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu)) ^ (byte(0) & 0xF0u) ^
           ((byte(1) & 0xC0u) << 2) ^ ((byte(2) & 0xC0u) << 6);
  }
  void Set(uint32_t key) { m_bits[key >> 6 & 1023] |= uint64_t{1} << (key & 63); }
  bool Has(uint32_t key) const { return (m_bits[key >> 6 & 1023] >> (key & 63) & 1) != 0; }
  std::array<uint64_t, 1024> m_bits{};
};

std::vector<NameSpan> NameSpans(const PetCatalogue& catalogue, std::string_view line,
                                const std::vector<std::string>* simplified) {
  std::vector<NameSpan> spans;
  const LineRuns runs(line);
  for (int r = 1; r <= catalogue.Count(); ++r) {
    const bool builtin = r <= catalogue.ShippedCount();
    const std::string& name = catalogue.Record(r).name;
    for (const std::string* form :
         {&name, simplified ? &(*simplified)[static_cast<size_t>(r - 1)] : nullptr}) {
      if (form == nullptr || form->empty() || (form != &name && *form == name)) continue;
      if (!runs.MayContain(*form)) continue;
      for (size_t p = line.find(*form); p != std::string_view::npos; p = line.find(*form, p + 1)) {
        spans.push_back({p, p + form->size(), builtin});
      }
    }
  }
  return spans;
}

// Whether some occurrence of part in line lies outside every longer name of spans.
// Built-in names are not hidden by user-defined ones, which count only when no
// built-in name occurs.
bool StandsAlone(const std::vector<NameSpan>& spans, std::string_view line, std::string_view part,
                 bool builtinCoversOnly) {
  for (size_t p = line.find(part); p != std::string_view::npos; p = line.find(part, p + 1)) {
    const bool inside = std::any_of(spans.begin(), spans.end(), [&](const NameSpan& s) {
      return (s.builtin || !builtinCoversOnly) && s.end - s.begin > part.size() && s.begin <= p &&
             p + part.size() <= s.end;
    });
    if (!inside) return true;
  }
  return false;
}

bool AliasStage(const PetCatalogue& catalogue, std::string_view line, const RecognitionHost& host,
                const std::vector<std::string>* simplified) {
  bool found = false;
  std::vector<NameSpan> spans;
  bool spansMade = false;
  for (const LineAlias& row : kLineAliases) {
    std::string_view alias = row.alias;
    if (alias.empty() || !Contains(line, alias)) continue;
    if (!spansMade) spans = NameSpans(catalogue, line, simplified), spansMade = true;
    if (!StandsAlone(spans, line, alias, false)) continue;
    host.putSearchText(row.target);
    found = true;
  }
  if (found) host.putSearchText("");
  return found;
}

// The name walk (prefixOnly false) and the prefix walk (true). Returns the final state:
// 0 when nothing was found.
// With names given (simplified forms by position - 1), those are looked for in the line.
// simplified (the same forms, or null) widens the longer names that hide a shorter one.
int NameStage(const PetCatalogue& catalogue, std::string_view line, const RecognitionHost& host,
              bool prefixOnly, const std::vector<std::string>* names,
              const std::vector<std::string>* simplified) {
  int state = 0;
  const std::vector<NameSpan> spans =
      prefixOnly ? std::vector<NameSpan>() : NameSpans(catalogue, line, simplified);
  const LineRuns runs(line);
  for (int r = 1; r <= catalogue.Count(); ++r) {
    const std::string& name = catalogue.Record(r).name;
    const std::string& seen = names ? (*names)[static_cast<size_t>(r - 1)] : name;
    std::string_view probe = prefixOnly ? FirstCharacters(seen, 2) : std::string_view(seen);
    // (A name the line cannot hold is neither usable nor found: the tests below are skipped.)
    bool usable = !probe.empty() && runs.MayContain(probe);
    if (prefixOnly) {
      const std::string_view own = FirstCharacters(name, 2);
      for (const char* common : kCommonPrefixes) usable = usable && probe != common && own != common;
      // A prefix with a digit ("24" of 24週年慶螳螂) would be found in the stats themselves.
      usable =
          usable && std::none_of(probe.begin(), probe.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    // A name found only inside a longer one is that longer species (冥界死神, not the
    // later 死神; 改造寒冰翼龍, not the blocking 寒冰翼龍).
    if (usable && (prefixOnly ? Contains(line, probe)
                              : StandsAlone(spans, line, probe, r <= catalogue.ShippedCount()))) {
      if (state != 1) {
        host.putSearchText(name + " ");
        host.putSearchText("");
        state += 2;
      }
      if (!prefixOnly) {
        // Blocking is decided on the catalogue's own name.
        for (const char* blocking : kBlockingNames) {
          if (name == blocking) state = 1;
        }
      }
    }
    // Custom species are tried only when no built-in name occurs.
    if (r == catalogue.ShippedCount() && state != 0) state = 1;
  }
  return state;
}

}  // namespace

const std::array<LineAlias, 108>& LineAliasTable() { return kLineAliases; }

bool RecogniseSpeciesInLine(const PetCatalogue& catalogue, std::string_view lineText,
                            const RecognitionHost& host) {
  if (!host.putSearchText) return false;
  const std::string line = LowerAscii(lineText);
  // Simplified characters: each stage is tried on the line as typed, then on its
  // traditional forms, so a name stage never loses to a prefix of the untranslated text.
  std::vector<std::string> lines{line};
  for (auto& v : TraditionalVariants(line)) lines.push_back(std::move(v));
  // Then with letters and brackets typed in full-width mode ("小ＢＦ", "（陸）") as plain
  // ones; the line as typed comes first, for names that hold a full-width sign (？).
  const std::string half = LowerAscii(HalfWidth(line));
  if (half != line) {
    lines.push_back(half);
    for (auto& v : TraditionalVariants(half)) lines.push_back(std::move(v));
  }

  if (Contains(half, "*")) {
    std::string letters;
    for (char c : half) {
      if (c >= 'a' && c <= 'z') letters += c;
    }
    const std::string before = host.displayedName ? host.displayedName() : std::string();
    host.putSearchText(letters);
    const std::string after = host.displayedName ? host.displayedName() : std::string();
    if (after != before) return true;
  }
  // The names in simplified form, compared with the line in simplified form; they also
  // hide a shorter name inside a longer one typed in simplified characters.
  std::vector<std::string> simplifiedNames;
  std::string simplifiedLine;
  const bool compareSimplified = HasNonAscii(line) && SimplifiedInputAvailable();
  if (compareSimplified) {
    simplifiedNames = SimplifiedNames(catalogue);
    simplifiedLine = SimplifiedForms({line}).front();
  }
  const std::vector<std::string>* simplified = compareSimplified ? &simplifiedNames : nullptr;
  for (const auto& l : lines) {
    if (AliasStage(catalogue, l, host, simplified)) return true;
  }
  for (bool prefixOnly : {false, true}) {
    for (const auto& l : lines) {
      if (NameStage(catalogue, l, host, prefixOnly, nullptr, simplified) != 0) return true;
    }
    if (compareSimplified &&
        NameStage(catalogue, simplifiedLine, host, prefixOnly, &simplifiedNames, simplified) != 0) {
      return true;
    }
    // Names written another way (殭屍 for 僵屍, 機甲G1型 for 機甲G１型), both in the
    // compared form; the whole names before their prefixes.
    if (!prefixOnly && HasNonAscii(line)) {
      const std::vector<std::string> canonicalNames = CanonicalNames(catalogue);
      if (NameStage(catalogue, CanonicalName(line), host, false, &canonicalNames, &canonicalNames) != 0)
        return true;
    }
  }
  return false;
}

// ---- smart rules -------------------------------------------------------------------

bool ParseSmartRule(std::string_view value, SmartRule& rule) {
  auto comma = value.find(',');
  if (comma == std::string_view::npos) return false;
  rule = SmartRule{};
  rule.name = std::string(value.substr(0, comma));
  std::string_view rest = value.substr(comma + 1);
  rest = rest.substr(0, rest.find('.'));  // the rest of the line is a comment
  auto numbers = TypedNumbers(rest);
  for (size_t i = 0; i < numbers.size() && i < rule.values.size(); ++i) rule.values[i] = numbers[i];
  return true;
}

std::vector<SmartRule> LoadSmartRules(const SettingsStore& userStore, bool enabled) {
  std::vector<SmartRule> rules;
  if (!enabled) return rules;
  // Every read parses the whole file, so only the keys present are read.
  const std::vector<std::string> present = userStore.ReadSection("智慧規則");
  for (int i = 1; i <= kMaxSmartRules; ++i) {
    const std::string key = "寵物" + std::to_string(i);
    if (std::find(present.begin(), present.end(), key) == present.end()) continue;
    SmartRule rule;
    if (ParseSmartRule(userStore.ReadString("智慧規則", key), rule)) rules.push_back(rule);
  }
  return rules;
}

}  // namespace zorvane
