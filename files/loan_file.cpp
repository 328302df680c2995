#include "loan_file.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <variant>

#include "file_output.h"
#include "iso_date.h"
#include "loan_quantity.h"
#include "payment_terms.h"

namespace tavrino::files {

namespace {

constexpr char kFormat[] = "tavrino-loan";
constexpr int kVersion = 1;

// The quantities' own words, and "none" before any solve.
constexpr std::array<Keyword<std::optional<Quantity>>, 6> kSolved = {{
    {std::nullopt, "none"},
    {Quantity::PV, WordOf(kQuantityKeywords, Quantity::PV)},
    {Quantity::Payment, WordOf(kQuantityKeywords, Quantity::Payment)},
    {Quantity::Rate, WordOf(kQuantityKeywords, Quantity::Rate)},
    {Quantity::Periods, WordOf(kQuantityKeywords, Quantity::Periods)},
    {Quantity::FV, WordOf(kQuantityKeywords, Quantity::FV)},
}};

// How a message names a figure that JSON cannot hold; the number of periods is always whole.
constexpr std::array<Keyword<Quantity>, 4> kFigureNames = {{
    {Quantity::PV, "present balance"},
    {Quantity::Payment, "payment"},
    {Quantity::Rate, "rate"},
    {Quantity::FV, "future balance"},
}};

[[noreturn]] void Fail(const QString& what) {
    throw LoanFileError(what.toStdString());
}

template <typename Value, std::size_t Count>
QString NameOf(const std::array<Keyword<Value>, Count>& keywords, Value value) {
    const std::string_view word = WordOf(keywords, value);
    if (word.empty()) {
        Fail(QStringLiteral("a value that has no name in a loan file"));
    }
    return QString::fromLatin1(word);
}

QJsonValue Figure(double value, const char* what) {
    // JSON has no infinities and no NaN: such a figure cannot be kept.
    if (!std::isfinite(value)) {
        Fail(QStringLiteral("the %1 is beyond the range of numbers").arg(QLatin1String(what)));
    }
    return value;
}

QString DateText(std::chrono::year_month_day date) {
    return QString::fromStdString(IsoDate(std::chrono::sys_days{date}));
}

QJsonObject CostsObject(const LoanCosts& costs) {
    QJsonObject object{{"points", Figure(costs.points, "points")},
                       {"fees", Figure(costs.feesAtSigning, "fees at signing")},
                       {"fees_financed", Figure(costs.feesFinanced, "fees added to the loan")}};
    if (costs.loanDate) {
        object.insert(QStringLiteral("loan_date"),
                      DateText(std::chrono::year_month_day{*costs.loanDate}));
    }
    return object;
}

QJsonObject AnalysisObject(const AnalysisEntries& analysis) {
    QJsonArray oneOffs;
    for (const OneOffEntry& extra : analysis.oneOffExtras) {
        const auto* date = std::get_if<std::chrono::year_month_day>(&extra.when);
        QJsonObject entry{{"amount", Figure(extra.amount, "one-off amount")}};
        if (date) {
            entry.insert(QStringLiteral("date"), DateText(*date));
        } else {
            entry.insert(QStringLiteral("period"),
                         static_cast<qint64>(std::get<std::int64_t>(extra.when)));
        }
        oneOffs.append(entry);
    }
    QJsonArray rateChanges;
    for (const RateChange& change : analysis.rateChanges) {
        rateChanges.append(QJsonObject{{"from", static_cast<qint64>(change.fromPeriod)},
                                       {"rate", Figure(change.annualRate, "changed rate")}});
    }
    QJsonObject object{
        {"first_date", DateText(analysis.firstPaymentDate)},
        {"extra", QJsonObject{{"amount", Figure(analysis.extraPayment, "extra payment")},
                              {"from", static_cast<qint64>(analysis.extraFromPeriod)}}},
        {"one_offs", oneOffs},
        {"rate_changes", rateChanges},
        {"whole_cents", analysis.wholeCents},
    };
    if (analysis.costs) {
        object.insert(QStringLiteral("costs"), CostsObject(*analysis.costs));
    }
    return object;
}

// Reading: every member is looked up by its path, so that a message can say which one is wrong.
class Reader {
public:
    Reader(QJsonObject object, QString path) : object_(std::move(object)), path_(std::move(path)) {}

    Reader Object(const char* name) const {
        const QJsonValue value = Member(name);
        if (!value.isObject()) {
            Fail(QStringLiteral("\"%1\" is not an object").arg(PathOf(name)));
        }
        return {value.toObject(), PathOf(name)};
    }

    bool Has(const char* name) const { return object_.contains(QLatin1String(name)); }

    QJsonArray Array(const char* name) const {
        const QJsonValue value = Member(name);
        if (!value.isArray()) {
            Fail(QStringLiteral("\"%1\" is not a list").arg(PathOf(name)));
        }
        return value.toArray();
    }

    double Number(const char* name) const {
        const QJsonValue value = Member(name);
        if (!value.isDouble() || !std::isfinite(value.toDouble())) {
            Fail(QStringLiteral("\"%1\" is not a number").arg(PathOf(name)));
        }
        return value.toDouble();
    }

