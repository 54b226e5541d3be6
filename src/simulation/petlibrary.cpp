#include "simulation/petlibrary.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "catalogue/petrecord.h"

namespace zorvane {
namespace {

constexpr std::array<const char*, 4> kElementChars = {"地", "水", "火", "風"};

std::string Format(const char* fmt, long long v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

// Stats are cut toward zero with a small guard away from the next integer, so that
// 712.99999999 shows as 713 and -4.99999999 as -5.
long long EntryStat(double x) {
  return x > -1 ? static_cast<long long>(std::trunc(x + 0.00000001))
                : static_cast<long long>(std::trunc(x - 0.00000001));
}

std::string PadLeft(const std::string& s, std::size_t width) {
  std::size_t n = Utf8Length(s);
  return n >= width ? s : std::string(width - n, ' ') + s;
}

std::string PadRight(const std::string& s, std::size_t width) {
  std::size_t n = Utf8Length(s);
  return n >= width ? s : s + std::string(width - n, ' ');
}

// Runs of digits, signs dropped: the number-list reading of typed text.
std::vector<long long> DigitRuns(std::string_view s) {
  std::vector<long long> out;
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] >= '0' && s[i] <= '9') {
      long long v = 0;
      bool overflow = false;
      while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        if (v > 100000000000LL) overflow = true;
        v = overflow ? 0 : v * 10 + (s[i] - '0');
        ++i;
      }
      out.push_back(v);
    } else {
      ++i;
    }
  }
  return out;
}

// Blank-separated integers of the numeric part; a '-' just before the digits counts.
std::vector<int> SignedNumbers(std::string_view s, std::size_t maxCount) {
  std::vector<int> out;
  std::size_t i = 0;
  while (i < s.size() && out.size() < maxCount) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size()) break;
    std::size_t end = s.find(' ', i);
    if (end == std::string_view::npos) end = s.size();
    std::string_view tok = s.substr(i, end - i);
    i = end;
    // First run of digits in the token, with a '-' right before it.
    std::size_t d = 0;
    while (d < tok.size() && !(tok[d] >= '0' && tok[d] <= '9')) ++d;
    long long v = 0;
    if (d < tok.size()) {
      bool neg = d > 0 && tok[d - 1] == '-';
      std::size_t e = d;
      while (e < tok.size() && tok[e] >= '0' && tok[e] <= '9' && e - d < 10) {
        v = v * 10 + (tok[e] - '0');
        ++e;
      }
      if (v > 2000000000LL) v = 0;
      if (neg) v = -v;
    }
    out.push_back(static_cast<int>(v));
  }
  return out;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s)
    if (!IsContinuation(c)) ++n;
  return n;
}

std::string Utf8Prefix(std::string_view s, std::size_t n) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
      if (count == n) return std::string(s.substr(0, i));
      ++count;
    }
  }
  return std::string(s);
}

int RaceCodeFromCaption(std::string_view caption) {
  if (caption.empty()) return -1;
  return RaceNamedIn(caption);
}

std::string ElementText(const std::array<int, 4>& e) {
  bool all = e[0] != 0 && e[1] != 0 && e[2] != 0 && e[3] != 0;
  if (all && e[0] == e[2] && e[1] == e[3]) return "均" + std::to_string(e[0] + e[1] + e[2] + e[3]);
  std::string out;
  for (int i = 0; i < 4; ++i)
    if (e[i] != 0) out += kElementChars[i] + std::to_string(e[i]);
  return out.empty() ? "無屬性" : out;
}

std::string BuildEntryText(const PetEntryData& p) {
  std::string s = "Lv" + Format("%3lld", std::llround(p.level)) + "|";
  for (int i = 0; i < 5; ++i) s += Format("%4lld", EntryStat(p.stats[i])) + "|";
  for (int i = 5; i < 7; ++i) s += Format("%3lld", EntryStat(p.stats[i])) + "|";
  s += p.raceCaption.empty() ? std::string("無種族 ") : PadLeft(p.raceCaption, 3) + " ";
  s += PadRight(ElementText(p.elements), 6) + ".";
  s += p.hasSpeciesData ? p.displayName : std::string("無寵物名字");
  s += "||";
  auto num = [&s](long long v) { s += std::to_string(v) + " "; };
  for (int v : p.grades) num(v);
  for (int v : p.bonus) num(v);
  num(p.obtainedLevel);
  num(p.series);
  num(p.multiplier20);
  num(p.simLevel);
  for (int v : p.added) num(v);
  for (int v : p.adjust100) num(v);
  for (int v : p.maxGrades) num(v);
  num(p.raceCode);
  for (int v : p.elements) num(v);
  num(p.skillSlots);
  s += ",";
  s += p.hasSpeciesData ? p.name : std::string("寵物名字");
  if (!p.notes.empty()) {
    s += "##";
    std::size_t n = std::min<std::size_t>(p.notes.size(), 8);
    for (std::size_t i = 0; i < n; ++i) s += p.notes[i] + "#";
  }
  // A stored value is one line: line breaks inside the notes would end it early.
  std::string out;
  out.reserve(s.size());
  for (char c : s)
    if (c != '\r' && c != '\n') out += c;
  return out;
}

