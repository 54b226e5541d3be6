/*
 * Drives the pet simulation form through its free functions. A Fixture loads a fixed tools-page
 * pet into a SimForm. The tests then press buttons, send keys, step slots, toggle views, and save
 * to or reload from a library kept in a SettingsStore, checking labels and SimState after each
 * step. Every call mutates the SimForm and SessionOptions it is given, so each test works through
 * one pair in order. The library tests write an ini file in a per-process temp directory and
 * remove it at the end.
 */
#include "app/simform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "model/attributemodel.h"
#include "simulation/libraryview.h"
#include "store/settingsstore.h"

using namespace zorvane;
namespace fs = std::filesystem;

namespace {

// Builds a loaded form from a canned tools page. The page lambda captures this, so edits to page
// after construction reach the next LoadSimPet call. A copied Fixture would keep a lambda reading
// the original object's page, so instances are only used in place.
struct Fixture {
  SimForm f;
  SessionOptions o;
  SimSources src;
  ToolsPageLoad page;

  // Current and obtained levels come in as text; the defaults of 10 and 1 are what LoadAndDisplay
  // expects to show as 9 free points.
  explicit Fixture(const std::string& current = "10", const std::string& obtained = "1") {
    page.obtainedLevelText = obtained;
    page.currentLevelText = current;
    page.maxGradeText = "16 44 22 27 11";
    page.dropString = "0 0 0 0 0 ";
    page.randomString = "2 2 2 2 2 ";
    page.species.name = "殺人螳螂";
    page.species.raceLetter = "i";
    page.species.elements = {20, 80, 0, 0};
    page.species.skillSlots = 7;
    page.species.hasSpeciesData = true;
    src.toolsPage = [this] { return page; };
    // The source kind is set before loading so the session is a tools-page one; other tests show
    // that kind blocks notes but allows slot stepping and saving.
    o.SimSourceKind = kSourceTools;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a constructor; a failed load
    // marks the test failed but construction goes on.
    EXPECT_TRUE(LoadSimPet(f, o, SimSender::Other, src));
    // Redraw fills the labels and display fields that the tests read; the load alone leaves them
    // for this call.
    RedrawSimForm(f, o);
  }
  // A full press and release, so the repeat timer never fires between clicks.
  void Click(int tag, ButtonPress p = {}) {
    PressSimButton(f, o, tag, p);
    ReleaseSimButton(f);
  }
};

// The first ButtonPress field is the right-button flag, followed by ctrl, shift and alt.
ButtonPress Left(bool ctrl = false, bool shift = false, bool alt = false) {
  return {false, ctrl, shift, alt};
}
ButtonPress Right(bool ctrl = false, bool shift = false, bool alt = false) {
  return {true, ctrl, shift, alt};
}

}  // namespace

// Checks every label after a plain load, then reloads the same form as a pet without species data.
TEST(SimForm, LoadAndDisplay) {
  Fixture x;
  SimForm& f = x.f;
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(f.ViewState, 2);
  EXPECT_EQ(f.LevelLabel, "10");
  EXPECT_EQ(f.FreeLabel, "9");
  EXPECT_EQ(f.NameLabel, "殺人螳螂");
  EXPECT_EQ(f.RaceLabel, "昆蟲系");
  EXPECT_EQ(f.ElementLabels[0], "20");
  EXPECT_EQ(f.ElementLabels[2], "");
  EXPECT_EQ(f.ElementBarWidths[1], 48);
  EXPECT_EQ(f.ElementCapLefts[1], 188);
  EXPECT_EQ(f.SkillsLabel, "7");
  EXPECT_EQ(f.SpareLabel, "");
  // Nothing allocated yet: take back and the minus buttons are hidden.
  EXPECT_FALSE(f.TakeBackVisible);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(f.AddedLabels[i].empty());
  // 生命 and 魔力 share their decimals; 攻擊..敏捷 show at least two.
  EXPECT_EQ(f.HpLabel.size() - f.HpLabel.find('.'), f.MpLabel.size() - f.MpLabel.find('.'));
  EXPECT_GE(f.StatLabels[0].size() - f.StatLabels[0].find('.'), 3u);
  EXPECT_FALSE(f.AbilityBpText.empty());
  // The display stored the pet into slot 1.
  EXPECT_TRUE(f.Slots[0].occupied);
  EXPECT_EQ(f.Slots[0].level, 10);

  // A pet without species data.
  x.page.maxGradeText = "";
  // With no grade text and per-field drops, the same page loads as an unknown pet: no race, zero
  // element bars and picture code "0".
  x.page.dropFields = {"10", "10", "10", "10", "10"};
  LoadSimPet(f, x.o, SimSender::Other, x.src);
  RedrawSimForm(f, x.o);
  EXPECT_EQ(f.NameLabel, "無資料寵物");
  EXPECT_EQ(f.RaceLabel, "");
  EXPECT_EQ(f.ElementBarWidths, (std::array<int, 4>{}));
  EXPECT_EQ(f.Pet.extras.pictureCode, "0");
}

