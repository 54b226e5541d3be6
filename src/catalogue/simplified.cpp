#include "catalogue/simplified.h"

#include <mutex>

#ifdef ZORVANE_HAVE_OPENCC
#include <opencc/opencc.h>
#endif

namespace zorvane {
namespace {

#ifdef ZORVANE_HAVE_OPENCC
// Keeps only well-formed UTF-8, so the converter never sees a broken sequence.
std::string ValidUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    bool ok = n > 0 && i + n <= s.size();
    for (size_t k = 1; ok && k < n; ++k) ok = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    if (ok && c != 0) out.append(s.substr(i, n));
    i += ok ? n : 1;
  }
  return out;
}
#endif

bool HasNonAscii(std::string_view s) {
  for (char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

#ifdef ZORVANE_HAVE_OPENCC
struct Converters {
  std::mutex lock;                // an OpenCC converter is not documented as thread-safe
  std::vector<opencc_t> handles;  // simplified to traditional
  opencc_t toSimplified = nullptr;

  Converters() {
    for (const char* config : {"s2t.json", "s2tw.json"}) {
      opencc_t h = opencc_open(config);
      if (h != reinterpret_cast<opencc_t>(-1)) handles.push_back(h);
    }
    opencc_t h = opencc_open("t2s.json");
    if (h != reinterpret_cast<opencc_t>(-1)) toSimplified = h;
  }
  ~Converters() {
    for (opencc_t h : handles) opencc_close(h);
    if (toSimplified) opencc_close(toSimplified);
  }
};

// One conversion; false when the converter failed.
bool Convert(opencc_t h, const std::string& input, std::string& out) {
  char* converted = nullptr;
  try {
    converted = opencc_convert_utf8(h, input.data(), input.size());
  } catch (...) {
    converted = nullptr;
  }
  if (converted == nullptr) return false;
  out = converted;
  opencc_convert_utf8_free(converted);
  return true;
}

Converters& Instance() {
  static Converters converters;
  return converters;
}
#endif

}  // namespace

bool SimplifiedInputAvailable() {
#ifdef ZORVANE_HAVE_OPENCC
  return !Instance().handles.empty();
#else
  return false;
#endif
}

std::vector<std::string> TraditionalVariants(std::string_view text) {
  std::vector<std::string> out;
  if (!HasNonAscii(text)) return out;  // letters and digits never change
#ifdef ZORVANE_HAVE_OPENCC
  const std::string input = ValidUtf8(text);
  Converters& c = Instance();
  std::lock_guard<std::mutex> guard(c.lock);
  for (opencc_t h : c.handles) {
    std::string s;
    if (!Convert(h, input, s) || s == text) continue;
    bool seen = false;
    for (const auto& v : out) seen = seen || v == s;
    if (!seen) out.push_back(std::move(s));
  }
#endif
  return out;
}

std::vector<std::string> SimplifiedForms(const std::vector<std::string>& texts) {
  std::vector<std::string> out = texts;
#ifdef ZORVANE_HAVE_OPENCC
  Converters& c = Instance();
  std::lock_guard<std::mutex> guard(c.lock);
  if (c.toSimplified == nullptr) return out;
  // One conversion for all texts, one per line; texts holding a line break go alone.
  std::string joined;
  std::vector<size_t> batch;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!HasNonAscii(texts[i])) continue;
    const std::string valid = ValidUtf8(texts[i]);
    if (valid.find('\n') != std::string::npos) {
      std::string s;
      if (Convert(c.toSimplified, valid, s)) out[i] = s;
      continue;
    }
    joined += valid;
    joined += '\n';
    batch.push_back(i);
  }
  std::string converted;
  if (batch.empty() || !Convert(c.toSimplified, joined, converted)) return out;
  std::vector<std::string> lines;
  size_t pos = 0;
  for (size_t nl = converted.find('\n'); nl != std::string::npos; nl = converted.find('\n', pos)) {
    lines.push_back(converted.substr(pos, nl - pos));
    pos = nl + 1;
  }
  if (lines.size() != batch.size()) return out;  // never expected: keep the texts as they are
  for (size_t k = 0; k < batch.size(); ++k) out[batch[k]] = lines[k];
#endif
  return out;
}

}  // namespace zorvane
