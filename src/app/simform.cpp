/*
 * Holds the simulation window's state and commands. It loads a pet from a slot, the library, a
 * calculator answer or a tools page, steps levels and distributes points, redraws labels and
 * button visibility, and saves into the pet library. LoadSimPet fills SimState, Ctx and the pet.
 * PressSimButton and FormKeyDown change the state through StepSimulation and then call
 * RedrawSimForm. RedrawSimForm recomputes every label and, while Dirty, copies the state into the
 * current 1-based slot. ViewState selects the visibility rules: 1 is the obtained view, 2 the
 * loaded view and 3 the state after an edit. SimWindow returns one function-static form.
 */
#include "app/simform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/numberparse.h"
#include "model/attributemodel.h"
#include "model/extended.h"
#include "simulation/petlibrary.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

using LD = Extended;

// nearbyint rounds in the current rounding mode first, so under the default mode 2.5 becomes 2.
long long RoundI(double x) { return std::llround(std::nearbyint(x)); }

// Decimals shown by the shortest (15-digit) text of a value.
int Decimals(double x) {
  std::string t = FloatText15(x);
  if (t.find_first_of("eE") != std::string::npos) return 15;
  std::size_t dot = t.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(t.size() - dot - 1);
}

std::string Fixed(double x, int d) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(d, 0, 15), x);
  return buf;
}

// Points added as the label shows them: empty for 0, a sign for positive values.
std::string AddedText(double add) {
  if (add == 0) return std::string();
  std::string t = FloatText15(add);
  if (add > 0) t.insert(t.begin(), '+');
  return t;
}

// The toggle caption names the view it switches to, so "入手" on it means the current view is shown.
bool CurrentView(const SimForm& f) { return f.ToggleCaption == "入手"; }

// The names "自訂" and "寵物名字" count as no species data even when the flag is set.
bool ShowsSpeciesData(const SimPet& p) {
  return p.hasSpeciesData && p.name != "自訂" && p.name != "寵物名字";
}

// For example, with D=120, 600, 0.02 and 100: max(0.2, 0.02)=0.2, then min(0.2, 1.2)=0.2. With D=6
// the floor 0.02 wins.
double Limit(double D, double perLevel, double floor, double cap) {
  return std::min(std::max(D / perLevel, floor), D / cap);
}

void ShowPointButtons(SimForm& f, bool show) {
  f.TakeBackVisible = show;
  f.MinusVisible.fill(show);
  f.PlusVisible.fill(show);
}

// Hides buttons that ShowPointButtons showed. half is half of all integer points, free plus
// assigned, with 1e-7 added against rounding just under a whole number. For example, 4 free points
// and five attributes at 10 give T=54 and half 27; an attribute at 27 loses its plus button.
void ApplyVisibility(SimForm& f, const SessionOptions& o, bool afterLoad) {
  const SimState& s = f.State;
  long long F = RoundI(s.freePoints);
  long long T = static_cast<long long>(std::trunc(s.freePoints));
  for (double b : s.simBp) T += SimIntPart(b);
  long long half = static_cast<long long>(std::trunc(static_cast<LD>(T) / 2.0L + 0.0000001L));
  double D = s.level - s.obtainedLevel;
  int kind = o.SimSourceKind;
  bool unrestricted = o.UnrestrictedSim != 0;

  // Take back hides when the free points equal the levels gained since the obtained level.
  if (F == RoundI(D)) f.TakeBackVisible = false;
  if (F == 0) f.PlusVisible.fill(false);
  for (int i = 0; i < 5; ++i) {
    long long bpInt = SimIntPart(s.simBp[i]);
    bool hide;
    if (afterLoad) {
      // Right after a load, a tools pet hides minus where nothing was added. Other sources hide it
      // where the added points still equal those loaded, so loaded points cannot be removed.
      hide = kind == kSourceTools ? s.added[i] == 0 : s.added[i] == s.addedAtLoad[i];
      if (unrestricted && bpInt >= 1) hide = false;
    } else if (kind >= kSourceTools) {
      hide = (s.added[i] == 0 && !unrestricted) || bpInt == 0;
    } else {
      hide = CurrentView(f) ? s.added[i] == s.addedAtLoad[i] : s.added[i] == 0;
      if (unrestricted && bpInt >= 1) hide = false;
    }
    if (hide) f.MinusVisible[i] = false;
    if (bpInt >= half) f.PlusVisible[i] = false;
  }
  if (D > 0) {
    // Grades whose growth step is 0.045 carry a hidden fraction the user may
    // correct in steps of 0.01: keep the buttons for that reachable.
    for (int i = 0; i < 5; ++i) {
      // Kind 2 is the 0.045 growth step named above. Kind 1 gets its own limits below.
      int c = GrowthStepKind(static_cast<int>(RoundI(s.grades[i])));
      double a = s.adjust[i];
      long long bpInt = SimIntPart(s.simBp[i]);
      double lim6 = Limit(D, 600, 0.02, 100), lim4 = Limit(D, 400, 0.02, 100);
      if (c == 2 && a < 0) f.PlusVisible[i] = true;
      if (F == 0) {
        if (c == 2 && a == 0)
          f.PlusVisible[i] = false;
        else if (bpInt >= half)
          f.PlusVisible[i] = false;
      }
      if (c == 1 && a < lim6) f.PlusVisible[i] = true;
      if (c == 2 && a > -lim6)
        f.MinusVisible[i] = true;
      else if (c == 1 && a > -lim4)
        f.MinusVisible[i] = true;
    }
  }
}

