#pragma once

#include <QIODevice>

namespace tavrino::cli {

// Solves one loan per CSV row of `in` and writes CSV results to `out`, as `tavrino batch` does.
// The header row names the input columns, in any order: pv, payment, rate, periods, fv,
// frequency, timing, solve; a column left out, or a field left empty, is a quantity not given,
// the monthly frequency, payments in arrears, or the one quantity not given to solve. Optional
// cost columns, loan_date, points, fees and fees_financed, give the costs as solve's options of
// those names do (empty: as that option not given).
//
// Each output row holds every input column with the values the loan was solved with and the
// solved value filled in, then total_payments, total_interest and error, in the order of the
// input. Where the header names a cost column, the rows hold every cost column too (the loan
// date worked out where none was given), and amount_financed, finance_charge, apr_us and aprc_eu
// before the error, the figures of solve with the same options (see WriteCostFigures). A row that
// cannot be solved, or whose costs cannot be worked out, or a malformed record (see CsvReader),
// keeps its fields as they came, and its error says why; the batch goes on.
//
// The input is read and the output written a piece at a time, so memory stays flat. The calling
// thread reads and writes, and up to `jobs` threads (no more than the machine runs at once)
// solve the pieces; with one, the calling thread does everything. Fails with InputError when the
// input has no usable header row or cannot be read, and with std::runtime_error when `out`
// fails.
void SolveBatch(QIODevice& in, QIODevice& out, int jobs);

}  // namespace tavrino::cli
