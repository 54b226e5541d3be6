#pragma once
#include <string>
#include <string_view>

namespace zorvane {

/// The text with full-width ASCII forms ("９０", "ｈｒ", "－") and the ideographic
/// blank turned into their plain ASCII characters, as a Chinese input method in
/// full-width mode types them. Everything else stays as it is.
std::string HalfWidth(std::string_view text);

/// Whether the text holds a character that HalfWidth changes.
bool HasFullWidthAscii(std::string_view text);

}  // namespace zorvane
