#include "batch.h"

#include <QFuture>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>
#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "batch_costs.h"
#include "command_numbers.h"
#include "csv_reader.h"
#include "csv_writer.h"
#include "file_output.h"
#include "loan_error.h"
#include "loan_keywords.h"
#include "loan_quantity.h"
#include "loan_request.h"
#include "loan_totals.h"
#include "number_text.h"

namespace tavrino::cli {

namespace {

using print::CsvWriter;
using Record = CsvRecords::Record;

// Rows solved as one piece: enough to make handing a piece to a thread cheap, few enough that
// the pieces in flight take little memory.
constexpr std::size_t kRowsPerPiece = 1024;

// The input columns: the quantities in the order of their keywords, then the terms, then the
// costs.
constexpr std::size_t kFrequency = kQuantityKeywords.size();
constexpr std::size_t kTiming = kFrequency + 1;
constexpr std::size_t kSolve = kFrequency + 2;
constexpr std::array<std::string_view, 3> kTermColumns = {"frequency", "timing", "solve"};
constexpr std::size_t kFirstCost = kQuantityKeywords.size() + kTermColumns.size();
constexpr std::size_t kInputColumns = kFirstCost + kCostColumns.size();
constexpr std::array<std::string_view, 2> kTotalColumns = {"total_payments", "total_interest"};

std::string_view ColumnName(std::size_t column) {
    if (column < kFrequency) {
        return kQuantityKeywords[column].word;
    }
    return column < kFirstCost ? kTermColumns[column - kFrequency]
                               : kCostColumns[column - kFirstCost].name;
}

// Where each input column stands in a row (-1: not in the input), and how many fields rows have.
// A row's costs are worked out where the header names any of their columns; the output then has
// every cost column and the figures.
struct Layout {
    std::array<int, kInputColumns> position{};
    std::size_t fields = 0;
    bool costs = false;

    std::size_t InputColumns() const { return costs ? kInputColumns : kFirstCost; }
    std::size_t ResultColumns() const {
        return kTotalColumns.size() + (costs ? kCostFigureColumns.size() : 0) + 1;
    }
};

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

std::size_t ColumnNamed(std::string_view name) {
    std::size_t column = 0;
    while (column < kInputColumns && ColumnName(column) != name) {
        ++column;
    }
    return column;
}

Layout LayoutOf(const Record& header) {
    if (header.Fault() != CsvFault::None) {
        throw InputError("the header row: " + header.FaultText());
    }
    Layout layout;
    layout.position.fill(-1);
    layout.fields = header.Size();
    for (std::size_t field = 0; field < header.Size(); ++field) {
        std::string_view text = header[field];
        // A spreadsheet may begin its file with a byte order mark.
        if (field == 0 && text.starts_with("\xEF\xBB\xBF")) {
            text.remove_prefix(3);
        }
        const std::string name = Lowered(text);
        const std::size_t column = ColumnNamed(name);
        if (column == kInputColumns) {
            throw InputError("the header names an unknown column \"" + std::string(text) + '"');
        }
        int& position = layout.position[column];
        if (position >= 0) {
            throw InputError("the header names the column \"" + name + "\" twice");
        }
        position = static_cast<int>(field);
        layout.costs = layout.costs || column >= kFirstCost;
    }
    return layout;
}

std::string_view FieldOf(const Layout& layout, const Record& row, std::size_t column) {
    const int position = layout.position[column];
    return position >= 0 && static_cast<std::size_t>(position) < row.Size() ? row[position]
                                                                            : std::string_view();
}

// The loan a row asks for. Fails with InputError, naming the column of a field that is no value.
LoanRequest RequestOf(const Layout& layout, const Record& row) {
    if (row.Fault() != CsvFault::None) {
        throw InputError(row.FaultText());
    }
    if (row.Size() != layout.fields) {
        throw InputError("the row has " + std::to_string(row.Size()) + " fields and the header " +
                         std::to_string(layout.fields));
    }
    LoanRequest request;
    if (layout.costs) {
        request.costs = LoanCosts{};
    }
    for (std::size_t column = 0; column < layout.InputColumns(); ++column) {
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
            } else if (column >= kFirstCost) {
                kCostColumns[column - kFirstCost].set(*request.costs, text);
            } else {
                SetQuantity(request, kQuantityKeywords[column].value, text);
            }
        } catch (const InputError& error) {
            throw InputError(std::string(ColumnName(column)) + ": " + error.what());
        }
    }
    return request;
}

// A loan's costs as given, and their figures.
struct RowCosts {
    const LoanCosts& costs;
    CostFigures figures;
};