// The slot keeps the source entry's number, name and key so a later save from it goes back to that
// entry.
void StoreSlot(SimForm& f, const SessionOptions& o) {
  PetSlot slot = MakeSlot(f.State, f.Pet, f.RaceLabel, o.SimSourceKind, f.ViewState == 1);
  // The obtained view keeps the pet as loaded: a stored pet's corrections are part
  // of that, although the view itself shows none.
  if (f.ViewState == 1 && f.StoredLoad) slot.adjust100 = f.Ctx.stored.adjust100;
  if (o.SimSourceKind == kSourceLibrary) {
    slot.entryNumber = f.LibraryEntryNumber;
    slot.entryName = f.LibraryDisplayName;
    slot.entryKey = f.LibraryEntryKey;
  } else if (o.SimSourceKind == kSourceSaved) {
    slot.entryNumber = f.SavedNumber;
    slot.entryName = f.SavedName;
    slot.entryKey = f.LibraryEntryKey;
  }
  f.Slots[static_cast<std::size_t>(f.CurrentSlot - 1)] = slot;
}

// A right press never repeats, and a running repeat is not restarted.
void StartRepeat(SimForm& f, int tag, ButtonPress press) {
  if (press.right || f.RepeatTimerOn) return;
  f.RepeatTimerOn = true;
  f.RepeatCounter = 1;
  f.Held = true;
  f.HeldButton = tag;
}

// Left press: 1, Ctrl 5, Shift 20, Ctrl+Shift 100. Alt goes to the next multiple of ten, so level
// 37 gives 3 and reaches 40. Right press: Ctrl 50, Shift up to level 100 (37 gives 63), Alt -1.
void LevelCommand(SimForm& f, const SessionOptions& o, ButtonPress p) {
  SimState& s = f.State;
  double level = s.level;
  long long n = 1;
  if (!p.right) {
    if (p.ctrl) n = 5;
    if (p.shift) n = 20 * n;
    if (p.alt) n = 10 * (static_cast<long long>(std::trunc(level / 10 + 0.01)) + 1) - RoundI(level);
  } else {
    if (p.ctrl) n = 50;
    if (p.shift) n = std::max<long long>(100 - RoundI(level), 0);
    if (p.alt) n = -1;
  }
  // Multi-level steps are clipped at the last level and never negative; a step of ±1 is left as it
  // is.
  if (std::llabs(n) != 1) {
    n = RoundI(std::min<double>(level + n, kSimMaxLevel) - level);
    if (n < 0) n = 0;
  }
  // Never past the last level, even one at a time.
  if (n > 0 && level + n > kSimMaxLevel) n = std::max<long long>(0, kSimMaxLevel - RoundI(level));
  // The pet never goes below the level it was loaded with.
  double floorLevel =
      o.SimSourceKind == kSourceAnswer && f.CalcCurrentLevel > 0 ? f.CalcCurrentLevel : s.curLevelAtLoad;
  // At or below the floor level, a step of 1 or less, including -1 and 0, becomes +1.
  if (level <= floorLevel && n < 2 && level < kSimMaxLevel) n = 1;
  if (n != 0) StepSimulation(s, f.Ctx, 1, static_cast<int>(n));
  // The repeat always reruns the level-plus button, whatever modifiers this press had.
  StartRepeat(f, kLevelPlusTag, p);
}

