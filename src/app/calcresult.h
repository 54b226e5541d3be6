#pragma once
// Reading a finished calculation off an engine session into a CalcResult, and the texts a
// face shows for a result's numbers that the analysis window's lines do not carry.
#include <optional>
#include <string>

#include "engine/calculation.h"

namespace zorvane {

struct EngineSession;

/// The result of the calculation the session has just run. typedRatio is the 能力倍率 the
/// request asked for (none: the obtained-stats mode), to tell when the answers are at another.
CalcResult ReadCalcResult(EngineSession& session, std::optional<int> typedRatio);

/// "穩掉：1體 2力" when more than one answer shares drops worth telling (not every attribute
/// at 4, not a partial list); "" otherwise.
std::string SureDropText(const CalcResult& result);

/// "能力倍率20無解，以上為能力倍率25的結果" when the answers are at another 能力倍率.
std::string OtherRatioText(const CalcResult& result, std::optional<int> typedRatio);

/// "智無解，以下為體模式的結果" when the smart mode found nothing and a single-attribute
/// mode's answers are shown instead; "" otherwise.
std::string FallbackModeText(const CalcResult& result);

}  // namespace zorvane
