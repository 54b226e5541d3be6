#pragma once
// The model's number type: an extended real with a 64-bit significand, rounded to
// nearest even after every operation, as the game computes. On x86-64 this is the
// hardware's 80-bit long double (fast); every model and engine computation uses
// this name, so another build can substitute a type with the same rounding.
#include <limits>

namespace zorvane {

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
              "the model needs an extended real with a 64-bit significand");

}  // namespace zorvane