void TakeBack(SimForm& f, const SessionOptions& o) {
  SimState& s = f.State;
  int kind = o.SimSourceKind;
  bool current = CurrentView(f);
  // For a tools pet or the obtained view, every added point and correction goes back to free
  // points.
  if (kind == kSourceTools || !current) {
    for (int i = 0; i < 5; ++i) {
      s.simBp[i] -= s.added[i] + s.adjust[i];
      s.freePoints += s.added[i];
      s.added[i] = 0;
      s.adjust[i] = 0;
    }
  } else if (kind == kSourceAnswer) {
    // A calculator answer in the current view returns to the points it was loaded with, dropping
    // the corrections.
    for (int i = 0; i < 5; ++i) {
      s.simBp[i] = s.simBp[i] - s.adjust[i] - s.added[i] + s.addedAtLoad[i];
      s.freePoints += s.added[i] - s.addedAtLoad[i];
      s.adjust[i] = 0;
      s.added[i] = s.addedAtLoad[i];
    }
  } else {
    // A stored pet in the current view goes back to its stored points and corrections.
    for (int i = 0; i < 5; ++i) {
      double stored = f.Ctx.stored.adjust100[i] / 100.0;
      s.simBp[i] = s.simBp[i] - s.adjust[i] - s.added[i] + s.addedAtLoad[i] + stored;
      s.freePoints += s.added[i] - s.addedAtLoad[i];
      s.adjust[i] = stored;
      s.added[i] = s.addedAtLoad[i];
    }
  }
  StepSimulation(s, f.Ctx, 2, 0);
}

void PointCommand(SimForm& f, const SessionOptions& o, int b, ButtonPress p) {
  SimState& s = f.State;
  // Buttons pair up per attribute: tags 1 and 2 act on attribute 0, tags 3 and 4 on attribute 1.
  // Odd tags subtract.
  int k = static_cast<int>(std::trunc((b + 1) / 2.0 + 0.0001)) - 1;
  bool minus = b % 2 == 1;
  long long e = minus ? -1 : 1;
  bool unrestricted = o.UnrestrictedSim != 0;
  double D = s.level - s.obtainedLevel;
  int c = GrowthStepKind(static_cast<int>(RoundI(s.grades[k])));
  double& a = s.adjust[k];
  // The correction is taken out first and added back after e is applied, so a right+Ctrl change of
  // a also takes effect at that point.
  s.simBp[k] -= a;
  if (minus) {
    if (!p.right && p.ctrl) e = -5;
    if (!p.right && p.shift) e = 20 * e;
    if (p.right && p.ctrl) {
      if ((c == 2 && a > -Limit(D, 600, 0.02, 100)) || (c == 1 && a > -Limit(D, 400, 0.04, 100)))
        a = static_cast<double>(std::nearbyint((static_cast<LD>(a) - 0.01L) * 10000) / 10000);
      e = 0;
    }
    if (p.right && p.shift)
      e = unrestricted ? static_cast<long long>(std::ceil(-s.simBp[k])) : -RoundI(s.added[k]);
  } else {
    if (!p.right && p.ctrl) e = 5;
    if (!p.right && p.shift) e = 20 * e;
    if (p.right && p.ctrl) {
      if ((c == 2 && a < 0) || (c == 1 && a < Limit(D, 600, 0.03, 200)))
        a = static_cast<double>(std::nearbyint((static_cast<LD>(a) + 0.01L) * 10000) / 10000);
      e = 0;
    }
    // Right+Shift plus spends every free point, within the cap computed below.
    if (p.right && p.shift) e = RoundI(s.freePoints);
  }
  if (e > 0) {
    long long freeR = RoundI(s.freePoints);
    long long sumInt = 0;
    for (double v : s.simBp) sumInt += SimIntPart(v);
    // No attribute may pass half of all integer points. For example, sumInt 50 with 4 free gives
    // 27; an attribute at 10 may take at most 17, and at most the 4 free.
    long long cap =
        static_cast<long long>(std::trunc(static_cast<LD>(sumInt + freeR) / 2.0L)) - SimIntPart(s.simBp[k]);
    e = std::max<long long>(0, std::min({e, freeR, cap}));
  } else if (e < 0) {
    if (unrestricted) {
      // Points may go, the attribute itself may not drop below zero.
      e = std::max<long long>(e, static_cast<long long>(std::ceil(-s.simBp[k] - 0.0000001)));
    } else {
      bool current = CurrentView(f);
      // In the current view a non-tools pet keeps the points it was loaded with. Otherwise added
      // points can go down to zero.
      double floorAdded = (current && o.SimSourceKind != kSourceTools) ? s.addedAtLoad[k] : 0;
      e = std::max<long long>(e, static_cast<long long>(std::llround(floorAdded - s.added[k])));
      e = std::min<long long>(e, 0);
    }
  }
  s.simBp[k] = s.simBp[k] + static_cast<double>(e) + a;
  s.added[k] += static_cast<double>(e);
  s.freePoints -= static_cast<double>(e);
  StepSimulation(s, f.Ctx, 2, 0);
  StartRepeat(f, b, p);
}

}  // namespace

SimForm& SimWindow() {
  static SimForm form;
  return form;
}

