#include "analysis_text.h"

#include <QLocale>
#include <QRegularExpression>

#include "analysis_report.h"
#include "number_text.h"
#include "payment_terms.h"
#include "regional_format.h"

namespace tavrino::ui {

namespace {

// The Julian day of 1 January 1970, the first day of std::chrono::sys_days.
constexpr qint64 kJulianDayOfEpoch = 2440588;

QString Picture(double value, std::string_view picture) {
    return QString::fromStdString(PictureText(value, picture, print::RegionalNumberFormat()));
}

}  // namespace

QString MoneyText(double amount) {
    return Picture(amount, MoneyPicture);
}

QString CountText(std::int64_t count) {
    return QString::fromStdString(print::CountText(count, print::RegionalNumberFormat()));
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
    return QString::fromStdString(print::DurationText(time, print::RegionalNumberFormat()));
}

QString LoanText(const LoanState& loan) {
    return QString("%1 at %2 % a year, %3 %4 payments of %5 %6, future balance %7")
        .arg(MoneyText(loan.PV), Picture(loan.i, RatePicture), CountText(loan.n),
             QString::fromStdString(FrequencyName(loan.PeriodsPerYear)), MoneyText(loan.pmt),
             QString::fromStdString(TimingWords(loan.UpFront == 1)), MoneyText(loan.FV));
}

QDate ToQDate(std::chrono::sys_days date) {
    return QDate::fromJulianDay(date.time_since_epoch().count() + kJulianDayOfEpoch);
}

std::chrono::year_month_day FromQDate(QDate date) {
    return std::chrono::year{date.year()} / static_cast<unsigned>(date.month()) /
           static_cast<unsigned>(date.day());
}

}  // namespace tavrino::ui
