/*
 * Connects the pet data window's search box and line recognition to the catalogue, the two
 * settings stores and an engine session. SearchPets runs SearchPetList over the form's own list
 * and publishes any selected entry through a SpeciesPublisher. Recognise lets
 * RecogniseSpeciesInLine try texts against every catalogue position, then restores the window's
 * list filtered by the final box text. ChooseEdition stores the server edition and republishes the
 * last species. InstallNameRecognition puts a recognition hook and the custom-species link into an
 * EngineSession, and CalculatorSpecies owns the stores, catalogue and form for a windowless run,
 * installing the hook on construction and removing it on destruction.
 */
#include "app/petdatasearch.h"

#include <algorithm>

#include "app/petdataform.h"
#include "catalogue/companiondata.h"
#include "catalogue/namerecognition.h"
#include "catalogue/namevariants.h"
#include "catalogue/petcatalogue.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "engine/calcinput.h"
#include "engine/customspecies.h"
#include "engine/session.h"
#include "store/dailybackup.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"
#include "titles/titles.h"

// The search box and the line recognition on the pet data window's state.

namespace zorvane {
namespace {

// Without a user store the reader is empty, so searches see no favourites. The lambda captures the
// pointer, so the store must outlive every search that uses the reader.
FavouritesReader FavouritesOf(const SettingsStore* userStore) {
  if (userStore == nullptr) return {};
  return [userStore] { return userStore->ReadString("寵物愛好者", "自選寵物"); };
}

bool DefaultPublish(PetDataForm& form) { return ShowSpecies(form); }

// RecogniseSpeciesInLine calls host.putSearchText once for each text it tries in the box. Each try
// searches the whole catalogue and, when the search selects an entry, installs that list and
// publishes it. boxText follows what the box would hold after the last try.
bool Recognise(PetDataForm& form, std::string_view line, const SettingsStore* userStore,
               const SpeciesPublisher& publish, const std::function<std::string()>& displayedName) {
  if (form.catalogue == nullptr) return false;
  const PetCatalogue& catalogue = *form.catalogue;
  // Recognition searches the whole catalogue, whatever category the window shows, so a
  // name in the line is found even when its species is not in the listed category.
  std::vector<int> whole(static_cast<size_t>(catalogue.Count()));
  // Catalogue positions are 1-based: a catalogue of 3 species gives {1, 2, 3}.
  for (int r = 1; r <= catalogue.Count(); ++r) whole[static_cast<size_t>(r - 1)] = r;
  const FavouritesReader favourites = FavouritesOf(userStore);

  std::string boxText = form.searchText;
  RecognitionHost host;
  host.putSearchText = [&](const std::string& text) {
    SearchOutcome out = SearchPetList(catalogue, whole, text, favourites);
    boxText = out.boxText;
    // A negative publish index means this try selected nothing; the box text is still taken over.
    if (out.publish < 0) return;
    form.list = out.list;
    form.selected = out.publish;
    publish(form);
  };
  host.displayedName = displayedName;
  const bool found = RecogniseSpeciesInLine(catalogue, line, host);

  // The window shows its own list again, searched with what the box now holds.
  SearchOutcome shown = SearchPetList(catalogue, form.baseList, boxText, favourites);
  form.searchText = boxText;
  form.list = shown.list;
  form.selected = -1;
  // Position 0 means nothing was published. Otherwise the published species is reselected if the
  // restored list holds it: position 7 in list {3, 7, 9} gives selected 1.
  if (form.published.position > 0) {
    auto it = std::find(form.list.begin(), form.list.end(), form.published.position);
    if (it != form.list.end()) form.selected = static_cast<int>(it - form.list.begin());
  }
  form.resultKind = 0;
  return found;
}

}  // namespace

Edition ReadEditionSetting(const SettingsStore& userStore) {
  Edition edition = Edition::Original;
  if (!ParseEdition(userStore.ReadString(kSettingSection, kSettingEdition), edition))
    return Edition::Original;
  return edition;
}

bool WriteEditionSetting(SettingsStore& userStore, Edition edition) {
  return userStore.WriteString(kSettingSection, kSettingEdition, EditionCaption(edition));
}

// The setting is written before the catalogue check, so the message reports whether it was
// remembered even when the form has no catalogue.
std::string ChooseEdition(PetDataForm& form, SettingsStore& userStore, Edition edition) {
  const bool remembered = WriteEditionSetting(userStore, edition);
  std::string said = std::string("伺服器版本：") + EditionCaption(edition);
  said += remembered ? "（已記住）" : "（無法寫入 mypet.ini，下次啟動時不會記住）";
  if (form.catalogue == nullptr) return said;
  form.catalogue->SetEdition(edition);
  const int r = form.published.position;
  if (form.main == nullptr || r < 1 || r > form.catalogue->Count()) return said;
  MainForm& main = *form.main;
  // A field that still matches, after trimming, what the last publication wrote takes the new
  // edition's value. A field the user has typed over keeps its text.
  const bool gradesAsChosen = Trim(main.GradesField) == Trim(form.published.gradesText);
  const bool ratioAsChosen = Trim(main.RatioField) == Trim(form.published.ratioText);
  const SpeciesPublication pub = PublishSpecies(*form.catalogue, form.store, r);
  if (gradesAsChosen) main.GradesField = pub.gradesText;
  if (ratioAsChosen) main.RatioField = pub.ratioText;
  // The name label keeps the species' name while both fields are the species' own.
  if (gradesAsChosen && ratioAsChosen) main.SpeciesRefField = pub.speciesRef;
  form.published = pub;
  // The session's copy of the last selection is kept equal to the form's.
  if (form.sessionSelection) *form.sessionSelection = pub;
  // Runs the main window's change handling once, after both fields have been set.
  OnGradesOrRatioChanged(main);
  if (!pub.status.empty()) said += "；" + pub.status;
  return said;
}

SearchOutcome SearchPets(PetDataForm& form, const std::string& text, const SettingsStore* userStore,
                         const SpeciesPublisher& publish) {
  // Per-thread guard: a call made while a search on this thread is still running, for example from
  // a publisher that changes the box, returns an empty SearchOutcome without searching.
  static thread_local bool running = false;
  if (running || form.catalogue == nullptr) return {};
  running = true;
  SearchOutcome out = SearchPetList(*form.catalogue, form.baseList, text, FavouritesOf(userStore));
  form.searchText = out.boxText;
  form.list = out.list;
  form.selected = out.publish;
  // A description query marks the result kind as 4; every other search resets it to 0.
  form.resultKind = out.descriptionQuery ? 4 : 0;
  // An empty publisher falls back to ShowSpecies(form).
  if (out.publish >= 0) (publish ? publish : DefaultPublish)(form);
  running = false;
  return out;
}

SearchOutcome SearchPets(PetDataForm& form, MainForm& main, ToolsForm& tools, SessionOptions& options,
                         const std::string& text, const SettingsStore* userStore) {
  return SearchPets(form, text, userStore,
                    [&](PetDataForm& f) { return ShowSpecies(f, main, tools, options); });
}

bool RecogniseSpeciesInLine(PetDataForm& form, std::string_view line, const SettingsStore* userStore) {
  // The displayed name is the published long name, or the pet name when the long name is empty.
  return Recognise(form, line, userStore, DefaultPublish, [&form] {
    return form.published.longName.empty() ? form.published.petName : form.published.longName;
  });
}

bool RecogniseSpeciesInLine(PetDataForm& form, MainForm& main, ToolsForm& tools, SessionOptions& options,
                            std::string_view line, const SettingsStore* userStore) {
  return Recognise(
      form, line, userStore, [&](PetDataForm& f) { return ShowSpecies(f, main, tools, options); },
      [&main] { return main.NameLabel; });
}

void InstallNameRecognition(PetDataForm& form, EngineSession& session, const SettingsStore* userStore) {
  form.userStore = userStore;
  // The engine keeps user-defined species in step with its answers through this window's
  // catalogue and store, for the species it last published.
  session.customSpecies = CustomSpeciesLink{form.store, form.catalogue};
  form.sessionSelection = &session.selected;
  // The smart rules come with the hidden "自由" unlock of the user store.
  session.smartRules.clear();
  // The smart rules are cleared first, so a session without a user store runs with none.
  if (userStore) session.smartRules = LoadSmartRules(*userStore, ManualOn(*userStore, kManualFreedom));
  // The hook captures form, session and userStore, so all three must outlive it.
  // UninstallNameRecognition clears it.
  session.recognizeSpecies = [&form, &session, userStore](MainForm& main, const std::string& stats) {
    const bool found = RecogniseSpeciesInLine(form, main, session.tools, session.options, stats, userStore);
    // A name no table knows is named in the result, with the known names closest to it.
    if (!found && form.catalogue) {
      // The unknown name is read from the main window's stats field, not from the stats argument.
      session.state.unknownName = NameInLine(main.StatsField);
      if (!session.state.unknownName.empty())
        session.state.nameSuggestions = ClosestNames(*form.catalogue, session.state.unknownName);
    }
    return found;
  };
}

struct CalculatorSpecies::State {
  SettingsStore catalogueStore;
  SettingsStore userStore;
  PetCatalogue catalogue;
  PetDataForm form;
};

// Order matters: the stores are opened and backed up before anything reads them. The edition is
// read only when a data directory exists, and the form is created before the recognition is
// installed on it.
CalculatorSpecies::CalculatorSpecies(const std::string& dataDir, EngineSession& session)
    : m_state(std::make_unique<State>()), m_session(session) {
  const std::string dir = DataDirectory(dataDir);
  // Without a usable data directory the built-in species are still there.
  if (!dir.empty()) {
    m_state->catalogueStore.Open(JoinPath(dir, kCatalogueStoreFile));
    m_state->userStore.Open(JoinPath(dir, kUserStoreFile));
    BackUpBeforeWrites(m_state->catalogueStore, dir);
    BackUpBeforeWrites(m_state->userStore, dir);
  }
  const CompanionData companion = FindCompanionData({dir, ExecutableDirectory()});
  m_state->catalogue.IncludeCurrentEdition();
  if (!dir.empty()) m_state->catalogue.SetEdition(ReadEditionSetting(m_state->userStore));
  CreatePetDataForm(m_state->form, m_state->catalogue, m_state->catalogueStore, companion.fullDataMode);
  InstallNameRecognition(m_state->form, session, dir.empty() ? nullptr : &m_state->userStore);
}

// Removes the hook from the session, since it refers to this object's form and stores.
CalculatorSpecies::~CalculatorSpecies() { UninstallNameRecognition(m_session); }

void UninstallNameRecognition(EngineSession& session) {
  session.recognizeSpecies = nullptr;
  session.customSpecies = CustomSpeciesLink{};
  session.smartRules.clear();
}

// FindTypedName returns 0 for an unknown name. Switching to the whole catalogue's list makes the
// found position selectable, as a click in that list would.
bool CalculatorSpecies::PublishByName(const std::string& name, MainForm& main) {
  PetDataForm& form = m_state->form;
  const int r = FindTypedName(m_state->catalogue, name);
  if (r == 0) return false;
  // As a click on the species in the whole catalogue's list.
  ShowWholeCatalogue(form);
  const auto it = std::find(form.list.begin(), form.list.end(), r);
  if (it == form.list.end()) return false;
  form.selected = static_cast<int>(it - form.list.begin());
  return ShowSpecies(form, main, m_session.tools, m_session.options);
}

PetCatalogue& CalculatorSpecies::Catalogue() { return m_state->catalogue; }
Edition CalculatorSpecies::RememberedEdition() const { return ReadEditionSetting(m_state->userStore); }
SettingsStore& CalculatorSpecies::CatalogueStore() { return m_state->catalogueStore; }
SettingsStore& CalculatorSpecies::UserStore() { return m_state->userStore; }
bool CalculatorSpecies::FullDataMode() const { return m_state->catalogue.FullDataMode(); }

// published is cleared first, so a non-zero position afterwards proves that this search published.
// On failure the previous publication is put back.
bool CalculatorSpecies::Publish(const std::string& text, MainForm& main) {
  PetDataForm& form = m_state->form;
  const SpeciesPublication before = form.published;
  form.published = {};
  SearchPets(form, main, m_session.tools, m_session.options, text, form.userStore);
  if (form.published.position != 0) return true;
  form.published = before;
  return false;
}

const PetCatalogue& CalculatorSpecies::Catalogue() const { return m_state->catalogue; }

}  // namespace zorvane