void RedrawSimForm(SimForm& f, const SessionOptions& o, bool /*afterLoad*/) {
  SimState& s = f.State;
  // The main radio view shows the reset, toggle, save and feeding buttons again.
  if (f.RadioView == 1) f.ResetVisible = f.ToggleVisible = f.SaveVisible = f.FeedingVisible = true;
  f.LevelPlusVisible = true;
  // After an edit the point buttons follow the edit rules. The loaded view reapplies the load
  // first. Any other state is the obtained view, which has no point buttons.
  if (f.ViewState == 3) {
    ShowPointButtons(f, true);
    ApplyVisibility(f, o, false);
  } else if (f.ViewState == 2) {
    ApplyLoadView(s, false, f.StoredLoad);
    ShowPointButtons(f, true);
    ApplyVisibility(f, o, true);
  } else {
    ApplyLoadView(s, true, false);
    ShowPointButtons(f, false);
  }

  f.AbilityBpText.clear();
  for (int i = 0; i < 5; ++i) {
    if (i) f.AbilityBpText += ' ';
    f.AbilityBpText += std::to_string(SimIntPart(s.simBp[i]));
  }
  f.AbilityStatsText.clear();
  for (int i = 0; i < 7; ++i) {
    if (i) f.AbilityStatsText += ' ';
    f.AbilityStatsText += std::to_string(SimIntPart(s.simStats[i]));
  }

  f.LevelLabel = std::to_string(RoundI(s.level));
  f.SpareLabel.clear();
  // HP and MP share one count of decimals, at least 1. For example, 123.25 and 45 give "123.25"
  // and "45.00".
  int d = std::max({1, Decimals(s.simStats[0]), Decimals(s.simStats[1])});
  f.HpLabel = Fixed(s.simStats[0], d);
  f.MpLabel = Fixed(s.simStats[1], d);
  d = std::max({2, Decimals(s.simStats[2]), Decimals(s.simStats[3]), Decimals(s.simStats[4])});
  for (int i = 0; i < 3; ++i) f.StatLabels[i] = Fixed(s.simStats[2 + i], d);
  d = std::max({1, Decimals(s.simStats[5]), Decimals(s.simStats[6])});
  for (int i = 3; i < 5; ++i) f.StatLabels[i] = Fixed(s.simStats[2 + i], d);
  f.FreeLabel = std::to_string(RoundI(s.freePoints));
  d = 1;
  for (double b : s.simBp) d = std::max(d, Decimals(b));
  for (int i = 0; i < 5; ++i) {
    // Rounded to three decimals, then cut to two: 12.3456 becomes 12346, then 1234.6, then 1234,
    // then 12.34. At most 2 decimals are shown.
    LD v = std::trunc(std::nearbyint(static_cast<LD>(s.simBp[i]) * 1000) / 10) / 100;
    f.BpLabels[i] = Fixed(static_cast<double>(v), std::min(d, 2));
    double add = s.added[i];
    f.AddedLabels[i] = AddedText(add);
  }

  if (ShowsSpeciesData(f.Pet)) {
    f.NameLabel = f.Pet.name;
    if (auto race = RaceFromLetter(f.Pet.raceLetter)) {
      f.RaceLabel = race->caption;
      f.RaceColour = race->colour;
    } else {
      f.RaceLabel.clear();
    }
    for (int i = 0; i < 4; ++i) {
      int v = f.Pet.elements[i];
      // Six pixels per whole ten points, so 35 gives 18. An empty bar moves its cap to -100.
      f.ElementBarWidths[i] = 6 * static_cast<int>(std::trunc(v / 10.0 + 0.000001));
      f.ElementCapLefts[i] = f.ElementBarWidths[i] == 0 ? -100 : f.ElementBarWidths[i] + 140;
      f.ElementLabels[i] = v == 0 ? std::string() : std::to_string(v);
    }
    f.SkillsLabel = f.Pet.skillSlots == 0 ? std::string() : std::to_string(f.Pet.skillSlots);
  } else {
    f.NameLabel = "無資料寵物";
    f.RaceLabel.clear();
    f.Pet.extras = SpeciesExtras{};
    f.ElementBarWidths.fill(0);
    f.ElementCapLefts.fill(-100);
    for (auto& l : f.ElementLabels) l.clear();
    f.SkillsLabel.clear();
  }
  f.RaceLetterField.clear();
  // Only a changed form overwrites the current slot.
  if (f.Dirty) StoreSlot(f, o);
}