TEST(SimForm, PlusWithModifiersKeepsFreePointsAndHalfRule) {
  Fixture x;
  SimState& s = x.f.State;
  // Ctrl+Shift+left asks for 100 points: at most the free points, within the half rule.
  x.Click(8, Left(true, true));  // plus 速度
  EXPECT_EQ(x.f.ViewState, 3);
  long long sumInt = 0;
  for (double b : s.simBp) sumInt += SimIntPart(b);
  EXPECT_LE(s.added[3], 9);
  EXPECT_GE(s.added[3], 1);
  // The half rule as checked here: the stat's integer part may not exceed half of all integer
  // parts plus the remaining free points, plus one.
  EXPECT_LE(SimIntPart(s.simBp[3]), (sumInt + static_cast<long long>(s.freePoints)) / 2 + 1);
  // Points only move between added and free, so their sum stays 9.
  EXPECT_EQ(s.added[3] + s.freePoints, 9);
  EXPECT_EQ(x.f.AddedLabels[3], "+" + std::to_string(static_cast<int>(s.added[3])));
  EXPECT_TRUE(x.f.TakeBackVisible);
  // Minus takes one back; Shift+right takes all back; never below zero for kind 1.
  double before = s.added[3];
  // Tag 7 is the minus button paired with plus tag 8; both act on index 3.
  x.Click(7);
  EXPECT_EQ(s.added[3], before - 1);
  x.Click(7, Right(false, true));
  EXPECT_EQ(s.added[3], 0);
  x.Click(7);
  EXPECT_EQ(s.added[3], 0);
  EXPECT_EQ(s.freePoints, 9);
  // Shift+right on plus gives all free points (within the half rule); take back returns them.
  x.Click(2, Right(false, true));  // plus 體力
  EXPECT_GT(s.added[0], 0);
  // Take back clears every added entry at once, not only the last stat touched.
  x.Click(kTakeBackTag);
  EXPECT_EQ(s.added, SimBp{});
  EXPECT_EQ(s.freePoints, 9);
  EXPECT_EQ(x.f.FreeLabel, "9");
}

