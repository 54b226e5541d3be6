/*
 * Converts full-width ASCII forms and the ideographic blank in UTF-8 text to plain ASCII. PlainAt
 * recognises one three-byte sequence at a byte offset and gives its ASCII character or 0.
 * HalfWidth, HalfWidthDigits and HasFullWidthAscii all walk the text through PlainAt and copy any
 * other byte unchanged, so characters of other scripts pass through intact.
 */
#include "common/halfwidth.h"

#include <utility>

namespace zorvane {
namespace {

// The plain character of the UTF-8 sequence at text[i] when it is U+FF01..U+FF5E or
// U+3000; 0 otherwise.
char PlainAt(std::string_view text, size_t i) {
  // A sequence needs all three bytes, so a truncated one at the end of the text is copied as it
  // is.
  if (i + 2 >= text.size()) return 0;
  const auto a = static_cast<unsigned char>(text[i]), b = static_cast<unsigned char>(text[i + 1]),
             c = static_cast<unsigned char>(text[i + 2]);
  if (a == 0xE3 && b == 0x80 && c == 0x80) return ' ';
  if (a != 0xEF || (c & 0xC0) != 0x80) return 0;
  // U+FF01..U+FF3F is EF BC 81..BF, U+FF40..U+FF5E is EF BD 80..9E.
  if (b == 0xBC && c >= 0x81) return static_cast<char>(c - 0x81 + 0x21);
  // The arithmetic keeps code point order: EF BD 80 gives 0x60 '`', EF BD 9E gives 0x7E '~', and
  // '９' (EF BC 99) above gives 0x99 − 0x81 + 0x21 = 0x39 '9'.
  if (b == 0xBD && c <= 0x9E) return static_cast<char>(c - 0x80 + 0x60);
  return 0;
}

}  // namespace

std::string HalfWidth(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    if (const char plain = PlainAt(text, i)) {
      out += plain;
      i += 3;
    } else {
      out += text[i++];
    }
  }
  return out;
}

bool HalfWidthDigits(std::string& text) {
  bool changed = false;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const char plain = PlainAt(text, i);
    if ((plain >= '0' && plain <= '9') || plain == '-') {
      out += plain;
      i += 3;
      changed = true;
    } else {
      out += text[i++];
    }
  }
  // The text is only replaced when a conversion took place.
  if (changed) text = std::move(out);
  return changed;
}

bool HasFullWidthAscii(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (PlainAt(text, i)) return true;
  }
  return false;
}

}  // namespace zorvane
