#include "suggested_file_name.h"

namespace tavrino::ui {

namespace {

// Plain digits, "." for the point, as file names are best kept whatever the regional settings.
QString Number(double value, int decimals) {
    QString text = QString::number(value, 'f', decimals);
    if (text.contains('.')) {
        while (text.endsWith('0')) {
            text.chop(1);
        }
        if (text.endsWith('.')) {
            text.chop(1);
        }
    }
    return text;
}

}  // namespace

QString SuggestedFileName(const QString& what, const LoanState& loan) {
    return QStringLiteral("%1-%2-%3pct-%4")
        .arg(what, Number(loan.PV, 2), Number(loan.i, 3), QString::number(loan.n));
}

}  // namespace tavrino::ui
