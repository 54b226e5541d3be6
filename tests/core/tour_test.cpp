// The guided first calculation, the help button and the shell's small commands.
#include "app/tour.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/shellcommands.h"
#include "app/shelltexts.h"
#include "common/sessionoptions.h"
#include "common/version.h"
#include "store/settingsstore.h"
#include "titles/titles.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

// A whole tour: the calculate command and the timer alternate as a user would see them.
TEST(Tour, SevenStepsInOrder) {
  // A default-constructed TourState is idle, so only a matching calculation line can start it.
  TourState tour;
  // Calculations with other input never start it.
  EXPECT_FALSE(TourBeforeCalculation(tour, "90血1327魔2694攻363防453敏286").skipCalculation);
  EXPECT_FALSE(tour.running());
  EXPECT_EQ(TourAfterCalculation(tour).pointer, TourPointer::None);

  // A line containing "新手" starts step 1 in place of a calculation: the stats field gets the first
  // tour input, the hint shows at once for 5000 ms, and the grades and ratio fields are disabled.
  TourStep s = TourBeforeCalculation(tour, "新手?");
  EXPECT_EQ(tour.step, 1);
  EXPECT_TRUE(s.skipCalculation);
  EXPECT_EQ(*s.statsText, kTourFirstInput);
  EXPECT_EQ(*s.statsHint, kTourHintStart);
  EXPECT_EQ(s.hintDelayMs, 0);
  EXPECT_EQ(s.hintDurationMs, 5000);
  EXPECT_EQ(s.gradesAndRatioEnabled, std::optional<bool>(false));

  // Timer ticks while a calculation is awaited change nothing.
  EXPECT_EQ(TourTimerTick(tour, 0).statsText, std::nullopt);
  EXPECT_EQ(tour.step, 1);

  // "新手" typed again during the tour does not restart it.
  EXPECT_FALSE(TourBeforeCalculation(tour, kTourFirstInput).skipCalculation);
  // Steps 1, 2 and 5 advance only here, after a calculation finishes; steps 3, 4, 6 and 7 advance
  // on timer ticks.
  s = TourAfterCalculation(tour);
  EXPECT_EQ(tour.step, 2);
  EXPECT_EQ(*s.statsText, kTourForumInput);
  EXPECT_TRUE(s.caretAtEnd);
  EXPECT_EQ(*s.statsHint, kTourHintAuto);
  EXPECT_EQ(s.pointer, TourPointer::StatsField);
  EXPECT_EQ(s.pointerDx, 20);
  EXPECT_EQ(s.pointerDy, 12);

  // Step 3 presses the analysis button itself and starts the timer that drives steps 4 and 5.
  s = TourAfterCalculation(tour);
  EXPECT_EQ(tour.step, 3);
  EXPECT_TRUE(s.pressAnalysis);
  EXPECT_EQ(*s.statsHint, kTourHintForum);
  EXPECT_EQ(s.timer, TourTimer::Start);

  // Step 4 clears the stats hint, fills the next input, points at the help button and sets the
  // interval to 3000 ms.
  s = TourTimerTick(tour, 0);
  EXPECT_EQ(tour.step, 4);
  EXPECT_EQ(*s.helpHint, kTourHelpHintFox);
  EXPECT_EQ(s.pointer, TourPointer::HelpButton);
  EXPECT_EQ(*s.statsHint, "");
  EXPECT_EQ(*s.statsText, kTourFoxInput);
  EXPECT_TRUE(s.hideSimulation);
  EXPECT_EQ(s.timerInterval, 3000);

  // Step 5 raises the hint by 20, puts back the help hint and focuses the input, then waits for
  // the user's calculation.
  s = TourTimerTick(tour, 0);
  EXPECT_EQ(tour.step, 5);
  EXPECT_EQ(*s.statsHint, kTourHintNewResult);
  EXPECT_EQ(s.statsHintRaise, 20);
  EXPECT_TRUE(s.restoreHelpHint);
  EXPECT_TRUE(s.forceSimpleView);
  EXPECT_TRUE(s.focusInput);

  // Step 5 waits for a calculation; the fox line forces the simple view before it.
  EXPECT_EQ(TourTimerTick(tour, 0).statsHint, std::nullopt);
  // Only the exact fox line forces the simple view; the line below, which differs in its last
  // number, does not.
  EXPECT_TRUE(TourBeforeCalculation(tour, kTourFoxInput).forceSimpleView);
  EXPECT_FALSE(TourBeforeCalculation(tour, "1妖狐91 105 40 32 34").forceSimpleView);
  s = TourAfterCalculation(tour);
  EXPECT_EQ(tour.step, 6);
  EXPECT_EQ(*s.statsHint, kTourHintMeaning);
  EXPECT_EQ(s.timer, TourTimer::Start);

  // Step 7 points 160 px right and 5 px down from the list and holds both the timer and the hint
  // for 8000 ms.
  s = TourTimerTick(tour, 0);
  EXPECT_EQ(tour.step, 7);
  EXPECT_EQ(*s.listHint, kTourListHint);
  EXPECT_EQ(s.pointer, TourPointer::SingleAnalysisList);
  EXPECT_EQ(s.pointerDx, 160);
  EXPECT_EQ(s.pointerDy, 5);
  EXPECT_EQ(s.timerInterval, 8000);
  EXPECT_EQ(s.hintDurationMs, 8000);

  // The tick after step 7 ends the tour, re-enables grades and ratio, and shows the final hint
  // after 1000 ms for 3000 ms.
  s = TourTimerTick(tour, 0);
  EXPECT_FALSE(tour.running());
  EXPECT_EQ(*s.statsHint, kTourHintFinal);
  EXPECT_EQ(s.statsHintRaise, 30);
  EXPECT_EQ(*s.listHint, "");
  EXPECT_EQ(s.hintDelayMs, 1000);
  EXPECT_EQ(s.hintDurationMs, 3000);
  EXPECT_EQ(s.gradesAndRatioEnabled, std::optional<bool>(true));
  // With no idle tip shown yet, the timer goes on into the tip sequence.
  EXPECT_EQ(s.timer, TourTimer::Keep);
  // After the tour, calculations leave the pointer alone and "新手" starts it again.
  EXPECT_EQ(TourAfterCalculation(tour).pointer, TourPointer::None);
  EXPECT_TRUE(TourBeforeCalculation(tour, "我是新手").skipCalculation);
}

