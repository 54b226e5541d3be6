#pragma once
// Full-width forms typed by a Chinese input method in full-width mode, read as the
// plain ASCII characters they stand for.
#include <string>
#include <string_view>

namespace zorvane {

/// The text with full-width ASCII forms ("９０", "ｈｒ", "－") and the ideographic
/// blank turned into their plain ASCII characters, as a Chinese input method in
/// full-width mode types them. Everything else stays as it is.
std::string HalfWidth(std::string_view text);

/// Turns only the full-width digits ０..９ and the full-width minus － of text into
/// their ASCII forms; returns whether any was found. The number readers see ASCII
/// digits only, so the calculation fields pass through this first.
bool HalfWidthDigits(std::string& text);

/// Whether the text holds a character that HalfWidth changes.
bool HasFullWidthAscii(std::string_view text);

}  // namespace zorvane
