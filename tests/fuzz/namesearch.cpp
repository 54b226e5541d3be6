// Any text typed into the search box or the calculation line: the pinyin conversion,
// the species search and the line recognition never crash or hang.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/namerecognition.h"
#include "catalogue/petcatalogue.h"
#include "catalogue/pinyin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static zorvane::PetCatalogue catalogue = [] {
    zorvane::PetCatalogue c;
    c.LoadCatalogue(true);
    return c;
  }();
  static const std::vector<int> whole = [] {
    std::vector<int> v;
    for (int r = 1; r <= catalogue.Count(); ++r) v.push_back(r);
    return v;
  }();
  if (size > 256) return 0;  // the boxes are one-line fields
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int flags = 0; flags < 8; ++flags) zorvane::PinyinInitials(text, flags, 255);
  zorvane::SpeciesKey(text);
  auto out = zorvane::SearchPetList(catalogue, whole, text, [&] { return text; });
  if (out.publish >= static_cast<int>(out.list.size())) __builtin_trap();
  zorvane::RecognitionHost host;
  host.putSearchText = [&](const std::string& t) { zorvane::SearchPetList(catalogue, whole, t); };
  host.displayedName = [] { return std::string(); };
  zorvane::RecogniseSpeciesInLine(catalogue, text, host);
  return 0;
}
