#include "app/calcsession.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "app/petdatasearch.h"
#include "catalogue/namerecognition.h"
#include "catalogue/petcatalogue.h"
#include "common/halfwidth.h"
#include "common/numberparse.h"
#include "common/text.h"
#include "engine/analysisformat.h"
#include "engine/driver.h"
#include "engine/probability.h"
#include "engine/search.h"
#include "engine/session.h"
#include "store/datadirectory.h"
#include "store/settingsstore.h"
#include "titles/titles.h"
#include "titles/titlesaward.h"

namespace zorvane {
namespace {

const char* const kModeNames[10] = {"智", "野", "無", "體", "力", "防", "敏", "魔", "混加", "指定"};

std::string Num(double v) {
  if (!std::isfinite(v)) return "0";
  return Format("%.10g", v);
}

std::string IntArray(const double* v, int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) {
    if (i) s += ',';
    s += std::to_string(RoundInt(v[i]));
  }
  return s + "]";
}

std::string NumArray(const double* v, int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + Num(v[i]);
  return s + "]";
}

std::string StringArray(const std::vector<std::string>& lines) {
  std::string s = "[";
  for (size_t i = 0; i < lines.size(); ++i) s += (i ? "," : "") + JsonQuoted(lines[i]);
  return s + "]";
}

template <typename T>
std::string Array5(const std::array<T, 5>& v) {
  std::string s = "[";
  for (int i = 0; i < 5; ++i) s += std::string(i ? "," : "") + Num(static_cast<double>(v[i]));
  return s + "]";
}

/// What the list shows as text, as numbers a page can draw without reading the text back:
/// the species grades the answers are measured against, the drops every answer shares
/// (穩掉) and that line as listed, the per-attribute drop percentages (0 to 4 drops), the
/// most probable configurations' lines and the ranges over the stored answers.
std::string StructuredFields(EngineSession& session) {
  const EngineState& state = session.state;
  const AnswerTables& answers = session.answers;
  const AnalysisForm& window = session.chosen();
  const bool known = state.input.gradesKnown;
  const std::array<int, 5>& G = state.input.G;
  const bool levelled = state.levelledPath;
  const int stored = static_cast<int>(levelled ? answers.candidates.size() : answers.wild.size());
  std::string j;
  if (known) j += ",\"speciesGrades\":" + Array5(G);
  // The 穩掉 text as the list's first line shows it.
  std::string sureLine;
  for (const std::string& line : window.resultLines) {
    size_t at = line.find("穩掉");
    if (at == std::string::npos) continue;
    if (at > 0 && line[at - 1] == ' ') --at;
    sureLine = line.substr(at);
    break;
  }
  if (known && stored > 0) {
    std::array<int, 5> sure{4, 4, 4, 4, 4};
    DistributionTable grid{};
    bool gridKnown = true;
    if (levelled) {
      for (const Candidate& c : answers.candidates)
        for (int k = 0; k < 5; ++k) sure[k] = std::min(sure[k], std::max(0, G[k] - c.growth(k)));
      DropDistribution(answers.candidates, G, grid);
    } else {
      const DropAnalysisState& a = session.analysis;
      sure = a.sureDrops;
      // Beyond the stored answers nothing is sure, and the grid covers only what is stored.
      gridKnown = a.configs.size() >= 1 && answers.count <= stored;
      if (!gridKnown) sure = {};
      if (gridKnown) DropDistributionFromConfigs(a, grid);
    }
    if (levelled && answers.count > stored) sure = {};
    j += ",\"sureDrops\":" + Array5(sure) + ",\"sureDropLine\":" + JsonQuoted(sureLine);
    if (gridKnown) {
      j += ",\"dropGrid\":[";
      for (int k = 0; k < 5; ++k) {
        std::array<double, 5> row{};
        for (int d = 0; d < 5; ++d) row[d] = grid[k][d];
        j += std::string(k ? "," : "") + Array5(row);
      }
      j += "]";
    }
  }
  if (!window.probableLines.empty()) j += ",\"probableLines\":" + StringArray(window.probableLines);
  if (stored > 0) {
    std::array<double, 5> bpMin, bpMax, gradeMin, gradeMax;
    bpMin.fill(1e300);
    bpMax.fill(-1e300);
    gradeMin.fill(1e300);
    gradeMax.fill(-1e300);
    double dropMin = 1e300, dropMax = -1e300;
    const auto widen = [&](const double* bp, const double* grades, double totalDrop) {
      for (int k = 0; k < 5; ++k) {
        bpMin[k] = std::min(bpMin[k], bp[k]);
        bpMax[k] = std::max(bpMax[k], bp[k]);
        gradeMin[k] = std::min(gradeMin[k], grades[k]);
        gradeMax[k] = std::max(gradeMax[k], grades[k]);
      }
      dropMin = std::min(dropMin, totalDrop);
      dropMax = std::max(dropMax, totalDrop);
    };
    const double sumG = G[0] + G[1] + G[2] + G[3] + G[4];
    if (levelled) {
      for (const Candidate& c : answers.candidates) {
        const double* g = c.v.data() + Candidate::kGrowth;
        widen(c.v.data() + Candidate::kBp, g, sumG - (g[0] + g[1] + g[2] + g[3] + g[4]));
      }
    } else {
      // A wild answer's x is grade and bonus together: no grade range, the total drop as listed.
      for (const WildCandidate& c : answers.wild) {
        const double* x = c.v.data() + WildCandidate::kGrade;
        widen(c.v.data() + WildCandidate::kBp, x, sumG + 10 - (x[0] + x[1] + x[2] + x[3] + x[4]));
      }
    }
    j += ",\"ranges\":{\"bpMin\":" + Array5(bpMin) + ",\"bpMax\":" + Array5(bpMax);
    if (levelled) j += ",\"gradeMin\":" + Array5(gradeMin) + ",\"gradeMax\":" + Array5(gradeMax);
    if (known)
      j += ",\"totalDropMin\":" + Num(std::round(dropMin)) + ",\"totalDropMax\":" + Num(std::round(dropMax));
    j += "}";
  }
  return j;
}

/// A whole number (an optional minus sign and at most nine digits) within [lo, hi].
bool WholeNumberWithin(const std::string& text, int lo, int hi) {
  const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
  if (text.size() <= sign || text.size() - sign > 9 ||
      text.find_first_not_of("0123456789", sign) != std::string::npos)
    return false;
  const int value = std::stoi(text);
  return value >= lo && value <= hi;
}

/// A typed text quoted in a message: its first 30 bytes (whole characters) and "…" when longer.
std::string Shortened(const std::string& text) {
  if (text.size() <= 30) return text;
  size_t end = 30;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end) + "…";
}

