#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

#include "analysis_entries.h"
#include "loan_keywords.h"
#include "loan_state.h"

namespace tavrino::files {

// A loan file that cannot be read or written; the message names the file and the reason.
class LoanFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a loan file keeps: the five quantities at full precision, the timing and the frequency,
// which quantity was solved, and the Loan Analysis inputs (with the loan's costs) where there were
// any.
struct LoanFile {
    double PV = 0;
    double pmt = 0;
    double i = 0;
    std::int32_t n = 0;
    double FV = 0;
    bool upFront = false;
    std::int16_t periodsPerYear = 12;
    std::optional<Quantity> solved;  // the quantity a solve worked out last; none before any
    std::optional<AnalysisEntries> analysis;

    friend bool operator==(const LoanFile&, const LoanFile&) = default;
};

// The loan file of a state's quantities, timing and frequency.
LoanFile LoanFileOf(const LoanState& state, std::optional<Quantity> solved,
                    std::optional<AnalysisEntries> analysis = std::nullopt);

// The loan state of a loan file's quantities, timing and frequency, without a schedule.
LoanState LoanStateOf(const LoanFile& loan);

// The loan file format, "tavrino-loan" version 1: a JSON object
//
//   {
//     "format": "tavrino-loan",
//     "version": 1,
//     "loan": {
//       "pv": 100000, "payment": 599.5505251527524, "rate": 6, "periods": 360, "fv": 0,
//       "frequency": "monthly",          weekly | biweekly | monthly
//       "timing": "arrears",             arrears | upfront
//       "solved": "payment"              none | pv | payment | rate | periods | fv
//     },
//     "analysis": {                      optional
//       "first_date": "2027-01-01",
//       "extra": {"amount": 200, "from": 1},
//       "one_offs": [{"period": 12, "amount": 10000}, {"date": "2030-06-15", "amount": 5000}],
//       "rate_changes": [{"from": 61, "rate": 7.5}],
//       "whole_cents": true,
//       "costs": {                       optional
//         "loan_date": "2026-12-15",     optional: none for a regular first period
//         "points": 2, "fees": 1800, "fees_financed": 500
//       }
//     }
//   }
//
// Numbers are written in the shortest form that reads back to the same double, so a loan read
// back is bit for bit the loan written. Dates are YYYY-MM-DD (+YYYYY-MM-DD past the year 9999,
// ISO 8601's expanded form). A one-off extra payment is given
// by its period or by its date, as it was entered. Unknown members are ignored, so that a later
// version 1 writer may add some (the costs came so: readers before them open such files without
// them); a newer version is refused.
QByteArray LoanFileBytes(const LoanFile& loan);

// Reads a loan file's bytes, all or nothing. Fails with LoanFileError, whose message says what is
// wrong (not the file's name), for anything that is not a complete, valid loan file of a version
// this program knows.
LoanFile ParseLoanFile(const QByteArray& bytes);

// The largest loan file read; anything longer is no loan file.
inline constexpr qint64 kLargestLoanFile = 1 << 20;

// Reads and writes loan files on disk. Writing is atomic: the file is replaced only once the new
// one is complete. Each fails with LoanFileError naming the file and the reason.
LoanFile ReadLoanFile(const QString& path);
void WriteLoanFile(const QString& path, const LoanFile& loan);

}  // namespace tavrino::files
