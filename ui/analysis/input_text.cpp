#include "input_text.h"

#include <QDate>
#include <QLocale>

#include "analysis_text.h"
#include "iso_date.h"
#include "loan_error.h"
#include "number_text.h"
#include "regional_format.h"

namespace tavrino::ui {

namespace {

[[noreturn]] void FailNotNumber(const QString& text, const std::string& what) {
    throw LoanError(what + " is not a number: \"" + text.toStdString() + "\".");
}

double ReadNumber(const QString& text, const std::string& what) {
    const std::string typed = text.trimmed().toStdString();
    if (!IsNumericText(typed, print::RegionalNumberFormat())) {
        FailNotNumber(text, what);
    }
    return TextToDouble(typed, print::RegionalNumberFormat());
}

}  // namespace

double ReadAmount(const QString& text, const std::string& what) {
    return text.trimmed().isEmpty() ? 0 : ReadNumber(text, what);
}

double ReadRate(const QString& text, const std::string& what) {
    return ReadNumber(text, what);
}

std::int64_t ReadPeriod(const QString& text, const std::string& what) {
    const std::string typed = text.trimmed().toStdString();
    if (!IsNumericText(typed, print::RegionalNumberFormat())) {
        FailNotNumber(text, what);
    }
    try {
        return TextToLong(typed, print::RegionalNumberFormat());
    } catch (const LoanError&) {
        throw LoanError(what + " is beyond any loan's periods: \"" + text.toStdString() + "\".");
    }
}

std::optional<std::chrono::year_month_day> ReadDate(const QString& text) {
    const QString typed = text.trimmed();
    if (const QDate date = QLocale::system().toDate(typed, DateFormat()); date.isValid()) {
        return FromQDate(date);
    }
    if (const auto date = ReadIsoDate(typed.toStdString())) {
        return YearMonthDayOf(*date);
    }
    return std::nullopt;
}

}  // namespace tavrino::ui
