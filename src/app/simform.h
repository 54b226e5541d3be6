#pragma once
// The simulation window's state (SimulationWindow) and its handlers: display (`RedrawSimForm`),
// point and level commands (`PressSimButton`), reset, view toggle, loading (`LoadSimPet`), save
// (`SavePetToLibrary`), slots, field rules and keys. The window only draws this state.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/sessionoptions.h"
#include "simulation/clipboardexport.h"
#include "simulation/librarystore.h"
#include "simulation/simload.h"
#include "simulation/simstate.h"

namespace zorvane {

class SettingsStore;

/// Modifier keys and mouse button of a press on a point or level button.
struct ButtonPress {
  bool right = false;
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};

/// Tags of the point and level buttons: minus i = 2i+1, plus i = 2i+2 (i = 0..4).
inline constexpr int kTakeBackTag = 11;
inline constexpr int kLevelPlusTag = 12;
/// Highest level the simulation reaches.
inline constexpr int kSimMaxLevel = 207;

/// Where a pet is loaded from (the `Sender` of `LoadSimPet`).
enum class SimSender {
  Slot,         // the slot-step buttons: reload the current slot
  LibraryList,  // the library list: the library entry (kinds 2 and 3)
  Other,        // an analysis window or the tools window: decide by the source kind
};

/// The outside sources `LoadSimPet` reads: filled by whoever owns them.
struct SimSources {
  /// The tools page texts (kind 1).
  std::function<ToolsPageLoad()> toolsPage;
  /// The selected answer (kind 0); nullopt when none is selected.
  std::function<std::optional<AnswerLoad>()> answer;
  /// The library entry with this number; nullopt when absent.
  std::function<std::optional<PetLibraryEntry>(int)> libraryEntry;
  /// Picture code, description and card values of the species with exactly this name.
  std::function<std::optional<SpeciesExtras>(const std::string&)> speciesExtras;
};

/// What a key press asks of the window beyond the state change.
enum class SimKeyAction {
  None,
  Handled,       // the state changed; redraw
  Close,         // Esc
  ClipboardAlt,  // Alt+C, Ctrl+C, Shift+C: the clipboard exports
  ClipboardCtrl,
  ClipboardShift,
  ListMove,  // PageUp/PageDown/Home/End/Up/Down: move the analysis list selection
};

struct SimForm {
  // Process-wide simulation state and the plan data shared with the tools window.
  SimState State;
  SimContext Ctx;
  SimPet Pet;

  bool Visible = false;
  int ViewState = 2;  // 1 obtained, 2 current at load, 3 simulating
  std::string ToggleCaption = "入手";
  int RadioView = 1;  // 1 stats, 2 picture, 3 notes
  bool NotesVisible = false;
  bool InfoVisible = false;

  // Labels.
  std::string NameLabel = "改造綠色口臭鬼";
  std::string LevelLabel = "124";
  std::string SpareLabel = "95203333";
  std::string HpLabel = "2144.575", MpLabel = "1589.175";
  std::string FreeLabel = "11";
  std::array<std::string, 5> BpLabels{"53.04", "53.04", "53.04", "53.04", "53.04"};
  std::array<std::string, 5> AddedLabels{"+11", "+11", "+11", "+11", "+11"};
  std::array<std::string, 5> StatLabels{"786.744", "786.744", "786.744", "786.744",
                                        "786.744"};  // 攻 防 敏 精 回
  std::string SkillsLabel = "10";
  std::string RaceLabel = "昆蟲系";
  unsigned RaceColour = 0xE1A05F;
  std::array<std::string, 4> ElementLabels{"100", "100", "100", "100"};
  std::array<int, 4> ElementBarWidths{};
  std::array<int, 4> ElementCapLefts{};
  std::string SlotLabel = "1/5";
  std::string InfoText;
  std::string StatusText;  // what the last save or view press did, for the status line

  // Buttons.
  bool LevelPlusVisible = true;
  bool TakeBackVisible = true;
  std::array<bool, 5> MinusVisible{true, true, true, true, true};
  std::array<bool, 5> PlusVisible{true, true, true, true, true};
  bool ResetVisible = true, ToggleVisible = true, SaveVisible = true, FeedingVisible = true;
  bool FieldsVisible = true;

  // Fields.
  std::string TargetLevelField;
  std::string RaceLetterField;
  std::string LastAcceptedLevel;

  // The tools window's current-ability area (integer parts of BP and stats).
  std::string AbilityBpText, AbilityStatsText;

  // Auto-repeat.
  int RepeatCounter = 0;
  bool Held = false;
  int HeldButton = 0;
  bool RepeatTimerOn = false;

