#pragma once

#include <vector>

#include "rate_equation.h"

namespace tavrino {

// Every rate r above −100 % at which the equation changes sign, lowest first, as a fraction of
// one per rate period. Nothing is guessed: the search covers all of x = ln(1 + r) from ln 2^−52
// (r just above −100 %) to 690 (r near 10^299 %, which still fits a double when multiplied by any
// number of periods a year and by 100), and each rate is refined until the two sides of its
// bracket are neighbouring doubles, or the equation is within the rounding of its sums of 0.
//
// - With one change of sign among the terms in order of time the rate is unique (see
//   RateEquation): the search widens from r = 0 towards the side where the sign must change, and
//   Brent's method refines the bracket.
// - With more, the search halves both sides of r = 0 again and again, and sets a part aside only
//   where the sums of the positive and of the negative terms, each falling as the rate rises,
//   cannot meet within it, or where the equation is monotonic (shown by the terms weighted by
//   their times, with compound fractions): then a change of sign between the ends is one rate,
//   refined as above. A part narrower than 10^−11 of 1 + |x| is split no further: where its ends
//   differ in sign it holds a rate. Rates closer together than that are taken as one, and a rate
//   where the equation touches zero without changing sign is none.
//
// Fails with LoanError, in words for the user, when there are no flows, when they all go one way,
// when no rate balances them, or when the rate lies beyond that range.
std::vector<double> RatesOf(RateEquation& equation);

}  // namespace tavrino
