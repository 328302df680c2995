#pragma once

#include <cstdint>
#include <memory>

#include "period_step.h"

namespace tavrino {

// One row of the amortization schedule: a period, or the totals row at the end.
struct ScheduleRow {
    std::int32_t Period = 0;
    double Payment = 0;
    double Interest = 0;
    double Principal = 0;
    double Balance = 0;

    friend bool operator==(const ScheduleRow&, const ScheduleRow&) = default;
};

// What a schedule is built from, fixed at the moment of the build.
struct ScheduleTerms {
    double PV = 0;
    double pmt = 0;
    double rate = 0;  // per period
    std::int32_t n = 0;
    double FV = 0;
    bool upFront = false;
};

// The amortization schedule: rows numbered from 1, rows 1 to n for the periods and row n + 1 for
// the totals. Empty until built.
//
// Only the balance of each period is stored (8 bytes a row); a row's interest and principal are
// worked out again when the row is read, with the very operations of the build, so every figure
// is bit for bit the one the build computed. Copies share the rows and keep them when the
// original is erased or rebuilt; the memory of the rows goes back to the system with the last copy.
class AmortizationSchedule {
public:
    static constexpr std::int64_t kPeriodCapacity = kMaxPeriods;

    AmortizationSchedule() = default;

    // Builds the schedule of the given terms. Fails with LoanError, before anything is allocated,
    // for a negative n or one beyond the capacity; fails too when the memory for the rows cannot
    // be had. When a figure overflows, the result holds the rows before the first such row and is
    // not Complete().
    static AmortizationSchedule Build(const ScheduleTerms& terms);

    std::int64_t RowCount() const noexcept;
    bool Empty() const noexcept { return RowCount() == 0; }
    // True when the schedule holds every row of its build, the totals row included.
    bool Complete() const noexcept;

    // Row k, counted from 1. Fails with LoanError when the schedule holds no such row.
    ScheduleRow Row(std::int64_t k) const;

private:
    struct Rows;
    explicit AmortizationSchedule(std::shared_ptr<const Rows> rows) : rows_(std::move(rows)) {}

    std::shared_ptr<const Rows> rows_;
};

}  // namespace tavrino
