#pragma once
// What choosing a species hands to the main window, the engine and the simulation:
// the species' grades, rate, name, race, elements, levels, picture and rush data.
#include <array>
#include <string>

#include "catalogue/custompets.h"

namespace zorvane {

/// What choosing a species in the pet data window hands to the main window,
/// the engine and the simulation.
struct SpeciesPublication {
  int position = 0;               ///< catalogue position; 0 when nothing is published
  std::string gradesText;         ///< for GradesField: the five grades ("" when unknown)
  std::string ratioText;          ///< for RatioField
  std::string speciesRef;         ///< for SpeciesRefField: grades text, blank, ratio, trimmed
  std::string petName;            ///< for the pet name label ("" when the long label is used)
  std::string longName;           ///< for the long-name label ("" when the short label is used)
  std::string name;               ///< the species name without "*"
  std::array<int, 4> elements{};  ///< 地 水 火 風, each at most 100, tenths scaled by 10
  int skillSlots = 0;             ///< at most 10
  std::string raceLetter;         ///< b u f i p a m d h e, "" when unknown
  std::array<int, 14> levels{};   ///< L1..L14 as stored
  std::string picture = "0";
  std::string description;
  RushInfo rush;       ///< rush data of a rush pet; empty otherwise
  std::string status;  ///< status line text ("" leaves the status line alone)
  /// The table the grades come from, when it is worth saying: "永恆初心" for grades of the
  /// current server's table, "原版" for built-in grades while 永恆初心 is chosen; "" for
  /// the built-in grades under 原版 and for user-defined species.
  std::string gradesEdition;
  /// The other table's grades when they differ from gradesText (tried when the chosen
  /// table's grades find no answer), and that table ("" when there is none).
  std::string otherGradesText;
  std::string otherEdition;
};

}  // namespace zorvane