  // Slots and saving.
  std::array<PetSlot, kPetSlotCount> Slots{};
  int CurrentSlot = 1;
  bool Dirty = false;
  int SavedNumber = 0;             // entry number of the last save (kind 3)
  std::string SavedName;           // display name remembered at that save
  int LibraryEntryNumber = 0;      // the entry a kind-2 pet was loaded from
  std::string LibraryDisplayName;  // that entry's display name
  // LibraryPetKey of the entry as loaded or last saved (kinds 2 and 3): a save goes
  // into the entry only while it still holds this pet.
  std::string LibraryEntryKey;
  bool StoredLoad = false;   // loaded by StepSimulation 3 or 4 (stored corrections)
  int CalcCurrentLevel = 0;  // the calculation's current level (kind 0 lower bound)
};

/// The one process-wide simulation window state.
SimForm& SimWindow();

/// Display routine: fills the labels and button visibility from the state.
/// afterLoad selects the minus-button rule used right after a load.
void RedrawSimForm(SimForm& f, const SessionOptions& o, bool afterLoad = false);

/// Loads a pet (`LoadSimPet`) from the sender's source, applies the view after loading.
/// Returns false when the source had nothing to load (the state is then unchanged).
/// selectedEntry: the entry number selected in the library list (kind 2).
bool LoadSimPet(SimForm& f, SessionOptions& o, SimSender sender, const SimSources& src,
                int selectedEntry = 0);

/// Point and level commands on a mouse-down on button `tag`.
void PressSimButton(SimForm& f, const SessionOptions& o, int tag, ButtonPress press);
/// Mouse-up on a point or level button: stops the auto-repeat.
void ReleaseSimButton(SimForm& f);
/// One 100 ms tick of the auto-repeat timer; true when a command ran.
bool RepeatTick(SimForm& f, const SessionOptions& o);

/// The reset button.
void ResetSimulation(SimForm& f, SessionOptions& o, const SimSources& src);
/// The view toggle.
void ToggleSimView(SimForm& f, SessionOptions& o, const SimSources& src);
/// Slot step: direction -1 (left) or +1 (right).
void StepSimSlot(SimForm& f, SessionOptions& o, int direction, const SimSources& src);

/// Field rules of the target-level field.
void racechLevel(SimForm& f);
/// Field rules of the race-letter field.
void racechRace(SimForm& f);

/// Keys handled by the window (after the shared keys).
enum class SimKey {
  Alt1,
  Alt2,
  Alt3,
  Alt4,
  Alt5,
  Grave,
  Esc,
  Enter,
  Left,
  Right,
  PageUp,
  PageDown,
  Home,
  End,
  Up,
  Down,
  AltC,
  CtrlC,
  ShiftC,
  Other
};
SimKeyAction FormKeyDown(SimForm& f, SessionOptions& o, SimKey key, const SimSources& src);

/// The picture view of a species without a picture.
inline constexpr const char* kNoPictureStatus = "此寵物沒有圖片";
/// A save that wrote its entry: the text, then the entry number.
inline constexpr const char* kSavedStatus = "已存入寵物庫，編號";

/// Notes (備註) belong to a pet of the library: the notes view of any other pet.
inline constexpr const char* kNoNotesStatus = "備註只屬於寵物庫中的寵物：先存入寵物庫";
/// Whether the pet shown has notes to show (it came from the library or was just saved).
bool NotesAvailable(const SessionOptions& o);

/// The view radio buttons (`ShowSimulationView`): 1 stats, 2 picture, 3 notes. The picture view of a
/// species without a picture stays in the stats view and says so in StatusText; so does the notes
/// view of a pet without notes (kNoNotesStatus), which leaves the view as it was.
void ShowSimulationView(SimForm& f, const SessionOptions& o, int tag);
/// Info text of the picture view (card kind, level-1 source, description, battle values).
std::string PictureInfoText(const SimPet& pet);
/// Whether the picture view can show a picture for this code.
bool HasPicture(const std::string& pictureCode);

/// The entry text of the simulated pet as a save would write it.
PetEntryData CurrentEntryData(const SimForm& f, const SessionOptions& o);
/// Saves the simulated pet into the library (`SavePetToLibrary`). On success the pet counts
/// as saved (source kind 3). The status text tells why a save wrote nothing.
LibrarySaveResult SavePetToLibrary(SimForm& f, SessionOptions& o, SettingsStore& store);
/// The notes memo: its lines become the pet's notes (saved with it), and back.
void SetNotes(SimForm& f, const std::vector<std::string>& lines);
std::vector<std::string> NoteLines(const SimForm& f);

/// After a library entry was deleted: the pet counts as not yet saved.
void LibraryEntryDeleted(SimForm& f, SessionOptions& o);

/// The simulated pet of the simulation window. windowExists: the window has been
/// created (a pet counts as present when it exists and its level plus button shows).
ClipPet ClipPetFromWindow(const SimForm& window, bool windowExists);

}  // namespace zorvane