    std::int64_t Whole(const char* name, std::int64_t lowest, std::int64_t highest) const {
        const double number = Number(name);
        if (number != std::floor(number) || number < static_cast<double>(lowest) ||
            number > static_cast<double>(highest)) {
            Fail(QStringLiteral("\"%1\" is not a whole number from %2 to %3")
                     .arg(PathOf(name))
                     .arg(lowest)
                     .arg(highest));
        }
        return static_cast<std::int64_t>(number);
    }

    bool Flag(const char* name) const {
        const QJsonValue value = Member(name);
        if (!value.isBool()) {
            Fail(QStringLiteral("\"%1\" is not true or false").arg(PathOf(name)));
        }
        return value.toBool();
    }

    QString Text(const char* name) const {
        const QJsonValue value = Member(name);
        if (!value.isString()) {
            Fail(QStringLiteral("\"%1\" is not a text").arg(PathOf(name)));
        }
        return value.toString();
    }

    template <typename Value, std::size_t Count>
    Value OneOf(const char* name, const std::array<Keyword<Value>, Count>& keywords) const {
        const QString text = Text(name);
        if (const std::optional<Value> value = ValueNamed(keywords, text.toStdString())) {
            return *value;
        }
        Fail(QStringLiteral("\"%1\" is \"%2\", not one of %3")
                 .arg(PathOf(name), text, QString::fromStdString(WordList(keywords))));
    }

    std::chrono::year_month_day Date(const char* name) const {
        if (const auto date = ReadIsoDate(Text(name).toStdString())) {
            if (const auto day = YearMonthDayOf(*date)) {
                return *day;
            }
        }
        Fail(QStringLiteral("\"%1\" is not a date of the form YYYY-MM-DD").arg(PathOf(name)));
    }

    const QString& Path() const { return path_; }

    QString PathOf(const char* name) const {
        return path_.isEmpty() ? QLatin1String(name) : path_ + QLatin1Char('.') + name;
    }

private:
    QJsonValue Member(const char* name) const {
        const QJsonValue value = object_.value(QLatin1String(name));
        if (value.isUndefined()) {
            Fail(QStringLiteral("\"%1\" is missing").arg(PathOf(name)));
        }
        return value;
    }

