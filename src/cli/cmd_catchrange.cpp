// zorvane-cli catch-range: the stat range report for catching.
#include <cstdio>

#include "app/toolsjson.h"
#include "cli/commands.h"
#include "cli/toolargs.h"
#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/toolspages.h"
#include "simulation/catchrange.h"

namespace zorvane::cli {
namespace {

// The usage line shows that either --grades or --species is needed; Run checks this before reading
// any numbers.
const CommandDeclaration kCommand{
    "catch-range",
    "(--grades \"體 力 防 敏 魔\" | --species 名字) [--ratio 倍率] [--level 等級] [--series 0|1]",
    "抓寵前的能力範圍、極限傷害、各系滿檔最低五圍、中毒傷害與戰慄指標。",
    {{"grades", "\"體 力 防 敏 魔\"", "最高檔次（五個數）"},
     {"species", "名字", "由寵物資料取得檔次與能力倍率"},
     {"edition", "原版|永恆初心",
      "兩份寵物資料的檔次不同時用哪一份（預設為 mypet.ini 記住的選擇，否則原版）"},
     {"ratio", "倍率", "能力倍率（預設 20；空或 0 視為 20）"},
     {"level", "等級", "遇見時的等級（預設 1；加 * 如 \"1*\" 顯示 1 級的系別資料）"},
     {"series", "0|1", "特殊系別 0 或 1（預設 0）"},
     {"json", nullptr,
      "一行 {level, level_one, lowest, highest, limit_damage, series:[{series, lowest_five, poison}], "
      "tremor, "
      "reference_damage}"}}};

int Run(const std::vector<std::string>& argv) {
  const ToolArgs a = ReadToolArgs(argv, kCommand);
  if (!a.error.empty()) return ToolFail("catch-range", a.error);
  if (const int shown = PrintHelpIfAsked(a, kCommand); shown >= 0) return shown;
  // With neither source of grades there is nothing to compute, so the help goes to stderr and the
  // exit status is 2.
  if (!a.Has("grades") && !a.Has("species")) {
    std::fputs(HelpText(kCommand).c_str(), stderr);
    return 2;
  }
  std::string bad;
  if (!CheckWholeNumber(a, "ratio", 0, kLargestRatio, bad, true)) return ToolFail("catch-range", bad);
  std::string level = a.Get("level", "1");
  // The trailing "*" is cut only for this check: "1*" is checked as 1, while the text still
  // holding "*" goes to CatchRangeLevelField below.
  if (!level.empty() && level.back() == '*') level.pop_back();
  int levelValue = 0;
  if (!ReadWholeNumber("level", level, 1, kLargestLevel, levelValue, bad))
    return ToolFail("catch-range", bad);
  MainForm main;
  main.GradesField = a.Get("grades");
  // The typed ratio, or "20" when none is given; a species ratio may replace it below.
  main.RatioField = a.Get("ratio", "20");
  if (a.Has("species")) {
    std::string grades, ratio;
    std::optional<Edition> edition;
    std::string editionError;
    // When --edition is not given, edition stays empty and nullptr is passed on.
    if (!EditionArgument(a, edition, editionError)) return ToolFail("catch-range", editionError);
    if (!SpeciesTexts("catch-range", a.Get("species"), a.dataDir, grades, ratio,
                      edition ? &*edition : nullptr))
      return ToolFail("catch-range", "找不到寵物：" + a.Get("species"));
    // Grades not known: only typed grades will do (never a search with grades 0).
    if (grades.empty() && !a.Has("grades"))
      return ToolFail("catch-range", UnknownGradesMessage(a.Get("species")));
    // Known species grades replace any typed --grades; a typed --ratio is kept over the species
    // ratio.
    if (!grades.empty()) main.GradesField = grades;
    if (!a.Has("ratio")) main.RatioField = ratio;
  }
  ToolsPages pages;
  pages.CatchRangeLevelField = a.Get("level", "1");
  const std::string series = a.Get("series", "0");
  // Any other value, "2" or "" included, is refused rather than treated as 0.
  if (series != "0" && series != "1") return ToolFail("catch-range", "--series 只能是 0 或 1");
  pages.CatchRangeSeries = series == "1" ? 1 : 0;
  // The calculation receives the grades, the ratio, the level text and the series.
  const CatchRangeOutcome range = ComputeCatchRange(
      {main.GradesField, main.RatioField, pages.CatchRangeLevelField, pages.CatchRangeSeries});
  if (range.error) return ToolFail("catch-range", range.error);
  // --json prints the whole report as one line; otherwise the formatted report is printed as
  // terminal lines.
  if (a.flags.count("json"))
    std::printf("%s\n", CatchRangeJson(range.range).c_str());
  else
    std::printf("%s\n", TerminalLines(FormatCatchRange(range.range)).c_str());
  return 0;
}

const Registrar kRegistrar({"catch-range", "抓寵前的能力範圍報告", Run, true});

}  // namespace
}  // namespace zorvane::cli
