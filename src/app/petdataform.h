#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/custompets.h"
#include "catalogue/petcatalogue.h"
#include "catalogue/speciespublication.h"
#include "common/toolspages.h"
#include "engine/search.h"

namespace zorvane {

class SettingsStore;
struct MainForm;
struct ToolsForm;
struct SessionOptions;

/// The status text when a species without known grades is chosen.
inline constexpr const char* kUnknownGradesStatus = "檔次未知：可在寵物資料窗口添加自定義";

/// State of the pet data window (PetDataWindow): the list, the category buttons, the
/// search box, the custom-species editor and the last publication.
struct PetDataForm {
  PetCatalogue* catalogue = nullptr;
  SettingsStore* store = nullptr;            ///< the catalogue store (spetdata.ini)
  const SettingsStore* userStore = nullptr;  ///< the user store (mypet.ini): favourites of the search

  std::vector<int> baseList;  ///< the current list before searching: a category's
                              ///< members, or the whole catalogue (list tag 0)
  int listTag = 0;            ///< 0 whole catalogue, 1..16 a category
  std::vector<int> list;      ///< positions shown, in order (baseList or a search result)
  /// Above the list when it is not a category's or a typed search's: what it lists (the
  /// ability search's matches, or that it found none). Empty otherwise.
  std::string listHeading;
  int selected = -1;  ///< index into list; -1 when none
  bool listVisible = false;
  int currentCategory = 0;                 ///< 0 or the pressed category button's tag
  std::array<bool, 17> categoryVisible{};  ///< by category number 1..16
  std::array<bool, 17> categoryPressed{};
  std::string groupingCaption = "按性質";
  std::string searchText;
  int resultKind = 0;  ///< 1 grade query, 4 description query; 0 otherwise
  bool searchPanelVisible = true;
  bool deleteVisible = false;
  bool editVisible = false;
  int selectedCustom = -1;  ///< N of the selected custom species, -1 when none

  // Custom-species editor (添加魔物 / 保存 / 放棄 / 修改).
  bool editorVisible = false;
  CustomPetFields editorFields{};
  std::string editorName;
  std::string editorTail;        ///< tail of the entry being edited, kept on save
  int savedSelectedCustom = -1;  ///< restored when the editor is abandoned
  std::string saveMessage;       ///< why the last 保存 stored nothing ("" after a save)

  SpeciesPublication published;  ///< the last publication of ShowSpecies

