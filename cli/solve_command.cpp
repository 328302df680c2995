#include "solve_command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>
#include <sstream>
#include <utility>

#include "analysis_csv.h"
#include "analysis_json.h"
#include "analysis_options.h"
#include "analysis_report.h"
#include "command_numbers.h"
#include "command_options.h"
#include "command_output.h"
#include "cost_json.h"
#include "cost_options.h"
#include "cost_report.h"
#include "exit_status.h"
#include "file_output.h"
#include "json_writer.h"
#include "loan_analysis.h"
#include "loan_error.h"
#include "loan_file_request.h"
#include "loan_quantity.h"
#include "loan_request.h"
#include "loan_totals.h"
#include "number_text.h"
#include "pdf_file.h"
#include "regional_format.h"
#include "results_report.h"
#include "schedule_csv.h"
#include "schedule_procedures.h"
#include "schedule_report.h"
#include "text_facility.h"

namespace tavrino::cli {

namespace {

struct SolveOptions {
    LoanRequest request;
    bool json = false;
    std::optional<QString> schedule;  // a file name, or "-" for standard output
    std::optional<QString> pdf;
    // With it, the schedule is the analysis's, and the result has its summary.
    std::optional<AnalysisRequest> analysis;
};

// The loan's analysis, when one is asked for.
struct Analysis {
    AnalysisInputs inputs;
    LoanAnalysis figures;
};

// The loan's costs, when they are asked for.
struct Costs {
    LoanCosts costs;
    CostFigures figures;
};

// The options as a request. Fails with InputError, naming the option of a value that is wrong.
SolveOptions OptionsOf(const QCommandLineParser& parser) {
    SolveOptions options;
    if (parser.isSet("loan")) {
        options.request = LoanFileRequest(parser.value("loan"), parser);
    }
    const auto read = [&parser](std::string_view option, const auto& use) {
        if (const std::optional<std::string> text = ValueOf(
                parser,
                QString::fromLatin1(option.data(), static_cast<qsizetype>(option.size())))) {
            try {
                use(*text);
            } catch (const InputError& error) {
                throw InputError("--" + std::string(option) + ": " + error.what());
            }
        }
    };
    for (const auto& [quantity, word] : kQuantityKeywords) {
        read(word, [&](const std::string& text) { SetQuantity(options.request, quantity, text); });
    }
    read(WordOf(kTermKeywords, Term::Solve),
         [&](const std::string& text) { options.request.solve = ParseQuantity(text); });
    read(WordOf(kTermKeywords, Term::Frequency), [&](const std::string& text) {
        options.request.periodsPerYear = ParsePeriodsPerYear(text);
    });
    read(WordOf(kTermKeywords, Term::Timing),
         [&](const std::string& text) { options.request.upFront = ParseUpFront(text); });
    read("format", [&](const std::string& text) {
        if (text != "text" && text != "json") {
            throw InputError('"' + text + "\" is not one of text, json");
        }
        options.json = text == "json";
    });
    options.schedule = OutputFileOf(parser, QStringLiteral("schedule"));
    read("pdf", [&](const std::string& text) {
        if (text.empty() || QString::fromStdString(text) == kStandardOutput) {
            throw InputError("a PDF goes to a file, and \"" + text + "\" names none");
        }
        options.pdf = parser.value("pdf");
    });
    options.request.costs = CostsOf(parser, options.request.costs);
    options.analysis = AnalysisRequestOf(
        parser, options.request.periodsPerYear,
        DefaultFirstPaymentDate(options.request.costs, options.request.periodsPerYear,
                                options.request.upFront));
    if (options.analysis && options.schedule == kStandardOutput &&
        options.analysis->yearly == kStandardOutput) {
        throw InputError("--schedule and --yearly cannot both go to standard output");
    }
    return options;
}

void AddOptions(QCommandLineParser& parser) {
    const auto add = [&parser](std::string_view name, const char* value) {
        parser.addOption(QCommandLineOption(QString::fromLatin1(name.data(), name.size()),
                                            QString(), QString::fromLatin1(value)));
    };
    for (const auto& [quantity, word] : kQuantityKeywords) {
        add(word, quantity == Quantity::Periods ? "N" : "X");
    }
    add(WordOf(kTermKeywords, Term::Solve), "QUANTITY");
    add(WordOf(kTermKeywords, Term::Frequency), "FREQUENCY");
    add(WordOf(kTermKeywords, Term::Timing), "TIMING");
    add("format", "FORMAT");
    add("schedule", "FILE");
    add("pdf", "FILE");
    add("loan", "FILE");
    AddAnalysisOptions(parser);
    AddCostOptions(parser);
}

// The cost figures of the loan as analysed, or of its plain schedule when no analysis is asked
// for; extra payments are left out either way. Fails with LoanError.
CostFigures CostFiguresOfLoan(const LoanState& state, const LoanCosts& costs,
                              const std::optional<Analysis>& analysis) {
    if (!analysis) {
        return PlainCostFiguresOf(
            state, DefaultFirstPaymentDate(costs, state.PeriodsPerYear, state.UpFront == 1), costs);
    }
    const AnalysisInputs withoutExtras = WithoutExtras(analysis->inputs);
    if (withoutExtras == analysis->inputs) {
        return CostFiguresOf(state, withoutExtras, analysis->figures.schedule, costs);
    }
    return CostFiguresOf(state, withoutExtras, AnalysisSchedule::Build(state, withoutExtras),
                         costs);
}

// Every quantity and both totals, numbers in the shortest text that reads back the same double.
std::string ResultJson(const SolvedLoan& loan, const std::optional<Analysis>& analysis,
                       const std::optional<Costs>& costs) {
    const LoanState& state = loan.state;
    JsonWriter json;
    json.Text("solved", WordOf(kQuantityKeywords, loan.solved));
    for (const Quantity quantity : kQuantities) {
        json.Number(WordOf(kQuantityKeywords, quantity), QuantityOf(state, quantity));
    }
    json.Text(WordOf(kTermKeywords, Term::Frequency),
              WordOf(kFrequencyKeywords, state.PeriodsPerYear));
    json.Text(WordOf(kTermKeywords, Term::Timing), WordOf(kTimingKeywords, state.UpFront == 1));
    json.Number("total_payments", TotalPayments(state));
    json.Number("total_interest", TotalInterest(state));
    if (analysis) {
        json.StartObject("analysis");
        WriteAnalysisJson(json, analysis->inputs, analysis->figures.summary);
        json.EndObject();
    }
    if (costs) {
        json.StartObject("costs");
        WriteCostsJson(json, costs->costs, costs->figures);
        json.EndObject();
    }
    return json.Finish();
}

// The result: the lines of the results report, of the analysis summary and of the cost report as
// printed, or the JSON object.
std::string ResultText(const SolvedLoan& loan, bool json, const std::optional<Analysis>& analysis,
                       const std::optional<Costs>& costs) {
    if (json) {
        return ResultJson(loan, analysis, costs);
    }
    const print::ReportStyle style = print::RegionalReportStyle();
    std::ostringstream text;
    print::TextFacility out(text);
    print::ResultsReport(loan.state, style).write(out);
    if (analysis) {
        print::AnalysisSummaryReport(loan.state, analysis->inputs, analysis->figures, style)
            .write(out);
    }
    if (costs) {
        print::CostReport(costs->costs, costs->figures, style).write(out);
    }
    out.EndDocument();
    return std::move(text).str();
}

// The schedule as CSV: the analysis's when there is one, the amortization schedule's otherwise.
void WriteSchedule(const QString& path, const LoanState& state,
                   const std::optional<Analysis>& analysis) {
    WriteCommandOutput(path, [&](QIODevice& out) {
        if (analysis) {
            print::WriteAnalysisScheduleCsv(out, analysis->figures.schedule);
        } else {
            print::WriteScheduleCsv(out, state.Schedule, state.n);
        }
        return true;
    });
}

void WriteReports(const QString& path, const LoanState& state) {
    const print::ReportStyle style = print::RegionalReportStyle();
    const std::vector<print::Report> reports = {print::ResultsReport(state, style),
                                                print::ScheduleReport(state, style)};
    const QPageLayout paper = print::FilePaper();
    files::WriteOutputFile(path, [&](QIODevice& out) {
        print::WriteReportsPdf(out, paper, reports);
        return true;
    });
}

// The application object. A PDF needs one that draws (QPainter lays its text out in fonts, which
// only a QGuiApplication provides), on the offscreen platform unless another is asked for, since
// no display is needed; everything else needs no more than a QCoreApplication.
std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv, bool draws) {
    if (!draws) {
        return std::make_unique<QCoreApplication>(argc, argv);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

int RunSolveCommand(int& argc, char** argv, const QStringList& arguments) {
    QCommandLineParser parser;
    AddOptions(parser);
    if (const std::optional<int> status =
            ParseCommandOptions(parser, arguments, RepeatableAnalysisOptions())) {
        return *status;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Fail(kBadInput, "solve takes no argument \"" +
                                   parser.positionalArguments().first().toStdString() + '"');
    }
    SolveOptions options;
    try {
        options = OptionsOf(parser);
    } catch (const InputError& error) {
        return Fail(kBadInput, error.what());
    }
    const std::unique_ptr<QCoreApplication> application =
        MakeApplication(argc, argv, options.pdf.has_value());

    SolvedLoan loan;
    std::optional<Analysis> analysis;
    try {
        loan = SolveLoan(options.request);
        // As the window does after a solve; only the files need the schedule.
        if ((options.schedule && !options.analysis) || options.pdf) {
            BuildSchedule(loan.state);
        }
        // Worked out before any output, so that a total beyond the range of numbers fails alone.
        TotalPayments(loan.state);
        TotalInterest(loan.state);
    } catch (const InputError& error) {
        return Fail(kBadInput,
                    "--" + std::string(WordOf(kTermKeywords, Term::Solve)) + ": " + error.what());
    } catch (const LoanError&) {
        return Fail(kNoSolution, kNotCalculated);
    }
    if (options.analysis) {
        try {
            analysis = Analysis{options.analysis->inputs,
                                AnalyzeLoan(loan.state, options.analysis->inputs)};
        } catch (const LoanError& error) {
            return Fail(kNoSolution, std::string("the loan cannot be analysed: ") + error.what());
        }
    }
    std::optional<Costs> costs;
    if (options.request.costs) {
        try {
            costs = Costs{*options.request.costs,
                          CostFiguresOfLoan(loan.state, *options.request.costs, analysis)};
        } catch (const LoanError& error) {
            return Fail(kNoSolution,
                        std::string("the costs cannot be worked out: ") + error.what());
        }
    }

    try {
        if (options.schedule) {
            WriteSchedule(*options.schedule, loan.state, analysis);
        }
        if (analysis && options.analysis->yearly) {
            WriteCommandOutput(*options.analysis->yearly, [&analysis](QIODevice& out) {
                print::WriteYearlySummaryCsv(out, analysis->figures);
                return true;
            });
        }
        if (options.pdf) {
            WriteReports(*options.pdf, loan.state);
        }
    } catch (const files::FileError& error) {
        return Fail(kCannotWrite, error.what());
    }
    const bool resultShown = options.schedule != kStandardOutput &&
                             !(options.analysis && options.analysis->yearly == kStandardOutput);
    return resultShown ? WriteStandardOutput(ResultText(loan, options.json, analysis, costs))
                       : kDone;
}

}  // namespace tavrino::cli
