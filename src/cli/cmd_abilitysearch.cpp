// zorvane-cli ability-search: species that can show at least the typed stats.
#include <cstdio>

#include "app/petdataform.h"
#include "app/toolsjson.h"
#include "catalogue/petcatalogue.h"
#include "cli/commands.h"
#include "cli/toolargs.h"
#include "common/numberparse.h"
#include "common/toolspages.h"
#include "simulation/abilitysearch.h"
#include "store/dailybackup.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"
#include "titles/titles.h"

namespace zorvane::cli {
namespace {

// This declaration drives both ReadToolArgs, which checks argv against these options, and the help
// text; "json" has no argument name, so it is a flag read from a.flags.
const CommandDeclaration kCommand{
    "ability-search",
    "--level 等級 [--hp N] [--mp N] [--atk N] [--def N] [--agi N] [--spirit N] [--recovery N] [選項]",
    "搜索不低於輸入能力的寵物：列出在該等級能達到所有輸入能力的寵物。",
    {{"level", "等級", "當前等級"},
     {"hp", "N", "生命下限"},
     {"mp", "N", "魔力下限"},
     {"atk", "N", "攻擊下限"},
     {"def", "N", "防禦下限"},
     {"agi", "N", "敏捷下限"},
     {"spirit", "N", "精神下限"},
     {"recovery", "N", "回復下限"},
     {"skills", "N|=N", "技能格數下限；\"=8\" 表示剛好 8 格"},
     {"element", "無|地|水|火|風", "屬性"},
     {"kind", "普|全|野", "普（預設，一般寵物）、全（全部）、野（稱號收集開啟後可用）"},
     {"json", nullptr, "一行 {matches:[{name, key}]}"}}};

int Run(const std::vector<std::string>& argv) {
  const ToolArgs a = ReadToolArgs(argv, kCommand);
  // A parse error ends the command before any request for help is looked at.
  if (!a.error.empty()) return ToolFail("ability-search", a.error);
  // A negative result means no help was asked for; otherwise it is the exit status to return.
  if (const int shown = PrintHelpIfAsked(a, kCommand); shown >= 0) return shown;
  std::string bad;
  // Level must be 1..kLargestLevel and each stat 0..999999; CheckWholeNumber puts the message for
  // the user into bad.
  if (!CheckWholeNumber(a, "level", 1, kLargestLevel, bad)) return ToolFail("ability-search", bad);
  for (const char* stat : {"hp", "mp", "atk", "def", "agi", "spirit", "recovery"})
    if (!CheckWholeNumber(a, stat, 0, 999999, bad)) return ToolFail("ability-search", bad);
  const std::string dir = DataDirectory(a.dataDir);
  if (dir.empty()) return ToolFail("ability-search", "無法建立資料目錄");
  SettingsStore userStore(JoinPath(dir, kUserStoreFile));
  SettingsStore catalogueStore(JoinPath(dir, kCatalogueStoreFile));
  WarnUnusableSettings("ability-search", {userStore.Path(), catalogueStore.Path()});
  // Both stores are backed up here, before anything can write to them (AwardNewField below writes
  // the user store).
  BackUpBeforeWrites(userStore, dir);
  BackUpBeforeWrites(catalogueStore, dir);
  // Whether titles are active decides both whether --kind 野 is accepted and how the search runs.
  const bool titles = TitlesActive(userStore);

  ToolsPages pages;
  pages.SearchLevel = a.Get("level");
  pages.SearchHp = a.Get("hp");
  pages.SearchMp = a.Get("mp");
  pages.SearchAtk = a.Get("atk");
  pages.SearchDef = a.Get("def");
  pages.SearchAgi = a.Get("agi");
  pages.SearchSpirit = a.Get("spirit");
  pages.SearchRecovery = a.Get("recovery");
  pages.SearchSkills = a.Get("skills");
  pages.SearchKind = a.Get("kind", "普");
  // The error text lists 野 only when it would have been accepted.
  if (pages.SearchKind != "普" && pages.SearchKind != "全" && !(titles && pages.SearchKind == "野"))
    return ToolFail("ability-search", titles ? "--kind 只能是 普、全 或 野" : "--kind 只能是 普 或 全");
  static const char* const kElements[5] = {"無", "地", "水", "火", "風"};
  const std::string element = a.Get("element", "無");
  // -1 marks an unmatched name; a match is its position in kElements, so "火" gives 3.
  pages.SearchElement = -1;
  for (int k = 0; k < 5; ++k)
    if (element == kElements[k]) pages.SearchElement = k;
  if (pages.SearchElement < 0) return ToolFail("ability-search", "--element 只能是 無、地、水、火 或 風");

  PetCatalogue catalogue;
  catalogue.LoadCatalogue(false, &catalogueStore);
  PetDataForm form;
  form.catalogue = &catalogue;
  // On success form.list holds catalogue record numbers; a false result is reported with this
  // message.
  if (!ListAbilitySearchMatches(pages, titles, form))
    return ToolFail("ability-search", "需要大於 1 的 --level 與至少一項能力");
  // The first search is an achievement of the titles layer.
  std::string status;
  // The award comes only after a successful search; its note goes to stderr, so stdout keeps only
  // results.
  if (AwardNewField(userStore, status)) std::fprintf(stderr, "%s\n", status.c_str());
  if (a.flags.count("json")) {
    std::printf("%s\n", AbilitySearchJson(catalogue, form.list).c_str());
    return 0;
  }
  // Plain output is one species name per line, in the order of form.list.
  for (int r : form.list) std::printf("%s\n", catalogue.Record(r).name.c_str());
  return 0;
}

// As a namespace-scope object, it registers the command during static initialization, before main
// runs.
const Registrar kRegistrar({"ability-search", "能力搜索：在該等級能達到所輸入能力的寵物", Run});

}  // namespace
}  // namespace zorvane::cli
