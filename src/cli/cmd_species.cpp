// zorvane-cli species: the pet data window's search on the command line.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/calcsession.h"
#include "app/petdataform.h"
#include "app/petdatasearch.h"
#include "catalogue/companiondata.h"
#include "catalogue/namerecognition.h"
#include "catalogue/petcatalogue.h"
#include "cli/commands.h"
#include "cli/toolargs.h"
#include "store/dailybackup.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"

namespace zorvane::cli {
namespace {

// Only "json" is a flag (null value placeholder). "edition" takes a value. The non-null positional
// name makes ReadToolArgs collect plain arguments instead of rejecting them as extra.
const CommandDeclaration kCommand{
    "species",
    "[--json] 查詢",
    "像寵物資料窗口的搜索框一樣搜索寵物（名字、拼音首字母如 \"hr\"、暱稱、簡體字；\n"
    "結尾加空格表示找完全相同的名字或代號），列出每個符合的寵物：\n"
    "名字、檔次、能力倍率、種族、屬性、技能格與分類。",
    {{"edition", "原版|永恆初心",
      "兩份寵物資料的檔次不同時顯示哪一份（預設為 mypet.ini 記住的選擇，否則原版）；\n"
      "JSON 另有 edition、other_grades 與 other_edition"},
     {"json", nullptr,
      "一行 {\"matches\":[{name, key, grades, rate, race, elements, skills, categories, custom}]}；\n"
      "檔次未知時 grades 為 null"}},
    "",
    "查詢",
    "名字、拼音首字母、暱稱或簡體字"};

int Run(const std::vector<std::string>& argsIn) {
  const ToolArgs a = ReadToolArgs(argsIn, kCommand);
  if (!a.error.empty()) return ToolFail("species", a.error);
  // PrintHelpIfAsked returns 0 after printing help and -1 otherwise, so a non-negative result ends
  // the command. A read error found anywhere in the arguments is checked first, so "--help
  // --bogus" reports the error instead of printing help.
  if (const int shown = PrintHelpIfAsked(a, kCommand); shown >= 0) return shown;
  const bool asJson = a.flags.count("json") != 0;
  std::optional<Edition> chosenEdition;
  std::string editionError;
  if (!EditionArgument(a, chosenEdition, editionError)) return ToolFail("species", editionError);
  const bool editionGiven = chosenEdition.has_value();
  // The defaulted value only matters when --edition was given; otherwise the edition is read from
  // the user settings below.
  const Edition edition = chosenEdition.value_or(Edition::Original);
  // Exactly one non-empty query is required. A query with a trailing space, such as "hr ", passes
  // unchanged to SearchPets.
  if (a.positional.size() != 1 || a.positional[0].empty()) {
    std::fputs(HelpText(kCommand).c_str(), stderr);
    return 2;
  }
  const std::vector<std::string> args = a.positional;
  const std::string dirOption = a.dataDir;
  const std::string dir = DataDirectory(dirOption);
  if (dir.empty()) {
    std::fprintf(stderr, "zorvane-cli species: 沒有可用的資料目錄\n");
    return 2;
  }
  SettingsStore catalogueStore(JoinPath(dir, kCatalogueStoreFile));
  SettingsStore userStore(JoinPath(dir, kUserStoreFile));
  // Unusable settings files only produce warnings; the search goes on. This command registers with
  // readsOnly set, so Dispatch keeps these stores' writes in memory while it runs.
  WarnUnusableSettings("species", {catalogueStore.Path(), userStore.Path()});
  BackUpBeforeWrites(catalogueStore, dir);
  BackUpBeforeWrites(userStore, dir);
  const CompanionData companion = FindCompanionData({dir, ExecutableDirectory()});

  PetCatalogue catalogue;
  PetDataForm form;
  catalogue.IncludeCurrentEdition();
  CreatePetDataForm(form, catalogue, catalogueStore, companion.fullDataMode);
  // An explicit --edition wins over the choice stored in userStore.
  catalogue.SetEdition(editionGiven ? edition : ReadEditionSetting(userStore));
  form.userStore = &userStore;
  SearchPets(form, args[0], &userStore);

  // No match is a failure with status 2, so scripts can tell an empty search from a successful
  // one.
  if (form.list.empty()) {
    std::fprintf(stderr, "zorvane-cli species: 沒有找到符合「%s」的寵物\n", args[0].c_str());
    return 2;
  }
  if (asJson) {
    std::printf("%s\n", SpeciesMatchesJson(catalogue, form.list).c_str());
    return 0;
  }
  // One summary line per matched record index, in the order SearchPets left in form.list.
  for (int r : form.list) std::printf("%s\n", SpeciesSummaryLine(catalogue, r).c_str());
  return 0;
}

// The fourth field marks this command as read-only for Dispatch.
const Registrar kRegistrar({"species", "搜索寵物資料，列出符合的寵物", Run, true});

}  // namespace
}  // namespace zorvane::cli
