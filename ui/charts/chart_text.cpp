#include "chart_text.h"

#include <QLocale>

#include "number_text.h"
#include "payment_calendar.h"
#include "regional_format.h"

namespace tavrino::ui {

QString ChartAmountText(double amount) {
    const NumberFormat format = print::RegionalNumberFormat();
    std::string text = PictureText(amount, MoneyPicture, format);
    // The money picture shows no digit before the separator of an amount under 1: read aloud,
    // "0.50" is an amount where ".50" may not be.
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    if (text.compare(sign, format.decimalSeparator.size(), format.decimalSeparator) == 0) {
        text = text.substr(0, sign) + '0' + text.substr(sign);
    }
    return QString::fromStdString(text);
}

QString ChartMonthText(std::chrono::sys_days date) {
    const CivilDate day = CivilOf(date);
    // The month on its own, as a calendar heads it: some languages inflect it within a date.
    return QLocale::system().standaloneMonthName(static_cast<int>(day.month)) + ' ' +
           QString::number(day.year);
}

QString BalanceRunText(const std::vector<BalancePoint>& curve) {
    if (curve.empty()) {
        return {};
    }
    return QStringLiteral("from %1 in %2 to %3 in %4")
        .arg(ChartAmountText(curve.front().balance), ChartMonthText(curve.front().date),
             ChartAmountText(curve.back().balance), ChartMonthText(curve.back().date));
}

}  // namespace tavrino::ui
