#pragma once
// What the simulation window loads from the analysis windows: the species copy taken when a
// calculation ends, and the answer on a selected line of the listed table.
#include <optional>

#include "engine/driver.h"
#include "simulation/simload.h"

namespace zorvane {

class PetCatalogue;

/// The analysis windows' copy of the species data of a calculation: the pet named in the
/// main window (race, elements, skill slots, picture and card data from the catalogue when
/// it knows the name) with the grades the calculation used. catalogue may be null.
SimPet AnalysisSpeciesCopy(const PetCatalogue* catalogue, const MainForm& main, const CalcInput& input);

/// The answer at index (0-based, as the details view counts) of the table the analysis
/// windows list now (the filtered table when it holds any), ready for the simulation loader;
/// nullopt when there is no such answer.
std::optional<AnswerLoad> ListedAnswer(const EngineSession& ctx, int index, const SimPet& species);

}  // namespace zorvane
