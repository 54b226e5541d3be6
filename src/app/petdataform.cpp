/*
 * Keeps the pet data window's list of catalogue positions and publishes the chosen species to the
 * rest of the program. PressCategory and ShowWholeCatalogue set the category buttons, and ShowList
 * then rebuilds baseList and list and resets the selection, heading and result kind.
 * RunSearchAgain narrows the list again when the search box holds text. PublishSpecies turns one
 * catalogue record into a SpeciesPublication, which ShowSpecies stores and ApplyPublication writes
 * into the main, tools and session state. The custom-species editor functions write through the
 * store and then rebuild the list, since positions may have moved; the remaining functions format
 * records as text or JSON.
 */
#include "app/petdataform.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/petdatasearch.h"
#include "catalogue/namerecognition.h"
#include "common/mainform.h"
#include "common/numberparse.h"
#include "common/sessionoptions.h"
#include "common/text.h"
#include "common/toolsform.h"
#include "simulation/abilitysearch.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {
// Indexed like a record's four elements values; used as labels in the copied list and the summary
// line, and as JSON keys.
const char* const kElementNames[4] = {"地", "水", "火", "風"};

// A user-defined species saved without a rate has the usual 20.
int ShownRate(const PetRecord& rec) { return rec.IsCustom() && rec.rate == 0 ? 20 : rec.rate; }

// The delete and edit buttons always show or hide together.
void SetButtonsForCustom(PetDataForm& form, bool shown) {
  form.deleteVisible = shown;
  form.editVisible = shown;
}

// Catalogue positions start at 1: a catalogue of 3 records gives {1, 2, 3}, the list for tag 0.
std::vector<int> WholeCatalogue(const PetCatalogue& catalogue) {
  std::vector<int> all(static_cast<size_t>(catalogue.Count()));
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i) + 1;
  return all;
}

// A new base list makes the old heading, selection and result kind meaningless, so all three are
// reset. list starts as a copy of baseList so that a search can narrow list and ReopenPetData can
// restore it.
void ShowList(PetDataForm& form, int tag) {
  form.listTag = tag;
  form.baseList = tag == 0 ? WholeCatalogue(*form.catalogue) : form.catalogue->Category(tag);
  form.list = form.baseList;
  form.listHeading.clear();
  form.selected = -1;
  form.resultKind = 0;
  form.listVisible = true;
}

// Shows category tag as the pressed radio button of the group.
void PressCategory(PetDataForm& form, int tag) {
  // tag must be within 0..16 (the arrays hold 17 entries); the callers pass a category tag, 10, 13
  // or kCustomCategory.
  form.categoryPressed.fill(false);
  form.categoryPressed[static_cast<size_t>(tag)] = true;
  form.currentCategory = tag;
  ShowList(form, tag);
  // Only the custom category shows delete and edit, with no custom species chosen yet, so they act
  // only after ShowSpecies picks one.
  if (tag == PetCatalogue::kCustomCategory) {
    SetButtonsForCustom(form, true);
    form.selectedCustom = -1;
  } else {
    SetButtonsForCustom(form, false);
  }
}

void RunSearchAgain(PetDataForm& form) {
  // An empty box leaves the category's list as ShowList built it. A hook the program set takes
  // precedence over SearchPets with form.userStore.
  if (form.searchText.empty()) return;
  if (PetSearchHook()) {
    PetSearchHook()(form, form.searchText);
  } else {
    SearchPets(form, form.searchText, form.userStore);
  }
}

// Refreshes the list after custom species changed (positions behind the
// built-in ones may have moved).
void RefreshList(PetDataForm& form) {
  ShowList(form, form.listTag);
  RunSearchAgain(form);
}

// With no custom species, the custom category's button stays hidden.
bool HasCustom(const PetCatalogue& c) { return !c.Category(PetCatalogue::kCustomCategory).empty(); }

}  // namespace

PetSearchFunction& PetSearchHook() {
  // Function-local static: one hook shared by every form, empty until the program assigns it.
  static PetSearchFunction hook;
  return hook;
}