bool LoadSimPet(SimForm& f, SessionOptions& o, SimSender sender, const SimSources& src, int selectedEntry) {
  // A full copy of the form is restored on failure, so a load that finds nothing leaves the window
  // unchanged.
  SimForm backup = f;
  f.RadioView = 1;
  f.NotesVisible = f.InfoVisible = false;
  f.ResetVisible = f.ToggleVisible = f.SaveVisible = f.FeedingVisible = f.FieldsVisible = true;
  f.Pet.notes.clear();
  f.Visible = true;
  f.Dirty = false;

  bool ok = false;
  if (sender == SimSender::Slot) {
    const PetSlot& slot = f.Slots[static_cast<std::size_t>(f.CurrentSlot - 1)];
    if (slot.occupied) {
      o.SimSourceKind = LoadFromSlot(slot, f.State, f.Ctx, f.Pet);
      // The slot's pet saves into its own entry, not into the last one loaded.
      if (o.SimSourceKind == kSourceLibrary) {
        f.LibraryEntryNumber = slot.entryNumber;
        f.LibraryDisplayName = slot.entryName;
      } else if (o.SimSourceKind == kSourceSaved) {
        f.SavedNumber = slot.entryNumber;
        f.SavedName = slot.entryName;
      }
      f.LibraryEntryKey = slot.entryKey;
      f.StoredLoad = true;
      ok = true;
    }
  } else if (sender == SimSender::LibraryList) {
    // A saved pet reloads its own entry number. Otherwise the selected entry is used, at least 1.
    int n = o.SimSourceKind == kSourceSaved ? f.SavedNumber : std::max(selectedEntry, 1);
    std::optional<PetLibraryEntry> e = src.libraryEntry ? src.libraryEntry(n) : std::nullopt;
    if (e) {
      std::optional<SpeciesExtras> extras = src.speciesExtras ? src.speciesExtras(e->name) : std::nullopt;
      LoadFromLibrary(*e, extras, o.CustomName != 0, f.State, f.Ctx, f.Pet);
      // A saved pet keeps its source kind and number, so it goes on saving into that entry.
      if (o.SimSourceKind != kSourceSaved) {
        o.SimSourceKind = kSourceLibrary;
        f.LibraryEntryNumber = n;
        f.LibraryDisplayName = e->displayName();
      }
      f.LibraryEntryKey = LibraryPetKey(*e);
      f.StoredLoad = true;
      ok = true;
    }
  } else if (o.SimSourceKind == kSourceAnswer) {
    std::optional<AnswerLoad> a = src.answer ? src.answer() : std::nullopt;
    if (a) {
      LoadFromAnswer(*a, f.State, f.Pet);
      f.CalcCurrentLevel = static_cast<int>(RoundI(a->currentLevel));
      f.StoredLoad = false;
      ok = true;
    }
  } else if (src.toolsPage) {
    LoadFromToolsPage(src.toolsPage(), f.State, f.Ctx, f.Pet);
    f.StoredLoad = false;
    ok = true;
  }
  if (!ok) {
    f = std::move(backup);
    return false;
  }
  // "當前" on the toggle means the obtained view is the one shown.
  bool obtainedView = f.ToggleCaption == "當前";
  f.ViewState = obtainedView ? 1 : 2;
  ApplyLoadView(f.State, obtainedView, f.StoredLoad);
  ShowPointButtons(f, !obtainedView);
  // A pet taken from a slot already matches that slot, so only other loads mark the form changed.
  if (sender != SimSender::Slot) f.Dirty = true;
  return true;
}

// Tags other than level plus, take back and 1..10 are ignored without a redraw.
void PressSimButton(SimForm& f, const SessionOptions& o, int tag, ButtonPress press) {
  if (tag == kLevelPlusTag)
    LevelCommand(f, o, press);
  else if (tag == kTakeBackTag)
    TakeBack(f, o);
  else if (tag >= 1 && tag <= 10)
    PointCommand(f, o, tag, press);
  else
    return;
  f.ViewState = 3;
  f.Dirty = true;
  RedrawSimForm(f, o);
}

void ReleaseSimButton(SimForm& f) {
  f.RepeatTimerOn = false;
  f.Held = false;
}

// The counter starts at 1 on the press. The fourth tick brings it to 5 and repeats the press, and
// every tick after that repeats it while the button is held. The repeated press is a plain left
// press, so it steps by one.
bool RepeatTick(SimForm& f, const SessionOptions& o) {
  if (!f.RepeatTimerOn) return false;
  f.RepeatCounter = std::min(f.RepeatCounter + 1, 5);
  if (f.RepeatCounter == 5 && f.Held) {
    PressSimButton(f, o, f.HeldButton, ButtonPress{});
    return true;
  }
  return false;
}

namespace {
// Library and saved pets reload their own entry; any other pet reloads from its calculator answer
// or tools page.
void ReloadStored(SimForm& f, SessionOptions& o, const SimSources& src) {
  if (o.SimSourceKind == kSourceLibrary || o.SimSourceKind == kSourceSaved)
    LoadSimPet(f, o, SimSender::LibraryList, src, f.LibraryEntryNumber);
  else
    LoadSimPet(f, o, SimSender::Other, src);
}
}  // namespace

void ResetSimulation(SimForm& f, SessionOptions& o, const SimSources& src) {
  // Returns to the view the toggle caption selects before reloading, discarding all edits.
  f.ViewState = f.ToggleCaption == "當前" ? 1 : 2;
  ReloadStored(f, o, src);
  RedrawSimForm(f, o);
}

