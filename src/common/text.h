#pragma once
// Small text helpers shared by every layer. White space is every byte up to the blank
// (tabs, line breaks and other control characters included); UTF-8 text passes through
// untouched, as its multi-byte sequences never hold such a byte.
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

/// text without the white space at both ends.
std::string Trim(std::string_view text);
/// text without the white space at its end.
std::string TrimRight(std::string_view text);
/// Whether part occurs in text.
bool Contains(std::string_view text, std::string_view part);
/// text with every occurrence of from replaced by to, in one left-to-right pass (replaced
/// text is not searched again); an empty from changes nothing.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
/// Removes every occurrence of part from text, also one that a removal brings together
/// ("??11" without "?1" is empty); an empty part changes nothing.
void RemoveAll(std::string& text, std::string_view part);
/// text with A..Z lower-cased (the name matching is on lower-cased text).
std::string LowerAscii(std::string_view text);
/// The blank-separated words of text.
std::vector<std::string> Words(std::string_view text);

}  // namespace zorvane