TEST(Tour, LastStepStopsTheTimerOnceTipsWereShown) {
  // The second argument of TourTimerTick is the count of idle tips already shown: 0 keeps the
  // timer after the last step, 2 stops it.
  TourState tour{7};
  EXPECT_EQ(TourTimerTick(tour, 2).timer, TourTimer::Stop);
}

TEST(Tour, IdleTipSequence) {
  int drawnFrom = 0;
  // The stub records the bound it was asked for and returns n - 1, the last valid index.
  auto random = [&](int n) {
    drawnFrom = n;
    return n - 1;
  };
  // Tick 0 always shows the help-pointer status without drawing a random number.
  EXPECT_EQ(*IdleTipTick(0, random).status, kStatusHelpPointer);
  const IdleTip tip = IdleTipTick(1, random);
  // Tick 1 draws one tip among 125.
  EXPECT_EQ(drawnFrom, 125);
  ASSERT_TRUE(tip.status);
  EXPECT_FALSE(tip.status->empty());
  // A broken random source cannot index past the list.
  EXPECT_TRUE(IdleTipTick(1, [](int) { return 999; }).status);
  // Ticks 2 and 3 change neither the status nor the timer; tick 4 ends the sequence and restores
  // the fields.
  EXPECT_FALSE(IdleTipTick(2, random).status);
  EXPECT_FALSE(IdleTipTick(3, random).stopTimer);
  const IdleTip end = IdleTipTick(4, random);
  EXPECT_TRUE(end.stopTimer && end.clearSmartHint && end.enableFields);
}

class ShellStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and separate tests out of each other's
    // directory; removing it first drops leftovers from an aborted run.
    m_dir = fs::temp_directory_path() / ("zv_shell_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    user.Open((m_dir / "mypet.ini").string());
  }
  void TearDown() override { fs::remove_all(m_dir); }
  fs::path m_dir;
  SettingsStore user;
};

TEST_F(ShellStoreTest, HelpButtonFirstPressTeachesLaterPressesOpenThePage) {
  // The first press outside the tour only teaches: it sets the counter to 1 and writes the version
  // marker that later enables storing the topmost switch.
  HelpPress p = PressHelp(user, false);
  EXPECT_TRUE(p.newbie);
  EXPECT_FALSE(p.openPage);
  EXPECT_EQ(user.ReadString(kFanSection, "閱讀說明"), "1");
  EXPECT_EQ(user.ReadString(kVersionSection, "3.11"), "自由");

  p = PressHelp(user, false);
  EXPECT_FALSE(p.newbie);
  EXPECT_TRUE(p.openPage);
  EXPECT_EQ(p.url, kHelpUrlDefault);
  EXPECT_EQ(p.status, "");

  // Ignored while the tour runs: the counter stays.
  EXPECT_TRUE(PressHelp(user, true).ignored);
  EXPECT_EQ(user.ReadString(kFanSection, "閱讀說明"), "2");

  // Counter 10: the intermediate study marker and the status; 20: the title itself.
  user.WriteString(kFanSection, "閱讀說明", "10");
  p = PressHelp(user, false);
  EXPECT_EQ(p.status, kStudyStatus);
  EXPECT_EQ(user.ReadString(kTitleSection, kTitleStudy), StudyHalfMarker());
  EXPECT_FALSE(TitleHeld(user, kTitleStudy));
  // At 20 the next press grants the study title and still increments the counter, giving 21.
  user.WriteString(kFanSection, "閱讀說明", "20");
  PressHelp(user, false);
  EXPECT_TRUE(TitleHeld(user, kTitleStudy));
  EXPECT_EQ(user.ReadString(kFanSection, "閱讀說明"), "21");
}

