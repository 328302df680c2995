#include "analysis_tables.h"

#include <array>

#include "analysis_text.h"

namespace tavrino::ui {

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

constexpr std::array<ScheduleTableModel::Column, 6> kScheduleColumns = {{
    {"Date", Qt::AlignCenter, [](const AnalysisRow& row) { return DateText(row.date); }},
    {"Total Payment", kRight, [](const AnalysisRow& row) { return MoneyText(row.payment); }},
    {"Extra", kRight, [](const AnalysisRow& row) { return MoneyText(row.extra); }},
    {"Interest", kRight, [](const AnalysisRow& row) { return MoneyText(row.interest); }},
    {"Principal", kRight, [](const AnalysisRow& row) { return MoneyText(row.principal); }},
    {"Balance", kRight, [](const AnalysisRow& row) { return MoneyText(row.balance); }},
}};

constexpr std::array<YearTableModel::Column, 5> kYearColumns = {{
    {"Payments", kRight, [](const YearRow& year) { return CountText(year.totals.payments); }},
    {"Paid", kRight, [](const YearRow& year) { return MoneyText(year.totals.paid); }},
    {"Interest", kRight, [](const YearRow& year) { return MoneyText(year.totals.interest); }},
    {"Principal", kRight, [](const YearRow& year) { return MoneyText(year.totals.principal); }},
    {"Balance at year end", kRight,
     [](const YearRow& year) {
         return year.wholeSchedule ? QString() : MoneyText(year.totals.balance);
     }},
}};

}  // namespace

std::span<const ScheduleTableModel::Column> ScheduleColumns() {
    return kScheduleColumns;
}

ScheduleTableModel::Rows ScheduleRows(AnalysisSchedule schedule) {
    // At most ten million rows: an int holds them. Row k is period k + 1.
    const std::int64_t count = schedule.RowCount();
    return {.count = count,
            .row = [schedule = std::move(schedule)](std::int64_t k) { return schedule.Row(k + 1); },
            .heading = [](std::int64_t k) { return CountText(k + 1); }};
}

std::span<const YearTableModel::Column> YearColumns() {
    return kYearColumns;
}

YearTableModel::Rows YearRows(YearlySummary years, const AnalysisTotals& totals) {
    // Ten million periods span fewer than a million years, every one from the first to the last
    // with its row. Years are written plain, as dates write them.
    const std::int64_t count = years.YearCount();
    const std::int64_t firstYear = count > 0 ? years.Year(0).year : 0;
    const YearRow total{.totals = {.payments = totals.payments,
                                   .paid = totals.paid,
                                   .interest = totals.interest,
                                   .principal = totals.principal,
                                   .balance = 0},
                        .wholeSchedule = true};
    return {.count = count + 1,
            .row =
                [years = std::move(years), count, total](std::int64_t k) {
                    return k < count ? YearRow{.totals = years.Year(k).totals} : total;
                },
            .heading =
                [firstYear, count](std::int64_t k) {
                    return k < count ? QString::number(firstYear + k) : QStringLiteral("Total");
                }};
}

}  // namespace tavrino::ui