void WriteSolved(CsvWriter& out, const SolvedLoan& loan, double totalPayments, double totalInterest,
                 const std::optional<RowCosts>& costs) {
    for (const Keyword<Quantity>& quantity : kQuantityKeywords) {
        AppendShortestText(out.UnquotedField(), QuantityOf(loan.state, quantity.value));
    }
    out.Field(WordOf(kFrequencyKeywords, loan.state.PeriodsPerYear));
    out.Field(WordOf(kTimingKeywords, loan.state.UpFront == 1));
    out.Field(WordOf(kQuantityKeywords, loan.solved));
    if (costs) {
        WriteCosts(out, costs->costs, costs->figures);
    }
    AppendShortestText(out.UnquotedField(), totalPayments);
    AppendShortestText(out.UnquotedField(), totalInterest);
    if (costs) {
        WriteCostFigures(out, costs->figures);
    }
    out.Field({});
    out.EndRow();
}

void WriteFailed(CsvWriter& out, const Layout& layout, const Record& row, std::string_view error) {
    for (std::size_t column = 0; column < layout.InputColumns(); ++column) {
        out.Field(FieldOf(layout, row, column));
    }
    for (std::size_t column = 1; column < layout.ResultColumns(); ++column) {
        out.Field({});
    }
    out.Field(error);
    out.EndRow();
}

// Solves a piece of records, writing a row for each.
void SolvePiece(const Layout& layout, const CsvRecords& records, CsvWriter& out) {
    for (std::size_t record = 0; record < records.Size(); ++record) {
        const Record row = records[record];
        LoanRequest request;
        try {
            request = RequestOf(layout, row);
        } catch (const InputError& error) {
            WriteFailed(out, layout, row, error.what());
            continue;
        }
        SolvedLoan loan;
        double totalPayments = 0;
        double totalInterest = 0;
        try {
            loan = SolveLoan(request);
            totalPayments = TotalPayments(loan.state);
            totalInterest = TotalInterest(loan.state);
        } catch (const InputError& error) {
            WriteFailed(out, layout, row, std::string("solve: ") + error.what());
            continue;
        } catch (const LoanError&) {
            WriteFailed(out, layout, row, kNotCalculated);
            continue;
        }
        std::optional<RowCosts> costs;
        if (request.costs) {
            try {
                costs.emplace(*request.costs, BatchCostFigures(loan, *request.costs));
            } catch (const LoanError& error) {
                WriteFailed(out, layout, row, std::string("costs: ") + error.what());
                continue;
            }
        }
        WriteSolved(out, loan, totalPayments, totalInterest, costs);
    }
}

// Records read and their rows solved, kept to be used again.
struct Piece {
    CsvRecords records;
    CsvWriter rows;
    QFuture<void> solved;
};

void WriteRows(QIODevice& out, Piece& piece) {
    files::WriteBytes(out, piece.rows.Text());
    piece.rows.Clear();
}

}  // namespace

void SolveBatch(QIODevice& in, QIODevice& out, int jobs) {
    CsvReader reader(in);
    std::vector<Piece> pieces(1);
    reader.Read(pieces.front().records, 1);
    if (pieces.front().records.Size() == 0) {
        throw InputError("the input has no header row");
    }
    const Layout layout = LayoutOf(pieces.front().records[0]);

    CsvWriter heading;
    for (std::size_t column = 0; column < layout.InputColumns(); ++column) {
        heading.Field(ColumnName(column));
    }
    for (const std::string_view name : kTotalColumns) {
        heading.Field(name);
    }
    if (layout.costs) {
        for (const std::string_view name : kCostFigureColumns) {
            heading.Field(name);
        }
    }
    heading.Field("error");
    heading.EndRow();
    files::WriteBytes(out, heading.Text());

    // More threads than the machine runs at once only take memory.
    const int threads = std::clamp(jobs, 1, std::max(1, QThread::idealThreadCount()));
    if (threads == 1) {
        Piece& piece = pieces.front();
        for (reader.Read(piece.records, kRowsPerPiece); piece.records.Size() > 0;
             reader.Read(piece.records, kRowsPerPiece)) {
            SolvePiece(layout, piece.records, piece.rows);
            WriteRows(out, piece);
        }
        return;
    }

    // The calling thread reads the records and writes the rows, in the order of the input;
    // `threads` threads solve the pieces in between. Twice as many pieces as threads are in
    // flight, so that no thread waits for the writing, and no more, so that memory stays flat.
    // The pool is declared after the pieces, so that a failure waits for the threads before the
    // pieces go.
    pieces.resize(2 * static_cast<std::size_t>(threads));
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    std::size_t first = 0;  // the oldest piece in flight
    std::size_t inFlight = 0;
    for (;;) {
        if (inFlight == pieces.size()) {
            pieces[first].solved.waitForFinished();
            WriteRows(out, pieces[first]);
            first = (first + 1) % pieces.size();
            --inFlight;
        }
        Piece& piece = pieces[(first + inFlight) % pieces.size()];
        reader.Read(piece.records, kRowsPerPiece);
        if (piece.records.Size() == 0) {
            break;
        }
        piece.solved = QtConcurrent::run(
            &pool, [&layout, &piece] { SolvePiece(layout, piece.records, piece.rows); });
        ++inFlight;
    }
    for (; inFlight > 0; --inFlight) {
        pieces[first].solved.waitForFinished();
        WriteRows(out, pieces[first]);
        first = (first + 1) % pieces.size();
    }
}

}  // namespace tavrino::cli