TEST_F(ShellStoreTest, HelpPageAddressIsAnHttpsSetting) {
  const struct {
    const char* setting;
    const char* url;
  } cases[] = {
      {"https://example.org/zorvane/help", "https://example.org/zorvane/help"},
      {"http://example.org/", kHelpUrlDefault},
      {"file:///etc/passwd", kHelpUrlDefault},
      {"/usr/bin/xterm", kHelpUrlDefault},
      {"https://", kHelpUrlDefault},
      {"https://a b", kHelpUrlDefault},
  };
  // Only an https address with a host and no spaces is taken; every other setting falls back to
  // the default page.
  for (const auto& c : cases) {
    user.WriteString(kSettingSection, kHelpUrlKey, c.setting);
    EXPECT_EQ(HelpPageUrl(user), c.url) << c.setting;
  }
}

TEST(SavedResults, TextOfARecordingRun) {
  std::vector<RecordedEntry> entries(2);
  entries[0].levelsBefore = 89;
  entries[0].stats = {1327, 2694, 363, 453, 286, 0, 0};
  entries[1].levelsBefore = 90;
  entries[1].stats = {1340, 2710, 365, 456, 288, 0, 0};
  // The bare \r in the second field becomes \r\n, and each entry prints levelsBefore + 1 and its
  // first five stats with a trailing space, so 89 becomes "90 1327 2694 363 453 286 ".
  SavedResultsInput in{"鬼靈", "體 力 防\r1 2 3", false, "1", "", &entries};
  EXPECT_EQ(*SavedResultsText(in),
            "鬼靈 體 力 防\r\n1 2 3\r\n90 1327 2694 363 453 286 \r\n91 1340 2710 365 456 288 \r\n");

  // With the obtained stats in use, the line "1 91 105 40 32 33" (obtained level, then stats) goes
  // before the entries.
  in.abilityInUse = true;
  in.obtainedLevel = "1";
  in.obtainedStats = "91 105 40 32 33";
  EXPECT_EQ(*SavedResultsText(in),
            "鬼靈 體 力 防\r\n1 2 3\r\n1 91 105 40 32 33\r\n"
            "90 1327 2694 363 453 286 \r\n91 1340 2710 365 456 288 \r\n");

  // One saved result copies nothing, unless five obtained stats are in use.
  entries.pop_back();
  in.abilityInUse = false;
  EXPECT_FALSE(SavedResultsText(in));
  in.abilityInUse = true;
  EXPECT_TRUE(SavedResultsText(in));
  // Three obtained stats are not five, so a single saved result again copies nothing.
  in.obtainedStats = "91 105 40";
  EXPECT_FALSE(SavedResultsText(in));
  // After "停止" the run is empty.
  entries.clear();
  in.obtainedStats = "91 105 40 32 33";
  EXPECT_FALSE(SavedResultsText(in));
}

TEST_F(ShellStoreTest, TopmostCustomNameAndStatusSwitches) {
  SessionOptions o;
  // Without the help-read marker the switch works but is not stored.
  EXPECT_EQ(ToggleNotTopmost(o, user), 1);
  EXPECT_EQ(user.ReadString(kFanSection, "最前", "none"), "none");
  user.WriteString(kVersionSection, "3.11", "自由");
  EXPECT_EQ(ToggleNotTopmost(o, user), 0);
  EXPECT_EQ(user.ReadString(kFanSection, "最前"), "0");
  EXPECT_EQ(ToggleNotTopmost(o, user), 1);
  EXPECT_EQ(user.ReadString(kFanSection, "最前"), "1");

  // Custom names need TitlesUnlock of at least 2 in these cases; a refusal leaves CustomName at 0.
  o.TitlesUnlock = 1;
  EXPECT_FALSE(ToggleCustomName(o, user));
  EXPECT_EQ(o.CustomName, 0);
  o.TitlesUnlock = 2;
  EXPECT_TRUE(ToggleCustomName(o, user));
  EXPECT_EQ(o.CustomName, 1);
  EXPECT_EQ(user.ReadString(kFanSection, "自訂名"), "1");

  // Without a 版本歡迎 setting, or with no store at all, any index gives the version text; with it,
  // index 1 gives the welcome and 0 the version.
  EXPECT_EQ(StatusToggleText(&user, 1), kVersionText);
  user.WriteString(kSettingSection, "版本歡迎", "歡迎回來");
  EXPECT_EQ(StatusToggleText(&user, 0), kVersionText);
  EXPECT_EQ(StatusToggleText(&user, 1), "歡迎回來");
  EXPECT_EQ(StatusToggleText(nullptr, 2), kVersionText);
}

}  // namespace
}  // namespace zorvane