// Counts UTF-8 lead bytes (those not of the form 10xxxxxx), so each character counts once whatever
// its byte length: "朱德卡(日)" gives 6, then 5 after the bracket rule.
int DisplayNameLength(const std::string& name) {
  int n = 0;
  for (unsigned char c : name) {
    if ((c & 0xC0) != 0x80) ++n;
  }
  // The bracket is dropped only when the name both contains '(' and ends in ')'; a ')' elsewhere
  // still counts.
  if (name.find('(') != std::string::npos && !name.empty() && name.back() == ')') --n;
  return n;
}

void CreatePetDataForm(PetDataForm& form, PetCatalogue& catalogue, SettingsStore& store, bool fullDataMode,
                       const CatalogueProgress& progress) {
  // Resetting to a default form drops any earlier list, editor state, window pointers and session
  // pointer; the caller sets these again afterwards.
  form = PetDataForm{};
  form.catalogue = &catalogue;
  form.store = &store;
  // A catalogue that is already loaded is not loaded again.
  if (!catalogue.Loaded()) catalogue.LoadCatalogue(fullDataMode, &store, progress);
  // Every button shows except index 0 (no category has tag 0) and 13..15, which the grouping
  // toggle swaps in; the custom button shows only when custom species exist.
  form.categoryVisible.fill(true);
  form.categoryVisible[0] = false;
  for (int c : {13, 14, 15}) form.categoryVisible[static_cast<size_t>(c)] = false;
  form.categoryVisible[PetCatalogue::kCustomCategory] = HasCustom(catalogue);
  ShowWholeCatalogue(form);
}

void ShowWholeCatalogue(PetDataForm& form) {
  form.categoryPressed.fill(false);
  // currentCategory 0 means no button is pressed, so the next press of any category counts as a
  // new one in SelectCategory.
  form.currentCategory = 0;
  SetButtonsForCustom(form, false);
  ShowList(form, 0);
}

void ReopenPetData(PetDataForm& form) {
  form.searchText.clear();
  form.list = form.baseList;
  form.listHeading.clear();
  form.selected = -1;
  form.resultKind = 0;
}

void SelectCategory(PetDataForm& form, int tag) {
  if (!form.catalogue) return;
  if (tag >= 1 && tag <= PetCatalogue::kCategoryCount) {
    // Pressing the pressed button again releases it and lists the whole catalogue.
    if (tag != form.currentCategory) {
      PressCategory(form, tag);
    } else {
      ShowWholeCatalogue(form);
    }
  } else if (tag == 20) {
    // The caption records which grouping is active. One grouping shows 13..15, hides 10, 12 and 16
    // and presses 13; the other reverses this and presses 10.
    auto& v = form.categoryVisible;
    if (form.groupingCaption != "按任務") {
      v[13] = v[14] = v[15] = true;
      v[16] = v[10] = v[12] = false;
      PressCategory(form, 13);
      form.groupingCaption = "按任務";
    } else {
      v[10] = v[12] = v[16] = true;
      v[13] = v[14] = v[15] = false;
      PressCategory(form, 10);
      form.groupingCaption = "按性質";
    }
  } else {
    // Any other tag changes nothing and skips the search rerun.
    return;
  }
  // The search reruns after the list was rebuilt, so its results come from the new category.
  RunSearchAgain(form);
}

