#pragma once

#include <QStringList>

namespace tavrino::cli {

// tavrino batch [--jobs N] [FILE|-]: solves one loan per CSV row of the file or of standard input
// (see SolveBatch) and writes the results on standard output. `arguments` are those after
// "batch"; argc and argv are the program's, for the application object. Returns the exit status.
int RunBatchCommand(int& argc, char** argv, const QStringList& arguments);

}  // namespace tavrino::cli