void ToggleSimView(SimForm& f, SessionOptions& o, const SimSources& src) {
  if (f.ToggleCaption == "入手") {
    f.ToggleCaption = "當前";
    f.ViewState = 1;
  } else {
    f.ToggleCaption = "入手";
    f.ViewState = 2;
  }
  if (o.SimSourceKind == kSourceTools) {
    // A tools pet comes back from its slot. When the slot is empty, only the new view is applied
    // to the current state.
    if (!LoadSimPet(f, o, SimSender::Slot, src)) {
      ApplyLoadView(f.State, f.ViewState == 1, f.StoredLoad);
      ShowPointButtons(f, f.ViewState != 1);
    }
  } else {
    ReloadStored(f, o, src);
  }
  RedrawSimForm(f, o);
}

void StepSimSlot(SimForm& f, SessionOptions& o, int direction, const SimSources& src) {
  // A pet from a calculator answer stays put; slot numbers are clamped to 1..kPetSlotCount.
  if (o.SimSourceKind == kSourceAnswer) return;
  int next = std::clamp(f.CurrentSlot + (direction < 0 ? -1 : 1), 1, kPetSlotCount);
  if (next == f.CurrentSlot) return;
  f.CurrentSlot = next;
  f.SlotLabel = std::to_string(next) + "/5";
  // Moving onto an empty slot only changes the label and keeps the pet shown.
  if (!f.Slots[static_cast<std::size_t>(next - 1)].occupied) return;
  int radio = f.RadioView;
  LoadSimPet(f, o, SimSender::Slot, src);
  RedrawSimForm(f, o);
  // The load resets the radio view to 1, so the view shown before is restored.
  if (radio != 1) ShowSimulationView(f, o, radio);
}

void racechLevel(SimForm& f) {
  // A 'C' in the field brings back the last accepted level. Otherwise the first integer is
  // accepted, and 0 is accepted as empty.
  if (f.TargetLevelField.find('C') != std::string::npos) {
    f.TargetLevelField = f.LastAcceptedLevel;
    return;
  }
  int v = FirstInteger(f.TargetLevelField);
  f.LastAcceptedLevel = v == 0 ? std::string() : std::to_string(v);
}

void racechRace(SimForm& f) {
  if (auto race = RaceFromLetter(f.RaceLetterField)) {
    f.RaceLabel = race->caption;
    f.RaceColour = race->colour;
    f.RaceLetterField.clear();
  }
}

SimKeyAction FormKeyDown(SimForm& f, SessionOptions& o, SimKey key, const SimSources& src) {
  switch (key) {
    case SimKey::Alt1:
    case SimKey::Alt2:
    case SimKey::Alt3:
    case SimKey::Alt4:
    case SimKey::Alt5:
      // The five Alt digit keys are consecutive enumerators, so they set primary to 1..5.
      f.Ctx.primary = static_cast<int>(key) - static_cast<int>(SimKey::Alt1) + 1;
      return SimKeyAction::Handled;
    case SimKey::Grave:
      f.Ctx.primary = 0;
      return SimKeyAction::Handled;
    case SimKey::Esc:
      f.Visible = false;
      return SimKeyAction::Close;
    case SimKey::Enter: {
      int target = FirstInteger(f.TargetLevelField);
      long long level = RoundI(f.State.level);
      // Enter only raises the level, never past the last one, and only while the level plus button
      // shows.
      if (target > level && f.LevelPlusVisible) {
        long long n = std::min(target, kSimMaxLevel) - level;
        if (n > 0) StepSimulation(f.State, f.Ctx, 1, static_cast<int>(n));
        f.ViewState = 3;
        f.Dirty = true;
        RedrawSimForm(f, o);
        return SimKeyAction::Handled;
      }
      return SimKeyAction::None;
    }
    case SimKey::Left:
    case SimKey::Right:
      StepSimSlot(f, o, key == SimKey::Left ? -1 : 1, src);
      return SimKeyAction::Handled;
    case SimKey::PageUp:
    case SimKey::PageDown:
    case SimKey::Home:
    case SimKey::End:
    case SimKey::Up:
    case SimKey::Down:
      // List keys go to the library list only while the notes are hidden.
      return f.NotesVisible ? SimKeyAction::None : SimKeyAction::ListMove;
    case SimKey::AltC:
      return SimKeyAction::ClipboardAlt;
    case SimKey::CtrlC:
      return SimKeyAction::ClipboardCtrl;
    case SimKey::ShiftC:
      return SimKeyAction::ClipboardShift;
    case SimKey::Other:
      break;
  }
  return SimKeyAction::None;
}

bool HasPicture(const std::string& code) {
  // A code of digits counts as a picture only when its first integer is non-zero; any other
  // character makes it one too.
  if (FirstInteger(code) != 0) return true;
  return std::any_of(code.begin(), code.end(), [](char c) { return !(c >= '0' && c <= '9'); });
}