SpeciesPublication PublishSpecies(const PetCatalogue& catalogue, const SettingsStore* store, int r) {
  SpeciesPublication pub;
  // An out-of-range r gives a default publication with position 0, which ApplyPublication ignores.
  if (r < 1 || r > catalogue.Count()) return pub;
  const PetRecord& rec = catalogue.Record(r);
  pub.position = r;
  pub.name = rec.name;
  // GradeString ends in the rate, but the engine knows the grades only when the
  // field holds exactly five numbers: the rate goes to RatioField alone. A shipped
  // species takes the grades of the chosen edition's table, or of the other one.
  const EditionGrades edition = catalogue.GradesOf(r);
  // Grades are joined by spaces and the trailing space trimmed: {12,30,25,20,15} gives "12 30 25
  // 20 15".
  for (int g : edition.grades) pub.gradesText += std::to_string(g) + " ";
  pub.gradesText = TrimRight(pub.gradesText);
  // The edition is named only for a shipped species with known grades, and only when either its
  // grades or the chosen edition is Current.
  if (edition.shipped && edition.known &&
      (edition.source == Edition::Current || catalogue.ChosenEdition() == Edition::Current))
    pub.gradesEdition = EditionCaption(edition.source);
  if (edition.otherKnown) {
    for (int g : edition.other) pub.otherGradesText += std::to_string(g) + " ";
    pub.otherGradesText = TrimRight(pub.otherGradesText);
    pub.otherEdition = EditionCaption(edition.otherSource);
  }
  // A starred name goes whole to the long label, adds " *" to the grade text and loses its stars
  // in name. A name longer than 8 characters also takes the long label; a shorter one goes to
  // petName.
  const bool starred = rec.name.find('*') != std::string::npos;
  if (starred) {
    pub.longName = rec.name;
    pub.gradesText += " *";
    pub.name.erase(std::remove(pub.name.begin(), pub.name.end(), '*'), pub.name.end());
  } else if (DisplayNameLength(rec.name) > 8) {
    pub.longName = rec.name;
  } else {
    pub.petName = rec.name;
  }
  const bool unknownGrades = !edition.known;
  if (unknownGrades) {
    // No trustworthy grades: the engine runs without them.
    pub.gradesText.clear();
    pub.status = kUnknownGradesStatus;
  } else if (!pub.gradesEdition.empty()) {
    pub.status = GradesEditionNote(pub.gradesEdition);
  }
  pub.ratioText = std::to_string(ShownRate(rec));
  // Trim drops the leading space when the grades are empty: unknown grades and rate 20 give "20".
  pub.speciesRef = Trim(pub.gradesText + " " + pub.ratioText);

  // Each element is capped at 100. When the capped four sum to 10 they are tenths and are scaled:
  // {5,5,0,0} becomes {50,50,0,0}.
  int sum = 0;
  for (size_t i = 0; i < 4; ++i) {
    pub.elements[i] = std::min(rec.elements[i], 100);
    sum += pub.elements[i];
  }
  if (sum == 10) {
    for (int& e : pub.elements) e *= 10;  // elements given in tenths
  }
  pub.skillSlots = std::min(rec.skillSlots, 10);
  pub.raceLetter = RaceLetter(rec.race);
  pub.levels = rec.levels;
  pub.picture = rec.picture;
  pub.description = rec.description;
  // Rush information is loaded only with a store and a name IsRushName accepts.
  if (store && IsRushName(pub.name)) pub.rush = LoadRushInfo(*store, pub.name);
  return pub;
}

bool ShowSpecies(PetDataForm& form, bool busy) {
  // A running calculation counts as busy whatever the caller passed.
  if (form.main && form.main->Calculating) busy = true;
  if (busy || !form.catalogue || form.list.empty()) return false;
  // An out-of-range selection falls back to the first entry and is stored back, so the list shows
  // it as selected.
  if (form.selected < 0 || form.selected >= static_cast<int>(form.list.size())) form.selected = 0;
  const int r = form.list[static_cast<size_t>(form.selected)];
  form.published = PublishSpecies(*form.catalogue, form.store, r);
  if (form.sessionSelection) *form.sessionSelection = form.published;
  const PetRecord& rec = form.catalogue->Record(r);
  SetButtonsForCustom(form, rec.IsCustom());
  form.selectedCustom = rec.IsCustom() ? rec.customIndex : -1;
  // The windows are updated only when all three pointers are set; otherwise only form.published
  // and the session copy change.
  if (form.main && form.tools && form.options) {
    ApplyPublication(form.published, *form.main, *form.tools, *form.options, form.recorded);
    // ApplyPublication always sets CustomSpecies to false, so the record's real value is written
    // after it.
    form.main->CustomSpecies = rec.IsCustom();
  }
  return true;
}

