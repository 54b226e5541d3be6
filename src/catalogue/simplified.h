#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

/// Traditional forms of a text typed in simplified characters, as OpenCC's
/// configurations "s2t.json" and "s2tw.json" convert it, in this order (from the
/// embedded table made of OpenCC's dictionaries; read on the first non-ASCII text). Only forms that differ
/// from the text itself are returned, without repeats; empty when the text has nothing to convert or the
/// table is missing, so callers then simply keep the text as typed.
std::vector<std::string> TraditionalVariants(std::string_view text);

/// Simplified forms of texts (as OpenCC's "t2s.json"), one per text, in order; the texts
/// themselves when the table is missing. Used to compare a simplified text with
/// traditional names where a character has several traditional forms (刹/剎, 僵/殭).
std::vector<std::string> SimplifiedForms(const std::vector<std::string>& texts);

/// Whether simplified-to-traditional conversion is available in this build and run.
bool SimplifiedInputAvailable();

}  // namespace zorvane
