#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

class PetCatalogue;
class SettingsStore;
struct PetDataForm;
struct MainForm;
struct ToolsForm;
struct SessionOptions;

/// Reads the favourites list ("寵物愛好者"/"自選寵物": names each framed by "，").
using FavouritesReader = std::function<std::string()>;

/// What one run of the species search does to the pet data window.
struct SearchOutcome {
  std::vector<int> list;          ///< catalogue positions to show, in list order
  std::vector<int> matches;       ///< the species that matched (equal to list unless a position query ran)
  int publish = -1;               ///< index into list of the entry to select and publish; -1: none
  std::string boxText;            ///< what the search box shows afterwards
  bool caretToEnd = false;        ///< move the box's caret to the end
  bool selectAll = false;         ///< select the whole box text
  bool descriptionQuery = false;  ///< a "!" query ran (result kind 4)
  bool positionQuery = false;     ///< a "*" position query selected an entry of the full list
};

/// The species search of the pet data window over baseList (a category's members, or
/// the whole catalogue): nickname rewrites, description and favourites queries, pinyin
/// keys, exact names and keys with a trailing blank, the "N*" position query, and the
/// one-to-five rule that selects the first match. Text typed in simplified characters
/// that finds nothing is tried again in traditional characters.
SearchOutcome SearchPetList(const PetCatalogue& catalogue, const std::vector<int>& baseList,
                            std::string_view text, const FavouritesReader& favourites = {});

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

/// The pet data window as the line recognition drives it: putting text into the
/// search box (the search runs and may publish), and the displayed pet name.
struct RecognitionHost {
  std::function<void(const std::string&)> putSearchText;
  std::function<std::string()> displayedName;
};

/// Finds a species named inside a calculation line ("1妖狐91 105 40 32 33"), in four
/// stages: letters (lines with "*"), nicknames of LineAliasTable, whole names, then
/// the first two characters of names. Returns whether a stage recognised something.
bool RecogniseSpeciesInLine(const PetCatalogue& catalogue, std::string_view line,
                            const RecognitionHost& host);

/// The same on the pet data window: searches the whole catalogue, publishes through
/// ShowSpecies, and leaves the window's list on its category afterwards.
bool RecogniseSpeciesInLine(PetDataForm& form, std::string_view line,
                            const SettingsStore* userStore = nullptr);
/// The calculator's recognition (main window, mode 智): publishes into the main window;
/// "the displayed pet name" is its name label.
bool RecogniseSpeciesInLine(PetDataForm& form, MainForm& main, ToolsForm& tools, SessionOptions& options,
                            std::string_view line, const SettingsStore* userStore = nullptr);

/// Wires the name recognition into the program: the pet data window's user store
/// (its search runs again when a category changes while the box holds text) and the
/// engine's species recognition before a calculation (SpeciesRecognitionHook), which
/// publishes into the main window it is given, and the engine's link to the
/// user-defined species (CustomSpeciesHook); loads the smart rules of userStore when its
/// "自由" unlock is on (LoadSmartRules). form, tools, options and userStore
/// must outlive every calculation; form must have been created (CreatePetDataForm).
void InstallNameRecognition(PetDataForm& form, ToolsForm& tools, SessionOptions& options,
                            const SettingsStore* userStore);
/// Removes what InstallNameRecognition installed (the recognition hook, the engine's
/// link to the user-defined species and the smart rules).
void UninstallNameRecognition();

/// The species side of a calculation run without windows (the command line): the
/// catalogue with the custom species of the data directory (dataDir "" = the usual
/// one), the pet data window's state, and the recognition installed for the engine
/// (a line such as "90鬼靈 1327 2694 363 453 286" in mode 智 picks 鬼靈). The hook is
/// removed again when the object goes.
class CalculatorSpecies {
 public:
  CalculatorSpecies(const std::string& dataDir, ToolsForm& tools, SessionOptions& options);
  ~CalculatorSpecies();
  CalculatorSpecies(const CalculatorSpecies&) = delete;
  CalculatorSpecies& operator=(const CalculatorSpecies&) = delete;

  /// Types text into the pet data window's search box and publishes the species the
  /// search selects into main; false when it selects none.
  bool Publish(const std::string& text, MainForm& main);
  /// Publishes the species of exactly that name (built-in or user-defined) as a click
  /// on it in the whole catalogue would; false when there is none.
  bool PublishByName(const std::string& name, MainForm& main);
  const PetCatalogue& Catalogue() const;
  PetCatalogue& Catalogue();
  SettingsStore& CatalogueStore();  ///< spetdata.ini of the data directory
  SettingsStore& UserStore();       ///< mypet.ini of the data directory
  bool FullDataMode() const;

 private:
  struct State;
  std::unique_ptr<State> m_state;
  ToolsForm& m_tools;
  SessionOptions& m_options;
};

/// One row of the nickname table of the line recognition.
struct LineAlias {
  const char* alias;
  const char* target;  ///< a trailing blank asks for an exact name or key
};
/// The 108 rows of LineAliasTable (the last is empty and never matches).
const std::array<LineAlias, 108>& LineAliasTable();

/// A smart rule: a species name and four integers (the wild recognition level range
/// and the trained recognition level range; 0 masks a bound).
struct SmartRule {
  std::string name;
  std::array<int, 4> values{};
};
inline constexpr int kMaxSmartRules = 150;

/// Reads the smart rules of section "智慧規則" ("寵物1" .. "寵物150") of userStore
/// (mypet.ini) into the process-wide table; with enabled false (the "自由" unlock is
/// not active) the table is emptied. Returns the table.
const std::vector<SmartRule>& LoadSmartRules(const SettingsStore& userStore, bool enabled);
/// The rules as last loaded, in load order.
const std::vector<SmartRule>& SmartRules();
/// Parses one rule value ("火龍蜥,50 52 50 52.[說明…]"); false when it holds no ",".
bool ParseSmartRule(std::string_view value, SmartRule& rule);

}  // namespace zorvane
