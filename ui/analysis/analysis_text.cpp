#include "analysis_text.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include "number_text.h"
#include "regional_format.h"

namespace tavrino::ui {

namespace {

// The Julian day of 1 January 1970, the first day of std::chrono::sys_days.
constexpr qint64 kJulianDayOfEpoch = 2440588;

QString Picture(double value, std::string_view picture) {
    return QString::fromStdString(PictureText(value, picture, RegionalNumberFormat()));
}

QString Counted(std::int64_t count, const QString& one, const QString& many) {
    return QString("%1 %2").arg(CountText(count), count == 1 ? one : many);
}

QString FrequencyText(std::int16_t periodsPerYear) {
    switch (periodsPerYear) {
        case 52:
            return "weekly";
        case 26:
            return "bi-weekly";
        default:
            return "monthly";
    }
}

}  // namespace

QString MoneyText(double amount) {
    return Picture(amount, MoneyPicture);
}

QString CountText(std::int64_t count) {
    // The picture shows no digit for zero.
    return count == 0 ? QStringLiteral("0") : Picture(static_cast<double>(count), "#,###");
}

QString DateFormat() {
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression twoDigitYear("(?<!y)yy(?!y)");
    return format.replace(twoDigitYear, "yyyy");
}

QString DateText(std::chrono::sys_days date) {
    return QLocale::system().toString(ToQDate(date), DateFormat());
}

QString DurationText(const MonthsAndDays& time) {
    QStringList parts;
    if (time.months >= 12) {
        parts << Counted(time.months / 12, "year", "years");
    }
    if (time.months % 12 != 0) {
        parts << Counted(time.months % 12, "month", "months");
    }
    if (time.days != 0) {
        parts << Counted(time.days, "day", "days");
    }
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(", ");
}

QString LoanText(const LoanState& loan) {
    return QString("%1 at %2 % a year, %3 %4 payments of %5 %6, future balance %7")
        .arg(MoneyText(loan.PV), Picture(loan.i, RatePicture), CountText(loan.n),
             FrequencyText(loan.PeriodsPerYear), MoneyText(loan.pmt),
             loan.UpFront == 1 ? "up front" : "in arrears", MoneyText(loan.FV));
}

QDate ToQDate(std::chrono::sys_days date) {
    return QDate::fromJulianDay(date.time_since_epoch().count() + kJulianDayOfEpoch);
}

std::chrono::year_month_day FromQDate(QDate date) {
    return std::chrono::year{date.year()} / static_cast<unsigned>(date.month()) /
           static_cast<unsigned>(date.day());
}

}  // namespace tavrino::ui