  /// The windows a selection is published to (ApplyPublication); when unset,
  /// ShowSpecies only records the publication.
  MainForm* main = nullptr;
  ToolsForm* tools = nullptr;
  SessionOptions* options = nullptr;
  /// The engine's copy of the species last chosen (its session's `selected`: rush data,
  /// race letter, elements); unset: not kept.
  SpeciesPublication* sessionSelection = nullptr;
  /// The results of a recording run (保存), emptied when a selection stops the run.
  std::vector<RecordedEntry>* recorded = nullptr;
};

/// Creates the window's state: loads the catalogue (with the custom species of
/// store) and lists the whole catalogue. progress is called while the catalogue loads
/// (see CatalogueProgress; the desktop program processes its events there).
void CreatePetDataForm(PetDataForm& form, PetCatalogue& catalogue, SettingsStore& store, bool fullDataMode,
                       const CatalogueProgress& progress = {});

/// Lists the whole catalogue (list tag 0).
void ShowWholeCatalogue(PetDataForm& form);

/// The window opens again through its toggle: the search box is emptied and the list shows
/// what an empty box shows, the current category or the whole catalogue, never a search
/// result under an empty box.
void ReopenPetData(PetDataForm& form);

/// The category buttons' handler: tags 1..16 pick a category (pressing the
/// current one again shows the whole catalogue), tag 20 the grouping toggle.
/// The search runs again afterwards when the search box holds text.
void SelectCategory(PetDataForm& form, int tag);

/// Publishes the selected entry (the first when none) into form.published,
/// form.sessionSelection and, when the form knows them, the main and tools windows.
/// Returns false and publishes nothing while busy is true or the main window's
/// status line shows that a calculation runs.
bool ShowSpecies(PetDataForm& form, bool busy = false);

/// The publication of the species at catalogue position r (ShowSpecies without the form).
SpeciesPublication PublishSpecies(const PetCatalogue& catalogue, const SettingsStore* store, int r);

/// Enter with the whole catalogue listed: when the search box holds exactly five
/// numbers, lists the species whose grades fit them (result kind 1). Returns
/// whether the query ran.
bool GradeQuery(PetDataForm& form);

/// Ctrl+C on a result list: the text to copy ("" when the list is no result list).
std::string CopyResultList(const PetDataForm& form);

/// Which species table the species at catalogue position r comes from, as the pet data
/// window shows it: "出自原版", "出自永恆初心", "原版／永恆初心" (both tables, the same
/// grades) or "檔次依永恆初心" (both, the grades differ: the chosen edition's, or the only
/// ones known); "" for a user-defined species or one without grades.
std::string SpeciesEditionCaption(const PetCatalogue& catalogue, int r);

/// Sets the windows of the form and runs ShowSpecies.
bool ShowSpecies(PetDataForm& form, MainForm& main, ToolsForm& tools, SessionOptions& options);

/// Writes a publication into the main window: grade text, ratio, reference,
/// name label, status; and resets the calculation set-up (obtained level "1",
/// "使用入手能力" off, obtained stats "0", condition 1, mode 智, recording stopped).
/// Stopping the run empties recorded, as "停止" does, so that Alt+C never mixes the
/// results of two species.
void ApplyPublication(const SpeciesPublication& pub, MainForm& main, ToolsForm& tools,
                      SessionOptions& options, std::vector<RecordedEntry>* recorded = nullptr);

/// The search box's search as the running program sets it up (favourites from
/// its user store); when unset, SearchPets runs with form.userStore. Runs when a
/// category changes while the box holds text.
using PetSearchFunction = std::function<void(PetDataForm& form, const std::string& text)>;
PetSearchFunction& PetSearchHook();

/// Name length in characters as the name labels count it: the closing bracket
/// of a bracketed part ("朱德卡(日)") does not count.
int DisplayNameLength(const std::string& name);

/// One line describing a species for lists outside the window (the command line):
/// name, grades (or "檔次未知"), rate, race, elements, skill slots and categories.
std::string SpeciesSummaryLine(const PetCatalogue& catalogue, int r);
/// The same facts of the records `rows` as one JSON object {"matches":[…]}: name, key,
/// grades (null when not known), rate, race ("" when not known), elements {"地":…},
/// skills, categories and whether the species is user-defined.
std::string SpeciesMatchesJson(const PetCatalogue& catalogue, const std::vector<int>& rows);

/// Up and Down: moves the selection by delta within the list (from no
/// selection, Down selects the first entry). Returns whether it moved.
bool MoveSelection(PetDataForm& form, int delta);

/// Alt+C: in full data mode the picture code of the selected species ("" otherwise).
std::string PictureCodeToCopy(const PetDataForm& form);

/// The mouse left the editor's name field: an empty field shows "未命名" again.
void OnEditorNameLeft(PetDataForm& form);

/// Editor buttons.
void ToggleEditor(PetDataForm& form);     ///< 添加魔物 and 放棄
bool SaveCustomPet(PetDataForm& form);    ///< 保存; false when nothing was saved
bool DeleteCustomPet(PetDataForm& form);  ///< 刪除
bool EditCustomPet(PetDataForm& form);    ///< 修改

/// The ability search of the tools window: reads the page, searches, fills the pet data window's list with
/// the matches. Returns false when nothing happened.
bool ListAbilitySearchMatches(const AbilitySearchPage& pages, bool titlesActive, PetDataForm& petData);

}  // namespace zorvane
