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

QString ComparedLoans::Pin(const files::LoanFile& loan) {
    if (const QString kept = NameOf(loan); !kept.isEmpty()) {
        return kept;
    }
    if (Full()) {
        return {};
    }
    const QString name = QStringLiteral("Pinned %1").arg(++pins_);
    Add({name, loan});
    return name;
}

QString ComparedLoans::NameOf(const files::LoanFile& loan) const {
    for (const ComparedLoan& kept : loans_) {
        if (kept.loan == loan) {
            return kept.name;
        }
    }
    return {};
}

void ComparedLoans::Remove(int index) {
    if (index >= 0 && index < loans_.size()) {
        loans_.removeAt(index);
        emit changed();
    }
}

}  // namespace tavrino::ui