CalcOutcome Failure(const std::string& message) {
  CalcOutcome o;
  o.error = message;
  return o;
}

}  // namespace

std::string JsonQuoted(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20)
          out += Format("\\u%04x", c);
        else
          out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

struct CalcSession::State {
  EngineSession engine;  ///< this calculator's own: nothing of it is shared with another
  TitlesSession titles;
  std::unique_ptr<CalculatorSpecies> species;  ///< hooked into engine; goes before it
  bool titled = false;
};

CalcSession::CalcSession(const std::string& dataDir) : m_state(std::make_unique<State>()) {
  State& s = *m_state;
  EngineSession& engine = s.engine;
  s.species = std::make_unique<CalculatorSpecies>(dataDir, engine);
  // The titles layer of the user store, as at the program's start (the smart rules
  // came with the species).
  SettingsStore& user = s.species->UserStore();
  engine.options.TitlesUnlock = ManualOn(user, kManualFreedom) ? 2 : AnyHolder(user) ? 1 : 0;
  s.titles.fullDataMode = s.species->FullDataMode();
  s.titles.exeDir = ExecutableDirectory();
  RebuildTitlesPage(user, engine.pages, s.titles.fullDataMode, s.titles.exeDir);
  engine.random = [](int) { return 0; };  // the first tip, deterministically
  engine.titlesAward = [award = TitlesAwardHook(user, s.titles, engine.pages), &s](EngineSession& c) {
    s.titled = award(c);
    return s.titled;
  };
}

CalcSession::~CalcSession() = default;

bool CalcSession::Recording() const { return m_state->engine.options.Recording != 0; }

std::vector<std::string> CalcSession::StorePaths() const {
  return {m_state->species->CatalogueStore().Path(), m_state->species->UserStore().Path()};
}

int CalcSession::AnswerCount() const { return m_state->engine.answers.count; }

