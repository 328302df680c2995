#include "xirr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "expect_fails_with.h"
#include "flow_dates.h"
#include "loan_error.h"

namespace tavrino {
namespace {

TEST(Xirr, GivesTheSpreadsheetsFigureForTheirOwnExample) {
    // The XIRR example of the spreadsheets' documentation: 0.373362535, 37.34 %; bisection in
    // 60-digit decimals gives 0.37336253351883.
    const std::vector<DatedFlow> flows = {{Day(2008, 1, 1), -10000},
                                          {Day(2008, 3, 1), 2750},
                                          {Day(2008, 10, 30), 4250},
                                          {Day(2009, 2, 15), 3250},
                                          {Day(2009, 4, 1), 2750}};
    const std::vector<double> rates = XirrOf(flows);
    ASSERT_EQ(rates.size(), 1u);
    EXPECT_EQ(Hundredths(rates[0]), 3734);
    EXPECT_NEAR(rates[0], 37.336253351883151, 1e-11);
}

TEST(Xirr, TakesFlowsInAnyOrder) {
    const std::vector<DatedFlow> flows = {{Day(2009, 4, 1), 2750},
                                          {Day(2008, 1, 1), -10000},
                                          {Day(2008, 10, 30), 4250},
                                          {Day(2009, 2, 15), 3250},
                                          {Day(2008, 3, 1), 2750}};
    EXPECT_NEAR(XirrOf(flows).at(0), 37.336253351883151, 1e-11);
}

// Roots of polynomials in u = 1 + r, with flows a year (365 days) apart: each as near as the
// rounding of the sums lets it be found, which for the middle of three close rates is less near.
TEST(Xirr, FindsEveryRate) {
    const struct {
        const char* name;
        std::vector<DatedFlow> flows;
        std::vector<double> expected;  // percent
        double tolerance = 1e-13;      // relative
    } cases[] = {
        // 110 / 100 − 1.
        {"one rate", {{Day(2001, 1, 1), -100}, {Day(2002, 1, 1), 110}}, {10}},
        // (u − 1.1)(u − 1.2) = u² − 2.3u + 1.32.
        {"two rates",
         {{Day(2001, 1, 1), -100}, {Day(2002, 1, 1), 230}, {Day(2003, 1, 1), -132}},
         {10, 20}},
        // (u − 1.1)(u − 1.2)(u − 1.3) = u³ − 3.6u² + 4.31u − 1.716.
        {"three rates",
         {{Day(2001, 1, 1), 1000},
          {Day(2002, 1, 1), -3600},
          {Day(2003, 1, 1), 4310},
          {Day(2004, 1, 1), -1716}},
         {10, 20, 30},
         1e-12},
        // A rate of −99 %: 100 back as 1.
        {"near −100 %", {{Day(2001, 1, 1), -100}, {Day(2002, 1, 1), 1}}, {-99}},
        // (u + 1)(u − 0.5) = u² + 0.5u − 0.5 has the one root u = 0.5 above 0.
        {"one rate of two roots",
         {{Day(2001, 1, 1), 2}, {Day(2002, 1, 1), 1}, {Day(2003, 1, 1), -1}},
         {-50}},
        // 10^100 back for 1 after a year.
        {"huge", {{Day(2001, 1, 1), -1}, {Day(2002, 1, 1), 1e100}}, {1e102}},
        // Nothing gained: 0 % exactly.
        {"zero", {{Day(2001, 1, 1), -100}, {Day(2001, 7, 1), 40}, {Day(2002, 1, 1), 60}}, {0}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<double> rates = XirrOf(test.flows);
        ASSERT_EQ(rates.size(), test.expected.size());
        for (std::size_t k = 0; k < rates.size(); ++k) {
            EXPECT_NEAR(rates[k], test.expected[k],
                        test.tolerance * std::fmax(1, std::fabs(test.expected[k])));
        }
    }
}

TEST(Xirr, FailsPlainlyWithoutARate) {
    const struct {
        std::vector<DatedFlow> flows;
        const char* message;
    } cases[] = {
        {{}, "There are no cash flows to find a rate for."},
        {{{Day(2001, 1, 1), -100}},
         "Every cash flow is money from the borrower: no rate balances them."},
        {{{Day(2001, 1, 1), 100}, {Day(2001, 6, 1), 100}},
         "Every cash flow is money to the borrower: no rate balances them."},
        // 100 − 50v + 100v² > 0 for every v.
        {{{Day(2001, 1, 1), 100}, {Day(2002, 1, 1), -50}, {Day(2003, 1, 1), 100}},
         "No rate balances these cash flows."},
        // 10^300 after a day is (10^300)^365 − 1 a year.
        {{{Day(2001, 1, 1), -1}, {Day(2001, 1, 2), 1e300}},
         "The rate of these cash flows lies beyond the range of numbers."},
        {{{Day(2001, 1, 1), -1}, {Day(2001, 1, 2), NAN}},
         "An amount of the cash flows is not a number."},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.message);
        ExpectFailsWith<LoanError>([&] { XirrOf(test.flows); }, test.message);
    }
}

}  // namespace
}  // namespace tavrino
