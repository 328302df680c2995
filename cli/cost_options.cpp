#include "cost_options.h"

#include <QDate>
#include <string>
#include <string_view>

#include "analysis_options.h"
#include "command_numbers.h"
#include "payment_calendar.h"

namespace tavrino::cli {

namespace {

const QString kLoanDate = QStringLiteral("loan-date");
const QString kPoints = QStringLiteral("points");
const QString kFees = QStringLiteral("fees");
const QString kFeesFinanced = QStringLiteral("fees-financed");

}  // namespace

void AddCostOptions(QCommandLineParser& parser) {
    parser.addOption(QCommandLineOption(kLoanDate, QString(), QStringLiteral("YYYY-MM-DD")));
    for (const QString& name : {kPoints, kFees, kFeesFinanced}) {
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("X")));
    }
}

std::optional<LoanCosts> CostsOf(const QCommandLineParser& parser, std::optional<LoanCosts> base) {
    const auto read = [&](const QString& option, const auto& use) {
        if (!parser.isSet(option)) {
            return;
        }
        if (!base) {
            base = LoanCosts{};
        }
        const std::string text = parser.value(option).toStdString();
        try {
            use(std::string_view(text));
        } catch (const InputError& error) {
            throw InputError("--" + option.toStdString() + ": " + error.what());
        }
    };
    read(kLoanDate,
         [&](std::string_view text) { base->loanDate = std::chrono::sys_days{ParseDate(text)}; });
    read(kPoints, [&](std::string_view text) { base->points = ParseNumber(text); });
    read(kFees, [&](std::string_view text) { base->feesAtSigning = ParseNumber(text); });
    read(kFeesFinanced, [&](std::string_view text) { base->feesFinanced = ParseNumber(text); });
    return base;
}

std::chrono::year_month_day DefaultFirstPaymentDate(const std::optional<LoanCosts>& costs,
                                                    std::int16_t periodsPerYear, bool upFront) {
    if (costs && costs->loanDate) {
        return RegularFirstPaymentDate(*costs->loanDate, periodsPerYear, upFront);
    }
    const QDate today = QDate::currentDate();
    return FirstOfNextMonth(std::chrono::year{today.year()} / static_cast<unsigned>(today.month()) /
                            static_cast<unsigned>(today.day()));
}

}  // namespace tavrino::cli
