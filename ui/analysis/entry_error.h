#pragma once

#include <string>

#include "loan_error.h"

class QWidget;

namespace tavrino::ui {

// An analysis input that cannot be taken, and where the user typed it: a field, or a cell of one
// of the form's entry tables.
class EntryError final : public LoanError {
public:
    EntryError(const std::string& reason, const QWidget& field, int row = -1, int column = -1)
        : LoanError(reason), field_(&field), row_(row), column_(column) {}

    const QWidget& Field() const { return *field_; }
    int Row() const { return row_; }
    int Column() const { return column_; }

private:
    const QWidget* field_;
    int row_;
    int column_;
};

}  // namespace tavrino::ui
