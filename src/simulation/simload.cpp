/*
 * Fills the simulation's load state (SimState, SimContext, SimPet) from a tools page, a
 * calculation answer, a library entry or a pet slot. The tools-page, library and slot loaders set
 * levels, grades and bonus, then let StepSimulation (mode 0, 3 or 4) rebuild both the obtained
 * state and the at-load current state. An answer already holds both states and is copied in
 * directly. ApplyLoadView then picks which state is shown, and MakeSlot packs the live state into
 * a slot that LoadFromSlot can restore.
 */
#include "simulation/simload.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "catalogue/petrecord.h"
#include "common/numberparse.h"
#include "engine/search.h"

namespace zorvane {
namespace {

struct WildRow {
  int level;
  std::vector<const char*> names;
};

const std::vector<WildRow>& WildTable() {
  static const std::vector<WildRow> table = {
      {2, {"霸王", "雛鳥", "小鴨子", "小兔子", "鴨嘴獸", "石像怪", "血魔", "惡魔", "墮天使"}},
      {3, {"水果蝙蝠", "寶貝炸彈"}},
      {5, {"風蜘蛛"}},
      {7, {"漂浮炸彈"}},
      {9, {"幽靈"}},
      {11, {"貓妖", "虎人", "水藍菇"}},
      {12, {"潛盾"}},
      {14, {"虎頭蜂"}},
      {18, {"水龍蜥"}},
      {19, {"鬼靈", "血腥之刃"}},
      {20, {"暗黑龍骨"}},
      {23, {"骷髏戰士", "惡夢鼠"}},
      {24, {"地獄骷髏"}},
      {28, {"火焰啄木鳥"}},
      {30, {"殺人螳螂", "鑽石怪", "龍骨"}},
      {33, {"人魔草", "赤目黑熊"}},
      {34, {"大炸彈"}},
      {35, {"金屬蜥蜴"}},
      {36, {"星菇"}},
      {45, {"粉紅菇", "強盾"}},
      {47, {"神盾"}},
      {50, {"魔術機乙", "修美亞雷", "布卡四重奏"}},
      {54, {"火龍蜥", "蜥蜴武士"}},
      {56, {"巨人", "亞特拉斯巨神"}},
      {62, {"殺龍之刃", "烈風之刃"}},
      {64, {"魟怪", "貓隊長", "棱背龍", "軍", "牛奶粉怪", "馬卡來粉怪"}},
      {65, {"羅亨魟怪", "魔術機丁", "獅面女神", "板龍", "大犬座"}},
      {68, {"骷髏海盜", "顎牙"}},
      {95, {"冥界死神", "靜止花妖", "連"}},
  };
  return table;
}

std::vector<int> NumberList(std::string_view s) {
  std::string text(s);
  std::vector<int> out;
  ParseNumberList(text, false, false, &out);
  return out;
}

// The integer in characters 2i-1 and 2i of a five-field string ("0 1 0 2 0 ").
int FieldPair(std::string_view s, int i) {
  // i counts from 0. For "0 1 0 2 0 " and i = 1, the two characters at index 2 are "1 ", giving 1.
  // A string too short for field i gives 0.
  std::size_t pos = static_cast<std::size_t>(2 * i);
  if (pos >= s.size()) return 0;
  return FirstInteger(s.substr(pos, 2));
}

// The simulation window's colour of each race, by race code.
constexpr unsigned kRaceColours[10] = {0xFF5F00, 0xA6CAF0, 0xFFFFA0, 0xE1A05F, 0x28E128,
                                       0xF5C396, 0xC0C0C0, 0xFF0000, 0xFFFBF0, 0xFF00FF};

}  // namespace

// Every row is scanned without stopping. A name listed in several rows therefore takes the last
// row's level, which is the highest since rows ascend. No match leaves 0.
int WildLevel(std::string_view name) {
  int level = 0;
  for (const auto& row : WildTable())
    for (const char* n : row.names) {
      bool match = std::string_view(n) == "霸王" ? name.find("霸王") != std::string_view::npos : name == n;
      if (match) level = row.level;  // a later row wins
    }
  return level;
}

std::optional<RaceInfo> RaceFromLetter(std::string_view letter) {
  // Blanks are dropped and letters lowered before the lookup, so " B " finds the same race as "b".
  std::string t;
  for (char c : letter)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
      t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const int race = RaceOfLetter(t);
  if (race < 0) return std::nullopt;
  return RaceInfo{RaceTable()[static_cast<size_t>(race)].caption, kRaceColours[static_cast<size_t>(race)]};
}

std::string LoadFromToolsPage(const ToolsPageLoad& in, SimState& s, SimContext& ctx, SimPet& pet) {
  std::string obtainedText = in.obtainedLevelText;
  bool wild = false;
  // "野" or "y" becomes the wild level only when the table knows the main window's pet name.
  // Otherwise the text is parsed as it stands, and the max below makes it at least 1.
  if (obtainedText == "野" || obtainedText == "y") {
    int w = WildLevel(in.mainPetName);
    if (w > 0) {
      obtainedText = std::to_string(w);
      wild = true;
    }
  }
  int current = std::min(FirstInteger(in.currentLevelText), 300);
  int obtained = std::max(FirstInteger(obtainedText), 1);
  // The pet cannot be below the level it was obtained at: without this the free
  // points of the load would come out negative.
  current = std::max(current, obtained);
  s.curLevelAtLoad = current;
  s.obtainedLevel = obtained;

  pet = in.species;
  std::vector<int> maxG = NumberList(in.maxGradeText);
  // Grades are the maximum grades minus the drops only when the field holds exactly five numbers.
  // Example: "20 30 25 18 22" with drops "0 1 0 2 0 " gives 20 29 25 16 22. A species name
  // containing "·單" keeps the maximum grades undropped.
  bool valid = maxG.size() == 5;
  std::array<int, 5> grades{};
  if (valid) {
    bool keep = in.species.name.find("·單") != std::string::npos;
    for (int i = 0; i < 5 && valid; ++i) {
      int drop = FieldPair(in.dropString, i);
      // A single drop above 4 ends the loop. The load then falls to the branch below, which
      // overwrites any grades filled so far.
      if (drop > 4) valid = false;
      grades[i] = keep ? std::max(0, maxG[i]) : std::max(0, maxG[i] - drop);
    }
  }
  if (valid) {
    for (int i = 0; i < 5; ++i) pet.maxGrades[i] = maxG[i];
    pet.hasSpeciesData = true;
  } else {
    // The drop fields are read as the grades themselves; no species data then.
    for (int i = 0; i < 5; ++i) grades[i] = std::max(0, FirstInteger(in.dropFields[i]));
    pet.maxGrades = {-1, 0, 0, 0, 0};
    pet.hasSpeciesData = false;
  }
  for (int i = 0; i < 5; ++i) {
    s.grades[i] = grades[i];
    s.bonus[i] = std::max(0, FieldPair(in.randomString, i));
  }
  s.series = std::clamp(in.series, 0, 5);
  // The tools page carries no corrections. Mode 0 then takes K from the main window's ratio text.
  s.adjust = {};
  StepSimulation(s, ctx, 0, 0);
  // A wild load returns "野" even when the page held "y".
  return wild ? std::string("野") : in.obtainedLevelText;
}

AnswerLoad AnswerFromCandidate(const Candidate& c, double currentLevel, double K, const SimPet& species) {
  AnswerLoad a;
  for (int i = 0; i < 7; ++i) {
    a.curStats[i] = c[Candidate::kStats + i];
    a.obtainedStats[i] = c[Candidate::kObtainedStats + i];
  }
  for (int i = 0; i < 5; ++i) {
    a.curBp[i] = c[Candidate::kBp + i];
    a.obtainedBp[i] = c[Candidate::kObtainedBp + i];
    a.grades[i] = c.growth(i);
    a.bonus[i] = c.bonus(i);
    a.added[i] = c.points(i);
  }
  a.series = c.series();
  a.obtainedLevel = std::max(1.0, c[Candidate::kObtainedLevel]);
  a.currentLevel = std::max(currentLevel, a.obtainedLevel);
  a.K = K;
  a.species = species;
  return a;
}

AnswerLoad AnswerFromWild(const WildCandidate& w, double level, double K, const SimPet& species) {
  AnswerLoad a;
  for (int i = 0; i < 7; ++i) a.curStats[i] = a.obtainedStats[i] = w[WildCandidate::kStats + i];
  for (int i = 0; i < 5; ++i) a.curBp[i] = a.obtainedBp[i] = w[WildCandidate::kBp + i];
  a.series = w.series();
  // A wild answer is caught at its own level with no points, so both states hold the same stats
  // and BP.
  a.obtainedLevel = a.currentLevel = std::max(1.0, level);
  a.carriesGrades = false;
  a.K = K;
  a.species = species;
  return a;
}

// No StepSimulation runs here. With grades, free points are the levels gained minus the points
// added: current 40, obtained 10 and 25 added leave 5. Without grades, the obtained level is moved
// up to the current one, so both views show the answer's stats.
void LoadFromAnswer(const AnswerLoad& in, SimState& s, SimPet& pet) {
  pet = in.species;
  s.K = in.K;
  s.series = in.series;
  s.curLevelAtLoad = in.currentLevel;
  s.obtainedLevel = in.obtainedLevel;
  s.adjust = {};
  for (int i = 0; i < 7; ++i) {
    s.curStatsAtLoad[i] = in.curStats[i];
    s.obtainedStats[i] = in.carriesGrades ? in.obtainedStats[i] : in.curStats[i];
  }
  for (int i = 0; i < 5; ++i) {
    s.curBpAtLoad[i] = in.curBp[i];
    s.obtainedBp[i] = in.carriesGrades ? in.obtainedBp[i] : in.curBp[i];
    s.grades[i] = in.carriesGrades ? in.grades[i] : 0;
    s.bonus[i] = in.carriesGrades ? in.bonus[i] : 0;
    s.addedAtLoad[i] = in.carriesGrades ? in.added[i] : 0;
  }
  if (in.carriesGrades) {
    double sum = 0;
    for (int v : in.added) sum += v;
    s.freeAtLoad = in.currentLevel - in.obtainedLevel - sum;
  } else {
    s.freeAtLoad = 0;
    s.obtainedLevel = in.currentLevel;
  }
}

void LoadFromLibrary(const PetLibraryEntry& e, const std::optional<SpeciesExtras>& extras, bool customName,
                     SimState& s, SimContext& ctx, SimPet& pet) {
  // Clearing the pet first lets fields the entry lacks fall back to SimPet defaults. Positions
  // read below: 1–5 grades, 6–10 bonus, 11 obtained level, 12 series, 13 multiplier × 20, 14
  // current level, 15–19 added, 20–24 corrections in hundredths, 25–29 maximum grades.
  pet = SimPet{};
  // A hand-edited entry may hold anything: keep the numbers within what the game
  // can produce, and never below the obtained level (negative free points).
  int obtained = std::clamp(e.position(11), 1, 300);
  s.obtainedLevel = obtained;
  s.curLevelAtLoad = std::clamp(e.position(14), obtained, 300);
  pet.speciesName = e.name;
  pet.name = customName ? e.displayName() : e.name;
  if (extras) pet.extras = *extras;
  pet.notes = e.notes;
  int race = e.raceCode();
  pet.raceLetter = RaceLetter(race);
  for (int i = 0; i < 4; ++i) pet.elements[i] = std::clamp(e.element(i), 0, 100);
  pet.skillSlots = std::clamp(e.skillSlots(), 0, 10);
  for (int i = 0; i < 5; ++i) pet.maxGrades[i] = e.position(25 + i);
  // A first maximum grade of −1 marks an entry without species data.
  pet.hasSpeciesData = pet.maxGrades[0] != -1;
  for (int i = 0; i < 5; ++i) {
    s.grades[i] = std::clamp(e.position(1 + i), 0, 1000);
    s.bonus[i] = std::clamp(e.position(6 + i), 0, 1000);
  }
  s.series = std::clamp(e.position(12), 0, 5);
  // Multiplier, added points and corrections go to ctx.stored, because mode 3 reads them from
  // there when it rebuilds the at-load state.
  ctx.stored.multiplier20 = std::clamp(e.position(13), 0, 2000);
  for (int i = 0; i < 5; ++i) {
    ctx.stored.added[i] = std::clamp(e.position(15 + i), -300, 300);
    ctx.stored.adjust100[i] = std::clamp(e.position(20 + i), -10000, 10000);
  }
  StepSimulation(s, ctx, 3, 0);
}

int LoadFromSlot(const PetSlot& slot, SimState& s, SimContext& ctx, SimPet& pet) {
  pet = SimPet{};
  s.obtainedLevel = slot.obtainedLevel;
  s.curLevelAtLoad = slot.level;
  pet.name = slot.name;
  pet.speciesName = slot.speciesName.empty() ? slot.name : slot.speciesName;
  pet.extras.pictureCode = slot.pictureCode;
  pet.extras.description = slot.description;
  pet.extras.cardValues = slot.cardValues;
  pet.notes = slot.notes;
  pet.raceLetter = RaceLetter(slot.raceCode);
  pet.elements = slot.elements;
  pet.skillSlots = std::min(slot.skillSlots, 10);
  pet.maxGrades = slot.maxGrades;
  // Species data need both the saved flag and a first maximum grade other than −1.
  pet.hasSpeciesData = slot.hasSpeciesData && slot.maxGrades[0] != -1;
  for (int i = 0; i < 5; ++i) {
    s.grades[i] = slot.grades[i];
    s.bonus[i] = slot.bonus[i];
  }
  s.series = slot.series;
  ctx.stored.multiplier20 = slot.multiplier20;
  ctx.stored.added = slot.added;
  ctx.stored.adjust100 = slot.adjust100;
  StepSimulation(s, ctx, 4, 0);
  return slot.sourceKind;
}

// The obtained view shows the pet as caught: no added points, corrections or free points. The
// current view restores the at-load copies. keepAdjustments preserves the corrections that mode 3
// or 4 placed in s.adjust.
void ApplyLoadView(SimState& s, bool obtainedView, bool keepAdjustments) {
  if (obtainedView) {
    s.simStats = s.obtainedStats;
    s.simBp = s.obtainedBp;
    s.added = {};
    s.adjust = {};
    s.freePoints = 0;
    s.level = s.obtainedLevel;
  } else {
    s.simStats = s.curStatsAtLoad;
    s.simBp = s.curBpAtLoad;
    s.added = s.addedAtLoad;
    if (!keepAdjustments) s.adjust = {};
    s.freePoints = s.freeAtLoad;
    s.level = s.curLevelAtLoad;
  }
}

PetSlot MakeSlot(const SimState& s, const SimPet& pet, const std::string& raceCaption, int sourceKind,
                 bool obtainedView) {
  PetSlot slot;
  slot.occupied = true;
  slot.name = pet.name;
  slot.speciesName = pet.speciesName;
  slot.notes = pet.notes;
  for (int i = 0; i < 5; ++i) {
    slot.grades[i] = static_cast<int>(std::llround(s.grades[i]));
    slot.bonus[i] = static_cast<int>(std::llround(s.bonus[i]));
  }
  slot.obtainedLevel = static_cast<int>(std::llround(s.obtainedLevel));
  slot.series = static_cast<int>(std::llround(s.series));
  // K is kept as multiplier × 20, rounded: K 1.05 is stored as 21.
  slot.multiplier20 = static_cast<int>(std::llround(s.K * 20));
  // In the obtained view the live level and added points are the obtained ones, so the slot stores
  // the at-load values instead. Mode 4 rebuilds the current state from them on reload.
  slot.level = static_cast<int>(std::llround(obtainedView ? s.curLevelAtLoad : s.level));
  for (int i = 0; i < 5; ++i) {
    slot.added[i] = static_cast<int>(std::llround(obtainedView ? s.addedAtLoad[i] : s.added[i]));
    slot.adjust100[i] = static_cast<int>(std::llround(s.adjust[i] * 100));
  }
  slot.maxGrades = pet.maxGrades;
  // The slot keeps a race code parsed from the caption, which LoadFromSlot turns back into a
  // letter.
  slot.raceCode = RaceCodeFromCaption(raceCaption);
  slot.elements = pet.elements;
  slot.skillSlots = pet.skillSlots;
  slot.sourceKind = sourceKind;
  slot.pictureCode = pet.extras.pictureCode;
  slot.description = pet.extras.description;
  slot.cardValues = pet.extras.cardValues;
  slot.hasSpeciesData = pet.hasSpeciesData;
  return slot;
}

}  // namespace zorvane