std::string PictureInfoText(const SimPet& pet) {
  static const char* kCards[6] = {"級普卡 可以封印", "級銀卡 可以封印", "級金卡 可以封印",
                                  "級普卡 不可封印", "級銀卡 不可封印", "級金卡 不可封印"};
  static const char* kBattle[10] = {"必殺", "反擊", "命中", "閃避", "毒",
                                    "酒醉", "昏睡", "混亂", "石化", "遺忘"};
  // Card values: [0] selects one of the six card texts for 1..6, [1] is the number written before
  // it, [2] is 1 or 0 for the source remark, and from [4] come ten battle values. A value of -1 at
  // [4] leaves the battle line out.
  const auto& L = pet.extras.cardValues;
  std::string t;
  if (L[0] >= 1 && L[0] <= 6) t += std::to_string(L[1]) + kCards[L[0] - 1];
  if (L[2] == 1)
    t += " 有1級來源 ";
  else if (L[2] == 0)
    t += " 無1級來源 ";
  t += "\r";
  const std::string& desc = pet.extras.description;
  // Only the description text before "]#[" is shown.
  t += desc.substr(0, desc.find("]#["));
  t += "\r\r";
  if (L[4] != -1) {
    std::string b;
    for (int i = 0; i < 10; ++i) {
      int v = L[4 + i];
      if (v != 0) {
        b += kBattle[i];
        if (v > 0) b += '+';
        // Battle values are clamped to ±100, and positive ones get a plus sign.
        b += std::to_string(v > 0 ? std::min(v, 100) : std::max(v, -100));
        b += " ";
      }
      // A line break follows the first four non-zero values and another follows the seventh.
      if (i == 3 && !b.empty() && b.find('\r') == std::string::npos) b += "\r";
      if (i == 6 && !b.empty()) b += "\r";
    }
    t += b;
  }
  return t;
}

bool NotesAvailable(const SessionOptions& o) {
  return o.SimSourceKind == kSourceLibrary || o.SimSourceKind == kSourceSaved;
}

void ShowSimulationView(SimForm& f, const SessionOptions& o, int tag) {
  // Notes exist only for library and saved pets. Otherwise only the status line changes.
  if (tag == 3 && !NotesAvailable(o)) {
    f.StatusText = kNoNotesStatus;
    return;
  }
  f.NotesVisible = f.InfoVisible = false;
  if (f.LevelPlusVisible) f.ResetVisible = f.ToggleVisible = f.SaveVisible = f.FeedingVisible = true;
  f.FieldsVisible = true;
  f.RadioView = std::clamp(tag, 1, 3);
  f.StatusText.clear();
  if (tag == 2 && !HasPicture(f.Pet.extras.pictureCode)) f.StatusText = kNoPictureStatus;
  if (tag == 2 && HasPicture(f.Pet.extras.pictureCode)) {
    f.InfoText = PictureInfoText(f.Pet);
    f.InfoVisible = true;
    f.ResetVisible = f.ToggleVisible = f.SaveVisible = f.FeedingVisible = false;
    f.FieldsVisible = false;
  } else if (tag == 3) {
    f.NotesVisible = true;
  }
}

PetEntryData CurrentEntryData(const SimForm& f, const SessionOptions& o) {
  const SimState& s = f.State;
  PetEntryData p;
  p.level = s.level;
  p.stats = s.simStats;
  p.raceCaption = f.RaceLabel;
  bool species = ShowsSpeciesData(f.Pet);
  p.hasSpeciesData = species;
  if (species) p.elements = f.Pet.elements;
  if (o.SimSourceKind == kSourceLibrary && !f.LibraryDisplayName.empty())
    p.displayName = f.LibraryDisplayName;
  else if (o.SimSourceKind == kSourceSaved && !f.SavedName.empty())
    p.displayName = f.SavedName;
  else
    p.displayName = f.NameLabel;
  p.name = f.Pet.speciesName.empty() ? f.Pet.name : f.Pet.speciesName;
  for (int i = 0; i < 5; ++i) {
    p.grades[i] = static_cast<int>(RoundI(s.grades[i]));
    p.bonus[i] = static_cast<int>(RoundI(s.bonus[i]));
    p.added[i] = static_cast<int>(RoundI(s.added[i]));
    // Corrections are stored in hundredths and the multiplier in twentieths, so K=1.15 gives 23.
    p.adjust100[i] = static_cast<int>(RoundI(s.adjust[i] * 100));
  }
  p.obtainedLevel = static_cast<int>(RoundI(s.obtainedLevel));
  p.series = static_cast<int>(RoundI(s.series));
  p.multiplier20 = static_cast<int>(RoundI(s.K * 20));
  p.simLevel = static_cast<int>(RoundI(s.level));
  p.maxGrades = f.Pet.maxGrades;
  p.raceCode = RaceCodeFromCaption(f.RaceLabel);
  p.skillSlots = f.Pet.skillSlots;
  p.notes = SplitNotes(f.Pet.notes);
  return p;
}