std::atomic<bool>& CalcSession::MayContinue() { return m_state->engine.mayContinue; }

EngineSession& CalcSession::Engine() { return m_state->engine; }

void CalcSession::SetRecording(bool on) { zorvane::SetRecording(m_state->engine, on); }

CalcOutcome CalcSession::Calculate(const CalcFields& fields, const std::function<void()>& perCombination,
                                   const std::function<CalcStop()>& stopReason) {
  State& s = *m_state;
  EngineSession& ctx = s.engine;
  MainForm& main = ctx.main;
  ToolsForm& tools = ctx.tools;
  SessionOptions& options = ctx.options;
  const auto has = [&](const char* key) { return fields.count(key) != 0; };
  const auto get = [&](const char* key) -> std::string {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  };
  if (!has("stats")) return Failure("缺少 --stats（當前能力）");
  {
    // Numbers outside the game's range are refused, not computed. An empty ratio is the
    // obtained-stats mode.
    struct Range {
      const char* field;
      int lo, hi;
    };
    for (const Range& r : {Range{"ratio", 0, kLargestRatio}, Range{"level", 1, kLargestLevel},
                           Range{"obtained-level", 1, kLargestLevel}, Range{"remaining", 0, 99999}}) {
      if (!has(r.field)) continue;
      // Full-width digits and blanks around the number read as the engine reads them.
      std::string text = get(r.field);
      HalfWidthDigits(text);
      text = Trim(text);
      if (text.empty() && r.field == std::string("ratio")) continue;
      if (!WholeNumberWithin(text, r.lo, r.hi))
        return Failure(Format("--%s 需要 %d 到 %d 的整數：%s", r.field, r.lo, r.hi, Shortened(text).c_str()));
    }
  }

  ctx.perCombination = perCombination;
  s.titled = false;

  main.StatsField = get("stats");
  main.StatsFieldWhite = true;
  if (has("grades")) main.GradesField = get("grades");
  main.RatioField = has("ratio") ? get("ratio") : "20";
  main.LevelField = has("level") ? get("level") : "1";
  if (has("species")) {
    // As choosing the species in the pet data window: its grades and rate fill the
    // fields (typed grades and ratio win), and its name labels the pet (the smart
    // decision, the smart rules and the titles read it).
    if (!s.species->PublishByName(get("species"), main)) return Failure("找不到寵物 " + get("species"));
    if (has("grades")) main.GradesField = get("grades");
    if (has("ratio")) main.RatioField = get("ratio");
    OnGradesOrRatioChanged(main);  // "自訂" when the typed grades differ from the species'
  }
  if (has("mode")) {
    int mode = -1;
    for (int m = 0; m < 10; ++m)
      if (get("mode") == kModeNames[m]) mode = m;
    if (get("mode") == "指定加點") mode = kModeSpecified;
    if (mode < 0) return Failure("未知的運算模式 " + get("mode") + "（智 野 無 體 力 防 敏 魔 混加 指定）");
    options.CalcMode = mode;
    if (mode <= kModeMag) main.SelectedMode = mode;
  }
  if (has("obtained-level")) tools.ObtainedLevelField = get("obtained-level");
  if (has("obtained-stats")) {
    tools.ObtainedStatsField = get("obtained-stats");
    options.ObtainedStatsSwitch = 1;
    tools.ObtainedToggleCaption = "不用入手能力";
    tools.ObtainedLabel = "入手能力";
  }
  if (has("drop-range")) tools.DropRangeField = get("drop-range");
  if (has("random-range")) tools.RandomRangeField = get("random-range");
  if (has("specified")) {
    auto w = Words(get("specified"));
    if (w.size() != 5) return Failure("--specified 需要五項");
    for (int j = 0; j < 5; ++j) tools.SpecifiedPointsFields[j] = w[j];
  }
  if (has("mixed-kinds")) {
    static const char* const kKinds[5] = {"體", "力", "防", "敏", "魔"};
    for (const auto& w : Words(get("mixed-kinds"))) {
      bool ok = false;
      for (int j = 0; j < 5; ++j)
        if (w == kKinds[j]) tools.MixedKinds[j] = ok = true;
      if (!ok) return Failure("未知的加點種類 " + w + "（體 力 防 敏 魔）");
    }
  }
  for (const char* key : {"mixed-low", "mixed-high"}) {
    if (!has(key)) continue;
    auto w = Words(get(key));
    if (w.size() != 5) return Failure("--" + std::string(key) + " 需要五項");
    for (int j = 0; j < 5; ++j) (key[6] == 'l' ? tools.MixedLowFields : tools.MixedHighFields)[j] = w[j];
  }
  if (has("remaining")) tools.RemainingPointsField = get("remaining");
  if (has("condition")) {
    const std::string c = get("condition");
    if (c.size() != 1 || c[0] < '1' || c[0] > '4') return Failure("--condition 只能是 1 2 3 4");
    main.Condition = c[0] - '0';
  }
  if (has("view")) {
    if (get("view") == "simple")
      options.ResultView = 0;
    else if (get("view") == "full")
      options.ResultView = 1;
    else
      return Failure("--view 只能是 simple 或 full");
    main.ViewCaption = options.ResultView ? "全" : "簡";
  }

  HalfWidthCalculationFields(ctx);
  {
    const std::string& probe = main.StatsField;
    int n = 0;
    for (size_t i = 0; i < probe.size();) {
      if (probe[i] >= '0' && probe[i] <= '9') {
        ++n;
        while (i < probe.size() && probe[i] >= '0' && probe[i] <= '9') ++i;
      } else {
        ++i;
      }
    }
    if (n < 5 || n > 10) return Failure("當前能力需要5到10個數字（血魔攻防敏，可加精神回復和等級）");
  }

  EngineState& state = ctx.state;
  const AnswerTables& answers = ctx.answers;
  state.ran = false;
  const std::string typedRatio = main.RatioField;
  StartCalculation(ctx);
  const CalcStop stopped = stopReason ? stopReason() : CalcStop::None;
  if (!state.ran) return Failure("當前能力必須是5項或7項");
  if (state.refused) {
    // The window lists what the obtained-stats mode (an empty ratio) still needs.
    std::string needs;
    for (const auto& l : ChosenWindowLines(ctx)) needs += (needs.empty() ? "" : "；") + l;
    return Failure(needs);
  }

  CalcOutcome out;
  out.ok = true;
  out.lines = ChosenWindowLines(ctx);
  // The retry without grades may have found the pet at another 能力倍率.
  if (answers.count > 0 && state.answerRatio != FirstInteger(typedRatio))
    out.otherRatioNote =
        Format("能力倍率%s無解，以上為能力倍率%d的結果", Trim(typedRatio).c_str(), state.answerRatio);
  out.titled = s.titled;
  out.titleText = main.TitleLabel;
  const bool levelled = state.levelledPath;
  std::string j = "{";
  j += "\"path\":" + JsonQuoted(levelled ? "levelled" : "wild");
  j += ",\"count\":" + std::to_string(answers.count);
  if (answers.countStopped) j += ",\"count_is_lower_bound\":true";
  j += ",\"stored\":" + std::to_string(levelled ? answers.candidates.size() : answers.wild.size());
  j += std::string(",\"completed\":") + (state.completed ? "true" : "false");
  j += ",\"level\":" + std::to_string(state.level);
  j += ",\"obtained_level\":" + std::to_string(state.obtainedLevel);
  j += ",\"ratio\":" + std::to_string(state.answerRatio);
  j += ",\"mode\":" + JsonQuoted(kModeNames[std::clamp(state.answerMode, 0, 9)]);
  if (state.splitPointAnswers > 0) {
    // Pets caught at the species' catch level with their points split that fit as well.
    j += ",\"split_point_answers\":" + std::to_string(state.splitPointAnswers);
    if (state.splitPointAnswersStopped) j += ",\"split_point_answers_is_lower_bound\":true";
    j += ",\"split_point_level\":" + std::to_string(state.splitPointLevel);
  }
  if (stopped != CalcStop::None)
    j += ",\"interrupted\":" + JsonQuoted(stopped == CalcStop::TimeLimit ? "time-limit" : "signal");
  if (s.titled) j += ",\"title\":" + JsonQuoted(main.TitleLabel);
  j += ",\"answers\":[";
  bool first = true;
  if (levelled) {
    for (const auto& c : answers.candidates) {
      const double* v = c.v.data();
      j += first ? "" : ",";
      first = false;
      j += "{\"grades\":" + IntArray(v + Candidate::kGrowth, 5) +
           ",\"bonus\":" + IntArray(v + Candidate::kBonus, 5) +
           ",\"points\":" + IntArray(v + Candidate::kPoints, 5) +
           ",\"series\":" + std::to_string(RoundInt(v[Candidate::kSeries])) +
           ",\"obtained_level\":" + std::to_string(RoundInt(v[Candidate::kObtainedLevel])) +
           ",\"percent\":" + Num(v[Candidate::kWeight]) +
           ",\"tolerant\":" + (c.tolerant() ? "true" : "false") +
           ",\"stats\":" + NumArray(v + Candidate::kStats, 7) + ",\"bp\":" + NumArray(v + Candidate::kBp, 5) +
           "}";
    }
  } else {
    for (const auto& c : answers.wild) {
      const double* v = c.v.data();
      j += first ? "" : ",";
      first = false;
      j += "{\"x\":" + IntArray(v + WildCandidate::kGrade, 5) +
           ",\"series\":" + std::to_string(RoundInt(v[WildCandidate::kSeries])) +
           ",\"deficit\":" + std::to_string(RoundInt(v[WildCandidate::kDeficit])) +
           ",\"percent\":" + Num(v[WildCandidate::kProbability]) +
           ",\"consistent\":" + (v[WildCandidate::kConsistent] > 0 ? "true" : "false") +
           ",\"stats\":" + NumArray(v + WildCandidate::kStats, 7) +
           ",\"bp\":" + NumArray(v + WildCandidate::kBp, 5) + "}";
    }
  }
  j += "],\"lines\":" + StringArray(out.lines);
  j += StructuredFields(ctx);
  j += "}";
  out.json = std::move(j);
  return out;
}

