// zorvane-cli estimate: the stat estimator from 生命 and 魔力.
#include <cstdio>

#include "app/toolsjson.h"
#include "cli/commands.h"
#include "cli/toolargs.h"
#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "simulation/estimator.h"

namespace zorvane::cli {
namespace {

// The option table drives both argument reading and help: ReadToolArgs checks the command line
// against it, and PrintHelpIfAsked and HelpText print from it.
const CommandDeclaration kCommand{
    "estimate",
    "(--grades \"體 力 防 敏 魔\" | --species 名字) --level 等級 --hpmp \"生命 魔力\" [選項]",
    "由等級、入手等級、生命與魔力估計純加點寵物的攻防敏精回（與掉檔範圍）。",
    {{"grades", "\"體 力 防 敏 魔\"", "最高檔次（五個數）"},
     {"species", "名字", "由寵物資料取得檔次與能力倍率"},
     {"edition", "原版|永恆初心",
      "兩份寵物資料的檔次不同時用哪一份（預設為 mypet.ini 記住的選擇，否則原版）"},
     {"ratio", "倍率", "能力倍率（預設 20）"},
     {"level", "等級", "當前等級"},
     {"obtained", "等級", "入手等級（預設 1）"},
     {"hpmp", "\"生命 魔力\"", "當前的生命與魔力"},
     {"attr", "血|攻|防|敏|魔", "全部加點的屬性（血 = 體力；省略表示未加點）"},
     {"quick", nullptr, "快速估計（野模式），否則完整搜索"},
     {"limits", "檔次範圍", "如 \"1 0 0 2 0\" 或 \"4 4 4 4 4;0 0 0 0 0\""},
     {"obtained-ability", "入手能力", "入手時的能力（5 或 7 個數），只用於完整搜索"},
     {"clipboard", nullptr, "輸出複製到剪貼簿的文字（含掉檔行）"},
     {"json", nullptr,
      "一行 {found, quick, stats:{min, max}（攻 防 敏 精 回）, drops:{total_min, total_max, min, max}}"}}};

// Copies the options into the form objects (MainForm, ToolsPages, ToolsForm, SessionOptions).
// ReadEstimatorInput then checks them all at once. Returns 0 on success and 2 when neither
// --grades nor --species is given; other failures go through ToolFail.
int Run(const std::vector<std::string>& argv) {
  const ToolArgs a = ReadToolArgs(argv, kCommand);
  if (!a.error.empty()) return ToolFail("estimate", a.error);
  // A non-negative result means help was asked for and printed, and it is the exit status.
  if (const int shown = PrintHelpIfAsked(a, kCommand); shown >= 0) return shown;
  if (!a.Has("grades") && !a.Has("species")) {
    std::fputs(HelpText(kCommand).c_str(), stderr);
    return 2;
  }
  std::string bad;
  // Only the first failing check writes its message into bad, because || stops at it.
  if (!CheckWholeNumber(a, "ratio", 0, kLargestRatio, bad, true) ||
      !CheckWholeNumber(a, "level", 1, kLargestLevel, bad) ||
      !CheckWholeNumber(a, "obtained", 1, kLargestLevel, bad))
    return ToolFail("estimate", bad);
  MainForm main;
  main.GradesField = a.Get("grades");
  // 20 is only a starting value: a species' own ratio replaces it below unless --ratio was typed.
  main.RatioField = a.Get("ratio", "20");
  if (a.Has("species")) {
    std::string grades, ratio;
    std::optional<Edition> edition;
    std::string editionError;
    if (!EditionArgument(a, edition, editionError)) return ToolFail("estimate", editionError);
    // SpeciesTexts fills grades and ratio from the pet data. The edition goes in as a pointer, or
    // as nullptr when --edition was not given.
    if (!SpeciesTexts("estimate", a.Get("species"), a.dataDir, grades, ratio, edition ? &*edition : nullptr))
      return ToolFail("estimate", "找不到寵物：" + a.Get("species"));
    // Grades not known: only typed grades will do (never a search with grades 0).
    if (grades.empty() && !a.Has("grades"))
      return ToolFail("estimate", UnknownGradesMessage(a.Get("species")));
    // Grades from the species data win over typed --grades; typed grades are kept only when the
    // species has none.
    if (!grades.empty()) main.GradesField = grades;
    if (!a.Has("ratio")) main.RatioField = ratio;
  }
  ToolsPages pages;
  ToolsForm tools;
  SessionOptions options;
  // Without --level the level text is "2".
  pages.EstimatorLevelField = a.Get("level", "2");
  pages.EstimatorObtainedField = a.Get("obtained", "1");
  pages.EstimatorHpMpField = a.Get("hpmp");
  const std::string attr = a.Get("attr");
  static const char* const kAttrs[5] = {"血", "攻", "防", "敏", "魔"};
  // Maps the attribute to 1..5 by its place in kAttrs, so "防" gives 3. A non-empty --attr that
  // matches nothing leaves EstimatorAttribute at its starting value, which the next check treats
  // as an error.
  for (int k = 0; k < 5; ++k)
    if (attr == kAttrs[k]) pages.EstimatorAttribute = k + 1;
  if (!attr.empty() && pages.EstimatorAttribute == 0)
    return ToolFail("estimate", "--attr 只能是 血、攻、防、敏 或 魔");
  // --quick picks the wild mode; otherwise the full search runs.
  options.CalcMode = a.flags.count("quick") ? kModeWild : kModeSmart;
  if (a.Has("limits")) {
    tools.DropRangeField = a.Get("limits");
    options.LimitsChanged = 1;
  }
  if (a.Has("obtained-ability")) {
    tools.ObtainedStatsField = a.Get("obtained-ability");
    options.ObtainedStatsSwitch = 1;
  }
  std::string message;
  // A missing optional means the input was rejected, and message says why.
  const std::optional<EstimatorInput> input = ReadEstimatorInput(pages, tools, main, options, message);
  if (!input) return ToolFail("estimate", message);
  if (a.flags.count("json")) {
    // The JSON path runs the estimator directly on the checked input and bypasses the page text
    // entirely.
    std::printf("%s\n", EstimatorJson(*input, RunEstimator(*input)).c_str());
    return 0;
  }
  // EstimateFromPage writes the readable result into pages.EstimatorResult and returns the
  // clipboard text. An empty return means it failed, with the reason left in EstimatorResult.
  const std::string clipboard = EstimateFromPage(pages, tools, main, options);
  if (clipboard.empty()) return ToolFail("estimate", TerminalLines(pages.EstimatorResult));
  // --clipboard prints the clipboard text, which includes the drop lines, instead of the result
  // text.
  std::printf("%s\n", TerminalLines(a.flags.count("clipboard") ? clipboard : pages.EstimatorResult).c_str());
  return 0;
}

const Registrar kRegistrar({"estimate", "由生命與魔力估計純加點寵物的能力", Run, true});

}  // namespace
}  // namespace zorvane::cli
