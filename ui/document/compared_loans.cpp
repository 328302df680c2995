#include "compared_loans.h"

namespace tavrino::ui {

bool ComparedLoans::Add(const ComparedLoan& loan) {
    if (Full()) {
        return false;
    }
    loans_.append(loan);
    emit changed();
    return true;
}

bool ComparedLoans::Pin(const files::LoanFile& loan) {
    if (Full()) {
        return false;
    }
    return Add({QStringLiteral("Pinned %1").arg(++pins_), loan});
}

void ComparedLoans::Remove(int index) {
    if (index >= 0 && index < loans_.size()) {
        loans_.removeAt(index);
        emit changed();
    }
}

}  // namespace tavrino::ui