LibrarySaveResult SavePetToLibrary(SimForm& f, SessionOptions& o, SettingsStore& store) {
  int kind = o.SimSourceKind;
  // Only library and saved pets have an entry number; 0 asks SaveLibraryEntry for a new entry.
  int number = kind == kSourceLibrary ? f.LibraryEntryNumber : kind == kSourceSaved ? f.SavedNumber : 0;
  PetEntryData data = CurrentEntryData(f, o);
  // The entry may have been renamed in the library list since it was loaded or
  // saved: overwriting it keeps the name it has now.
  if (number >= 1 && number <= kLibraryMaxEntries) {
    std::string stored = ReadLibraryValue(store, number);
    // A stored value of "0" is not parsed. Only a stored display name containing '.' replaces the
    // window's name.
    if (stored != "0") {
      PetLibraryEntry e = ParseEntryText(stored, number);
      if (e.display.find('.') != std::string::npos) data.displayName = e.displayName();
    }
  }
  const std::string value = BuildEntryText(data);
  // Only into the entry that still holds the pet loaded (or last saved): the library
  // may have changed meanwhile (a delete from the command line, a second copy running).
  LibrarySaveResult r =
      SaveLibraryEntry(store, number, value, number > 0 ? f.LibraryEntryKey : std::string());
  // A save says where the pet went; a refused one or one that went to a new entry says why.
  f.StatusText = r.ok && r.message.empty() ? kSavedStatus + std::to_string(r.number) + " " + data.displayName
                                           : r.message;
  if (!r.ok) return r;
  // The new key lets the next save find this entry again.
  f.LibraryEntryKey = LibraryPetKey(value);
  auto& slot = f.Slots[static_cast<std::size_t>(f.CurrentSlot - 1)];
  if (kind == kSourceLibrary) {
    f.LibraryEntryNumber = r.number;
    f.LibraryDisplayName = data.displayName;
  } else {
    f.SavedNumber = r.number;
    f.SavedName = data.displayName;
    // A pet from any other source becomes a saved pet, and so does its occupied slot.
    o.SimSourceKind = kSourceSaved;
    if (slot.occupied) slot.sourceKind = kSourceSaved;
  }
  if (slot.occupied) {
    slot.entryNumber = r.number;
    slot.entryName = data.displayName;
    slot.entryKey = f.LibraryEntryKey;
  }
  return r;
}

// For example, {"a", "b#c", ""} becomes "a#bc#", and {""} becomes an empty notes text.
void SetNotes(SimForm& f, const std::vector<std::string>& linesIn) {
  // A memo's text split at its line breaks ends in an empty part after a final
  // break, and an empty memo is one empty part: neither is a line of notes.
  std::vector<std::string> lines = linesIn;
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  // "#" separates the lines in the stored entry, so it cannot be part of one.
  std::string notes;
  for (const auto& line : lines) {
    for (char c : line)
      if (c != '#' && c != '\r' && c != '\n') notes += c;
    notes += '#';
  }
  f.Pet.notes = lines.empty() ? std::string() : notes;
}

std::vector<std::string> NoteLines(const SimForm& f) { return SplitNotes(f.Pet.notes); }

void LibraryEntryDeleted(SimForm& f, SessionOptions& o) {
  // The pet shown counts as a tools pet from now on, so its next save makes a new entry.
  if (o.SimSourceKind == kSourceLibrary || o.SimSourceKind == kSourceSaved) o.SimSourceKind = kSourceTools;
  f.SavedNumber = 0;
  f.LibraryEntryNumber = 0;
  f.LibraryEntryKey.clear();
  // Entry numbers moved: the pets in the other slots count as not yet saved too.
  for (PetSlot& slot : f.Slots) {
    if (slot.sourceKind == kSourceLibrary || slot.sourceKind == kSourceSaved) slot.sourceKind = kSourceTools;
    slot.entryNumber = 0;
    slot.entryName.clear();
    slot.entryKey.clear();
  }
}

ClipPet ClipPetFromWindow(const SimForm& window, bool windowExists) {
  ClipPet pet;
  pet.present = windowExists && window.LevelPlusVisible;
  // The pointer refers into window, so the ClipPet must not outlive the form.
  pet.state = &window.State;
  pet.hasSpeciesData = window.Pet.hasSpeciesData;
  pet.maxGrades = window.Pet.maxGrades;
  pet.name = window.NameLabel;
  pet.nameLabel = window.NameLabel;
  pet.bpField = window.AbilityBpText;
  pet.statsField = window.AbilityStatsText;
  return pet;
}

}  // namespace zorvane