namespace {

// A small reader for one flat JSON object of strings, numbers, booleans, null and
// arrays of those; enough for a calculation's fields.
class FlatJsonReader {
 public:
  explicit FlatJsonReader(const std::string& text) : m_s(text) {}

  bool Read(std::map<std::string, std::string>& out, std::string& error) {
    Space();
    if (!Eat('{')) return Fail(error, "輸入必須是一個 JSON 物件");
    Space();
    if (Eat('}')) return End(error);
    for (;;) {
      Space();
      std::string key;
      if (!String(key)) return Fail(error, "JSON 物件的欄位名稱錯誤");
      Space();
      if (!Eat(':')) return Fail(error, "JSON 欄位缺少冒號");
      Space();
      std::string value;
      bool present = true;
      if (Peek() == '[') {
        ++m_i;
        Space();
        bool firstItem = true;
        if (!Eat(']')) {
          for (;;) {
            Space();
            std::string item;
            bool itemPresent = true;
            if (!Scalar(item, itemPresent)) return Fail(error, "JSON 陣列內容錯誤（欄位 " + key + "）");
            if (itemPresent) {
              if (!firstItem) value += ' ';
              value += item;
              firstItem = false;
            }
            Space();
            if (Eat(']')) break;
            if (!Eat(',')) return Fail(error, "JSON 陣列缺少逗號（欄位 " + key + "）");
          }
        }
      } else if (!Scalar(value, present)) {
        return Fail(error, "JSON 欄位內容錯誤（欄位 " + key + "）");
      }
      if (present) out[key] = value;
      Space();
      if (Eat('}')) return End(error);
      if (!Eat(',')) return Fail(error, "JSON 物件缺少逗號");
    }
  }