// Table of level-button presses starting from a given level. Traced from the rows: plain adds 1
// (10→11), ctrl adds 5 (10→15), ctrl+shift adds 100, alt goes to the next multiple of ten (13→20),
// ctrl+right adds 50, and no press passes 207.
TEST(SimForm, LevelButtonModifiers) {
  struct Case {
    const char* name;
    std::string current;
    int startLevel;  // levelled there before the press (0: stay at load)
    ButtonPress press;
    int want;
  } cases[] = {
      {"plain", "10", 0, Left(), 11},
      {"ctrl", "10", 0, Left(true), 15},
      {"ctrl+shift", "10", 0, Left(true, true), 110},
      {"alt to next ten", "13", 0, Left(false, false, true), 20},
      {"ctrl right", "10", 0, Right(true), 60},
      {"shift right to 100", "10", 0, Right(false, true), 100},
      {"alt right at loaded level adds one", "10", 0, Right(false, false, true), 11},
      {"alt right above loaded level removes one", "10", 15, Right(false, false, true), 14},
      {"shift right above 100 adds nothing", "10", 120, Right(false, true), 120},
      {"shift right at loaded level 120 adds one", "120", 0, Right(false, true), 121},
      {"shift left at 200 stops at 207", "10", 200, Left(false, true), 207},
      {"plain at 207 stays", "207", 0, Left(), 207},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture x(c.current);
    // A nonzero startLevel first jumps there with Enter. An ASSERT failure here returns from the
    // whole TEST body, so the remaining cases are skipped.
    if (c.startLevel) {
      x.f.TargetLevelField = std::to_string(c.startLevel);
      FormKeyDown(x.f, x.o, SimKey::Enter, x.src);
      ASSERT_EQ(x.f.State.level, c.startLevel);
    }
    x.Click(kLevelPlusTag, c.press);
    EXPECT_EQ(x.f.State.level, c.want);
    EXPECT_EQ(x.f.LevelLabel, std::to_string(c.want));
  }
}

TEST(SimForm, AutoRepeatCounts) {
  Fixture x;
  // Press at 0 ms, ticks every 100 ms, release at 1050 ms: eight clicks in all.
  PressSimButton(x.f, x.o, kLevelPlusTag, Left());
  // RepeatTick takes no time argument, so the millisecond figures are nominal; ten ticks after one
  // press raise the level by 8, so not every tick clicks.
  for (int t = 100; t <= 1000; t += 100) RepeatTick(x.f, x.o);
  ReleaseSimButton(x.f);
  // After release, a tick reports false and changes nothing.
  EXPECT_FALSE(RepeatTick(x.f, x.o));
  EXPECT_EQ(x.f.State.level, 18);
  // A right press does not repeat.
  PressSimButton(x.f, x.o, kLevelPlusTag, Right(true));
  EXPECT_FALSE(x.f.RepeatTimerOn);
}

TEST(SimForm, FieldRulesAndKeys) {
  Fixture x;
  SimForm& f = x.f;
  f.RaceLetterField = "D";
  // Letter D gives 龍系 in red and clears the field; the unknown "zz" that follows leaves the race
  // label as it was.
  racechRace(f);
  EXPECT_EQ(f.RaceLabel, "龍系");
  EXPECT_EQ(f.RaceColour, 0xFF0000u);
  EXPECT_EQ(f.RaceLetterField, "");
  f.RaceLetterField = "zz";
  racechRace(f);
  EXPECT_EQ(f.RaceLabel, "龍系");

  f.TargetLevelField = "50";
  // "50" is accepted. "50C" puts the field back to "50", and "0" clears the last accepted level.
  racechLevel(f);
  EXPECT_EQ(f.LastAcceptedLevel, "50");
  f.TargetLevelField = "50C";
  racechLevel(f);
  EXPECT_EQ(f.TargetLevelField, "50");
  f.TargetLevelField = "0";
  racechLevel(f);
  EXPECT_EQ(f.LastAcceptedLevel, "");

  // Alt plus a digit sets the primary context, and the grave key resets it to 0.
  EXPECT_EQ(FormKeyDown(f, x.o, SimKey::Alt4, x.src), SimKeyAction::Handled);
  EXPECT_EQ(f.Ctx.primary, 4);
  FormKeyDown(f, x.o, SimKey::Grave, x.src);
  EXPECT_EQ(f.Ctx.primary, 0);
  // Enter with 300 clamps the level to the 207 cap.
  f.TargetLevelField = "300";
  FormKeyDown(f, x.o, SimKey::Enter, x.src);
  EXPECT_EQ(f.State.level, 207);
  // PageDown and Ctrl+C come back as actions for the caller; Esc hides the form.
  EXPECT_EQ(FormKeyDown(f, x.o, SimKey::PageDown, x.src), SimKeyAction::ListMove);
  EXPECT_EQ(FormKeyDown(f, x.o, SimKey::CtrlC, x.src), SimKeyAction::ClipboardCtrl);
  EXPECT_EQ(FormKeyDown(f, x.o, SimKey::Esc, x.src), SimKeyAction::Close);
  EXPECT_FALSE(f.Visible);
}

