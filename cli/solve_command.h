#pragma once

#include <QStringList>

namespace tavrino::cli {

// tavrino solve [options]: solves one loan, writes the schedule and the reports where asked, and
// prints the result. `arguments` are those after "solve"; argc and argv are the program's, for
// the application object. Returns the exit status.
int RunSolveCommand(int& argc, char** argv, const QStringList& arguments);

}  // namespace tavrino::cli
