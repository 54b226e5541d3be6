// Fuzz target: FirstInteger and ParseNumberList on arbitrary text. The rewritten
// text must parse again to the same count and stay unchanged (it is normalised).
#include "common/numberparse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool sort = data[0] & 1;
  const bool keepMinus = data[0] & 2;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  (void)zorvane::FirstInteger(input);
  std::string text = input;
  std::vector<int> numbers;
  const int count = zorvane::ParseNumberList(text, sort, keepMinus, &numbers);
  if (count != static_cast<int>(numbers.size())) std::abort();
  if (count == 0) {
    if (text != input) std::abort();
    return 0;
  }
  std::string again = text;
  if (zorvane::ParseNumberList(again, false, true) != count || again != text) std::abort();
  return 0;
}
