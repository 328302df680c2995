#pragma once

#include <QCommandLineParser>
#include <QString>

#include "loan_request.h"

namespace tavrino::cli {

// solve --loan FILE: the request of a loan file, its five quantities given, its frequency and
// timing, its costs, and its solved quantity to be solved again. The options given beside --loan
// take the place of the file's figures (they are read after this); when one of them gives the
// file's solved quantity, nothing is named to solve unless --solve does. The file's Loan Analysis
// inputs but the costs are left aside. Fails with InputError naming the option, the file and what
// is wrong with it.
LoanRequest LoanFileRequest(const QString& path, const QCommandLineParser& parser);

}  // namespace tavrino::cli
