// zorvane-cli simulate: load a pet into the simulation, level it, move points,
// compute feeding plans and save it into the my-pet library.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/petdatasearch.h"
#include "app/simform.h"
#include "app/toolsjson.h"
#include "catalogue/namevariants.h"
#include "catalogue/petcatalogue.h"
#include "cli/commands.h"
#include "cli/toolargs.h"
#include "common/numberparse.h"
#include "model/attributemodel.h"
#include "simulation/feedingplan.h"
#include "simulation/librarystore.h"
#include "store/dailybackup.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"

namespace zorvane::cli {
namespace {

// Load options come first and pick the pet; action options (--levels, --add, --view, --save) then
// run in the order typed. Plan settings may stand anywhere.
const CommandDeclaration kCommand{
    "simulate",
    "載入選項 [操作 ...]",
    "載入一隻寵物（二選一：--entry 或 --species/--grades），再依出現順序執行操作。",
    {{"entry", "N", "載入：從我的寵物庫第 N 隻載入"},
     {"species", "名字", "載入：寵物名字；由內建圖鑑取最高檔次、能力倍率、種族、屬性與技能格"},
     {"edition", "原版|永恆初心", "載入：兩份寵物資料的檔次不同時用哪一份（預設為 mypet.ini 記住的選擇）"},
     {"grades", "\"G1..G5\"", "載入：最高檔次（體 力 防 敏 魔），沒有 --species 時使用"},
     {"name", "名字", "載入：沒有 --species 時寵物的名字（存入寵物庫需要名字）"},
     {"drops", "\"d1..d5\"", "載入：掉檔（預設 0 0 0 0 0；沒有最高檔次時當作成長檔）"},
     {"bonus", "\"r1..r5\"", "載入：隨機檔（預設 2 2 2 2 2）"},
     {"level", "等級", "載入：當前等級（預設 1）"},
     {"obtained", "等級", "載入：入手等級（預設 1；「野」或 y：依寵物名字查野生等級）"},
     {"series", "S", "載入：系 0..5（預設 0）"},
     {"ratio", "倍率", "載入：能力倍率（預設為圖鑑的倍率或 20）"},
     {"primary", "屬性", "載入：自動加點的主屬性（體 力 防 敏 魔，或 1..5）"},
     {"secondary", "屬性", "載入：自動加點的副屬性"},
     {"levels", "N", "操作：升 N 級（負數為降級，不低於載入時的等級）"},
     {"add", "屬性=N", "操作：在該屬性加 N 點（負數為減點）"},
     {"view", "obtained|current", "操作：顯示入手時或當前的寵物"},
     {"plan", "speed|standard|spirit", "操作：計算定速飼養或精神加點方案"},
     {"ref", "0..4", "speed：參考寵物（攻螳螂 敏改僵 魔鬼靈 敏水龍 魔黑鳥）"},
     {"standard", "\"G1..G5\"", "standard：標準檔次"},
     {"alloc", "1..6", "standard：加點方式"},
     {"target", "等級", "speed、standard、spirit：目標等級"},
     {"tolerance", "N", "speed、standard：敏差"},
     {"order", "\"加點順序\"", "speed、standard：加點順序"},
     {"spirit", "N", "spirit：精神"},
     {"press", "0|1|2", "spirit：壓點方式"},
     {"catch-up", "0..5", "spirit：追點"},
     {"save", nullptr, "操作：存入我的寵物庫"},
     {"json", nullptr,
      "一行 {name, race, elements, skills, level, remaining, bp, points, stats, shown_stats, short_points, "
      "saved, plan}"}}};

// Prints to stderr and returns 2, the status every failure in this command exits with.
int Fail(const std::string& message) {
  std::fprintf(stderr, "zorvane-cli simulate: %s\n", message.c_str());
  return 2;
}

/// Whether text is a whole number in [lo, hi]; otherwise fails with a message naming the option.
bool WholeNumber(const std::string& option, const std::string& text, int lo, int hi) {
  // digits is 1 when there is a leading minus. The nine-digit cap keeps std::stoi from
  // overflowing. "-" alone and "+5" fail, while "-5" passes when lo allows it.
  const size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() > digits && text.size() - digits <= 9 &&
      text.find_first_not_of("0123456789", digits) == std::string::npos) {
    const int v = std::stoi(text);
    if (v >= lo && v <= hi) return true;
  }
  Fail(option + " 需要 " + std::to_string(lo) + " 到 " + std::to_string(hi) + " 的整數：" + text);
  return false;
}

// Maps an attribute to 1..5, accepting the short name, long name, digit or English tag, e.g. "spd"
// gives 4. "0", 不加 and none give 0, meaning no attribute; anything else gives -1.
int Attribute(const std::string& v) {
  static const char* kNames[5][4] = {{"體", "體力", "1", "vit"},
                                     {"力", "力量", "2", "str"},
                                     {"防", "強度", "3", "tgh"},
                                     {"敏", "速度", "4", "spd"},
                                     {"魔", "魔法", "5", "mag"}};
  if (v == "0" || v == "不加" || v == "none") return 0;
  for (int a = 0; a < 5; ++a)
    for (const char* n : kNames[a])
      if (v == n) return a + 1;
  return -1;
}

// Splits on spaces and commas and drops empty pieces, so "1,,2 3" gives three tokens.
std::vector<std::string> Tokens(const std::string& text) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',')) ++i;
    std::size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != ',') ++j;
    if (j > i) out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

