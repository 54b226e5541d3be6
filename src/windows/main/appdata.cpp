#include "windows/main/appdata.h"

#include "app/analysisstate.h"
#include "app/desktopsession.h"
#include "app/petdatasearch.h"
#include "catalogue/namerecognition.h"
#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "store/dailybackup.h"
#include "store/datadirectory.h"

namespace zorvane {

void AppData::open(const std::string& dataDirOverride) {
  directory = DataDirectory(dataDirOverride);
  const std::string base = directory.empty() ? std::string(".") : directory;
  user.Open(JoinPath(base, kUserStoreFile));
  catalogueStore.Open(JoinPath(base, kCatalogueStoreFile));
  // The day's copies are taken at start-up and by the first write of each new day.
  if (!directory.empty()) DailyBackup(directory);
  BackUpBeforeWrites(user, directory);
  BackUpBeforeWrites(catalogueStore, directory);
  companion = FindCompanionData({base, ExecutableDirectory()});
  titles.fullDataMode = companion.fullDataMode;
  titles.exeDir = ExecutableDirectory();
}

void AppData::loadCatalogue() {
  if (catalogueLoaded) return;
  // Both species tables; the player's edition ("設定"/"伺服器版本") decides whose grades a
  // species both know is calculated with.
  catalogue.IncludeCurrentEdition();
  CreatePetDataForm(petData, catalogue, catalogueStore, companion.fullDataMode);
  catalogue.SetEdition(ReadEditionSetting(user));
  petData.userStore = &user;
  petData.main = &Main();
  petData.tools = &Tools();
  petData.options = &Options();
  petData.recorded = &Engine().recorded;
  InstallNameRecognition(petData, DesktopSession(), &user);
  catalogueLoaded = true;
}

int AppData::helpCount() const { return FirstInteger(user.ReadString("寵物愛好者", "閱讀說明", "0")); }

bool AppData::notTopmost() const {
  return user.ReadString("版本", "3.11", "") == "自由" &&
         FirstInteger(user.ReadString("寵物愛好者", "最前", "0")) == 1;
}

}  // namespace zorvane
