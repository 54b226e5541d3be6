// libFuzzer target: the catalogue's record parsers (built-in record text and custom entries).
#include "catalogue/petrecord.h"

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/custompets.h"
#include "catalogue/petcatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  zorvane::ParsePetRecord(text, true);
  zorvane::ParsePetRecord(text, false);
  zorvane::ParseCustomEntry(text, 1);
  zorvane::ReadRushData(text);
  // The engine's rush write-back: whatever the tail held, its data read back are what was written.
  const std::vector<int> lowest{size % 7 == 0 ? 0 : 20, 25, 15, 30, static_cast<int>(size % 40)};
  if (zorvane::ReadRushData(zorvane::TailWithRushData(text, lowest)) != lowest) __builtin_trap();
  zorvane::ParseCustomEntry("名," + text + "|" + zorvane::TailWithRushData(text, lowest), 2);
  zorvane::RaceFromText(text);
  zorvane::PetCatalogue catalogue;
  catalogue.LoadFromTable(text, true);
  for (int r = 1; r <= catalogue.Count(); ++r) zorvane::GradeString(catalogue.Record(r));
  return 0;
}
