#include "loan_file_request.h"

#include <optional>
#include <string>

#include "command_numbers.h"
#include "loan_file.h"
#include "loan_quantity.h"

namespace tavrino::cli {

LoanRequest LoanFileRequest(const QString& path, const QCommandLineParser& parser) {
    files::LoanFile loan;
    try {
        loan = files::ReadLoanFile(path);
    } catch (const files::LoanFileError& error) {
        throw InputError(std::string("--loan: ") + error.what());
    }
    LoanRequest request{.given = {},
                        .periodsPerYear = loan.periodsPerYear,
                        .upFront = loan.upFront,
                        .solve = loan.solved,
                        .costs = loan.analysis ? loan.analysis->costs : std::nullopt};
    const LoanState state = files::LoanStateOf(loan);
    for (const Quantity quantity : kQuantities) {
        request.given[static_cast<std::size_t>(quantity)] = QuantityOf(state, quantity);
    }
    if (request.solve &&
        parser.isSet(QString::fromLatin1(WordOf(kQuantityKeywords, *request.solve)))) {
        request.solve.reset();
    }
    return request;
}

}  // namespace tavrino::cli