// Needs five parsed numbers and exactly five tokens, so extra text glued to the list fails; the
// largest value must not exceed kLargestGrade. ParseNumberList gets a copy because it takes a
// modifiable string.
bool FiveNumbers(const std::string& text) {
  std::string t = text;
  std::vector<int> values;
  return ParseNumberList(t, false, false, &values) == 5 && Tokens(text).size() == 5 &&
         *std::max_element(values.begin(), values.end()) <= kLargestGrade;
}

// Turns both "\r\n" and a lone "\r" into "\n", e.g. "a\r\nb\rc" becomes "a\nb\nc".
std::string CrToNewline(std::string s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

// Prints the form's labels as name: value lines. Race, elements and skills are left out when
// empty, and only elements with a label are joined.
void PrintWindow(const SimForm& f) {
  std::printf("名稱: %s\n", f.NameLabel.c_str());
  if (!f.RaceLabel.empty()) std::printf("種族: %s\n", f.RaceLabel.c_str());
  static const char* kElements[4] = {"地", "水", "火", "風"};
  std::string el;
  for (int i = 0; i < 4; ++i)
    if (!f.ElementLabels[i].empty())
      el += std::string(el.empty() ? "" : " ") + kElements[i] + f.ElementLabels[i];
  if (!el.empty()) std::printf("屬性: %s\n", el.c_str());
  if (!f.SkillsLabel.empty()) std::printf("技能: %s\n", f.SkillsLabel.c_str());
  std::printf("等級: %s\n剩餘點數: %s\n", f.LevelLabel.c_str(), f.FreeLabel.c_str());
  for (int i = 0; i < 5; ++i) {
    std::printf("%s: %s", kBpNames[i], f.BpLabels[i].c_str());
    if (!f.AddedLabels[i].empty()) std::printf(" %s", f.AddedLabels[i].c_str());
    std::printf("\n");
  }
  std::printf("生命: %s\n魔力: %s\n", f.HpLabel.c_str(), f.MpLabel.c_str());
  // kStatNames starts at 2 here because 生命 and 魔力 are printed on the line above from their own
  // labels.
  for (int i = 0; i < 5; ++i) std::printf("%s: %s\n", kStatNames[2 + i], f.StatLabels[i].c_str());
}

// Plan settings gathered from anywhere on the command line; the defaults match what the plan needs
// when an option is omitted.
struct Plan {
  std::string kind;
  std::string target, tolerance = "0", order, standard, alloc = "1", spirit, press = "0", catchUp = "0";
  int ref = 0;
};

/// Runs the plan on the simulated pet (which it leaves as it is): the index of its outcome in
/// f.Ctx.planOutcomes and planLabels (0 speed, 1 standard, 2 spirit), or -1 with the reason.
int StepPlan(SimForm& f, const Plan& p, const std::string& ratioText, std::string& error) {
  // A reference into f.Ctx.planInputs, so the fields set here are what StepSimulation reads.
  SimPlanInputs& in = f.Ctx.planInputs;
  if (!PlanHasLevelsLeft(f.State.level)) {
    error = kPlanLevelReachedMessage;
    return -1;
  }
  if (p.kind == "speed" || p.kind == "standard") {
    if (p.kind == "speed") {
      // p.ref was limited to 0..4 when --ref was read.
      const ReferencePet& r = kReferencePets[static_cast<std::size_t>(p.ref)];
      in.refGrades = r.grades;
      in.refMultiplier = r.multiplier20;
      in.refAllocation = r.allocation;
    } else {
      if (!FiveNumbers(p.standard)) {
        error = kPlanNeedsStandardMessage;
        return -1;
      }
      std::string t = p.standard;
      std::vector<int> g;
      ParseNumberList(t, false, false, &g);
      // Negative typed grades become 0. The multiplier is the pet's ratio capped at 20, and the
      // allocation is clamped to 1..6.
      for (int i = 0; i < 5; ++i) in.refGrades[i] = std::max(0, g[i]);
      in.refMultiplier = std::min(FirstInteger(ratioText), 20);
      in.refAllocation = std::clamp(FirstInteger(p.alloc), 1, 6);
    }
    in.targetLevel = PlanTargetLevel(f.State.level, p.target);
    in.tolerance = FirstInteger(p.tolerance);
    in.attrs = ParsePlanOrder(p.order);
    // Catch-up is fixed at 4 for speed and standard; only the spirit plan uses --catch-up.
    in.catchUp = 4;
    const int amount = p.kind == "speed" ? 1 : 2;
    StepSimulation(f.State, f.Ctx, 5, amount);
    // amount is 1 for speed and 2 for standard, so this returns 0 or 1, matching the outcome
    // index.
    return amount - 1;
  }
  if (p.kind == "spirit") {
    in.targetLevel = PlanTargetLevel(f.State.level, p.target);
    // The spirit plan reuses the input fields: tolerance carries the press method and
    // refAllocation carries the spirit value.
    in.tolerance = FirstInteger(p.press);
    in.catchUp = std::clamp(FirstInteger(p.catchUp), 0, 5);
    in.refAllocation = FirstInteger(p.spirit);
    StepSimulation(f.State, f.Ctx, 6, 1);
    return 2;
  }
  error = "--plan 只接受 speed、standard、spirit";
  return -1;
}

// Separates the plan settings, reads the load options up to the first action, and loads the pet.
// It then runs the actions once as a check and once for real, runs the plan last, and prints the
// form or JSON.
int Run(const std::vector<std::string>& args) {
  const ToolArgs read = ReadToolArgs(args, kCommand);
  if (!read.error.empty()) return Fail(read.error);
  if (const int shown = PrintHelpIfAsked(read, kCommand); shown >= 0) return shown;
  const std::string dirArg = read.dataDir;
  // Options as (name, value) in the order given: the actions run in that order.
  std::vector<std::pair<std::string, std::string>> items;
  for (const auto& [name, value] : read.ordered)
    if (name != "json") items.emplace_back("--" + name, value);
  const bool asJson = read.flags.count("json") != 0;
  std::vector<ShortPoints> shortPoints;
  int savedNumber = 0;
  std::string savedEntry;

  // Plan settings may stand anywhere; the plan itself runs after every other action.
  Plan plan;
  bool planAsked = false;
  {
    std::vector<std::pair<std::string, std::string>> kept;
    // Plan settings are checked and removed here, so what remains is load options followed by
    // actions.
    for (const auto& [name, v] : items) {
      if (name == "--plan") {
        plan.kind = v;
        planAsked = true;
      } else if (name == "--ref") {
        int r = FirstInteger(v);
        if (v.size() != 1 || r < 0 || r > 4) return Fail("--ref 必須是 0 到 4");
        plan.ref = r;
      } else if (name == "--target") {
        if (!WholeNumber(name, v, 1, kSimMaxLevel)) return 2;
        plan.target = v;
      } else if (name == "--tolerance") {
        if (!WholeNumber(name, v, 0, 999)) return 2;
        plan.tolerance = v;
      } else if (name == "--order") {
        plan.order = v;
      } else if (name == "--standard") {
        plan.standard = v;
      } else if (name == "--alloc") {
        if (!WholeNumber(name, v, 1, 6)) return 2;
        plan.alloc = v;
      } else if (name == "--spirit") {
        if (!WholeNumber(name, v, 0, 99999)) return 2;
        plan.spirit = v;
      } else if (name == "--press") {
        if (!WholeNumber(name, v, 0, 2)) return 2;
        plan.press = v;
      } else if (name == "--catch-up") {
        // --catch-up takes an attribute like --primary and is stored as its number 0..5.
        int c = Attribute(v);
        if (c < 0) return Fail("--catch-up 不認得屬性 '" + v + "'");
        plan.catchUp = std::to_string(c);
      } else {
        kept.emplace_back(name, v);
      }
    }
    items = std::move(kept);
  }
  if (planAsked && plan.kind != "speed" && plan.kind != "standard" && plan.kind != "spirit")
    return Fail("--plan 只接受 speed、standard、spirit");

  SimForm f;
  SessionOptions o;
  ToolsPageLoad page;
  // The defaults end in a space, like the text joined from --drops and --bonus below.
  page.dropString = "0 0 0 0 0 ";
  page.dropFields = {"0", "0", "0", "0", "0"};
  page.randomString = "2 2 2 2 2 ";
  page.species.hasSpeciesData = true;
  std::string ratio, grades, species, petName;
  std::optional<Edition> edition;
  int entry = 0;
  bool haveLoad = false;
  // Everything before the first action word is a load option. A load option placed after an action
  // is left for runActions, which rejects it.
  std::size_t firstAction = items.size();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& [name, v] = items[i];
    if (name == "--levels" || name == "--add" || name == "--view" || name == "--save") {
      firstAction = i;
      break;
    }
    // --edition alone does not count as loading a pet, so haveLoad stays false.
    if (name == "--edition") {
      Edition e = Edition::Original;
      if (!ParseEdition(v, e)) return Fail("--edition 只能是 原版 或 永恆初心：" + v);
      edition = e;
      continue;
    }
    haveLoad = true;
    if (name == "--entry") {
      if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || FirstInteger(v) < 1)
        return Fail("--entry 需要寵物編號 N（1 起）");
      entry = FirstInteger(v);
    } else if (name == "--species") {
      species = v;
    } else if (name == "--name") {
      petName = v;
    } else if (name == "--grades") {
      if (!FiveNumbers(v)) return Fail("檔次資料錯誤！");
      grades = v;
    } else if (name == "--drops" || name == "--bonus") {
      std::vector<std::string> t = Tokens(v);
      if (t.size() != 5 || !FiveNumbers(v))
        return Fail(name == "--drops" ? "檔次資料錯誤！" : "隨機檔資料錯誤！");
      std::string joined;
      for (const auto& x : t) joined += x + " ";
      if (name == "--drops") {
        page.dropString = joined;
        for (int k = 0; k < 5; ++k)
          page.dropFields[static_cast<std::size_t>(k)] = t[static_cast<std::size_t>(k)];
      } else {
        page.randomString = joined;
      }
    } else if (name == "--level") {
      if (!WholeNumber(name, v, 1, kSimMaxLevel)) return 2;
      page.currentLevelText = v;
    } else if (name == "--obtained") {
      // 野 and y pass through as text; the load step resolves them from the pet name.
      if (v != "野" && v != "y" && !WholeNumber(name, v, 1, kSimMaxLevel)) return 2;
      page.obtainedLevelText = v;
    } else if (name == "--series") {
      int s = FirstInteger(v);
      if (v.size() != 1 || s < 0 || s > 5) return Fail("--series 必須是 0 到 5");
      page.series = s;
    } else if (name == "--ratio") {
      // An empty --ratio is allowed and means the species ratio, or 20 when there is none.
      if (!v.empty() && !WholeNumber(name, v, 0, kLargestRatio)) return 2;
      ratio = v;
    } else if (name == "--primary" || name == "--secondary") {
      int a = Attribute(v);
      if (a < 0) return Fail(name + " 不認得屬性 '" + v + "'");
      (name == "--primary" ? f.Ctx.primary : f.Ctx.secondary) = a;
    } else {
      return Fail("未知的選項 " + name);
    }
  }
  if (!haveLoad) return Fail("缺少載入選項（見 --help）");

  std::string dir = DataDirectory(dirArg);
  // The store path is empty when no data directory exists; --entry and --save check dir
  // themselves.
  SettingsStore store(dir.empty() ? std::string() : JoinPath(dir, kUserStoreFile));
  WarnUnusableSettings("simulate", {store.Path()});
  BackUpBeforeWrites(store, dir);
  PetCatalogue catalogue;
  catalogue.IncludeCurrentEdition();
  catalogue.LoadCatalogue(false);
  // A typed --edition wins over the edition remembered in the settings.
  catalogue.SetEdition(edition ? *edition : ReadEditionSetting(store));

  SimSources src;
  // Captures the catalogue by reference; FindByName returns 0 when the name is unknown.
  src.speciesExtras = [&catalogue](const std::string& name) -> std::optional<SpeciesExtras> {
    int r = catalogue.FindByName(name);
    if (r == 0) return std::nullopt;
    const PetRecord& rec = catalogue.Record(r);
    SpeciesExtras e;
    e.pictureCode = rec.picture;
    e.description = rec.description;
    e.cardValues = rec.levels;
    return e;
  };
  if (entry > 0) {
    if (dir.empty()) return Fail("找不到可用的資料目錄");
    const LibraryContents library = ScanLibrary(store);
    // Checked here so a missing entry gets the same message as the library command, before
    // LoadSimPet is tried.
    if (library.ValueOf(entry) == "0")
      return Fail("寵物庫沒有第 " + std::to_string(entry) + " 隻（共 " +
                  std::to_string(library.entries.size()) + " 隻）");
    src.libraryEntry = [&store](int n) -> std::optional<PetLibraryEntry> {
      std::string v = ReadLibraryValue(store, n);
      if (v == "0") return std::nullopt;
      return ParseEntryText(v, n);
    };
    o.SimSourceKind = kSourceLibrary;
    if (!LoadSimPet(f, o, SimSender::LibraryList, src, entry))
      return Fail("讀不到寵物庫第 " + std::to_string(entry) + " 隻");
  } else {
    if (!species.empty()) {
      int r = FindTypedName(catalogue, species);
      if (r == 0) return Fail("圖鑑裡沒有「" + species + "」");
      const PetRecord& rec = catalogue.Record(r);
      const EditionGrades chosen = catalogue.GradesOf(r);
      page.species.name = rec.name;
      page.species.raceLetter = RaceLetter(rec.race);
      page.species.elements = rec.elements;
      page.species.skillSlots = rec.skillSlots;
      page.species.extras = *src.speciesExtras(rec.name);
      // Typed --grades win over the catalogue's grades; the catalogue's ratio is used only when
      // --ratio was empty or absent.
      if (grades.empty()) {
        // Grades not known (all 0): a simulation or a saved entry would be made up.
        if (!chosen.known)
          return Fail("檔次資料錯誤！" + rec.name + "的檔次未知，請用 --grades 輸入五個檔次");
        for (int k = 0; k < 5; ++k)
          grades += std::to_string(chosen.grades[static_cast<std::size_t>(k)]) + " ";
      }
      if (ratio.empty()) ratio = std::to_string(rec.rate);
    }
    page.maxGradeText = grades;
    page.mainPetName = page.species.name;
    // With no grades at all the species data is switched off; per the help text, the drops then
    // count as growth grades.
    if (grades.empty()) page.species.hasSpeciesData = false;
    f.Ctx.ratioText = ratio.empty() ? "20" : ratio;
    o.SimSourceKind = kSourceTools;
    // The load reads page through this lambda, which returns a copy of it as filled above.
    src.toolsPage = [&page] { return page; };
    LoadSimPet(f, o, SimSender::Other, src);
  }
  // --name only fills a name the load left empty; a species name takes precedence.
  if (!petName.empty() && f.Pet.name.empty()) f.Pet.name = petName;
  RedrawSimForm(f, o);

  // The actions run twice: first on a copy, with no save and no output, so that every
  // mistake of the command line is found before anything is written (a save followed by
  // a bad option would be saved again by a retry).
  const auto runActions = [&](SimForm& form, SessionOptions& opts, bool dry) -> int {
    // Returns -1 once every action has run, or an exit status (2 from Fail) at the first bad
    // option.
    for (std::size_t i = firstAction; i < items.size(); ++i) {
      const auto& [name, v] = items[i];
      if (name == "--levels") {
        std::string t = v;
        bool neg = !t.empty() && t[0] == '-';
        if (neg) t = t.substr(1);
        if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos || t.size() > 4)
          return Fail("--levels 需要整數");
        int n = FirstInteger(t);
        if (!neg) {
          // A positive count sets the target to the rounded current level plus n and presses
          // Enter; e.g. level 10 with --levels 5 enters "15".
          form.TargetLevelField = std::to_string(static_cast<long long>(std::llround(form.State.level)) + n);
          FormKeyDown(form, opts, SimKey::Enter, src);
        } else {
          // A negative count steps down one level per button press and fails on reaching the level
          // the pet was loaded at.
          for (int k = 0; k < n; ++k) {
            if (form.State.level <= form.State.curLevelAtLoad) return Fail("不能低於載入時的等級");
            PressSimButton(form, opts, kLevelPlusTag, ButtonPress{true, false, false, true});
            ReleaseSimButton(form);
          }
        }
      } else if (name == "--add") {
        auto eq = v.find('=');
        std::string attr = v.substr(0, eq);
        std::string num = eq == std::string::npos ? std::string() : v.substr(eq + 1);
        int a = Attribute(attr);
        bool neg = !num.empty() && num[0] == '-';
        std::string digits = neg ? num.substr(1) : num;
        if (a <= 0 || digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos ||
            digits.size() > 4)
          return Fail("--add 需要 屬性=點數，例如 --add 力=5");
        int n = FirstInteger(digits);
        // Each attribute a has two buttons: 2a-1 removes a point and 2a adds one. For 力 (a=2),
        // --add 力=5 presses tag 4 five times and 力=-5 presses tag 3.
        int tag = neg ? 2 * a - 1 : 2 * a;
        int done = 0;
        for (; done < n; ++done) {
          double before = form.State.added[static_cast<std::size_t>(a - 1)];
          PressSimButton(form, opts, tag, ButtonPress{});
          ReleaseSimButton(form);
          // A press that leaves the added points unchanged means no more can move, so the loop
          // stops and done counts only the points that took.
          if (form.State.added[static_cast<std::size_t>(a - 1)] == before) break;
        }
        // A shortfall is reported only in the real run: as a JSON record, or otherwise on stderr.
        if (done < n && !dry && asJson) shortPoints.push_back({a - 1, neg ? -n : n, neg ? -done : done});
        if (done < n && !dry && !asJson)
          std::fprintf(stderr,
                       "zorvane-cli simulate: %s 只%s了 %d 點（剩餘點數、一半規則或載入時的點數限制）\n",
                       kBpNames[a - 1], neg ? "減" : "加", done);
      } else if (name == "--view") {
        if (v != "obtained" && v != "current") return Fail("--view 只接受 obtained 或 current");
        bool wantObtained = v == "obtained";
        // The caption "當前" means the obtained view is showing, so the view is toggled only when it
        // differs from the one asked for.
        if ((form.ToggleCaption == "當前") != wantObtained) ToggleSimView(form, opts, src);
      } else if (name == "--save") {
        // Checked in the dry run too, so a missing directory fails before anything is written.
        if (dir.empty()) return Fail("找不到可用的資料目錄");
        if (dry) continue;
        LibrarySaveResult r = SavePetToLibrary(form, opts, store);
        if (!r.ok) return Fail(r.message);
        savedNumber = r.number;
        // savedEntry is read back from the store, so the JSON shows the text as stored.
        savedEntry = ReadLibraryValue(store, r.number);
        if (!asJson) std::printf("已存入寵物庫第 %d 隻\n", r.number);
      } else {
        // This catches load options written after an action as well as options that are not known.
        return Fail("選項 " + name + " 必須寫在操作之前，或是未知的選項");
      }
    }
    return -1;
  };
  {
    // The dry run works on copies, so f and o are untouched whatever it does.
    SimForm dryForm = f;
    SessionOptions dryOptions = o;
    const int status = runActions(dryForm, dryOptions, true);
    if (status >= 0) return status;
    // The plan runs last: what would stop it is checked before the first save too.
    if (planAsked && !PlanHasLevelsLeft(dryForm.State.level)) return Fail(kPlanLevelReachedMessage);
    if (planAsked && plan.kind == "standard" && !FiveNumbers(plan.standard))
      return Fail(kPlanNeedsStandardMessage);
  }
  // The real run repeats the same actions on f, now saving and printing.
  if (const int status = runActions(f, o, false); status >= 0) return status;
  int planAt = -1;
  if (planAsked) {
    std::string error;
    // The plan runs after every action, with the ratio the pet was loaded with.
    planAt = StepPlan(f, plan, f.Ctx.ratioText, error);
    if (planAt < 0) return Fail(error);
  }
  if (asJson) {
    FeedingPlanReport report;
    // report points into f.Ctx.planOutcomes, which lives until the JSON is printed.
    if (planAt >= 0) report = {plan.kind, &f.Ctx.planOutcomes[static_cast<std::size_t>(planAt)]};
    std::printf("%s\n", SimulationJson(f, shortPoints, savedNumber, savedEntry, report).c_str());
    return 0;
  }
  PrintWindow(f);
  if (planAt >= 0) {
    std::printf("%s\n", CrToNewline(f.Ctx.planLabels[static_cast<std::size_t>(planAt)]).c_str());
    // Only the speed and standard plans (0 and 1) print a point sequence.
    if (planAt < 2) std::printf("加點序列:\n%s\n", CrToNewline(f.Ctx.clipboard).c_str());
  }
  return 0;
}

const Registrar kSimulate({"simulate", "模擬升級、加點、定速飼養與存入寵物庫", Run});

}  // namespace
}  // namespace zorvane::cli
