#pragma once
// The engine's side of user-defined species: after a calculation it keeps the
// stored record of the species shown in step with what the answers prove. A
// species' grade is never below the growth grade of any of its pets, and the true
// answer is one of the answers, so the smallest growth grade per attribute over a
// complete answer set is a proven lower bound of the species' grades:
// - a user-defined species whose typed grades are below that bound gets the bound
//   as its grades (record, `GradesField` and `SpeciesRefField`);
// - a rush pet ("·沖") records the bound, combined with what earlier calculations
//   proved, in its entry's tail as "最低檔[g1 g2 g3 g4 g5]".
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zorvane {

class PetCatalogue;
class SettingsStore;
struct AnswerTables;
struct EngineSession;

/// Where the engine finds the user-defined species. Unset fields switch the
/// write-backs off.
struct CustomSpeciesLink {
  SettingsStore* store = nullptr;     ///< the catalogue store (spetdata.ini)
  PetCatalogue* catalogue = nullptr;  ///< its in-memory records follow the store
};

/// The lowest grades the levelled answers prove: per attribute the smallest growth
/// grade among them. Nothing when the set may be incomplete: no levelled answer,
/// an interrupted search, answers beyond what is stored, or a mixed search that
/// stopped starting grade combinations.
std::optional<std::array<int, 5>> ProvenLowestGrades(const AnswerTables& answers, bool levelledPath,
                                                     bool completed, bool mixedSearch);

/// What the end of a calculation changed.
struct CustomSpeciesUpdate {
  bool gradesRaised = false;    ///< record, GradesField and SpeciesRefField rewritten
  bool rushWritten = false;     ///< the rush entry's tail rewritten
  std::array<int, 5> grades{};  ///< the new grades / rush data
};

/// The end-of-calculation reconciliation (run by RunEngine after the hand-off) of the
/// session's species last chosen (session.selected) through session.customSpecies.
CustomSpeciesUpdate UpdateCustomSpecies(EngineSession& ctx);

}  // namespace zorvane
