/*
 * Drives the pet data window's logic without a GUI. A PetDataForm is built from a catalogue and a
 * settings store, and free functions change its list, selection, captions and visibility flags.
 * Selecting a species publishes it into MainForm, ToolsForm and SessionOptions fields, and into
 * the SpeciesPublication the form points at. The fixture gives each test a fresh temporary
 * directory and store, so custom species saved in one test cannot appear in another. Species saved
 * through the editor are written to the store and appended to the catalogue, and deleting removes
 * them from both.
 */
#include "app/petdataform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "app/petdatasearch.h"
#include "catalogue/namerecognition.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "store/settingsstore.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

class PetDataWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "zorvane-petdata-XXXXXX").string();
    // mkdtemp fills in the template in place and creates a unique directory, which the store file
    // then lives in.
    m_dir = mkdtemp(tmpl.data());
    m_store.Open(m_dir + "/spetdata.ini");
    // The form is created with true, and later checks rely on full-data results such as the
    // picture code "001" for 虎人.
    CreatePetDataForm(m_form, m_catalogue, m_store, true);
    // Publications from ShowSpecies are written through this pointer into m_selected.
    m_form.sessionSelection = &m_selected;
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // Maps the name to a record index, then to its position in the visible list. It returns false
  // when the species is not listed, and otherwise returns what ShowSpecies returns, which is false
  // while a calculation runs.
  bool Select(const std::string& name) {
    const int r = m_catalogue.FindByName(name);
    auto it = std::find(m_form.list.begin(), m_form.list.end(), r);
    if (it == m_form.list.end()) return false;
    m_form.selected = static_cast<int>(it - m_form.list.begin());
    return ShowSpecies(m_form, m_main, m_tools, m_options);
  }

  std::string m_dir;
  SettingsStore m_store;
  PetCatalogue m_catalogue;
  PetDataForm m_form;
  MainForm m_main;
  ToolsForm m_tools;
  SessionOptions m_options;
  SpeciesPublication m_selected;  ///< the engine's copy of the species last chosen
};

// At start the whole catalogue is listed, grouped by nature. Category 11 stays hidden while there
// are no custom species, and 13 to 15 belong to the other grouping.
TEST_F(PetDataWindow, StartsWithTheWholeCatalogueGroupedByNature) {
  EXPECT_EQ(m_form.list.size(), 444u);
  EXPECT_EQ(m_form.groupingCaption, "按性質");
  for (int c : {1, 9, 10, 12, 16}) EXPECT_TRUE(m_form.categoryVisible[static_cast<size_t>(c)]) << c;
  for (int c : {11, 13, 14, 15}) EXPECT_FALSE(m_form.categoryVisible[static_cast<size_t>(c)]) << c;
}

// Pressing a category a second time releases it, which resets currentCategory to 0 and lists every
// species again.
TEST_F(PetDataWindow, PressingACategoryTwiceShowsTheWholeCatalogue) {
  SelectCategory(m_form, 8);  // 龍系
  EXPECT_EQ(m_form.list, m_catalogue.Category(8));
  EXPECT_TRUE(m_form.categoryPressed[8]);
  SelectCategory(m_form, 8);
  EXPECT_EQ(m_form.list.size(), 444u);
  EXPECT_EQ(m_form.currentCategory, 0);
  EXPECT_FALSE(m_form.categoryPressed[8]);
}

// Category number 20 is the grouping toggle rather than a list. Each press swaps the visible
// category set and lists the first category of the new group: 13 for 按任務 and 10 for 按性質.
TEST_F(PetDataWindow, GroupingToggle) {
  SelectCategory(m_form, 20);
  EXPECT_EQ(m_form.groupingCaption, "按任務");
  EXPECT_EQ(m_form.currentCategory, 13);
  EXPECT_EQ(m_form.list, m_catalogue.Category(13));
  for (int c : {13, 14, 15}) EXPECT_TRUE(m_form.categoryVisible[static_cast<size_t>(c)]);
  for (int c : {10, 12, 16}) EXPECT_FALSE(m_form.categoryVisible[static_cast<size_t>(c)]);
  SelectCategory(m_form, 20);
  EXPECT_EQ(m_form.groupingCaption, "按性質");
  EXPECT_EQ(m_form.currentCategory, 10);
  EXPECT_EQ(m_form.list, m_catalogue.Category(10));
}