 private:
  bool End(std::string& error) {
    Space();
    return m_i == m_s.size() ? true : Fail(error, "JSON 物件後面還有多餘的內容");
  }
  static bool Fail(std::string& error, const std::string& message) {
    error = message;
    return false;
  }
  char Peek() const { return m_i < m_s.size() ? m_s[m_i] : '\0'; }
  bool Eat(char c) {
    if (Peek() != c) return false;
    ++m_i;
    return true;
  }
  void Space() {
    while (m_i < m_s.size() && (m_s[m_i] == ' ' || m_s[m_i] == '\t' || m_s[m_i] == '\n' || m_s[m_i] == '\r'))
      ++m_i;
  }
  static void PutUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  bool Hex4(unsigned& v) {
    if (m_i + 4 > m_s.size()) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = m_s[m_i++];
      v <<= 4;
      if (c >= '0' && c <= '9')
        v |= static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f')
        v |= static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        v |= static_cast<unsigned>(c - 'A' + 10);
      else
        return false;
    }
    return true;
  }
  bool String(std::string& out) {
    if (!Eat('"')) return false;
    while (m_i < m_s.size()) {
      const char c = m_s[m_i++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (m_i >= m_s.size()) return false;
      const char e = m_s[m_i++];
      switch (e) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp < 0xDC00 && m_i + 6 <= m_s.size() && m_s[m_i] == '\\' &&
              m_s[m_i + 1] == 'u') {
            const size_t save = m_i;
            m_i += 2;
            unsigned low = 0;
            if (Hex4(low) && low >= 0xDC00 && low < 0xE000)
              cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            else
              m_i = save;
          }
          if (cp >= 0xD800 && cp < 0xE000) cp = 0xFFFD;  // a lone surrogate
          PutUtf8(out, cp);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }
  bool Scalar(std::string& out, bool& present) {
    const char c = Peek();
    if (c == '"') return String(out);
    if (m_s.compare(m_i, 4, "true") == 0) {
      m_i += 4;
      out = "1";
      return true;
    }
    if (m_s.compare(m_i, 5, "false") == 0) {
      m_i += 5;
      present = false;
      return true;
    }
    if (m_s.compare(m_i, 4, "null") == 0) {
      m_i += 4;
      present = false;
      return true;
    }
    const size_t start = m_i;
    while (m_i < m_s.size() && (std::isdigit(static_cast<unsigned char>(m_s[m_i])) || m_s[m_i] == '-' ||
                                m_s[m_i] == '+' || m_s[m_i] == '.' || m_s[m_i] == 'e' || m_s[m_i] == 'E'))
      ++m_i;
    if (m_i == start) return false;
    out = m_s.substr(start, m_i - start);
    return true;
  }

  const std::string& m_s;
  size_t m_i = 0;
};

}  // namespace

