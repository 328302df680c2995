#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "loan_file.h"

namespace tavrino::ui {

// A loan in a comparison, under the name its column bears.
struct ComparedLoan {
    QString name;
    files::LoanFile loan;
};

// The loans kept beside the main window's own for comparison while the program runs: pinned from
// the main window or opened from files. Nothing of them outlives the run.
class ComparedLoans final : public QObject {
    Q_OBJECT

public:
    // Four loans side by side at most: the main window's and three of these.
    static constexpr int kMostLoans = 3;

    explicit ComparedLoans(QObject* parent = nullptr) : QObject(parent) {}

    const QList<ComparedLoan>& Loans() const { return loans_; }
    bool Full() const { return loans_.size() >= kMostLoans; }

    // Adds a loan at the end unless the list is full; returns whether it did.
    bool Add(const ComparedLoan& loan);
    // Pins a loan of the main window under the next name of "Pinned 1", "Pinned 2" ..., unless
    // the same loan is kept already: one copy of a loan is enough. Returns the name it is kept
    // under; an empty one when the list is full.
    QString Pin(const files::LoanFile& loan);
    // The name of the loan kept that is the same as `loan`; an empty one when there is none.
    QString NameOf(const files::LoanFile& loan) const;
    void Remove(int index);

signals:
    void changed();

private:
    QList<ComparedLoan> loans_;
    int pins_ = 0;
};

}  // namespace tavrino::ui