// Publishing a species also resets the calculation state. The obtained level goes to "1",
// Condition to 1, the mode to 0, the save caption back to 保存, and recording and limit changes are
// switched off. The run's recorded results are cleared.
TEST_F(PetDataWindow, SelectingTheTigerManPublishesIt) {
  m_tools.ObtainedLevelField = "30";
  m_main.Condition = 3;
  m_main.SelectedMode = 4;
  m_main.SaveCaption = "停止";
  m_options.Recording = 1;
  m_options.LimitsChanged = 1;
  std::vector<RecordedEntry> recorded(3);  // three results of the run the selection stops
  m_form.recorded = &recorded;
  ASSERT_TRUE(Select("虎人"));
  EXPECT_EQ(m_main.GradesField, "22 26 17 19 16");
  EXPECT_EQ(m_main.RatioField, "20");
  EXPECT_EQ(m_main.SpeciesRefField, "22 26 17 19 16 20");
  EXPECT_EQ(m_main.NameLabel, "虎人");
  EXPECT_FALSE(m_main.NameLabelSmall);
  EXPECT_EQ(m_main.GradesHint, "總成長檔:100");
  EXPECT_EQ(m_tools.ObtainedLevelField, "1");
  EXPECT_EQ(m_tools.ObtainedToggleCaption, "使用入手能力");
  EXPECT_EQ(m_main.Condition, 1);
  EXPECT_EQ(m_main.SelectedMode, 0);
  EXPECT_EQ(m_main.SaveCaption, "保存");
  EXPECT_EQ(m_options.Recording, 0);
  EXPECT_TRUE(recorded.empty());
  EXPECT_EQ(m_options.LimitsChanged, 0);
  m_form.recorded = nullptr;
  const SpeciesPublication& p = m_selected;
  EXPECT_EQ(p.raceLetter, "b");
  EXPECT_EQ(p.elements, (std::array<int, 4>{30, 0, 0, 70}));
  EXPECT_EQ(p.picture, "001");
  EXPECT_EQ(p.levels[1], 2);
  // A built-in species selects no custom entry, so the delete button stays hidden and
  // selectedCustom is -1.
  EXPECT_FALSE(m_form.deleteVisible);
  EXPECT_EQ(m_form.selectedCustom, -1);
  // Nothing is published while a calculation runs.
  m_main.Calculating = true;
  EXPECT_FALSE(Select("貓妖"));
  EXPECT_EQ(m_main.NameLabel, "虎人");
}

TEST_F(PetDataWindow, TheSearchPublishesIntoTheMainWindow) {
  m_form.main = &m_main;
  m_form.tools = &m_tools;
  m_form.options = &m_options;
  // Once the main, tools and options pointers are set, a search with a single match publishes it
  // directly. The key text may carry a trailing space.
  SearchPets(m_form, "gl ");
  EXPECT_EQ(m_main.NameLabel, "鬼靈");
  EXPECT_EQ(m_main.GradesField, "9 21 27 25 33");
  // A category chosen while the box holds text is searched again.
  SelectCategory(m_form, 2);  // 不死系
  EXPECT_EQ(m_form.list, std::vector<int>{m_catalogue.FindByName("鬼靈")});
  SelectCategory(m_form, 1);  // 野獸系: no key "gl"
  EXPECT_TRUE(m_form.list.empty());
}

