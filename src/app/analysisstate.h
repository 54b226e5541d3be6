#pragma once
// What the analysis windows' handlers read from the last calculation of a session.
#include <array>

#include "common/analysisform.h"
#include "engine/analysisfilter.h"
#include "engine/driver.h"
#include "model/extended.h"

namespace zorvane {

/// The configuration the wild conversion (FillConversionGrid) works on: for wild answers the
/// most-probable configuration on the selected line of that list (the first one when none is
/// selected), for levelled answers the selected answer of the result list (the first when none),
/// taken from the filtered table when the filter offers any selector. ok = false when there is
/// nothing to convert.
struct ConversionChoice {
  bool ok = false;
  ConversionInput input;
};
ConversionChoice ConversionInputFor(EngineSession& ctx, const AnalysisForm& form);

/// The wild conversion grid for the answers listed now (`FillConversionGrid` with the 加點 attribute,
/// 0 = none). The grid is emptied first: a row that does not apply to this pet (a level at or
/// below its obtained level, no usable typed level) must not keep the figures of an earlier
/// pet, attribute or typed level.
void RunConversion(EngineSession& ctx, AnalysisForm& form, int attribute);

/// The typed stats the details view compares against (the stats of the last pass).
struct TypedStats {
  std::array<Extended, 7> values{};
  int count = 0;
};
TypedStats TypedStatsOf(const EngineSession& ctx);

}  // namespace zorvane
