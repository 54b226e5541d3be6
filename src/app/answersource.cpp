/*
 * Gives the simulation window what it loads from an engine session's last calculation. That is the
 * species data of the named pet, plus one answer taken from the table the analysis windows list.
 * Wild and levelled answers go through separate converters, each with the session's level and
 * ratio.
 */
#include "app/answersource.h"

#include "catalogue/petcatalogue.h"
#include "catalogue/petrecord.h"

namespace zorvane {

SimPet AnalysisSpeciesCopy(const PetCatalogue* catalogue, const MainForm& main, const CalcInput& input) {
  SimPet pet;
  pet.name = main.NameLabel;
  pet.speciesName = main.NameLabel;
  // A null catalogue or an unknown name gives r = 0. The catalogue fields then keep their
  // defaults, while both names are still set.
  const int r = catalogue ? catalogue->FindByName(main.NameLabel) : 0;
  if (r > 0) {
    const PetRecord& rec = catalogue->Record(r);
    pet.raceLetter = RaceLetter(rec.race);
    pet.elements = rec.elements;
    pet.skillSlots = rec.skillSlots;
    pet.extras.pictureCode = rec.picture;
    pet.extras.description = rec.description;
    pet.extras.cardValues = rec.levels;
  }
  // hasSpeciesData depends only on known grades, not on whether the catalogue found the name.
  if (input.gradesKnown) {
    for (int j = 0; j < 5; ++j) pet.maxGrades[static_cast<size_t>(j)] = input.G[static_cast<size_t>(j)];
    pet.hasSpeciesData = true;
  }
  return pet;
}

std::optional<AnswerLoad> ListedAnswer(const EngineSession& ctx, int index, const SimPet& species) {
  if (index < 0) return std::nullopt;
  const auto i = static_cast<size_t>(index);
  const AnswerTables& ans = ctx.answers;
  const EngineState& st = ctx.state;
  // The ratio is passed as a double to both converters.
  const double K = static_cast<double>(st.input.ratio);
  if (st.levelledPath) {
    // As with the wild tables below, the filtered table wins only when it is nonempty. An index
    // past its end gives nullopt.
    const auto& t = ans.filteredCandidates.empty() ? ans.candidates : ans.filteredCandidates;
    if (i >= t.size()) return std::nullopt;
    return AnswerFromCandidate(t[i], st.level, K, species);
  }
  const auto& t = ans.filteredWild.empty() ? ans.wild : ans.filteredWild;
  if (i >= t.size()) return std::nullopt;
  return AnswerFromWild(t[i], st.level, K, species);
}

}  // namespace zorvane