// DisplayNameLength does not count the closing bracket, so "朱德卡(日)" measures 5. Names measuring
// too long are published in longName as well.
TEST_F(PetDataWindow, PublishingRules) {
  // Long names go to the long-name label; a closing bracket does not count.
  SpeciesPublication p = PublishSpecies(m_catalogue, &m_store, m_catalogue.FindByName("完美黃金幼龍(陸)"));
  EXPECT_EQ(p.petName, "完美黃金幼龍(陸)");
  EXPECT_EQ(p.longName, "");
  p = PublishSpecies(m_catalogue, &m_store, m_catalogue.FindByName("疾風迅雷之史萊姆(陸)"));
  EXPECT_FALSE(p.longName.empty());
  EXPECT_EQ(DisplayNameLength("朱德卡(日)"), 5);
  // A species without known grades leaves the grades empty and says why.
  ASSERT_TRUE(Select("聖誕靴怪"));
  EXPECT_EQ(m_main.GradesField, "");
  EXPECT_EQ(m_main.GradesHint, "");
  EXPECT_EQ(m_main.TitleLabel, kUnknownGradesStatus);
  EXPECT_EQ(m_selected.raceLetter, "");
  // Elements given in tenths are scaled; values are capped.
  PetRecord odd;
  odd.name = "怪*";
  odd.grades = {10, 10, 10, 10, 10};
  odd.elements = {3, 3, 2, 2};
  odd.skillSlots = 12;
  odd.customIndex = 1;
  ASSERT_NE(m_catalogue.AppendCustom(odd), 0);
  // A null store is accepted. Count() is the index of the record just appended.
  p = PublishSpecies(m_catalogue, nullptr, m_catalogue.Count());
  // Each element here is multiplied by ten, 3 becoming 30, and the 12 skill slots are capped at
  // 10. The trailing "*" is dropped from the short name and shown after the grades.
  EXPECT_EQ(p.elements, (std::array<int, 4>{30, 30, 20, 20}));
  EXPECT_EQ(p.skillSlots, 10);
  EXPECT_EQ(p.ratioText, "20");  // a custom species without a rate
  EXPECT_EQ(p.gradesText, "10 10 10 10 10 *");
  EXPECT_EQ(p.longName, "怪*");
  EXPECT_EQ(p.name, "怪");
}

// GradeQuery needs exactly five numbers and runs only while the whole catalogue is listed. It sets
// resultKind 1, and the copy text has one "name grades" line per result ending in CRLF, with 虎人
// first for its exact grades.
TEST_F(PetDataWindow, GradeQueryAndItsCopyText) {
  m_form.searchText = "22 26 17 19 16";
  ASSERT_TRUE(GradeQuery(m_form));
  EXPECT_EQ(m_form.resultKind, 1);
  EXPECT_NE(std::find(m_form.list.begin(), m_form.list.end(), 1), m_form.list.end());
  const std::string copy = CopyResultList(m_form);
  EXPECT_EQ(copy.rfind("虎人 22 26 17 19 16\r\n", 0), 0u);
  m_form.searchText = "40 40 40 40 40";
  ASSERT_TRUE(GradeQuery(m_form));
  // For the query "40 40 40 40 40", every listed species has each grade at most 45.
  for (int r : m_form.list) {
    for (int g : m_catalogue.Record(r).grades) EXPECT_LE(g, 45) << m_catalogue.Record(r).name;
  }
  m_form.searchText = "40 40 40 40";
  EXPECT_FALSE(GradeQuery(m_form));
  SelectCategory(m_form, 1);
  m_form.searchText = "22 26 17 19 16";
  EXPECT_FALSE(GradeQuery(m_form));  // only while the whole catalogue is listed
}

TEST_F(PetDataWindow, DescriptionQueryCopyText) {
  m_form.list = {m_catalogue.FindByName("虎人"), m_catalogue.FindByName("石像怪")};
  m_form.searchText = "!祭壇";
  m_form.resultKind = 4;
  // With resultKind 4 the copy text starts with a header giving the search text without its
  // leading "!" and the number of results. Each following line gives the name, the race caption
  // and the non-zero elements.
  EXPECT_EQ(CopyResultList(m_form),
            "搜索:祭壇，共2個\r\n虎人  野獸系 地30 風70\r\n石像怪  飛行系 地90 風10\r\n");
  m_form.resultKind = 0;
  // resultKind 0 means no query result, so there is nothing to copy.
  EXPECT_EQ(CopyResultList(m_form), "");
}

