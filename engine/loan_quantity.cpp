#include "loan_quantity.h"

#include <cmath>
#include <limits>

#include "loan_error.h"

namespace tavrino {

double QuantityOf(const LoanState& state, Quantity quantity) {
    switch (quantity) {
        case Quantity::PV:
            return state.PV;
        case Quantity::Payment:
            return state.pmt;
        case Quantity::Rate:
            return state.i;
        case Quantity::Periods:
            return state.n;
        case Quantity::FV:
            return state.FV;
    }
    return 0;
}

void SetQuantityOf(LoanState& state, Quantity quantity, double value) {
    switch (quantity) {
        case Quantity::PV:
            state.PV = value;
            return;
        case Quantity::Payment:
            state.pmt = value;
            return;
        case Quantity::Rate:
            state.i = value;
            return;
        case Quantity::Periods:
            if (!(value == std::floor(value) && value >= std::numeric_limits<std::int32_t>::min() &&
                  value <= std::numeric_limits<std::int32_t>::max())) {
                throw LoanError("the number of periods is not a whole number in the 32-bit range");
            }
            state.n = static_cast<std::int32_t>(value);
            return;
        case Quantity::FV:
            state.FV = value;
            return;
    }
}

}  // namespace tavrino
