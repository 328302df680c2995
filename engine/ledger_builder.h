#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "analysis_inputs.h"
#include "analysis_ledger.h"
#include "analysis_schedule.h"
#include "loan_state.h"
#include "work_control.h"

namespace tavrino {

// Works through the periods in order. Between events (a rate change, the start of the regular
// extra, a one-off, a progress report, the last period) the rate, the payment and the extras stay
// the same, so the inner loop does only the arithmetic of a period.
template <class Money>
class LedgerBuilder {
public:
    using Ledger = AnalysisSchedule::Ledger<Money>;

    static std::shared_ptr<const Ledger> Run(const LoanState& loan, const AnalysisInputs& inputs,
                                             const WorkControl& control);

    static AnalysisOutline Outline(const LoanState& loan, const AnalysisInputs& inputs,
                                   std::int64_t maxPoints, const WorkControl& control);

private:
    // A run of periods from one event to the next.
    struct Stretch {
        std::int64_t end;   // the first period after the run
        Money extra;        // paid in each period of the run
        bool interestFree;  // the first period of a loan paid up front
    };

    // Keeps the balance after every period, or with `keptEveryLog2` > 0 only the last of each run
    // of 2^keptEveryLog2 periods.
    LedgerBuilder(std::shared_ptr<Ledger> ledger, const WorkControl& control, int keptEveryLog2);

    static std::shared_ptr<Ledger> NewLedger(const LoanState& loan, const AnalysisInputs& inputs);

    std::shared_ptr<const Ledger> Build();
    bool RunOfPeriods(std::int64_t& k);
    Stretch NextStretch(std::int64_t k);
    std::int64_t PayWhileFalling(std::int64_t k, const Stretch& run);
    bool PayStoppingPeriod(std::int64_t k, const Stretch& run);
    bool PayToFutureBalance(std::int64_t k, Money interest, Money extra);
    void PayOff(std::int64_t k, Money interest, Money extra);
    bool StillFalling(Money interest) const;
    Money LowestBalance() const;
    void PayLastPeriod(std::int64_t k);
    void Record(std::int64_t k, Money payment, Money extra, Money interest, Money principal,
                Money balanceAfter);
    void ChangeRate(std::int64_t k, double annualRate);
    void AddSpan(std::int64_t k, double annualRate);
    [[noreturn]] void FailShortOfInterest(std::int64_t k, Money payment, Money interest) const;
    [[noreturn]] static void FailOutOfRange();
    void Report(std::int64_t k) const;
    std::shared_ptr<const Ledger> Finish(std::int64_t last);

    std::shared_ptr<Ledger> ledger_;
    const AnalysisTerms<Money>& terms_;
    const WorkControl& control_;
    const int keptEveryLog2_;
    Money* out_ = nullptr;
    Money balance_;  // before the period being worked out
    double rate_;
    Money scheduled_;
    Money floor_;  // the lowest balance a payment may leave
    const bool capEveryPeriod_;
    std::size_t nextChange_ = 0;
    std::size_t nextOneOff_ = 0;
    Money paidSum_ = 0;
    Money interestSum_ = 0;
    Money extraSum_ = 0;
};

extern template class LedgerBuilder<std::int64_t>;
extern template class LedgerBuilder<double>;

}  // namespace tavrino
