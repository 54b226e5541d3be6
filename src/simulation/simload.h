#pragma once
// Loading a pet into the simulation: from the tools page, a calculation answer, a
// library entry or one of the five pet slots; the wild level table; the slots.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "simulation/petlibrary.h"
#include "simulation/simstate.h"

namespace zorvane {

/// Where the simulated pet came from (the shared source kind).
enum SimSourceKind : int {
  kSourceAnswer = 0,   // a selected answer of a calculation
  kSourceTools = 1,    // the tools window's simulation page
  kSourceLibrary = 2,  // a my-pet library entry
  kSourceSaved = 3,    // a pet saved from the simulation window
};

/// Card and battle values L1..L14, picture code and description of a species.
struct SpeciesExtras {
  std::string pictureCode = "0";
  std::string description;
  std::array<int, 14> cardValues{
      0, 0, 0, 0, -1, 0, 0,
      0, 0, 0, 0, 0,  0, 0};  // L1 card kind, L2 card level, L3 level-1 source, L4, L5..L14 battle
};

/// Species data that travel with a simulated pet.
struct SimPet {
  std::string name;         // name shown (label)
  std::string speciesName;  // species name, kept apart when a custom name is shown
  std::string raceLetter;   // b u f i p a m d h e, or empty
  int skillSlots = 0;
  std::array<int, 4> elements{};                 // 地 水 火 風
  std::array<int, 5> maxGrades{-1, 0, 0, 0, 0};  // first -1: no species data
  bool hasSpeciesData = false;
  SpeciesExtras extras;
  std::string notes;  // "#"-separated note lines of a library entry
};

/// One of the simulation window's five pet slots.
struct PetSlot {
  bool occupied = false;
  std::string name, notes, pictureCode = "0", description;
  std::array<int, 5> grades{}, bonus{};
  int obtainedLevel = 1, series = 0, multiplier20 = 20, level = 1;
  std::array<int, 5> added{}, adjust100{};
  std::array<int, 5> maxGrades{-1, 0, 0, 0, 0};
  int raceCode = -1;
  std::array<int, 4> elements{};
  int skillSlots = 0;
  int sourceKind = 0;
  std::array<int, 14> cardValues{};
  bool hasSpeciesData = false;
  std::string speciesName;  // species name when a custom name is shown
  // The library entry a stored pet (source kinds 2 and 3) saves into, and its display
  // name: each slot keeps its own, so that a save after stepping slots never
  // overwrites another pet's entry.
  int entryNumber = 0;
  std::string entryName;
  std::string entryKey;  // LibraryPetKey of the entry as loaded or last saved
};

inline constexpr int kPetSlotCount = 5;

/// Level at which a species is caught in the wild, 0 when unknown. Names match
/// exactly, except that any name containing "霸王" matches it.
int WildLevel(std::string_view petName);

/// The texts of the tools window's simulation page and what it needs from the
/// main window.
struct ToolsPageLoad {
  std::string obtainedLevelText = "1";
  std::string currentLevelText = "1";
  std::string mainPetName;   // the main window's pet name (for "野")
  std::string maxGradeText;  // the main window's maximum-grade field
  std::string dropString;    // five drop fields, each followed by a blank
  std::string randomString;  // five random fields, each followed by a blank
  std::array<std::string, 5> dropFields;
  int series = 0;
  SimPet species;  // the main window's (or analysis copy's) species data
};

/// Loads from the tools page (source kind 1): fills the load part of SimState and the
/// pet, runs StepSimulation mode 0. Returns the obtained-level text the page shows afterwards.
std::string LoadFromToolsPage(const ToolsPageLoad& in, SimState& s, SimContext& ctx, SimPet& pet);

/// A selected calculation answer as the loader needs it.
struct AnswerLoad {
  std::array<double, 7> curStats{}, obtainedStats{};
  std::array<double, 5> curBp{}, obtainedBp{};
  int series = 0;
  std::array<int, 5> grades{}, bonus{}, added{};
  double obtainedLevel = 1;
  double currentLevel = 1;
  bool carriesGrades = true;  // false for the calculation type without grades
  double K = 1;               // the calculation's ability multiplier
  SimPet species;             // the analysis window's species copy
};

struct Candidate;
struct WildCandidate;
/// A levelled answer record as the loader reads it; currentLevel is the calculation's.
AnswerLoad AnswerFromCandidate(const Candidate& c, double currentLevel, double K, const SimPet& species);
/// A wild answer: caught at its level, no points; loaded without grades.
AnswerLoad AnswerFromWild(const WildCandidate& w, double level, double K, const SimPet& species);

/// Loads a calculation answer (source kind 0): no StepSimulation, the record holds both states.
void LoadFromAnswer(const AnswerLoad& in, SimState& s, SimPet& pet);

/// Loads library entry e (source kinds 2 and 3) and runs StepSimulation mode 3. extras are
/// those of the catalogue species with exactly the entry's name, when there is one.
void LoadFromLibrary(const PetLibraryEntry& e, const std::optional<SpeciesExtras>& extras, bool customName,
                     SimState& s, SimContext& ctx, SimPet& pet);

/// Loads a slot and runs StepSimulation mode 4. Returns the slot's source kind.
int LoadFromSlot(const PetSlot& slot, SimState& s, SimContext& ctx, SimPet& pet);

/// The view after loading: current view (obtainedView false) or obtained view.
/// keepAdjustments: the pet is a stored one whose corrections mode 3 or 4 loaded.
void ApplyLoadView(SimState& s, bool obtainedView, bool keepAdjustments);

/// The pet as a slot holds it. obtainedView: store the at-load level and points.
PetSlot MakeSlot(const SimState& s, const SimPet& pet, const std::string& raceCaption, int sourceKind,
                 bool obtainedView);

/// Race caption and its colour (0xRRGGBB) for a race letter; nullopt for an unknown letter.
struct RaceInfo {
  const char* caption;
  unsigned colour;
};
std::optional<RaceInfo> RaceFromLetter(std::string_view letter);

}  // namespace zorvane
