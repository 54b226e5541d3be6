#pragma once
// The pet data window's search box and the line recognition on its state, and their
// installation into an engine session.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "catalogue/namerecognition.h"
#include "catalogue/petcatalogue.h"

namespace zorvane {

class PetCatalogue;
class SettingsStore;
struct EngineSession;
struct MainForm;
struct PetDataForm;
struct SessionOptions;
struct ToolsForm;

/// The player's choice of the table a species both tables know is calculated with:
/// mypet.ini, section "設定", key "伺服器版本", value 原版 or 永恆初心.
inline constexpr const char* kSettingEdition = "伺服器版本";
/// The remembered edition; 原版 when the setting is missing or unreadable.
Edition ReadEditionSetting(const SettingsStore& userStore);
/// Remembers the edition (an atomic write of mypet.ini); false when it could not be written.
bool WriteEditionSetting(SettingsStore& userStore, Edition edition);

/// The player chooses the edition (the desktop's 伺服器版本 setting): it is remembered in
/// mypet.ini (WriteEditionSetting) and the catalogue calculates with it from now on. The
/// species last chosen takes the new edition's grades and rate, where the main window still
/// holds the ones it was chosen with (grades typed over stay as typed). Returns the status
/// line's message: what was chosen, and whether it could be remembered.
std::string ChooseEdition(PetDataForm& form, SettingsStore& userStore, Edition edition);

/// Publishes the selected entry of the pet data window; by default ShowSpecies(form).
using SpeciesPublisher = std::function<bool(PetDataForm& form)>;

/// The search box's change handler: runs SearchPetList over the form's current list
/// (category or whole catalogue), shows the result, and publishes the selected entry
/// when the search selects one. userStore is mypet.ini (favourites). Returns the
/// outcome. Not re-entered while it runs.
SearchOutcome SearchPets(PetDataForm& form, const std::string& text, const SettingsStore* userStore = nullptr,
                         const SpeciesPublisher& publish = {});
/// The same, publishing into the main window (ShowSpecies with ApplyPublication).
SearchOutcome SearchPets(PetDataForm& form, MainForm& main, ToolsForm& tools, SessionOptions& options,
                         const std::string& text, const SettingsStore* userStore = nullptr);

/// The same on the pet data window: searches the whole catalogue, publishes through
/// ShowSpecies, and leaves the window's list on its category afterwards.
bool RecogniseSpeciesInLine(PetDataForm& form, std::string_view line,
                            const SettingsStore* userStore = nullptr);
/// The calculator's recognition (main window, mode 智): publishes into the main window;
/// "the displayed pet name" is its name label.
bool RecogniseSpeciesInLine(PetDataForm& form, MainForm& main, ToolsForm& tools, SessionOptions& options,
                            std::string_view line, const SettingsStore* userStore = nullptr);

/// Wires the name recognition into a session: the pet data window's user store (its
/// search runs again when a category changes while the box holds text), the session's
/// species recognition before a calculation (session.recognizeSpecies), which publishes
/// into the session's main window, the session's link to the user-defined species
/// (session.customSpecies) and its species last chosen (form.sessionSelection); loads the smart
/// rules of userStore when its "自由" unlock is on (LoadSmartRules). form, session and
/// userStore must outlive every calculation; form must have been created (CreatePetDataForm).
void InstallNameRecognition(PetDataForm& form, EngineSession& session, const SettingsStore* userStore);
/// Removes what InstallNameRecognition installed (the recognition hook, the session's
/// link to the user-defined species and the smart rules).
void UninstallNameRecognition(EngineSession& session);

/// The species side of a calculation run without windows (the command line): the
/// catalogue with the custom species of the data directory (dataDir "" = the usual
/// one), the pet data window's state, and the recognition installed in session
/// (a line such as "90鬼靈 1327 2694 363 453 286" in mode 智 picks 鬼靈). The hook is
/// removed again when the object goes.
class CalculatorSpecies {
 public:
  CalculatorSpecies(const std::string& dataDir, EngineSession& session);
  ~CalculatorSpecies();
  CalculatorSpecies(const CalculatorSpecies&) = delete;
  CalculatorSpecies& operator=(const CalculatorSpecies&) = delete;

  /// Types text into the pet data window's search box and publishes the species the
  /// search selects into main; false when it selects none.
  bool Publish(const std::string& text, MainForm& main);
  /// Publishes the species of that name (built-in, of the current server's table or
  /// user-defined; also written another way, see FindTypedName) as a click on it in the
  /// whole catalogue would; false when there is none.
  bool PublishByName(const std::string& name, MainForm& main);
  /// The edition chosen in mypet.ini (ReadEditionSetting); 原版 without one.
  Edition RememberedEdition() const;
  const PetCatalogue& Catalogue() const;
  PetCatalogue& Catalogue();
  SettingsStore& CatalogueStore();  ///< spetdata.ini of the data directory
  SettingsStore& UserStore();       ///< mypet.ini of the data directory
  bool FullDataMode() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
  EngineSession& m_session;
};

}  // namespace zorvane
