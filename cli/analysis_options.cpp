#include "analysis_options.h"

#include <string>
#include <string_view>
#include <utility>

#include "command_numbers.h"
#include "command_options.h"
#include "iso_date.h"
#include "payment_calendar.h"

namespace tavrino::cli {

namespace {

const QString kFirstDate = QStringLiteral("first-date");
const QString kExtra = QStringLiteral("extra");
const QString kExtraFrom = QStringLiteral("extra-from");
const QString kOneOff = QStringLiteral("one-off");
const QString kRateChange = QStringLiteral("rate-change");
const QString kCents = QStringLiteral("cents");
const QString kYearly = QStringLiteral("yearly");

std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

}  // namespace

std::chrono::year_month_day ParseDate(std::string_view text) {
    const std::optional<CivilDate> date = ReadIsoDate(text);
    if (!date) {
        throw InputError(Quoted(text) + " is not a date YYYY-MM-DD");
    }
    const std::optional<std::chrono::year_month_day> day = YearMonthDayOf(*date);
    if (!day) {
        throw InputError(Quoted(text) + " is not a date of the calendar");
    }
    return *day;
}

namespace {

// "K:X" as its two parts; `what` names them for the message: "PERIOD:AMOUNT".
std::pair<std::string_view, std::string_view> Pair(std::string_view text, const char* what) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        throw InputError(Quoted(text) + " is not " + what);
    }
    return {text.substr(0, colon), text.substr(colon + 1)};
}

// Reads each value of an option, adding the option's name to the message of a value that is wrong.
template <class Use>
void ReadValues(const QCommandLineParser& parser, const QString& option, const Use& use) {
    for (const QString& value : parser.values(option)) {
        const std::string text = value.toStdString();
        try {
            use(std::string_view(text));
        } catch (const InputError& error) {
            throw InputError("--" + option.toStdString() + ": " + error.what());
        }
    }
}

}  // namespace

void AddAnalysisOptions(QCommandLineParser& parser) {
    const std::pair<QString, const char*> withValues[] = {
        {kFirstDate, "YYYY-MM-DD"}, {kExtra, "X"},        {kExtraFrom, "K"},
        {kOneOff, "K:X"},           {kRateChange, "K:R"}, {kYearly, "FILE"}};
    for (const auto& [name, value] : withValues) {
        parser.addOption(QCommandLineOption(name, QString(), QString::fromLatin1(value)));
    }
    parser.addOption(QCommandLineOption(kCents));
}

QStringList RepeatableAnalysisOptions() {
    return {kOneOff, kRateChange};
}

std::optional<AnalysisRequest> AnalysisRequestOf(const QCommandLineParser& parser,
                                                 std::int16_t periodsPerYear,
                                                 std::chrono::year_month_day firstPaymentDate) {
    bool asked = false;
    for (const QString& option :
         {kFirstDate, kExtra, kExtraFrom, kOneOff, kRateChange, kCents, kYearly}) {
        asked = asked || parser.isSet(option);
    }
    if (!asked) {
        return std::nullopt;
    }
    AnalysisRequest request;
    AnalysisInputs& inputs = request.inputs;
    inputs.firstPaymentDate = firstPaymentDate;
    inputs.wholeCents = parser.isSet(kCents);
    ReadValues(parser, kFirstDate,
               [&](std::string_view text) { inputs.firstPaymentDate = ParseDate(text); });
    ReadValues(parser, kExtra,
               [&](std::string_view text) { inputs.extraPayment = ParseNumber(text); });
    ReadValues(parser, kExtraFrom,
               [&](std::string_view text) { inputs.extraFromPeriod = ParseWholeNumber(text); });
    const PaymentCalendar calendar(inputs.firstPaymentDate, periodsPerYear);
    ReadValues(parser, kOneOff, [&](std::string_view text) {
        const auto [when, amount] = Pair(text, "PERIOD:AMOUNT or YYYY-MM-DD:AMOUNT");
        // A date has a "-" after its year; a period none.
        const std::int64_t period =
            when.find('-', 1) != std::string_view::npos
                ? calendar.FirstPeriodOnOrAfter(std::chrono::sys_days{ParseDate(when)})
                : ParseWholeNumber(when);
        inputs.oneOffExtras.push_back({.period = period, .amount = ParseNumber(amount)});
    });
    ReadValues(parser, kRateChange, [&](std::string_view text) {
        const auto [from, rate] = Pair(text, "PERIOD:RATE");
        inputs.rateChanges.push_back(
            {.fromPeriod = ParseWholeNumber(from), .annualRate = ParseNumber(rate)});
    });
    request.yearly = OutputFileOf(parser, kYearly);
    return request;
}

}  // namespace tavrino::cli