TEST(SimForm, ViewToggleAndSlots) {
  Fixture x;
  SimForm& f = x.f;
  x.Click(kLevelPlusTag);
  x.Click(kLevelPlusTag);
  EXPECT_EQ(f.State.level, 12);
  // The obtained view shows level 1 with take back and every minus hidden, and the caption names
  // the view it will switch to.
  ToggleSimView(f, x.o, x.src);
  EXPECT_EQ(f.ToggleCaption, "當前");
  EXPECT_EQ(f.ViewState, 1);
  EXPECT_EQ(f.State.level, 1);
  EXPECT_FALSE(f.TakeBackVisible);
  EXPECT_EQ(f.MinusVisible, (std::array<bool, 5>{}));
  // Toggling back restores level 12, so the current-view state survives the obtained view.
  ToggleSimView(f, x.o, x.src);
  EXPECT_EQ(f.ToggleCaption, "入手");
  EXPECT_EQ(f.State.level, 12);

  // Slots: stepping to an empty slot changes only the label; the next change stores there.
  StepSimSlot(f, x.o, +1, x.src);
  EXPECT_EQ(f.SlotLabel, "2/5");
  EXPECT_EQ(f.State.level, 12);
  EXPECT_FALSE(f.Slots[1].occupied);
  x.Click(kLevelPlusTag);
  EXPECT_TRUE(f.Slots[1].occupied);
  EXPECT_EQ(f.Slots[1].level, 13);
  StepSimSlot(f, x.o, -1, x.src);
  EXPECT_EQ(f.State.level, 12);
  // Six steps from slot 2 stop at 5: stepping clamps rather than wrapping.
  for (int i = 0; i < 6; ++i) StepSimSlot(f, x.o, +1, x.src);
  EXPECT_EQ(f.CurrentSlot, 5);
  EXPECT_EQ(f.SlotLabel, "5/5");
  // Answers do not step slots.
  x.o.SimSourceKind = kSourceAnswer;
  StepSimSlot(f, x.o, -1, x.src);
  EXPECT_EQ(f.CurrentSlot, 5);
}