    QJsonObject object_;
    QString path_;
};

// The list's entries as readers, named by their place in the list.
QList<Reader> Entries(const QJsonArray& list, const QString& path) {
    QList<Reader> entries;
    for (qsizetype k = 0; k < list.size(); ++k) {
        const QString entryPath = QStringLiteral("%1[%2]").arg(path).arg(k);
        if (!list[k].isObject()) {
            Fail(QStringLiteral("\"%1\" is not an object").arg(entryPath));
        }
        entries.append(Reader(list[k].toObject(), entryPath));
    }
    return entries;
}

// A one-off payment at its period or on its date, whichever the entry names.
OneOffEntry ReadOneOff(const Reader& entry, std::int64_t mostPeriods) {
    const double amount = entry.Number("amount");
    if (entry.Has("period") == entry.Has("date")) {
        Fail(QStringLiteral("\"%1\" names neither or both of a period and a date")
                 .arg(entry.Path()));
    }
    if (entry.Has("date")) {
        return {.when = entry.Date("date"), .amount = amount};
    }
    return {.when = entry.Whole("period", 1, mostPeriods), .amount = amount};
}

LoanCosts ReadCosts(const Reader& costs) {
    LoanCosts read{.points = costs.Number("points"),
                   .feesAtSigning = costs.Number("fees"),
                   .feesFinanced = costs.Number("fees_financed")};
    if (costs.Has("loan_date")) {
        read.loanDate = std::chrono::sys_days{costs.Date("loan_date")};
    }
    return read;
}

AnalysisEntries ReadAnalysis(const Reader& analysis) {
    constexpr auto kMostPeriods = std::numeric_limits<std::int32_t>::max();
    AnalysisEntries entries;
    entries.firstPaymentDate = analysis.Date("first_date");
    const Reader extra = analysis.Object("extra");
    entries.extraPayment = extra.Number("amount");
    entries.extraFromPeriod = extra.Whole("from", 1, kMostPeriods);
    for (const Reader& entry : Entries(analysis.Array("one_offs"), analysis.PathOf("one_offs"))) {
        entries.oneOffExtras.push_back(ReadOneOff(entry, kMostPeriods));
    }
    for (const Reader& entry :
         Entries(analysis.Array("rate_changes"), analysis.PathOf("rate_changes"))) {
        entries.rateChanges.push_back({.fromPeriod = entry.Whole("from", 1, kMostPeriods),
                                       .annualRate = entry.Number("rate")});
    }
    entries.wholeCents = analysis.Flag("whole_cents");
    if (analysis.Has("costs")) {
        entries.costs = ReadCosts(analysis.Object("costs"));
    }
    return entries;
}

QString ReadMessage(const QString& path, const QString& reason) {
    return QStringLiteral("The loan file \"%1\" cannot be opened: %2.").arg(path, reason);
}

QString WriteMessage(const QString& path, const QString& reason) {
    return QStringLiteral("The loan file \"%1\" cannot be saved: %2.").arg(path, reason);
}

}  // namespace

LoanFile LoanFileOf(const LoanState& state, std::optional<Quantity> solved,
                    std::optional<AnalysisEntries> analysis) {
    return {.PV = state.PV,
            .pmt = state.pmt,
            .i = state.i,
            .n = state.n,
            .FV = state.FV,
            .upFront = state.UpFront == 1,
            .periodsPerYear = state.PeriodsPerYear,
            .solved = solved,
            .analysis = std::move(analysis)};
}

LoanState LoanStateOf(const LoanFile& loan) {
    LoanState state;
    state.PV = loan.PV;
    state.pmt = loan.pmt;
    state.i = loan.i;
    state.n = loan.n;
    state.FV = loan.FV;
    SetUpFront(state, loan.upFront);
    SetPeriodsPerYear(state, loan.periodsPerYear);
    return state;
}

QByteArray LoanFileBytes(const LoanFile& loan) {
    const LoanState state = LoanStateOf(loan);
    QJsonObject members;
    for (const auto& [quantity, word] : kQuantityKeywords) {
        members.insert(QLatin1String(word), quantity == Quantity::Periods
                                                ? QJsonValue(loan.n)
                                                : Figure(QuantityOf(state, quantity),
                                                         WordOf(kFigureNames, quantity).data()));
    }
    members.insert(QLatin1String(WordOf(kTermKeywords, Term::Frequency)),
                   NameOf(kFrequencyKeywords, loan.periodsPerYear));
    members.insert(QLatin1String(WordOf(kTermKeywords, Term::Timing)),
                   NameOf(kTimingKeywords, loan.upFront));
    members.insert(QStringLiteral("solved"), NameOf(kSolved, loan.solved));
    QJsonObject file{{"format", kFormat}, {"version", kVersion}, {"loan", members}};
    if (loan.analysis) {
        file.insert(QStringLiteral("analysis"), AnalysisObject(*loan.analysis));
    }

    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

LoanFile ParseLoanFile(const QByteArray& bytes) {
    if (bytes.size() > kLargestLoanFile) {
        Fail(QStringLiteral("it is too large to be a loan file"));
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        Fail(QStringLiteral("it is not a loan file (no JSON: %1 at byte %2)")
                 .arg(error.errorString())
                 .arg(error.offset));
    }
    if (!document.isObject()) {
        Fail(QStringLiteral("it is not a loan file (no JSON object)"));
    }
    const Reader file(document.object(), {});
    if (!file.Has("format") || file.Text("format") != QLatin1String(kFormat)) {
        Fail(QStringLiteral("it is not a loan file (its \"format\" is not \"%1\")")
                 .arg(QLatin1String(kFormat)));
    }
    const std::int64_t version = file.Whole("version", 1, std::numeric_limits<std::int32_t>::max());
    if (version > kVersion) {
        Fail(QStringLiteral("it was written by a newer Tavrino (loan file version %1; this one "
                            "reads version %2)")
                 .arg(version)
                 .arg(kVersion));
    }

    const Reader loan = file.Object("loan");
    LoanState quantities;
    for (const auto& [quantity, word] : kQuantityKeywords) {
        const std::string name(word);
        SetQuantityOf(quantities, quantity,
                      quantity == Quantity::Periods
                          ? static_cast<double>(
                                loan.Whole(name.c_str(), std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max()))
                          : loan.Number(name.c_str()));
    }
    LoanFile read = LoanFileOf(quantities, std::nullopt);
    const std::string frequency(WordOf(kTermKeywords, Term::Frequency));
    const std::string timing(WordOf(kTermKeywords, Term::Timing));
    read.periodsPerYear = loan.OneOf(frequency.c_str(), kFrequencyKeywords);
    read.upFront = loan.OneOf(timing.c_str(), kTimingKeywords);
    read.solved = loan.OneOf("solved", kSolved);
    if (file.Has("analysis")) {
        read.analysis = ReadAnalysis(file.Object("analysis"));
    }

    return read;
}

LoanFile ReadLoanFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Fail(ReadMessage(path, file.errorString()));
    }
    // One byte more than the largest loan file tells a file that is too large.
    const QByteArray bytes = file.read(kLargestLoanFile + 1);
    if (file.error() != QFileDevice::NoError) {
        Fail(ReadMessage(path, file.errorString()));
    }
    try {
        return ParseLoanFile(bytes);
    } catch (const LoanFileError& error) {
        Fail(ReadMessage(path, QString::fromStdString(error.what())));
    }
}

void WriteLoanFile(const QString& path, const LoanFile& loan) {
    QByteArray bytes;
    try {
        bytes = LoanFileBytes(loan);
    } catch (const LoanFileError& error) {
        Fail(WriteMessage(path, QString::fromStdString(error.what())));
    }
    try {
        WriteOutputFile(path, [&bytes](QIODevice& out) {
            WriteBytes(out, std::string_view(bytes.constData(), bytes.size()));
            return true;
        });
    } catch (const FileError& error) {
        Fail(WriteMessage(path, error.Reason()));
    }
}

}  // namespace tavrino::files
