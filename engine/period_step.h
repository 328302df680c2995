#pragma once

#include <cstdint>

namespace tavrino {

// Most periods a schedule may have, amortization schedule and analysis alike: as many as the
// schedule grid can show, 80 MB of balances.
inline constexpr std::int64_t kMaxPeriods = 10'000'000;

// One period of a loan in plain doubles, the one sequence of operations every schedule uses: a
// loan analysed without extras, rate changes or whole cents is thus the amortization schedule to
// the bit.
inline double PlainInterest(double balanceBefore, double rate) {
    return balanceBefore * rate;
}

inline double PlainPrincipal(double payment, double interest) {
    return payment - interest;
}

inline double PlainBalanceAfter(double balanceBefore, double payment, double interest) {
    return balanceBefore - PlainPrincipal(payment, interest);
}

// Paid up front, the last period ends exactly on the future balance: its principal is what takes
// the balance there and its interest what is left of the payment.
struct PlainLastPeriod {
    double interest;
    double principal;
};

inline PlainLastPeriod PlainUpFrontLastPeriod(double balanceBefore, double payment,
                                              double futureBalance) {
    const double principal = balanceBefore - futureBalance;
    return {.interest = payment - principal, .principal = principal};
}

}  // namespace tavrino
