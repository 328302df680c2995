#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "analysis_inputs.h"
#include "analysis_schedule.h"
#include "loan_state.h"
#include "payment_calendar.h"
#include "work_control.h"
#include "yearly_summary.h"

namespace tavrino {

// What the analysis says in a few figures.
struct AnalysisSummary {
    std::chrono::sys_days payoffDate;
    std::int64_t payments = 0;
    double totalPaid = 0;
    double totalInterest = 0;
    double totalExtra = 0;
    // Against the same loan without extras.
    std::int64_t periodsSaved = 0;
    MonthsAndDays timeSaved;  // both parts negative when the loan runs longer
    double interestSaved = 0;
    // Periods of the term the loan without extras leaves unused: its payment, rounded up to whole
    // cents, repays a tiny loan sooner (a payment of .005 a period rounds to .01).
    std::int64_t periodsLeftOfTerm = 0;
};

// Points of each balance curve: more than a chart has pixels across.
inline constexpr std::int64_t kBalanceCurvePoints = 2000;

// A loan analysed with its extras, and without them for comparison.
struct LoanAnalysis {
    AnalysisSchedule schedule;
    AnalysisOutline withoutExtras;
    AnalysisSummary summary;
    YearlySummary years;                     // of `schedule`
    std::vector<BalancePoint> balanceCurve;  // of `schedule`
};

// Works out all of it. Fails as AnalysisSchedule::Build does; progress runs from 0 to 1 once. It
// reads `loan` only while it runs, so a worker thread works on a copy of the window's state.
LoanAnalysis AnalyzeLoan(const LoanState& loan, const AnalysisInputs& inputs,
                         const WorkControl& control = {});

}  // namespace tavrino