PetLibraryEntry ParseEntryText(std::string_view value, int number) {
  PetLibraryEntry e;
  e.statsRow[0] = number;
  e.numbersRow[34] = number;
  std::size_t bars = value.find("||");
  if (bars == std::string_view::npos) return e;
  std::string_view display = value.substr(0, bars);
  e.display = std::string(display);

  // The stats are the numbers before the race word: through "族" of "無種族" or
  // through the "系" of the race caption.
  std::size_t cut = display.find("無種族");
  if (cut != std::string_view::npos) {
    cut += std::string_view("無種族").size();
  } else {
    cut = display.find("系");
    if (cut != std::string_view::npos)
      cut += std::string_view("系").size();
    else
      cut = display.rfind('|') == std::string_view::npos ? 0 : display.rfind('|') + 1;
  }
  std::string_view statsSource = display.substr(0, cut);
  std::vector<long long> nums = DigitRuns(statsSource);
  for (std::size_t i = 0; i < nums.size() && i < 8; ++i)
    e.statsRow[1 + i] = static_cast<int>(std::min<long long>(nums[i], 2000000000LL));
  // Only 精神 can be negative; the number reading drops the sign.
  if (statsSource.find('-') != std::string_view::npos) e.statsRow[7] = -e.statsRow[7];

  std::string_view rest = value.substr(bars + 2);
  std::size_t comma = rest.find(',');
  std::string_view numeric = rest.substr(0, comma);
  std::vector<int> n = SignedNumbers(numeric, kLibraryNumberCount);
  for (std::size_t i = 0; i < n.size() && i < 34; ++i) e.numbersRow[i] = n[i];
  e.numbersRow[35] = n.size() >= 35 ? std::max(n[34], 0) : 0;

  if (comma != std::string_view::npos) {
    std::string_view tail = rest.substr(comma + 1);
    std::size_t hashes = tail.find("##");
    if (hashes == std::string_view::npos) {
      e.name = std::string(tail);
    } else {
      e.name = std::string(tail.substr(0, hashes));
      e.notes = std::string(tail.substr(hashes + 2));
    }
  }
  return e;
}

std::string PetLibraryEntry::displayName() const {
  std::size_t dot = display.find('.');
  return dot == std::string::npos ? std::string() : display.substr(dot + 1);
}

std::vector<std::string> SplitNotes(std::string_view notes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < notes.size()) {
    std::size_t hash = notes.find('#', start);
    if (hash == std::string_view::npos) {
      lines.emplace_back(notes.substr(start));
      break;
    }
    lines.emplace_back(notes.substr(start, hash - start));
    start = hash + 1;
  }
  return lines;
}

std::vector<std::string> PetLibraryEntry::noteLines() const { return SplitNotes(notes); }

namespace {

/// The display part up to and including the "." that starts its name.
std::string NamePrefix(std::string_view value) {
  std::string_view display = value.substr(0, value.find("||"));
  std::size_t dot = display.find('.');
  return dot == std::string_view::npos ? std::string(display) + "." : std::string(display.substr(0, dot + 1));
}

}  // namespace

std::size_t LibraryNameRoom(std::string_view value) {
  const std::size_t used = Utf8Length(NamePrefix(value));
  return used >= static_cast<std::size_t>(kLibraryRenameWidth) ? 0 : kLibraryRenameWidth - used;
}

std::string RenameEntryText(std::string_view value, std::string_view newName) {
  std::size_t bars = value.find("||");
  // Only a "." of the display part starts the name: a damaged entry without one
  // keeps its display text, and a "." in its name or notes must not pull the
  // numeric part into the new display part.
  const std::string prefix = NamePrefix(value);
  const std::size_t room = LibraryNameRoom(value);
  std::string tail = bars == std::string_view::npos ? std::string() : std::string(value.substr(bars));
  // The name is one line of the stored value, and a bar next to the "||" that
  // follows it would move the start of the numeric part.
  std::string name;
  for (char c : newName)
    if (c != '\r' && c != '\n' && c != '|') name += c;
  return prefix + Utf8Prefix(name, room) + tail;
}

}  // namespace zorvane
