#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "loan_costs.h"
#include "number_text.h"
#include "printer_facility.h"
#include "report.h"

namespace tavrino::print {

// What the cost figures leave out and how they count a first period that is not regular: said
// wherever the figures are shown, a line of print each.
inline constexpr std::string_view kCostNotes[] = {
    "Voluntary extra and one-off payments are left out, as lenders' disclosures leave them out.",
    "Odd days' interest: a loan date before the start of a regular first period costs",
    "interest on the present balance at the loan's rate, 1/365 of it a day, paid at signing",
    "among the prepaid finance charges; a later loan date gives that interest back.",
};

// The notes as one paragraph.
std::string CostNotesText();

// A labelled figure of a loan's costs, its value in `format`.
struct CostLine {
    std::string label;
    std::string value;
};

// The costs as given and what they come to: loan date, points, fees, odd days' interest, what is
// paid at signing, the prepaid finance charge, amount financed, finance charge, total of
// payments, the APR (US) with its unit-period, the APRC (EU) and the effective annual rate.
std::vector<CostLine> CostLines(const LoanCosts& costs, const CostFigures& figures,
                                const NumberFormat& format);

// Rates in percent: "6.168 %"; several: "these flows have several rates: 1.000 %, 9.000 %".
std::string RatesText(const std::vector<double>& rates, const NumberFormat& format);
// The same, each rate written by `rateText`.
std::string RatesText(const std::vector<double>& rates,
                      const std::function<std::string(double)>& rateText);

// The cost of the loan as a printed report: its title, CostLines and the notes. It does not end
// the document; it fails with PrintError from the facility.
void WriteCostReport(PrinterFacility& out, const LoanCosts& costs, const CostFigures& figures,
                     const NumberFormat& format, std::string_view publisherName);

// The cost report of `costs` and `figures` in `style`.
Report CostReport(const LoanCosts& costs, const CostFigures& figures, const ReportStyle& style);

}  // namespace tavrino::print
