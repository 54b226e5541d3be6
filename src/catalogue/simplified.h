#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

/// Traditional forms of a text typed in simplified characters, through OpenCC
/// (configurations "s2t.json" and "s2tw.json", in this order). Only forms that differ from
/// the text itself are returned, without repeats; empty when the text has nothing to
/// convert or OpenCC is not available, so callers then simply keep the text as typed.
std::vector<std::string> TraditionalVariants(std::string_view text);

/// Whether simplified-to-traditional conversion is available in this build and run.
bool SimplifiedInputAvailable();

}  // namespace zorvane
