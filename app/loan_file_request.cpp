#include "loan_file_request.h"

#include <optional>
#include <string>

#include "command_numbers.h"
#include "loan_file.h"

namespace tavrino::app {

namespace {

std::optional<Quantity> QuantityOf(files::SolvedQuantity solved) {
    switch (solved) {
        case files::SolvedQuantity::PV:
            return Quantity::PV;
        case files::SolvedQuantity::pmt:
            return Quantity::Payment;
        case files::SolvedQuantity::i:
            return Quantity::Rate;
        case files::SolvedQuantity::n:
            return Quantity::Periods;
        case files::SolvedQuantity::FV:
            return Quantity::FV;
        case files::SolvedQuantity::None:
            break;
    }
    return std::nullopt;
}

}  // namespace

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
                        .solve = QuantityOf(loan.solved)};
    if (request.solve && parser.isSet(QString::fromLatin1(NameOf(*request.solve)))) {
        request.solve.reset();
    }
    return request;
}

}  // namespace tavrino::app
