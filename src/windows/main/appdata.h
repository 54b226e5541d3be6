#pragma once

#include <string>

#include "app/petdataform.h"
#include "catalogue/companiondata.h"
#include "catalogue/petcatalogue.h"
#include "store/settingsstore.h"
#include "titles/titlesaward.h"

namespace zorvane {

/// The program's files and catalogue for the whole run: the two settings stores in the
/// data directory, the companion data, the species catalogue with the pet data window's
/// state, and the name recognition wired to the calculator.
struct AppData {
  std::string directory;
  SettingsStore user;            ///< mypet.ini
  SettingsStore catalogueStore;  ///< spetdata.ini
  CompanionData companion;
  PetCatalogue catalogue;
  PetDataForm petData;
  TitlesSession titles;  ///< the titles layer's state for this run
  bool catalogueLoaded = false;

  /// Finds the data directory (override, $ZORVANE_DATA_DIR, beside the executable or
  /// the XDG data directory), opens both stores and makes the daily backup.
  void open(const std::string& dataDirOverride = std::string());
  /// Loads the catalogue once (with the custom species) and installs the recognition.
  void loadCatalogue();

  /// "寵物愛好者"/"閱讀說明": how often the help button was pressed.
  int helpCount() const;
  /// "最前" counts only once the help page has been read ("版本"/"3.11" = "自由").
  bool notTopmost() const;
};

}  // namespace zorvane
