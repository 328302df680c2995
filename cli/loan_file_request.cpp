#include "loan_file_request.h"

#include <optional>
#include <string>

#include "command_numbers.h"
#include "loan_file.h"

namespace tavrino::cli {

LoanRequest LoanFileRequest(const QString& path, const QCommandLineParser& parser) {
    files::LoanFile loan;
    try {
        loan = files::ReadLoanFile(path);
    } catch (const files::LoanFileError& error) {
        throw InputError(std::string("--loan: ") + error.what());
    }
    LoanRequest request{.given = {loan.PV, loan.pmt, loan.i, static_cast<double>(loan.n), loan.FV},
                        .periodsPerYear = loan.periodsPerYear,
                        .upFront = loan.upFront,
                        .solve = loan.solved};
    if (request.solve &&
        parser.isSet(QString::fromLatin1(WordOf(kQuantityKeywords, *request.solve)))) {
        request.solve.reset();
    }
    return request;
}

}  // namespace tavrino::cli