bool CalcFieldsFromJson(const std::string& json, CalcFields& fields,
                        std::map<std::string, std::string>& extra, std::string& error) {
  std::map<std::string, std::string> raw;
  if (!FlatJsonReader(json).Read(raw, error)) return false;
  static const std::map<std::string, std::string> kNames = {
      {"stats", "stats"},
      {"grades", "grades"},
      {"ratio", "ratio"},
      {"level", "level"},
      {"species", "species"},
      {"mode", "mode"},
      {"obtainedLevel", "obtained-level"},
      {"obtainedStats", "obtained-stats"},
      {"dropRange", "drop-range"},
      {"randomRange", "random-range"},
      {"points", "specified"},
      {"specified", "specified"},
      {"mixedKinds", "mixed-kinds"},
      {"mixedLow", "mixed-low"},
      {"mixedHigh", "mixed-high"},
      {"remaining", "remaining"},
      {"condition", "condition"},
      {"view", "view"},
  };
  for (auto& [key, value] : raw) {
    auto it = kNames.find(key);
    if (it != kNames.end())
      fields[it->second] = value;
    else
      extra[key] = value;
  }
  return true;
}

CalcRequests::CalcRequests(std::string dataDir) : m_dataDir(std::move(dataDir)) {}

CalcRequests::~CalcRequests() = default;

CalcSession& CalcRequests::Session() {
  if (!m_session) m_session = std::make_unique<CalcSession>(m_dataDir);
  return *m_session;
}

std::string CalcRequests::Run(const std::string& json, const std::function<void()>& perCombination,
                              const std::function<CalcStop()>& stopReason) {
  CalcFields fields;
  std::map<std::string, std::string> extra;
  std::string error;
  if (!CalcFieldsFromJson(json, fields, extra, error)) return "{\"error\":" + JsonQuoted(error) + "}";
  if (extra.count("newSession")) m_session.reset();
  CalcSession& session = Session();
  if (extra.count("stopRecording") && session.Recording()) session.SetRecording(false);
  if (extra.count("record") && !session.Recording()) session.SetRecording(true);
  if (fields.empty() && extra.count("stopRecording")) return "{\"stopped\":true}";
  const CalcOutcome out = session.Calculate(fields, perCombination, stopReason);
  if (!out.ok) return "{\"error\":" + JsonQuoted(out.error) + "}";
  return out.json;
}

}  // namespace zorvane
