#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "analysis_inputs.h"

namespace tavrino::cli {

// What tavrino solve is asked to analyse as the Loan Analysis window does: its inputs, and where
// the yearly summary goes.
struct AnalysisRequest {
    AnalysisInputs inputs;
    std::optional<QString> yearly;  // a file name, or "-" for standard output
};

// A date as YYYY-MM-DD, as the options give dates. Fails with InputError, saying why.
std::chrono::year_month_day ParseDate(std::string_view text);

// --first-date, --extra, --extra-from, --one-off, --rate-change, --cents and --yearly.
void AddAnalysisOptions(QCommandLineParser& parser);

// The analysis options that may be given more than once: --one-off and --rate-change.
QStringList RepeatableAnalysisOptions();

// The analysis that the options ask for, or none when no analysis option is given. The first
// payment is on `firstPaymentDate` unless given (see DefaultFirstPaymentDate); as in the window,
// the extra is paid from period 1; unlike the window's check box, whole cents are off unless
// --cents is given. A one-off payment given by a date falls on the first payment on or after it,
// by the calendar of `periodsPerYear` payments a year. Fails with InputError, naming the option and
// the text.
std::optional<AnalysisRequest> AnalysisRequestOf(const QCommandLineParser& parser,
                                                 std::int16_t periodsPerYear,
                                                 std::chrono::year_month_day firstPaymentDate);

}  // namespace tavrino::cli
