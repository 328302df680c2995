/*
 * Turns compared loans into the rows of a titled table of texts and into chart lines. CompareLoan
 * works out one column's figures, or keeps the LoanError's message instead. ComparisonTable
 * writes, through one FigureText, a heading row of names and then one row per label, each with a
 * cell per column that is blank where the column lacks what the row needs. AddCostRows adds cost
 * rows only when some column holds costs, so AddCosts must run on the columns first for them to
 * appear. BalanceLines and RepaymentCostLines draw a line for each column that has the figures,
 * and name any line that lies exactly on an earlier one.
 */
#include "comparison_table.h"

#include <QStringList>
#include <algorithm>

#include "analysis_entries.h"
#include "analysis_text.h"
#include "balance_line.h"
#include "break_even.h"
#include "iso_date.h"
#include "loan_error.h"
#include "number_text.h"
#include "payment_terms.h"
#include "plain_money.h"
#include "regional_format.h"

namespace tavrino::ui {

namespace {

// Writes figures in one of the two styles.
class FigureText {
public:
    // plain_ is declared before format_, so it is initialised first and format_ can read it;
    // reordering the two fields would break that.
    explicit FigureText(ComparisonText style)
        : plain_(style == ComparisonText::Plain),
          format_(plain_ ? print::kPlainNumberFormat : RegionalNumberFormat()) {}

    // Money and Rate share the number format chosen above: 215838.19 reads "215,838.19" in a
    // regional format that groups digits, and "215838.19" plain.
    std::string Money(double amount) const { return PictureText(amount, MoneyPicture, format_); }
    std::string Count(std::int64_t count) const {
        return plain_ ? std::to_string(count) : CountText(count).toStdString();
    }
    // Only the regional style adds " %". A rate of 6 gives "6.000 %" shown and "6.000" plain, so a
    // spreadsheet reads the cell as a number.
    std::string Rate(double rate) const {
        return PictureText(rate, RatePicture, format_) + (plain_ ? "" : " %");
    }
    // Plain dates are ISO, such as 2056-12-01, which a spreadsheet can sort and parse; the
    // regional style uses DateText.
    std::string Date(std::chrono::sys_days date) const {
        return plain_ ? IsoDate(date) : DateText(date).toStdString();
    }
    // A difference with its sign, so that a saving reads as one.
    std::string SignedMoney(double amount) const { return Signed(Money(amount)); }
    std::string SignedCount(std::int64_t count) const { return Signed(Count(count)); }

private:
    // The sign goes in front of the formatted text. So 62.73 becomes "+62.73", "-12.00" keeps its
    // minus, and ".00" or "0.00" stays unsigned because no digit from 1 to 9 appears.
    static std::string Signed(std::string text) {
        // Only a figure that shows a digit other than 0 takes a sign: .00 stays as it is.
        const bool nonZero = text.find_first_of("123456789") != std::string::npos;
        return nonZero && !text.starts_with('-') ? "+" + text : text;
    }

