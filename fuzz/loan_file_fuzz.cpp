// Fuzzes the loan file reader: any bytes either read as a whole, valid loan that writes back and
// reads again to the same loan, or fail with LoanFileError. Nothing else may happen: no crash, no
// hang, no other exception, no loan half read. The analysis inputs of a loan read take their
// periods from its calendar.
#include <cstdint>
#include <cstdlib>

#include "loan_error.h"
#include "loan_file.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavrino::files;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    LoanFile loan;
    try {
        loan = ParseLoanFile(bytes);
    } catch (const LoanFileError&) {
        return 0;
    }
    Require(ParseLoanFile(LoanFileBytes(loan)) == loan);
    // One-off payments given by date find their periods in the loan's calendar, whatever the date.
    if (loan.analysis) {
        try {
            for (const auto& extra :
                 tavrino::InputsOf(*loan.analysis, loan.periodsPerYear).oneOffExtras) {
                Require(extra.period >= 1);
            }
        } catch (const tavrino::LoanError&) {
        }
    }
    return 0;
}
