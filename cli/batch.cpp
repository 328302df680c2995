#include "batch.h"

#include <QFuture>
#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <string>

#include "command_numbers.h"
#include "csv_reader.h"
#include "csv_writer.h"
#include "file_output.h"
#include "loan_error.h"
#include "loan_request.h"
#include "loan_totals.h"

namespace tavrino::cli {

namespace {

using print::CsvWriter;

// Rows solved as one piece: enough to make handing a piece to a thread cheap, few enough that
// the pieces in flight take little memory.
constexpr std::size_t kRowsPerPiece = 1024;

// The input columns: the five quantities, by Quantity, then these.
constexpr std::size_t kFrequency = 5;
constexpr std::size_t kTiming = 6;
constexpr std::size_t kSolve = 7;
constexpr std::array<std::string_view, 8> kInputColumns = {"pv", "payment",   "rate",   "periods",
                                                           "fv", "frequency", "timing", "solve"};
constexpr std::array<std::string_view, 3> kResultColumns = {"total_payments", "total_interest",
                                                            "error"};

// Where each input column stands in a row (-1: not in the input), and how many fields rows have.
struct Layout {
    std::array<int, kInputColumns.size()> position{};
    std::size_t fields = 0;
};

std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

Layout LayoutOf(CsvRow header) {
    // A spreadsheet may begin its file with a byte order mark.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (!header.empty() && header.front().starts_with(kByteOrderMark)) {
        header.front().erase(0, kByteOrderMark.size());
    }
    Layout layout;
    layout.position.fill(-1);
    layout.fields = header.size();
    for (std::size_t field = 0; field < header.size(); ++field) {
        const std::string name = Lowered(header[field]);
        const auto column = std::find(kInputColumns.begin(), kInputColumns.end(), name);
        if (column == kInputColumns.end()) {
            throw InputError("the header names an unknown column \"" + header[field] + '"');
        }
        int& position = layout.position[static_cast<std::size_t>(column - kInputColumns.begin())];
        if (position >= 0) {
            throw InputError("the header names the column \"" + name + "\" twice");
        }
        position = static_cast<int>(field);
    }
    return layout;
}

std::string_view FieldOf(const Layout& layout, const CsvRow& row, std::size_t column) {
    const int position = layout.position[column];
    return position >= 0 && static_cast<std::size_t>(position) < row.size() ? row[position]
                                                                            : std::string_view();
}

// The loan a row asks for. Fails with InputError, naming the column of a field that is no value.
LoanRequest RequestOf(const Layout& layout, const CsvRow& row) {
    if (row.size() != layout.fields) {
        throw InputError("the row has " + std::to_string(row.size()) + " fields and the header " +
                         std::to_string(layout.fields));
    }
    LoanRequest request;
    for (std::size_t column = 0; column < kInputColumns.size(); ++column) {
        const std::string_view text = FieldOf(layout, row, column);
        if (text.empty()) {
            continue;
        }
        try {
            if (column == kFrequency) {
                request.periodsPerYear = ParsePeriodsPerYear(text);
            } else if (column == kTiming) {
                request.upFront = ParseUpFront(text);
            } else if (column == kSolve) {
                request.solve = ParseQuantity(text);
            } else {
                SetQuantity(request, kQuantities[column], text);
            }
        } catch (const InputError& error) {
            throw InputError(std::string(kInputColumns[column]) + ": " + error.what());
        }
    }
    return request;
}

void WriteSolved(CsvWriter& out, const SolvedLoan& loan, double totalPayments,
                 double totalInterest) {
    const auto writeNumber = [&out](double value) { AppendShortest(out.UnquotedField(), value); };
    for (const Quantity quantity : kQuantities) {
        writeNumber(ValueOf(loan.state, quantity));
    }
    out.Field(WordOf(kFrequencyKeywords, loan.state.PeriodsPerYear));
    out.Field(WordOf(kTimingKeywords, loan.state.UpFront == 1));
    out.Field(WordOf(kQuantityKeywords, loan.solved));
    writeNumber(totalPayments);
    writeNumber(totalInterest);
    out.Field({});
    out.EndRow();
}

void WriteFailed(CsvWriter& out, const Layout& layout, const CsvRow& row, std::string_view error) {
    for (std::size_t column = 0; column < kInputColumns.size(); ++column) {
        out.Field(FieldOf(layout, row, column));
    }
    out.Field({});
    out.Field({});
    out.Field(error);
    out.EndRow();
}

// Parses, solves and writes a piece of whole records.
std::string SolvePiece(const Layout& layout, const std::string& records) {
    CsvWriter out;
    for (const CsvRow& row : CsvRows(records)) {
        LoanRequest request;
        try {
            request = RequestOf(layout, row);
        } catch (const InputError& error) {
            WriteFailed(out, layout, row, error.what());
            continue;
        }
        try {
            const SolvedLoan loan = SolveLoan(request);
            WriteSolved(out, loan, TotalPayments(loan.state), TotalInterest(loan.state));
        } catch (const InputError& error) {
            WriteFailed(out, layout, row, std::string("solve: ") + error.what());
        } catch (const LoanError&) {
            WriteFailed(out, layout, row, kNotCalculated);
        }
    }
    return out.Take();
}

}  // namespace

void SolveBatch(QIODevice& in, QIODevice& out, int jobs) {
    CsvRecords records(in);
    const std::vector<CsvRow> header = CsvRows(records.Next(1));
    if (header.empty()) {
        throw InputError("the input has no header row");
    }
    const Layout layout = LayoutOf(header.front());

    CsvWriter heading;
    for (const std::string_view name : kInputColumns) {
        heading.Field(name);
    }
    for (const std::string_view name : kResultColumns) {
        heading.Field(name);
    }
    heading.EndRow();
    files::WriteBytes(out, heading.Text());

    // The calling thread only cuts the input into pieces of whole records and writes the results;
    // `jobs` threads parse and solve the pieces in parallel, which are written in the order they
    // were read. A few wait their turn so that no thread waits for the writing.
    QThreadPool threads;
    threads.setMaxThreadCount(jobs);
    std::deque<QFuture<std::string>> solving;
    const auto writeFirst = [&] {
        files::WriteBytes(out, solving.front().result());
        solving.pop_front();
    };
    for (std::string piece = records.Next(kRowsPerPiece); !piece.empty();
         piece = records.Next(kRowsPerPiece)) {
        if (jobs == 1) {
            files::WriteBytes(out, SolvePiece(layout, piece));
            continue;
        }
        solving.push_back(QtConcurrent::run(&threads, SolvePiece, layout, std::move(piece)));
        while (solving.size() > 2 * static_cast<std::size_t>(jobs)) {
            writeFirst();
        }
    }
    while (!solving.empty()) {
        writeFirst();
    }
}

}  // namespace tavrino::cli