    bool plain_;
    NumberFormat format_;
};

// The Loan Analysis inputs in a few words.
std::string AnalysisText(const std::optional<AnalysisEntries>& analysis, const FigureText& text) {
    // Without analysis entries the loan was worked out under PlainInputs, which is written as
    // "none".
    if (!analysis) {
        return "none";
    }
    QStringList parts;
    // A part appears only when there is something to say: a zero extra payment and empty lists are
    // left out, giving for example "extra 100.00 from period 1; whole cents".
    if (analysis->extraPayment != 0) {
        parts << QString::fromStdString("extra " + text.Money(analysis->extraPayment) +
                                        " from period " + text.Count(analysis->extraFromPeriod));
    }
    // The if-initialiser skips the part when the size is zero; a count of one takes the singular
    // noun.
    if (const auto count = static_cast<std::int64_t>(analysis->oneOffExtras.size())) {
        parts << QString::fromStdString(text.Count(count)) +
                     (count == 1 ? " one-off payment" : " one-off payments");
    }
    if (const auto count = static_cast<std::int64_t>(analysis->rateChanges.size())) {
        parts << QString::fromStdString(text.Count(count)) +
                     (count == 1 ? " rate change" : " rate changes");
    }
    // The rounding part is always written, so the text for a loan with entries is never empty.
    parts << (analysis->wholeCents ? "whole cents" : "not in whole cents");
    return parts.join("; ").toStdString();
}

// The rows of the loans' costs, when they have any.
template <class AddRow>
void AddCostRows(const std::vector<ComparisonColumn>& columns, const FigureText& text,
                 const AddRow& addRow) {
    // When no column holds costs, such as before AddCosts, no cost row is written. This also
    // returns on an empty vector, so columns.front() below is reached only when there is at least
    // one column.
    if (std::none_of(columns.begin(), columns.end(),
                     [](const ComparisonColumn& column) { return column.costs.has_value(); })) {
        return;
    }
    // A cost cell is blank unless the column has both costs and the figures worked out from them.
    const auto cost = [&](const char* label, const auto& cell) {
        addRow(label, [&](const ComparisonColumn& column) {
            return column.costs && column.costs->figures ? cell(*column.costs->figures)
                                                         : std::string();
        });
    };
    // Several rates are joined with "; "; an empty list gives a blank cell.
    const auto rates = [&](const std::vector<double>& percent) {
        std::string joined;
        for (const double rate : percent) {
            joined += (joined.empty() ? "" : "; ") + text.Rate(rate);
        }
        return joined;
    };
    cost("Costs paid up front",
         [&](const CostFigures& figures) { return text.Money(figures.paidAtSigning); });
    cost("Amount financed",
         [&](const CostFigures& figures) { return text.Money(figures.amountFinanced); });
    cost("APR (US)", [&](const CostFigures& figures) { return rates(figures.aprUs.rates); });
    cost("APRC (EU)", [&](const CostFigures& figures) { return rates(figures.aprcEu); });
    const ComparisonColumn& first = columns.front();
    addRow("Break-even against the first", [&](const ComparisonColumn& column) {
        // Break-even is blank in the first column and wherever either loan lacks cost figures.
        // Otherwise BreakEvenPeriod compares the two schedules, each with its own up-front costs,
        // and no period gives "never". For example, a 6 % offer with 300 up front against a 12 %
        // offer with none gives "period 9".
        const bool comparable = &column != &first && column.costs && column.costs->figures &&
                                first.costs && first.costs->figures;
        if (!comparable) {
            return std::string();
        }
        const std::optional<std::int64_t> period =
            BreakEvenPeriod(*column.costs->schedule, column.costs->figures->paidAtSigning,
                            *first.costs->schedule, first.costs->figures->paidAtSigning);
        return period ? "period " + text.Count(*period) : std::string("never");
    });
    // The reason row appears only when some column has costs but no figures. Its cells hold each
    // costed column's problem and stay blank for columns without costs.
    if (std::any_of(columns.begin(), columns.end(), [](const ComparisonColumn& column) {
            return column.costs && !column.costs->figures;
        })) {
        addRow("No cost figures, because", [](const ComparisonColumn& column) {
            return column.costs ? column.costs->problem.toStdString() : std::string();
        });
    }
}

}  // namespace

ComparisonColumn CompareLoan(const ComparedLoan& loan, std::chrono::year_month_day plainFirstDate) {
    // The column starts without figures. inputs is set only after ComparisonFiguresOf returns, so
    // a LoanError from InputsOf or from the figures leaves figures and inputs empty and puts its
    // message in problem. No other exception is caught here.
    ComparisonColumn column{
        .name = loan.name, .loan = loan.loan, .figures = std::nullopt, .problem = {}};
    const files::LoanFile& file = loan.loan;
    try {
        const AnalysisInputs inputs = file.analysis ? InputsOf(*file.analysis, file.periodsPerYear)
                                                    : PlainInputs(plainFirstDate);
        column.figures = ComparisonFiguresOf(files::LoanStateOf(file), inputs);
        column.inputs = inputs;
    } catch (const LoanError& error) {
        column.problem = QString::fromStdString(error.what());
    }
    return column;
}

print::TitledTable ComparisonTable(const std::vector<ComparisonColumn>& columns,
                                   ComparisonText style) {
    // One FigureText formats every cell, so the whole table follows a single style.
    const FigureText text(style);
    // Row 0 starts with an empty corner cell so that each name sits above its column. Every row
    // then has one label cell followed by one cell per column.
    print::TitledTable table{.title = "Loan Comparison", .rows = {{""}}};
    for (const ComparisonColumn& column : columns) {
        table.rows[0].push_back(column.name.toStdString());
    }
    const auto addRow = [&](const char* label, const auto& cell) {
        std::vector<std::string> row{label};
        for (const ComparisonColumn& column : columns) {
            row.push_back(cell(column));
        }
        table.rows.push_back(std::move(row));
    };
    // Term rows are blank for a column whose loan file could not be had, as in the main window's
    // column when its Loan Analysis inputs cannot be read.
    const auto terms = [&](const char* label, const auto& cell) {
        addRow(label, [&](const ComparisonColumn& column) {
            return column.loan ? cell(*column.loan) : std::string();
        });
    };
    terms("Present balance", [&](const files::LoanFile& loan) { return text.Money(loan.PV); });
    terms("Annual rate", [&](const files::LoanFile& loan) { return text.Rate(loan.i); });
    terms("Periods", [&](const files::LoanFile& loan) { return text.Count(loan.n); });
    terms("Frequency",
          [&](const files::LoanFile& loan) { return FrequencyName(loan.periodsPerYear); });
    terms("Timing", [&](const files::LoanFile& loan) {
        return std::string(loan.upFront ? "up front" : "in arrears");
    });
    terms("Future balance", [&](const files::LoanFile& loan) { return text.Money(loan.FV); });
    terms("Loan Analysis inputs",
          [&](const files::LoanFile& loan) { return AnalysisText(loan.analysis, text); });

    const auto figure = [&](const char* label, const auto& cell) {
        addRow(label, [&](const ComparisonColumn& column) {
            return column.figures ? cell(*column.figures) : std::string();
        });
    };
    figure("Payment", [&](const ComparisonFigures& loan) { return text.Money(loan.payment); });
    figure("Number of payments",
           [&](const ComparisonFigures& loan) { return text.Count(loan.payments); });
    figure("Payoff date",
           [&](const ComparisonFigures& loan) { return text.Date(loan.payoffDate); });
    figure("Total paid", [&](const ComparisonFigures& loan) { return text.Money(loan.totalPaid); });
    figure("Total interest",
           [&](const ComparisonFigures& loan) { return text.Money(loan.totalInterest); });

    // Differences are taken against column 0's figures; when that column has none, every
    // difference cell is blank.
    const std::optional<ComparisonFigures>& first =
        columns.empty() ? std::nullopt : columns[0].figures;
    const auto difference = [&](const char* label, const auto& cell) {
        addRow(label, [&](const ComparisonColumn& column) {
            // The first column is recognised by address, so its cells stay blank instead of
            // showing zero differences against itself.
            const bool isFirst = &column == &columns.front();
            return first && column.figures && !isFirst ? cell(DifferenceOf(*column.figures, *first))
                                                       : std::string();
        });
    };
    difference("Payment difference",
               [&](const LoanDifference& d) { return text.SignedMoney(d.payment); });
    difference("Number of payments, difference",
               [&](const LoanDifference& d) { return text.SignedCount(d.payments); });
    difference("Total paid against the first",
               [&](const LoanDifference& d) { return text.SignedMoney(d.totalPaid); });
    difference("Total interest against the first",
               [&](const LoanDifference& d) { return text.SignedMoney(d.totalInterest); });

    // Cost rows come after the differences and before the reason row, which stays last.
    AddCostRows(columns, text, addRow);

    // Only one reason row is added, because the loop breaks at the first column without figures.
    // The row shows every column's problem text, which CompareLoan leaves empty for columns that
    // were compared.
    for (const ComparisonColumn& column : columns) {
        if (!column.figures) {
            addRow("Not compared, because",
                   [](const ComparisonColumn& other) { return other.problem.toStdString(); });
            break;
        }
    }
    return table;
}

namespace {

// A line drawn exactly over another would hide it: the legend says where it is.
void AddLine(QList<ChartLine>& lines, ChartLine line) {
    // Point lists are compared exactly, and only the first earlier match is named, as in "copy
    // (the same line as Pinned 2)".
    for (const ChartLine& earlier : std::as_const(lines)) {
        if (earlier.points == line.points) {
            line.name += QStringLiteral(" (the same line as %1)").arg(earlier.name);
            break;
        }
    }
    lines.append(std::move(line));
}

}  // namespace

QList<ChartLine> BalanceLines(const std::vector<ComparisonColumn>& columns) {
    QList<ChartLine> lines;
    for (const ComparisonColumn& column : columns) {
        // A column without figures gets no line, so the lines follow the columns' order with those
        // columns left out.
        if (column.figures) {
            AddLine(lines, BalanceLine(column.name, column.figures->balanceCurve));
        }
    }
    return lines;
}

std::vector<BalancePoint> RepaymentCostCurve(const ComparisonColumn& column) {
    // If any part is missing, the curve is empty, and RepaymentCostLines then draws no line for
    // that column.
    if (!column.figures || !column.costs || !column.costs->figures) {
        return {};
    }
    // The curve follows the periods of the balance curve, adding the costs paid at signing and the
    // payments made so far to each balance.
    return RepaymentCostCurve(*column.costs->schedule, column.costs->figures->paidAtSigning,
                              column.figures->balanceCurve);
}

QList<ChartLine> RepaymentCostLines(const std::vector<ComparisonColumn>& columns) {
    QList<ChartLine> lines;
    for (const ComparisonColumn& column : columns) {
        const std::vector<BalancePoint> curve = RepaymentCostCurve(column);
        if (!curve.empty()) {
            AddLine(lines, BalanceLine(column.name, curve));
        }
    }
    return lines;
}

}  // namespace tavrino::ui