void ApplyPublication(const SpeciesPublication& pub, MainForm& main, ToolsForm& tools,
                      SessionOptions& options, std::vector<RecordedEntry>* recorded) {
  if (pub.position == 0) return;
  // The species of a recording run named again (each line of the run may name it, and the
  // smart mode recognises it every time) is no new species: the run and its set-up stay.
  const bool runGoesOn = main.SaveCaption == "停止" && !pub.name.empty() && main.SpeciesName == pub.name &&
                         main.SpeciesRefField == pub.speciesRef;
  main.SpeciesRefField = pub.speciesRef;
  main.SpeciesName = pub.name;
  main.GradesField = pub.gradesText;
  main.RatioField = pub.ratioText;
  main.CustomSpecies = false;
  // With no grades the old hint is cleared before OnGradesOrRatioChanged runs.
  if (pub.gradesText.empty()) main.GradesHint.clear();
  OnGradesOrRatioChanged(main);  // the 總成長檔 hint and the name label
  if (!pub.longName.empty()) {
    main.NameLabel = pub.longName;
    main.NameLabelSmall = true;
  }
  if (!pub.status.empty()) main.TitleLabel = pub.status;
  // A continuing run returns here, keeping its set-up, its recording and its results.
  if (runGoesOn) return;

  // A new species starts a fresh calculation set-up.
  tools.ObtainedLevelField = "1";
  tools.ObtainedToggleCaption = "使用入手能力";
  tools.ObtainedLabel = "能力無效";
  tools.ObtainedStatsField = "0";
  options.ObtainedStatsSwitch = 0;
  main.Condition = 1;
  main.SelectedMode = 0;
  options.CalcMode = kModeSmart;
  // A recording run that gets a different species stops: the caption returns to 保存, the ranges go
  // back to their defaults, obtained stats are emptied over the "0" set above, and the recorded
  // results are cleared.
  if (main.SaveCaption == "停止") {
    main.SaveCaption = "保存";
    options.Recording = 0;
    tools.DropRangeField = kDefaultDropRange;
    tools.BonusRangeField = kDefaultBonusRange;
    tools.ObtainedLevelField = "1";
    tools.ObtainedStatsField.clear();
    options.LimitsChanged = 0;
    if (recorded) recorded->clear();
  }
}

bool ShowSpecies(PetDataForm& form, MainForm& main, ToolsForm& tools, SessionOptions& options) {
  // The pointers stay in the form, so later ShowSpecies(form) calls also publish to these windows;
  // they must outlive that use.
  form.main = &main;
  form.tools = &tools;
  form.options = &options;
  return ShowSpecies(form);
}

bool GradeQuery(PetDataForm& form) {
  // Runs only with the whole catalogue listed and no category pressed.
  if (!form.catalogue || form.currentCategory != 0 || form.listTag != 0) return false;
  std::string text = form.searchText;
  std::vector<int> t;
  // Anything but five parsed numbers leaves the list untouched.
  if (ParseNumberList(text, false, false, &t) != 5) return false;
  form.list.clear();
  // A record fits when none of its grades exceeds the typed one by more than 5 and the typed
  // amounts above its grades total at most 23. Typed 30 30 30 30 30 against 28 35 30 20 31 gives d
  // = 2, −5, 0, 10, −1: it fits, with 12 over.
  for (int r = 1; r <= form.catalogue->Count(); ++r) {
    const auto& g = form.catalogue->Record(r).grades;
    bool fits = true;
    int over = 0;
    for (size_t i = 0; i < 5; ++i) {
      const int d = t[i] - g[i];
      fits = fits && d >= -5;
      over += std::max(0, d);
    }
    if (fits && over <= 23) form.list.push_back(r);
  }
  form.selected = -1;
  // Result kind 1 makes CopyResultList copy names with their grades.
  form.resultKind = 1;
  return true;
}

