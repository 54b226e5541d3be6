/*
 * Gives every caller the same process-wide SpeciesPublication, built on first call.
 */
#include "catalogue/speciespublication.h"

namespace zorvane {

SpeciesPublication& SelectedSpecies() {
  static SpeciesPublication selected;
  return selected;
}

}  // namespace zorvane
