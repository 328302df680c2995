#pragma once

#include <cstdint>
#include <vector>

#include "analysis_terms.h"
#include "payment_calendar.h"

namespace tavrino {

// The payments that fall in one calendar year.
struct YearTotals {
    std::int64_t year = 0;
    std::int64_t payments = 0;  // how many
    double paid = 0;
    double interest = 0;
    double principal = 0;
    double balance = 0;  // owed after the year's last payment
};

// Collects the years while a schedule is built. The build tells it the running sums at the first
// period of each new year and at the end; a year's figures are the differences, so in whole cents
// the years add up exactly to the totals.
template <class Money>
class YearlyTotalsRecorder {
public:
    explicit YearlyTotalsRecorder(const PaymentCalendar& calendar)
        : calendar_(calendar), year_(YearOf(calendar.DateOf(1))) {
        nextYearStart_ = calendar_.FirstPeriodOnOrAfter(StartOfYear(year_ + 1));
    }

    // The first period of the next calendar year.
    std::int64_t NextYearStart() const { return nextYearStart_; }

    // Ends the current year just before NextYearStart(), given the sums over every period before
    // it and the balance they leave.
    void EndYear(Money paidSoFar, Money interestSoFar, Money balance) {
        Record(nextYearStart_ - 1, paidSoFar, interestSoFar, balance);
        year_ = YearOf(calendar_.DateOf(nextYearStart_));
        nextYearStart_ = calendar_.FirstPeriodOnOrAfter(StartOfYear(year_ + 1));
    }

    // Ends the last year with the last period paid.
    std::vector<YearTotals> Finish(std::int64_t lastPeriod, Money paidSoFar, Money interestSoFar,
                                   Money balance) {
        Record(lastPeriod, paidSoFar, interestSoFar, balance);
        return std::move(years_);
    }

private:
    void Record(std::int64_t lastPeriod, Money paidSoFar, Money interestSoFar, Money balance) {
        const Money paid = paidSoFar - paidBefore_;
        const Money interest = interestSoFar - interestBefore_;
        years_.push_back({.year = year_,
                          .payments = lastPeriod - lastPeriodBefore_,
                          .paid = MoneyValue(paid),
                          .interest = MoneyValue(interest),
                          .principal = MoneyValue(paid - interest),
                          .balance = MoneyValue(balance)});
        paidBefore_ = paidSoFar;
        interestBefore_ = interestSoFar;
        lastPeriodBefore_ = lastPeriod;
    }

    const PaymentCalendar& calendar_;
    std::int64_t year_;
    std::int64_t nextYearStart_;
    std::int64_t lastPeriodBefore_ = 0;
    Money paidBefore_ = 0;
    Money interestBefore_ = 0;
    std::vector<YearTotals> years_;
};

}  // namespace tavrino
