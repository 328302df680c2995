#pragma once

#include <QString>
#include <functional>

class QTableView;

namespace tavrino::ui {

// Makes assistive technology read `view` as a table whose rows are headed by the view's vertical
// header: the period of a schedule, the year of a yearly summary, the figure of a comparison.
//
// As a screen reader expects of a table, the heading of each row is a cell of its row, in the
// table's column 0, and the row header of every cell in the row; the column headings head the
// other columns, and `cornerHeading` (read whenever asked; none gives an empty heading) heads
// column 0. A screen reader that reads the whole row on moving to it, as Orca does, so reads the
// heading with the figures ("1 599.55 500.00 99.55 99,900.45"), where Qt's own table interface
// leaves the headings out of the rows.
//
// The interface's children are all the cells row by row, the heading row and column 0 included,
// numbered as Qt numbers the children of a table view, so that the view's own focus and selection
// events name the right cell. The cells read the view's model whenever asked, so a cell never
// holds a stale text.
void ReadRowHeadings(QTableView& view, std::function<QString()> cornerHeading = {});

}  // namespace tavrino::ui
