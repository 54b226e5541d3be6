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
#include "store/dailybackup.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"

namespace zorvane::cli {
namespace {

void Usage(FILE* out) {
  std::fprintf(out,
               "usage: zorvane-cli species [--json] [--data-dir DIR] QUERY\n"
               "  Searches the species catalogue as the pet data window's search box does\n"
               "  (name, pinyin initials such as \"hr\", nicknames, simplified characters;\n"
               "  a trailing blank asks for an exact name or key) and prints every match:\n"
               "  name, grades, rate, race, elements, skill slots and categories.\n"
               "  --json           one line {\"matches\":[{name, key, grades, rate, race, elements,\n"
               "                   skills, categories, custom}]}; grades null when not known\n"
               "  --data-dir DIR   where spetdata.ini (custom species) and mypet.ini live\n");
}

int Run(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  bool badDir = false;
  const std::string dirOption = TakeDataDirArgument(args, &badDir);
  if (badDir) {
    std::fprintf(stderr, "zorvane-cli species: --data-dir needs a directory\n");
    return 2;
  }
  for (const auto& a : args) {
    if (a == "--help" || a == "-h") {
      Usage(stdout);
      return 0;
    }
  }
  const auto json = std::find(args.begin(), args.end(), "--json");
  const bool asJson = json != args.end();
  if (asJson) args.erase(json);
  if (args.size() != 1 || args[0].empty()) {
    Usage(stderr);
    return 2;
  }
  const std::string dir = DataDirectory(dirOption);
  if (dir.empty()) {
    std::fprintf(stderr, "zorvane-cli species: no usable data directory\n");
    return 2;
  }
  SettingsStore catalogueStore(JoinPath(dir, kCatalogueStoreFile));
  SettingsStore userStore(JoinPath(dir, kUserStoreFile));
  WarnUnusableSettings("species", {catalogueStore.Path(), userStore.Path()});
  BackUpBeforeWrites(catalogueStore, dir);
  BackUpBeforeWrites(userStore, dir);
  const CompanionData companion = FindCompanionData({dir, ExecutableDirectory()});

  PetCatalogue catalogue;
  PetDataForm form;
  CreatePetDataForm(form, catalogue, catalogueStore, companion.fullDataMode);
  form.userStore = &userStore;
  SearchPets(form, args[0], &userStore);

  if (form.list.empty()) {
    std::fprintf(stderr, "zorvane-cli species: 沒有找到符合「%s」的寵物\n", args[0].c_str());
    return 2;
  }
  if (asJson) {
    std::printf("%s\n", SpeciesMatchesJson(catalogue, form.list).c_str());
    return 0;
  }
  for (int r : form.list) std::printf("%s\n", SpeciesSummaryLine(catalogue, r).c_str());
  return 0;
}

const Registrar kRegistrar({"species", "search the species catalogue and show the matches", Run, true});

}  // namespace
}  // namespace zorvane::cli