std::string CopyResultList(const PetDataForm& form) {
  if (!form.catalogue) return {};
  std::string out;
  // Kind 1 gives one line per species with its five grades; kind 4 gives a heading with the query
  // and count, then name, race and non-zero elements, with every '!' removed. Any other kind
  // copies nothing.
  if (form.resultKind == 1) {
    for (int r : form.list) {
      const PetRecord& rec = form.catalogue->Record(r);
      out += rec.name;
      for (int g : rec.grades) out += " " + std::to_string(g);
      out += "\r\n";
    }
  } else if (form.resultKind == 4) {
    out = "搜索:" + form.searchText + "，共" + std::to_string(form.list.size()) + "個\r\n";
    for (int r : form.list) {
      const PetRecord& rec = form.catalogue->Record(r);
      out += rec.name + "  " + RaceCaption(rec.race);
      for (size_t i = 0; i < 4; ++i) {
        if (rec.elements[i] != 0)
          out += std::string(" ") + kElementNames[i] + std::to_string(rec.elements[i]);
      }
      out += "\r\n";
    }
    out.erase(std::remove(out.begin(), out.end(), '!'), out.end());
  }
  return out;
}

std::string SpeciesSummaryLine(const PetCatalogue& catalogue, int r) {
  // Fields are separated by two spaces; elements that are all zero and an empty category list are
  // left out.
  if (r < 1 || r > catalogue.Count()) return {};
  const PetRecord& rec = catalogue.Record(r);
  const EditionGrades edition = catalogue.GradesOf(r);
  std::string line = rec.name + "  ";
  if (!edition.known) {
    line += "檔次未知";
  } else {
    line += "檔次";
    for (int g : edition.grades) line += " " + std::to_string(g);
  }
  line += "  倍率 " + std::to_string(ShownRate(rec));
  const std::string race = RaceCaption(rec.race);
  line += "  " + (race.empty() ? std::string("種族未知") : race);
  std::string elements;
  for (size_t i = 0; i < 4; ++i) {
    if (rec.elements[i] != 0)
      elements += std::string(" ") + kElementNames[i] + std::to_string(rec.elements[i]);
  }
  if (!elements.empty()) line += " " + elements;
  line += "  技能 " + std::to_string(rec.skillSlots);
  std::string categories;
  for (int c : catalogue.CategoriesOf(r)) {
    if (!categories.empty()) categories += "、";
    categories += PetCatalogue::CategoryCaption(c);
  }
  if (!categories.empty()) line += "  分類 " + categories;
  // Which table the grades come from, when it is worth saying, and the other table's
  // grades when they differ.
  if (edition.shipped && edition.known &&
      (edition.source == Edition::Current || catalogue.ChosenEdition() == Edition::Current))
    line += "  " + GradesEditionNote(EditionCaption(edition.source));
  if (edition.otherKnown) {
    line += "  " + std::string(EditionCaption(edition.otherSource)) + "檔次";
    for (int g : edition.other) line += " " + std::to_string(g);
  }
  return line;
}