TEST_F(PetDataWindow, KeysOfTheWindow) {
  SelectCategory(m_form, 8);
  // After a category is selected nothing is chosen, so the first downward move lands on row 0. An
  // upward move at row 0 returns false and leaves the selection unchanged.
  EXPECT_TRUE(MoveSelection(m_form, 1));
  EXPECT_EQ(m_form.selected, 0);
  EXPECT_TRUE(MoveSelection(m_form, 1));
  EXPECT_EQ(m_form.selected, 1);
  EXPECT_TRUE(MoveSelection(m_form, -1));
  EXPECT_FALSE(MoveSelection(m_form, -1));
  EXPECT_EQ(m_form.selected, 0);
  SelectCategory(m_form, 8);
  m_form.selected = 0;
  EXPECT_EQ(PictureCodeToCopy(m_form), "001");  // 虎人, full data mode
  m_form.editorName = "  ";
  // Leaving the name field with only blanks in it puts the default name back.
  OnEditorNameLeft(m_form);
  EXPECT_EQ(m_form.editorName, "未命名");
}

TEST_F(PetDataWindow, CustomSpeciesEditor) {
  // Opening the editor hides the list and fills the defaults: rate field "20" and the default
  // name.
  ToggleEditor(m_form);
  EXPECT_TRUE(m_form.editorVisible);
  EXPECT_FALSE(m_form.listVisible);
  EXPECT_EQ(m_form.editorFields[5], "20");
  EXPECT_EQ(m_form.editorName, "未命名");
  m_form.editorFields = {"30", "30", "30", "30", "30", "20", "0", "0", "100", "0", "龍", "7"};
  m_form.editorName = "炎龍";
  // A successful save closes the editor and makes category 11 visible, and the whole list grows to
  // 445.
  ASSERT_TRUE(SaveCustomPet(m_form));
  EXPECT_FALSE(m_form.editorVisible);
  EXPECT_TRUE(m_form.categoryVisible[11]);
  EXPECT_EQ(m_form.list.size(), 445u);
  SelectCategory(m_form, 11);
  ASSERT_EQ(m_form.list.size(), 1u);
  EXPECT_TRUE(m_form.deleteVisible);
  ASSERT_TRUE(Select("炎龍"));
  EXPECT_EQ(m_form.selectedCustom, 1);
  EXPECT_TRUE(m_main.CustomSpecies);
  EXPECT_EQ(m_selected.raceLetter, "d");
  // EditCustomPet loads the selected custom species back into the fields, and field 10, typed
  // earlier as "龍", reads back as "7".
  ASSERT_TRUE(EditCustomPet(m_form));
  EXPECT_EQ(m_form.editorFields[10], "7");
  m_form.editorFields[0] = "31";
  ASSERT_TRUE(SaveCustomPet(m_form));
  // Saving an edited species overwrites entry 編號1 instead of adding another, so the catalogue
  // still holds 445 species.
  EXPECT_EQ(m_store.ReadString("自製寵物", "編號1", ""), "炎龍,31 30 30 30 30 20 7 0 0 100 0 7");
  EXPECT_EQ(m_catalogue.Count(), 445);
  // 放棄 restores the selection.
  ToggleEditor(m_form);
  EXPECT_EQ(m_form.selectedCustom, -1);
  ToggleEditor(m_form);
  EXPECT_EQ(m_form.selectedCustom, 1);
  // Deleting removes the species from the catalogue and the list and hides category 11 again. A
  // second delete finds nothing selected and returns false.
  ASSERT_TRUE(DeleteCustomPet(m_form));
  EXPECT_FALSE(m_form.categoryVisible[11]);
  EXPECT_EQ(m_form.list.size(), 444u);
  EXPECT_EQ(m_catalogue.Count(), 444);
  EXPECT_FALSE(DeleteCustomPet(m_form));
}

}  // namespace
}  // namespace zorvane
