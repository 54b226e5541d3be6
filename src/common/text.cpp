/*
 * Byte-level string helpers. White space is any byte up to 0x20, so UTF-8 bytes (all ≥ 0x80) are
 * never trimmed or split. Trim strips the front and then reuses TrimRight. ReplaceAll and
 * RemoveAll both search left to right but differ in where they resume.
 */
#include "common/text.h"

namespace zorvane {
namespace {
// The unsigned cast keeps bytes ≥ 0x80, negative as char, from counting as space.
bool IsSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::string Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  return TrimRight(text);
}

std::string TrimRight(std::string_view text) {
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty from would match at every position without end.
  if (from.empty()) return text;
  // Searching resumes after the inserted text, so ReplaceAll("aaa", "a", "aa") ends as "aaaaaa"
  // instead of looping.
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
  return text;
}

std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  size_t i = 0;
  while (true) {
    while (i < text.size() && IsSpace(text[i])) ++i;
    if (i == text.size()) return out;
    const size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    // Each word is a maximal run of non-space bytes, so the result never holds an empty word.
    out.emplace_back(text.substr(start, i - start));
  }
}

void RemoveAll(std::string& text, std::string_view part) {
  if (part.empty()) return;
  for (auto pos = text.find(part); pos != std::string::npos;
       pos = text.find(part, pos < part.size() ? 0 : pos - part.size() + 1))
    text.erase(pos, part.size());
}

}  // namespace zorvane