std::string SpeciesMatchesJson(const PetCatalogue& catalogue, const std::vector<int>& rows) {
  using Json = nlohmann::ordered_json;
  Json matches = Json::array();
  for (int r : rows) {
    // Out-of-range rows are skipped, so matches can be fewer than rows; ordered_json keeps the
    // keys in insertion order.
    if (r < 1 || r > catalogue.Count()) continue;
    const PetRecord& rec = catalogue.Record(r);
    const EditionGrades edition = catalogue.GradesOf(r);
    Json m;
    m["name"] = rec.name;
    m["key"] = rec.key;
    if (edition.known) {
      m["grades"] = Json::array();
      for (int g : edition.grades) m["grades"].push_back(g);
    } else {
      m["grades"] = nullptr;
    }
    m["rate"] = ShownRate(rec);
    m["race"] = RaceCaption(rec.race);
    Json elements = Json::object();
    for (size_t i = 0; i < 4; ++i) elements[kElementNames[i]] = rec.elements[i];
    m["elements"] = std::move(elements);
    m["skills"] = rec.skillSlots;
    Json categories = Json::array();
    for (int c : catalogue.CategoriesOf(r)) categories.push_back(PetCatalogue::CategoryCaption(c));
    m["categories"] = std::move(categories);
    m["custom"] = rec.IsCustom();
    // The table of the grades, when not the built-in one under 原版, and the other
    // table's grades when they differ.
    if (edition.shipped && edition.known &&
        (edition.source == Edition::Current || catalogue.ChosenEdition() == Edition::Current))
      m["edition"] = EditionCaption(edition.source);
    if (edition.otherKnown) {
      m["other_grades"] = Json::array();
      for (int g : edition.other) m["other_grades"].push_back(g);
      m["other_edition"] = EditionCaption(edition.otherSource);
    }
    matches.push_back(std::move(m));
  }
  // Compact output; invalid UTF-8 in a string is replaced instead of making dump throw.
  return Json{{"matches", std::move(matches)}}.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string SpeciesEditionCaption(const PetCatalogue& catalogue, int r) {
  if (r < 1 || r > catalogue.Count()) return "";
  const EditionGrades e = catalogue.GradesOf(r);
  // The checks run in order: two known tables name the source of the grades shown; a species only
  // in the current edition says so; otherwise the original and current grades decide.
  if (!e.shipped || !e.known) return "";
  if (e.otherKnown) return std::string("檔次依") + EditionCaption(e.source);
  if (catalogue.FromCurrentEdition(r)) return "出自永恆初心";
  // A record whose five grades are all zero counts as having no original-table grades.
  const bool original = catalogue.Record(r).grades != std::array<int, 5>{};
  const bool current = catalogue.CurrentGrades(r).has_value();
  if (original && current) return "原版／永恆初心";
  return std::string("出自") + EditionCaption(current ? Edition::Current : Edition::Original);
}

bool MoveSelection(PetDataForm& form, int delta) {
  if (form.list.empty()) return false;
  const int last = static_cast<int>(form.list.size()) - 1;
  const int from = form.selected;
  // With no selection, Down (+1) selects 0 and Up selects the last entry; otherwise the move is
  // clamped, so at the last of 5 entries +1 stays at 4 and returns false.
  int to = from < 0 ? (delta > 0 ? 0 : last) : std::clamp(from + delta, 0, last);
  form.selected = to;
  return to != from;
}

std::string PictureCodeToCopy(const PetDataForm& form) {
  // Copies only in full data mode and only with a valid selection.
  if (!form.catalogue || !form.catalogue->FullDataMode()) return {};
  if (form.selected < 0 || form.selected >= static_cast<int>(form.list.size())) return {};
  return form.catalogue->Record(form.list[static_cast<size_t>(form.selected)]).picture;
}

void OnEditorNameLeft(PetDataForm& form) {
  // A name of only whitespace also counts as empty.
  if (Trim(form.editorName).empty()) form.editorName = "未命名";
}

void ToggleEditor(PetDataForm& form) {
  // Opening empties every field except the rate (field 5, "20") and the name, and clears
  // selectedCustom so that a save stores a new entry. Closing restores the selection saved here.
  if (!form.editorVisible) {
    form.editorVisible = true;
    form.listVisible = false;
    form.searchPanelVisible = false;
    form.editorFields.fill(std::string());
    form.editorFields[5] = "20";
    form.editorName = "未命名";
    form.editorTail.clear();
    form.savedSelectedCustom = form.selectedCustom;
    form.selectedCustom = -1;
  } else {
    form.editorVisible = false;
    form.listVisible = true;
    form.searchPanelVisible = true;
    form.selectedCustom = form.savedSelectedCustom;
  }
}

bool EditCustomPet(PetDataForm& form) {
  // Needs a selected custom species that FindCustom still locates (0 means not found).
  if (!form.catalogue || !form.store || form.selectedCustom <= 0) return false;
  const int r = form.catalogue->FindCustom(form.selectedCustom);
  if (r == 0) return false;
  const PetRecord& rec = form.catalogue->Record(r);
  form.editorVisible = true;
  form.listVisible = false;
  form.searchPanelVisible = false;
  // Field layout: 0..4 grades, 5 rate, 6..9 elements, 10 race, 11 skill slots.
  for (size_t i = 0; i < 5; ++i) form.editorFields[i] = std::to_string(rec.grades[i]);
  form.editorFields[5] = std::to_string(rec.rate);
  for (size_t i = 0; i < 4; ++i) form.editorFields[6 + i] = std::to_string(rec.elements[i]);
  form.editorFields[10] = std::to_string(rec.race);
  form.editorFields[11] = std::to_string(rec.skillSlots);
  form.editorName = rec.name;
  // The entry's tail is read from the store and kept, so that saving rewrites this entry without
  // losing it.
  form.editorTail = CustomEntryTail(form.store->ReadString(
      kCustomSection, std::string(kCustomEntryPrefix) + std::to_string(form.selectedCustom), ""));
  form.savedSelectedCustom = form.selectedCustom;
  return true;
}

bool SaveCustomPet(PetDataForm& form) {
  if (!form.catalogue || !form.store || !form.editorVisible) return false;
  // A selected custom species means its entry is overwritten with its tail; 0 stores a new entry
  // without one.
  const int editing = form.selectedCustom > 0 ? form.selectedCustom : 0;
  std::string why;
  const int r = StoreCustomPet(*form.catalogue, *form.store, form.editorFields, form.editorName, editing,
                               editing ? form.editorTail : std::string(), &why);
  if (r == 0) {
    // Nothing was stored: the status line says why, the editor stays open with the fields.
    form.saveMessage = why;
    if (form.main) form.main->TitleLabel = why;
    return false;
  }
  form.saveMessage.clear();
  form.editorVisible = false;
  form.searchPanelVisible = true;
  form.editorTail.clear();
  // After a save the custom button always shows, and the list is rebuilt because positions behind
  // the built-in species may have moved.
  form.categoryVisible[PetCatalogue::kCustomCategory] = true;
  RefreshList(form);
  return true;
}

bool DeleteCustomPet(PetDataForm& form) {
  if (!form.catalogue || !form.store || form.selectedCustom <= 0) return false;
  const int left = RemoveCustomPet(*form.catalogue, *form.store, form.selectedCustom);
  form.selectedCustom = -1;
  form.editorVisible = false;
  form.searchPanelVisible = true;
  // left is the number of custom species remaining: none hides the button and lists the whole
  // catalogue, otherwise the custom category is shown again.
  if (left == 0) {
    form.categoryVisible[PetCatalogue::kCustomCategory] = false;
    ShowWholeCatalogue(form);
  } else {
    PressCategory(form, PetCatalogue::kCustomCategory);
  }
  return true;
}

bool ListAbilitySearchMatches(const AbilitySearchPage& pages, bool titlesActive, PetDataForm& petData) {
  AbilitySearchInput in;
  if (!ReadAbilitySearch(pages, titlesActive, in) || !petData.catalogue) return false;
  // With a category pressed, the search covers only its members; a null category means the whole
  // catalogue.
  const std::vector<int>* category = nullptr;
  if (petData.currentCategory >= 1 && petData.currentCategory <= PetCatalogue::kCategoryCount)
    category = &petData.catalogue->Category(petData.currentCategory);
  petData.list = AbilitySearch(*petData.catalogue, in, category);
  petData.listHeading = petData.list.empty() ? "能力搜索：沒有符合的寵物"
                                             : "能力搜索：" + std::to_string(petData.list.size()) + " 種符合";
  petData.selected = -1;
  petData.listVisible = true;
  return true;
}

}  // namespace zorvane
