#include "print_commands.h"

namespace tavrino::print {

// Placeholders until the reports exist.
void PrintResultsCommand(QWidget*, const LoanState&) {}

void PrintScheduleCommand(QWidget*, const LoanState&) {}

}  // namespace tavrino::print
