#pragma once

#include <QIODevice>
#include <vector>

#include "cash_flows.h"

namespace tavrino::cli {

// The cash flows of CSV rows "date,amount": a date YYYY-MM-DD and an amount as the command line
// writes numbers, money to the borrower positive. A first row "date,amount" is a header. Fails
// with InputError naming the row (counted from 1, a header and empty lines left out) for a row
// that is not two fields or whose date or amount cannot be read, or when the input cannot be
// read. Memory is that of the flows; the text is read a piece at a time.
std::vector<DatedFlow> ReadDatedFlows(QIODevice& in);

}  // namespace tavrino::cli