TEST(SimForm, PictureInfoText) {
  SimPet p;
  p.extras.pictureCode = "101";
  p.extras.cardValues = {2, 30, 1, 0, 10, 0, 120, -5, 3, 0, 8, 0, 0, 0};
  // The expected text shows the description cut before its trailing "]#[c255" part.
  p.extras.description = "會飛的蟲]#[c255";
  EXPECT_EQ(PictureInfoText(p),
            "30級銀卡 可以封印 有1級來源 \r會飛的蟲\r\r必殺+10 命中+100 閃避-5 \r毒+3 昏睡+8 \r");
  p.extras.cardValues = {7, 1, 0, 0, -1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  // These card values give a different prefix; the description still comes through with the same
  // cut.
  EXPECT_EQ(PictureInfoText(p), " 無1級來源 \r會飛的蟲\r\r");
  // A picture code starting with a letter counts; "0" and an empty code do not.
  EXPECT_TRUE(HasPicture("101"));
  EXPECT_TRUE(HasPicture("t01"));
  EXPECT_FALSE(HasPicture("0"));
  EXPECT_FALSE(HasPicture(""));
}

TEST(SimForm, SaveReloadAndFullLibrary) {
  // The per-process directory name keeps concurrent runs apart, and remove_all first clears
  // anything left by an aborted run.
  fs::path dir = fs::temp_directory_path() / ("zorvane-simform-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  SettingsStore store((dir / "mypet.ini").string());

  Fixture x;
  x.Click(kLevelPlusTag, Left(true));  // level 15
  x.Click(4, Left(true));              // 5 points into 力量
  // The first save becomes entry 1 and turns the session into a saved one.
  LibrarySaveResult r = SavePetToLibrary(x.f, x.o, store);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(x.o.SimSourceKind, kSourceSaved);
  // Saving again overwrites the same entry.
  x.Click(kLevelPlusTag);
  EXPECT_EQ(SavePetToLibrary(x.f, x.o, store).number, 1);
  EXPECT_EQ(ReadLibrary(store).size(), 1u);
  // Alt+right above the loaded level removes one, 16→15.
  x.Click(kLevelPlusTag, Right(false, false, true));  // back to 15

  // Reopen from the library: the same pet at the same level with the same stats.
  SimForm g;
  SessionOptions o2;
  o2.SimSourceKind = kSourceLibrary;
  SimSources src;
  src.libraryEntry = [&store](int n) -> std::optional<PetLibraryEntry> {
    auto lib = ReadLibrary(store);
    if (n < 1 || n > static_cast<int>(lib.size())) return std::nullopt;
    return lib[static_cast<std::size_t>(n - 1)];
  };
  // Save again so the stored entry holds level 15 before it is reopened.
  ASSERT_TRUE(SavePetToLibrary(x.f, x.o, store).ok);
  SimStats shown = x.f.State.simStats;
  ASSERT_TRUE(LoadSimPet(g, o2, SimSender::LibraryList, src, 1));
  RedrawSimForm(g, o2);
  EXPECT_EQ(g.State.level, 15);
  EXPECT_EQ(g.State.added, x.f.State.added);
  // Stats are compared with a 1e-9 tolerance, because they are recomputed from the saved entry
  // rather than read back.
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(g.State.simStats[i], shown[i], 1e-9) << i;
  EXPECT_EQ(g.NameLabel, "殺人螳螂");
  EXPECT_EQ(g.RaceLabel, "昆蟲系");

  // Fill the library: a new save refuses with a message and writes nothing.
  for (int i = 2; i <= 100; ++i) ASSERT_TRUE(SaveLibraryEntry(store, 0, "Lv  1|無種族 無屬性   .x||,x").ok);
  // A fresh tools pet has no library entry, so its save would have to add a new one.
  Fixture y;
  LibrarySaveResult full = SavePetToLibrary(y.f, y.o, store);
  EXPECT_FALSE(full.ok);
  EXPECT_EQ(y.f.StatusText, kLibraryFullMessage);
  EXPECT_EQ(y.o.SimSourceKind, kSourceTools);
  EXPECT_EQ(ReadLibrary(store).size(), 100u);
  // Not reached if an ASSERT above fails, which leaves the temp directory behind until the next
  // run clears it.
  fs::remove_all(dir);
}

TEST(SimForm, NotesTravelWithTheSave) {
  Fixture x;
  SetNotes(x.f, {"第一行", "有#號", "三"});
  // '#' is removed from note lines, since the entry text below uses '#' after each note and "##"
  // before the first.
  EXPECT_EQ(NoteLines(x.f), (std::vector<std::string>{"第一行", "有號", "三"}));
  PetEntryData d = CurrentEntryData(x.f, x.o);
  std::string v = BuildEntryText(d);
  EXPECT_EQ(v.substr(v.find("##")), "##第一行#有號#三#");
  // An empty memo, or no lines at all, saves no notes; a final line break adds no line.
  for (const std::vector<std::string>& none : {std::vector<std::string>{}, std::vector<std::string>{""}}) {
    SetNotes(x.f, none);
    v = BuildEntryText(CurrentEntryData(x.f, x.o));
    EXPECT_EQ(v.find("##"), std::string::npos) << v;
  }
  SetNotes(x.f, {"abc", ""});
  v = BuildEntryText(CurrentEntryData(x.f, x.o));
  EXPECT_EQ(v.substr(v.find("##")), "##abc#");
  // RowAfterDelete results are pinned for three argument pairs, including a second argument larger
  // than the first.
  EXPECT_EQ(RowAfterDelete(3, 2), 2);
  EXPECT_EQ(RowAfterDelete(1, 0), 0);
  EXPECT_EQ(RowAfterDelete(2, 5), 2);
}

TEST(SimForm, StoredPetsKeepTheirOwnEntriesAcrossSlotsRenamesAndDeletes) {
  fs::path dir = fs::temp_directory_path() / ("zorvane-simform-slots-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  SettingsStore store((dir / "mypet.ini").string());
  // Two pets in the library: a level 15 and a level 20 mantis.
  for (const char* level : {"15", "20"}) {
    Fixture x(level);
    ASSERT_TRUE(SavePetToLibrary(x.f, x.o, store).ok);
  }
  ASSERT_EQ(ReadLibrary(store).size(), 2u);
  // Snapshot of entry 2's raw text, used to prove later saves of the first pet leave it alone.
  const std::string second = ReadLibraryValue(store, 2);

  SimForm f;
  SessionOptions o;
  SimSources src;
  src.libraryEntry = [&store](int n) -> std::optional<PetLibraryEntry> {
    std::string v = ReadLibraryValue(store, n);
    // As this lambda treats the store, the value "0" means no entry.
    if (v == "0") return std::nullopt;
    return ParseEntryText(v, n);
  };
  // An ASSERT inside this lambda returns only from the lambda, so the test goes on after a failed
  // open.
  auto open = [&](int n) {
    o.SimSourceKind = kSourceLibrary;
    ASSERT_TRUE(LoadSimPet(f, o, SimSender::LibraryList, src, n));
    RedrawSimForm(f, o);
  };
  open(1);  // slot 1: entry 1
  StepSimSlot(f, o, +1, src);
  open(2);                     // slot 2: entry 2
  StepSimSlot(f, o, -1, src);  // back to the first pet
  ASSERT_EQ(f.State.level, 15);
  // Press and release by hand, the same as Fixture::Click.
  PressSimButton(f, o, kLevelPlusTag, {});
  ReleaseSimButton(f);
  // The slot keeps the entry it was loaded from, so this save writes entry 1 even after the visit
  // to slot 2.
  LibrarySaveResult r = SavePetToLibrary(f, o, store);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.number, 1);
  EXPECT_EQ(ReadLibraryValue(store, 2), second);  // the other pet is untouched
  EXPECT_EQ(ParseEntryText(ReadLibraryValue(store, 1), 1).level(), 16);

  // A rename in the library list survives the next save of the open pet.
  ASSERT_TRUE(RenameLibraryEntry(store, 1, "我的螳螂"));
  ASSERT_TRUE(SavePetToLibrary(f, o, store).ok);
  EXPECT_EQ(ParseEntryText(ReadLibraryValue(store, 1), 1).displayName(), "我的螳螂");
  EXPECT_EQ(ParseEntryText(ReadLibraryValue(store, 1), 1).name, "殺人螳螂");

  // After a delete no slot still points at a moved entry: saves append.
  ASSERT_TRUE(DeleteLibraryEntry(store, 1));
  // Must follow DeleteLibraryEntry so the slots drop entry numbers that the delete shifted.
  LibraryEntryDeleted(f, o);
  StepSimSlot(f, o, +1, src);
  EXPECT_EQ(f.State.level, 20);
  r = SavePetToLibrary(f, o, store);
  ASSERT_TRUE(r.ok);
  // After the delete one entry remains, so this save appends as number 2.
  EXPECT_EQ(r.number, 2);
  EXPECT_EQ(ReadLibrary(store).size(), 2u);
  fs::remove_all(dir);
}

TEST(SimForm, SlotKeepsTheSpeciesNameOfACustomNamedPet) {
  SimForm f;
  SessionOptions o;
  // With CustomName set, the form shows the entry's custom name, while CurrentEntryData keeps the
  // stored name.
  o.CustomName = 1;
  o.SimSourceKind = kSourceLibrary;
  SimSources src;
  src.libraryEntry = [](int n) -> std::optional<PetLibraryEntry> {
    return ParseEntryText(
        std::string("Lv 12| 713| 412| 786|  63| 177| 10| 10|昆蟲系 地20水80.小綠||16 44 22 27 11 "
                    "2 2 2 2 2 1 0 20 12 11 0 0 0 0 0 0 0 0 0 22 26 17 19 16 3 20 80 0 0 8 ,改造綠色口臭鬼"),
        n);
  };
  ASSERT_TRUE(LoadSimPet(f, o, SimSender::LibraryList, src, 1));
  RedrawSimForm(f, o);
  // Step to slot 2, load the same entry there, then come back to check that slot 1 restored both
  // names.
  StepSimSlot(f, o, +1, src);
  ASSERT_TRUE(LoadSimPet(f, o, SimSender::LibraryList, src, 1));
  RedrawSimForm(f, o);
  StepSimSlot(f, o, -1, src);
  EXPECT_EQ(f.NameLabel, "小綠");
  EXPECT_EQ(CurrentEntryData(f, o).name, "改造綠色口臭鬼");
}

TEST(SimForm, StoredCorrectionsSurviveTheObtainedViewInASlot) {
  SimForm f;
  SessionOptions o;
  SimSources src;
  src.libraryEntry = [](int n) -> std::optional<PetLibraryEntry> {
    // Only entry 1 carries a correction, -2 in the first field; it loads as adjust[0] of -0.02.
    const char* adjust = n == 1 ? "-2 0 0 0 0" : "0 0 0 0 0";
    return ParseEntryText(
        std::string("Lv 12| 713| 412| 786|  63| 177| 10| 10|昆蟲系 地20水80.小綠||16 44 22 27 11 "
                    "2 2 2 2 2 1 0 20 12 11 0 0 0 0 ") +
            adjust + " 22 26 17 19 16 3 20 80 0 0 8 ,改造綠色口臭鬼",
        n);
  };
  auto open = [&](int n) {
    o.SimSourceKind = kSourceLibrary;
    ASSERT_TRUE(LoadSimPet(f, o, SimSender::LibraryList, src, n));
    RedrawSimForm(f, o);
  };
  open(1);
  const SimStats loaded = f.State.simStats;
  ASSERT_NEAR(f.State.adjust[0], -0.02, 1e-12);
  ToggleSimView(f, o, src);  // obtained view: slot 1 is stored from here
  ASSERT_EQ(f.ViewState, 1);
  StepSimSlot(f, o, +1, src);
  open(2);
  ToggleSimView(f, o, src);  // back to the current view, on the second pet
  ASSERT_EQ(f.ToggleCaption, "入手");
  // Back to slot 1, which was stored while the obtained view was showing.
  StepSimSlot(f, o, -1, src);
  // The first pet comes back with its stored correction, as the library holds it.
  EXPECT_NEAR(f.State.adjust[0], -0.02, 1e-12);
  EXPECT_EQ(CurrentEntryData(f, o).adjust100, (std::array<int, 5>{-2, 0, 0, 0, 0}));
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(f.State.simStats[i], loaded[i], 1e-9) << i;
}

TEST(SimForm, NotesViewOnlyForAPetOfTheLibrary) {
  struct Case {
    int source;
    bool notes;
  } cases[] = {{kSourceAnswer, false}, {kSourceTools, false}, {kSourceLibrary, true}, {kSourceSaved, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    SimForm f;
    SessionOptions o;
    o.SimSourceKind = c.source;
    // RadioView starts at 1 so the test can see whether the request for view 3 takes effect.
    f.RadioView = 1;
    EXPECT_EQ(NotesAvailable(o), c.notes);
    ShowSimulationView(f, o, 3);
    // Without notes the view stays as it was and the status line says why.
    EXPECT_EQ(f.RadioView, c.notes ? 3 : 1);
    EXPECT_EQ(f.NotesVisible, c.notes);
    EXPECT_EQ(f.StatusText, c.notes ? "" : kNoNotesStatus);
  }
}
