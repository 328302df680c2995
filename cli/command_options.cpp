#include "command_options.h"

#include "command_numbers.h"
#include "command_output.h"
#include "exit_status.h"

namespace tavrino::cli {

const char kUsage[] = R"(Usage:
  tavrino                      the window
  tavrino FILE.tavrino         the window, with the loan file opened
  tavrino --help | -h          this help
  tavrino --version            the version
  tavrino solve [options]      solve one loan and print the result, without a window
  tavrino batch [--jobs N] [FILE|-]
                               solve one loan per CSV row of FILE (none or -: standard
                               input); CSV results on standard output
  tavrino rate [--method us|eu|xirr] [--format text|json] [FILE|-]
                               the annual rate, in percent, of the dated cash flows of
                               FILE (none or -: standard input)

Options of solve:
  --pv X                       present balance
  --payment X                  regular payment
  --rate X                     annual nominal interest rate, in percent
  --periods N                  number of periods of the payment frequency
  --fv X                       future balance
  --loan FILE                  start from a loan file: its quantities, frequency and
                               timing, and its solved quantity to solve again; the
                               options given beside it take the place of its figures
  --solve pv|payment|rate|periods|fv
                               what to solve for; default: the one quantity not given
  --frequency weekly|biweekly|monthly
                               default monthly
  --timing arrears|upfront     payments at the end or at the start of each period;
                               default arrears
  --format text|json           text (default): the lines of the printed results report;
                               json: one object with every quantity and the totals
  --schedule FILE|-            also write the amortization schedule as CSV (-: on
                               standard output, in place of the result)
  --pdf FILE                   also write the results report and the schedule report,
                               as printed, in one PDF file

Loan Analysis options of solve, as in the Loan Analysis window:
  --first-date YYYY-MM-DD      the date of the first payment; default: the first day of
                               next month
  --extra X                    an extra payment every period
  --extra-from K               the first period of that extra payment; default 1
  --one-off K:X                an extra payment X in period K, or on the first payment on
                               or after the date K (YYYY-MM-DD); may be repeated
  --rate-change K:R            a new annual rate R, in percent, from period K on; the
                               payment is worked out again; may be repeated
  --cents                      whole cents, as a bank does; without it the figures follow
                               the amortization schedule's arithmetic (the window's check
                               box starts checked: give --cents for its figures)
  --yearly FILE|-              also write the yearly summary as CSV (-: on standard
                               output, in place of the result)
With any of these, --schedule writes the analysis schedule (Period, Date, Total Payment,
Extra, Interest, Principal, Balance) in place of the amortization schedule, both CSV files end
with a totals row, and the result adds the analysis summary (json: an "analysis"
object). --pdf writes the same reports as without them.

Cost options of solve, as a loan offer states them:
  --loan-date YYYY-MM-DD       the day the money is paid out; default: one regular period
                               before the first payment (with it and no --first-date, the
                               first payment is one regular period after it)
  --points P                   points, in percent of the present balance, paid at signing
  --fees X                     fees paid at signing
  --fees-financed X            fees added to the loan (part of its present balance)
With any of these, the result adds the cost of the loan (json: a "costs" object): amount
financed, finance charge, total of payments, the APR of US Regulation Z (Appendix J,
actuarial method), the APRC of EU Directive 2008/48/EC and the effective annual rate of
the nominal rate. The flows are the advance of the amount financed on the loan date and the
scheduled payments, as analysed with the options above (rate changes, whole cents);
voluntary extra and one-off payments are left out, as disclosures do. A loan date before a
regular first period costs odd days' interest on the present balance at the loan's rate,
1/365 of it a day, paid at signing and counted in the prepaid finance charge with the
points and all fees; a later one gives that interest back.

A quantity not given is 0. Numbers use "." as the decimal point and no grouping; an
exponent is allowed (1.5e5).

batch reads a header row that names its columns, in any order:
  pv,payment,rate,periods,fv,frequency,timing,solve
and writes each row with the solved value filled in, followed by
  total_payments,total_interest,error
in the order of the input. A row that cannot be solved says why in its error column.
Optional columns loan_date,points,fees,fees_financed give the costs as the cost options
of solve do (a field left empty: as the option not given); with any of them each row has
all four, the loan date filled in, and before its error
  amount_financed,finance_charge,apr_us,aprc_eu
the figures of solve with the same options, rates in percent; flows with several rates
give them in words: "these flows have several rates: -315.1, 0". A row whose costs cannot
be worked out (nothing left financed) says why in its error column.
  --jobs N                     threads to use; default: the number of processors

rate reads CSV rows date,amount (a first row "date,amount" is a header): a date
YYYY-MM-DD and an amount, money to the borrower positive (a loan) and from the
borrower negative (its payments); given the other way round the rate is the same.
  --method us                  the annual percentage rate of US Regulation Z,
                               Appendix J (actuarial method; default)
  --method eu                  the annual percentage rate of charge of EU Directive
                               2008/48/EC, Annex I
  --method xirr                the spreadsheets' XIRR: actual days / 365
  --format text|json           text (default): each rate on a line of its own, lowest
                               first (flows that change sign more than once may have
                               several); json: every rate, and for us the unit-period
                               and the unit-periods a year

Exit status: 0 done; 1 the loan has no solution, or no rate balances the flows; 2 bad
usage or input; 3 an output could not be written.
)";

std::optional<std::string> ValueOf(const QCommandLineParser& parser, const QString& option) {
    if (!parser.isSet(option)) {
        return std::nullopt;
    }
    return parser.value(option).toStdString();
}

std::optional<QString> OutputFileOf(const QCommandLineParser& parser, const QString& option) {
    if (!parser.isSet(option)) {
        return std::nullopt;
    }
    const QString path = parser.value(option);
    if (path.isEmpty()) {
        throw InputError("--" + option.toStdString() + ": an empty name names no file");
    }
    return path;
}

std::optional<int> ParseCommandOptions(QCommandLineParser& parser, const QStringList& arguments,
                                       const QStringList& repeatable) {
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("this help"));
    parser.addOption(help);
    // The parser takes the program's name first.
    if (!parser.parse(QStringList{QStringLiteral("tavrino")} + arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        if (!unknown.isEmpty()) {
            const QString dashes = unknown.first().size() == 1 ? "-" : "--";
            return Fail(kBadInput,
                        "unknown option \"" + (dashes + unknown.first()).toStdString() + '"');
        }
        return Fail(kBadInput, parser.errorText().toStdString());
    }
    if (parser.isSet(help)) {
        return WriteStandardOutput(kUsage);
    }
    for (const QString& option : parser.optionNames()) {
        if (parser.values(option).size() > 1 && !repeatable.contains(option)) {
            return Fail(kBadInput, "--" + option.toStdString() + " is given more than once");
        }
    }
    return std::nullopt;
}

}  // namespace tavrino::cli
