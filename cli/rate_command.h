#pragma once

#include <QStringList>

namespace tavrino::cli {

// tavrino rate [--method us|eu|xirr] [--format text|json] [FILE|-]: the rate of the dated cash
// flows of the file or of standard input (see ReadDatedFlows) in percent a year: the US APR
// (default), the EU APRC or XIRR. Text gives each rate on a line of its own, lowest first; JSON
// every rate, and for the US APR the unit-period and how many make a year. `arguments` are those
// after "rate"; argc and argv are the program's, for the application object. Returns the exit
// status: 1 when no rate balances the flows.
int RunRateCommand(int& argc, char** argv, const QStringList& arguments);

}  // namespace tavrino::cli
