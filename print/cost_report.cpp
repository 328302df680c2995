/*
 * Turns a loan's costs and their worked figures into labelled lines of text and prints them as a
 * titled report with the cost notes beneath. CostLines builds every label and value up front;
 * WriteCostReport puts the whole layout in one lambda that is run twice, first to measure the
 * widest line for ReserveWidth and then to print. CostReport wraps the same writer with its line
 * count.
 */
#include "cost_report.h"

#include "iso_date.h"
#include "line_width_meter.h"
#include "print_line.h"

namespace tavrino::print {

namespace {

std::string Money(double amount, const NumberFormat& format) {
    return PictureText(amount, MoneyPicture, format);
}

std::string Rate(double percent, const NumberFormat& format) {
    return PictureText(percent, RatePicture, format) + " %";
}

}  // namespace

std::string CostNotesText() {
    std::string text;
    for (const std::string_view line : kCostNotes) {
        // Lines are joined by single spaces, with none before the first.
        text += (text.empty() ? "" : " ") + std::string(line);
    }
    return text;
}

std::string RatesText(const std::vector<double>& rates, const NumberFormat& format) {
    return RatesText(rates, [&format](double rate) { return Rate(rate, format); });
}

std::string RatesText(const std::vector<double>& rates,
                      const std::function<std::string(double)>& rateText) {
    // Any count other than one, none included, takes the "several rates" prefix; with no rates the
    // text is the prefix alone.
    if (rates.size() == 1) {
        return rateText(rates.front());
    }
    std::string text = "these flows have several rates: ";
    for (std::size_t k = 0; k < rates.size(); ++k) {
        text += (k == 0 ? "" : ", ") + rateText(rates[k]);
    }
    return text;
}

std::vector<CostLine> CostLines(const LoanCosts& costs, const CostFigures& figures,
                                const NumberFormat& format) {
    return {
        {"Loan date:", IsoDate(figures.loanDate)},
        {"Points:",
         PictureText(costs.points, RatePicture, format) + " % = " + Money(figures.points, format)},
        {"Fees at signing:", Money(costs.feesAtSigning, format)},
        {"Fees added to the loan:", Money(costs.feesFinanced, format)},
        {"Odd days' interest:", Money(figures.oddDaysInterest, format)},
        {"Paid at signing:", Money(figures.paidAtSigning, format)},
        {"Prepaid finance charge:", Money(figures.prepaidFinanceCharge, format)},
        {"Amount financed:", Money(figures.amountFinanced, format)},
        {"Finance charge:", Money(figures.financeCharge, format)},
        {"Total of payments:", Money(figures.totalOfPayments, format)},
        {"APR (US):", RatesText(figures.aprUs.rates, format) +
                          " (unit-period: " + figures.aprUs.unitPeriod.Name() + ')'},
        {"APRC (EU):", RatesText(figures.aprcEu, format)},
        {"Effective annual rate:", Rate(figures.effectiveAnnualRate, format)},
    };
}

void WriteCostReport(PrinterFacility& out, const LoanCosts& costs, const CostFigures& figures,
                     const NumberFormat& format, std::string_view publisherName) {
    // Values in zone 5, as in the results report, or right after a longer label.
    constexpr int kValueColumn = 4 * kZoneWidth;
    const std::vector<CostLine> lines = CostLines(costs, figures, format);
    const auto write = [&](PrinterFacility& to) {
        to.EndLine();
        to.ZoneAdvance();
        to.WriteItem("Cost of the Loan - " + std::string(publisherName));
        to.EndLine();
        to.EndLine();
        for (const CostLine& line : lines) {
            to.ZoneAdvance();
            to.WriteItem(line.label);
            // The label starts at kZoneWidth, so the column is where it ends; each step jumps to
            // the next zone boundary until zone 5. For a label half a zone wide: 1.5, 2, 3, then 4
            // zone widths, three advances. A label ending at or past kValueColumn gets none.
            for (int column = kZoneWidth + PrintLine::Width(line.label); column < kValueColumn;
                 column = (column / kZoneWidth + 1) * kZoneWidth) {
                to.ZoneAdvance();
            }
            to.WriteItem(line.value);
            to.EndLine();
        }
        to.EndLine();
        for (const std::string_view note : kCostNotes) {
            to.ZoneAdvance();
            to.WriteItem(note);
            to.EndLine();
        }
    };
    // WidestLine runs the lambda against a measuring facility; both runs must write the same items
    // for the reserved width to fit.
    out.ReserveWidth(WidestLine(write));
    write(out);
}

Report CostReport(const LoanCosts& costs, const CostFigures& figures, const ReportStyle& style) {
    // The style is copied into the writer, but costs and figures are held by reference and must
    // outlive the returned Report.
    const ReportWriter write = [&costs, &figures, style](PrinterFacility& out) {
        WriteCostReport(out, costs, figures, style.format, style.publisherName);
    };
    return {write, CountLines(write)};
}

}  // namespace tavrino::print
