#include "rate_command.h"

#include <stdio.h>

#include <QCoreApplication>
#include <QFile>
#include <optional>
#include <string>
#include <vector>

#include "command_numbers.h"
#include "command_options.h"
#include "command_output.h"
#include "dated_flows_csv.h"
#include "eu_aprc.h"
#include "exit_status.h"
#include "json_writer.h"
#include "loan_error.h"
#include "number_text.h"
#include "us_apr.h"
#include "xirr.h"

namespace tavrino::cli {

namespace {

enum class Method { kUs, kEu, kXirr };

struct Rates {
    Method method = Method::kUs;
    std::vector<double> percent;
    std::optional<UnitPeriod> unitPeriod;  // of the US APR
};

// The method of --method. Fails with InputError.
Method MethodOf(const std::string& text) {
    if (text == "us") {
        return Method::kUs;
    }
    if (text == "eu") {
        return Method::kEu;
    }
    if (text == "xirr") {
        return Method::kXirr;
    }
    throw InputError('"' + text + "\" is not one of us, eu, xirr");
}

const char* NameOf(Method method) {
    switch (method) {
        case Method::kUs:
            return "us";
        case Method::kEu:
            return "eu";
        case Method::kXirr:
            return "xirr";
    }
    return "";
}

// Fails with LoanError when no rate balances the flows.
Rates RatesOf(std::vector<DatedFlow> flows, Method method) {
    switch (method) {
        case Method::kUs: {
            UsApr apr = UsAprOf(std::move(flows));
            return {method, std::move(apr.rates), apr.unitPeriod};
        }
        case Method::kEu:
            return {method, EuAprcOf(std::move(flows)), std::nullopt};
        case Method::kXirr:
            return {method, XirrOf(std::move(flows)), std::nullopt};
    }
    return {};
}

std::string Text(const Rates& rates) {
    std::string text;
    for (const double rate : rates.percent) {
        AppendShortestText(text, rate);
        text += '\n';
    }
    return text;
}

std::string Json(const Rates& rates) {
    JsonWriter json;
    json.Text("method", NameOf(rates.method));
    json.Numbers("rates", rates.percent);
    if (rates.unitPeriod) {
        json.Text("unit_period", rates.unitPeriod->Name());
        json.Number("unit_periods_per_year", rates.unitPeriod->PerYear());
    }
    return json.Finish();
}

}  // namespace

int RunRateCommand(int& argc, char** argv, const QStringList& arguments) {
    QCommandLineParser parser;
    parser.addOption(QCommandLineOption(QStringLiteral("method"), QString(), QStringLiteral("M")));
    parser.addOption(QCommandLineOption(QStringLiteral("format"), QString(), QStringLiteral("F")));
    if (const std::optional<int> status = ParseCommandOptions(parser, arguments)) {
        return *status;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        return Fail(kBadInput,
                    "rate reads one file, and \"" + files[1].toStdString() + "\" is a second one");
    }
    Method method = Method::kUs;
    bool json = false;
    try {
        if (const std::optional<std::string> text = ValueOf(parser, QStringLiteral("method"))) {
            method = MethodOf(*text);
        }
        if (const std::optional<std::string> text = ValueOf(parser, QStringLiteral("format"))) {
            if (*text != "text" && *text != "json") {
                throw InputError("--format: \"" + *text + "\" is not one of text, json");
            }
            json = *text == "json";
        }
    } catch (const InputError& error) {
        const std::string message = error.what();
        return Fail(kBadInput, message.starts_with("--") ? message : "--method: " + message);
    }
    const QCoreApplication application(argc, argv);

    const bool fromStandardInput = files.isEmpty() || files.first() == QStringLiteral("-");
    const std::string inputName =
        fromStandardInput ? "standard input" : files.first().toStdString();
    QFile in(fromStandardInput ? QString() : files.first());
    const bool opened = fromStandardInput ? in.open(fileno(stdin), QIODevice::ReadOnly)
                                          : in.open(QIODevice::ReadOnly);
    if (!opened) {
        return Fail(kBadInput, inputName + ": " + in.errorString().toStdString());
    }
    std::vector<DatedFlow> flows;
    try {
        flows = ReadDatedFlows(in);
    } catch (const InputError& error) {
        return Fail(kBadInput, inputName + ": " + error.what());
    }
    if (flows.empty()) {
        return Fail(kBadInput, inputName + ": there are no date,amount rows");
    }
    Rates rates;
    try {
        rates = RatesOf(std::move(flows), method);
    } catch (const LoanError& error) {
        return Fail(kNoSolution, error.what());
    }
    return WriteStandardOutput(json ? Json(rates) : Text(rates));
}

}  // namespace tavrino::cli
