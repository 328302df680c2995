#include "loan_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "expect_fails_with.h"
#include "file_size_limit.h"
#include "loan_fixture.h"
#include "solve.h"

namespace tavrino::files {
namespace {

using namespace std::chrono_literals;

// Bit for bit: -0.0 is not 0.0 here.
void ExpectSameBits(double read, double written, const char* what) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(read), std::bit_cast<std::uint64_t>(written))
        << what << ": " << read << " read back for " << written;
}

void ExpectSameLoan(const LoanFile& read, const LoanFile& written) {
    ExpectSameBits(read.PV, written.PV, "pv");
    ExpectSameBits(read.pmt, written.pmt, "payment");
    ExpectSameBits(read.i, written.i, "rate");
    ExpectSameBits(read.FV, written.FV, "fv");
    EXPECT_EQ(read, written);
}

AnalysisEntries SomeAnalysis() {
    AnalysisEntries inputs;
    inputs.firstPaymentDate = 2027y / 1 / 31d;
    inputs.extraPayment = 200.05;
    inputs.extraFromPeriod = 13;
    inputs.oneOffExtras = {
        {std::int64_t{12}, 10000}, {std::int64_t{60}, 0.1 + 0.2}, {2030y / 2 / 28d, 5000}};
    inputs.rateChanges = {{61, 7.125}, {121, 4.0 / 3.0}};
    inputs.wholeCents = false;
    return inputs;
}

TEST(LoanFileTest, DatesPastTheYear9999TakeTheExpandedFormAndReadBack) {
    AnalysisEntries inputs = SomeAnalysis();
    inputs.oneOffExtras = {{10358y / 4 / 30d, 1}};
    const LoanFile written = LoanFileOf(Loan(100000, 600, 6, 360, 0), Quantity::Payment, inputs);
    const QByteArray bytes = LoanFileBytes(written);
    EXPECT_TRUE(bytes.contains("\"+10358-04-30\"")) << bytes.toStdString();
    ExpectSameLoan(ParseLoanFile(bytes), written);
}

// Costs with figures that have no short decimal, with and without a loan date.
std::vector<std::optional<LoanCosts>> SomeCosts() {
    return {std::nullopt,
            LoanCosts{.loanDate = std::chrono::sys_days{2026y / 12 / 15d},
                      .points = 1.0 / 3.0,
                      .feesAtSigning = 1800.1,
                      .feesFinanced = 0.1 + 0.2},
            LoanCosts{.points = 2, .feesAtSigning = 0, .feesFinanced = 500}};
}

// Each kind of solve, each frequency and timing, with and without analysis inputs and costs: what
// is read back is bit for bit what was written.
TEST(LoanFileTest, RoundTripIsBitForBit) {
    struct Case {
        LoanState state;
        double (*solve)(LoanState&);
        std::optional<Quantity> solved;
    };
    const auto count = [](LoanState& state) { return static_cast<double>(Calcn(state)); };
    const std::vector<Case> cases = {
        {Loan(100000, 0, 6, 360, 0), Calcpmt, Quantity::Payment},
        {Loan(0, 599.55, 6, 360, 0, true, 52), CalcPV, Quantity::PV},
        {Loan(100000, 700, 6.5, 0, 0, false, 26), count, Quantity::Periods},
        {Loan(100000, 599.55, 0, 360, 0, true, 12), Calci, Quantity::Rate},
        {Loan(100000, 599.55, 7.3, 120, 0, false, 52), CalcFV, Quantity::FV},
        {Loan(1234.5, 10, 0.1, 12, 0), nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        LoanState state = c.state;
        if (c.solve != nullptr) {
            c.solve(state);
        }
        for (const bool withAnalysis : {false, true}) {
            for (const std::optional<LoanCosts>& costs : SomeCosts()) {
                std::optional<AnalysisEntries> analysis;
                if (withAnalysis) {
                    analysis = SomeAnalysis();
                    analysis->costs = costs;
                }
                const LoanFile written = LoanFileOf(state, c.solved, analysis);
                ExpectSameLoan(ParseLoanFile(LoanFileBytes(written)), written);
            }
        }
        // And back into a loan state, timing and frequency with their names.
        const LoanState read = LoanStateOf(LoanFileOf(state, c.solved));
        EXPECT_EQ(LoanFileOf(read, c.solved), LoanFileOf(state, c.solved));
        EXPECT_EQ(read.TimingName.Str(), state.TimingName.Str());
        EXPECT_EQ(read.PeriodName.Str(), state.PeriodName.Str());
    }
}

// A file written before loan files kept costs opens as it did, without them; costs are read as
// written, and a bad one is named.
TEST(LoanFileTest, CostsAreOptional) {
    const QByteArray before = R"({
    "format": "tavrino-loan",
    "version": 1,
    "loan": {"pv": 100000, "payment": 599.5505251527524, "rate": 6, "periods": 360, "fv": 0,
             "frequency": "monthly", "timing": "arrears", "solved": "payment"},
    "analysis": {"first_date": "2026-04-15", "extra": {"amount": 0, "from": 1}, "one_offs": [],
                 "rate_changes": [], "whole_cents": true}
})";
    const LoanFile old = ParseLoanFile(before);
    ASSERT_TRUE(old.analysis);
    EXPECT_EQ(old.analysis->costs, std::nullopt);
    EXPECT_EQ(old.analysis->firstPaymentDate, 2026y / 4 / 15d);

    QByteArray withCosts = before;
    withCosts.replace("true}",
                      R"(true, "costs": {"loan_date": "2026-03-10", "points": 2, "fees": 1800,
                                   "fees_financed": 500}})");
    const LoanCosts expected{.loanDate = std::chrono::sys_days{2026y / 3 / 10d},
                             .points = 2,
                             .feesAtSigning = 1800,
                             .feesFinanced = 500};
    EXPECT_EQ(ParseLoanFile(withCosts).analysis->costs, expected);

    const struct {
        const char* from;
        const char* to;
        const char* message;  // a part of it
    } faults[] = {
        {"2026-03-10", "2026-02-30", "\"analysis.costs.loan_date\" is not a date"},
        {"\"fees\": 1800", "\"fees\": \"1800\"", "\"analysis.costs.fees\" is not a number"},
        {"\"points\": 2, ", "", "\"analysis.costs.points\" is missing"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.message);
        const QByteArray bytes = QByteArray(withCosts).replace(fault.from, fault.to);
        ExpectFailsWith<LoanFileError>([&] { ParseLoanFile(bytes); },
                                       testing::HasSubstr(fault.message));
    }
}

// Figures at the edges of the doubles keep every bit. (A negative zero reads back as zero: JSON
// writes it "-0", which reads as the whole number 0.)
TEST(LoanFileTest, ExtremeFiguresKeepEveryBit) {
    for (const double figure :
         {0.1 + 0.2, 4.9e-324, 2.2250738585072014e-308, std::numeric_limits<double>::max(),
          -std::numeric_limits<double>::max(), 1.0 / 3.0, 599.5505251527524, 1e21,
          123456789012.0}) {
        LoanFile written;
        written.PV = figure;
        written.pmt = -figure;
        written.n = std::numeric_limits<std::int32_t>::min();
        ExpectSameLoan(ParseLoanFile(LoanFileBytes(written)), written);
    }
}

TEST(LoanFileTest, FiguresBeyondTheDoublesCannotBeKept) {
    LoanFile loan;
    loan.FV = std::numeric_limits<double>::infinity();
    EXPECT_THROW(LoanFileBytes(loan), LoanFileError);
}

// What is wrong with a file, said in its message.
TEST(LoanFileTest, BadFilesSayWhatIsWrong) {
    const QByteArray good = LoanFileBytes(
        LoanFileOf(SolvedForPayment(100000, 6, 360), Quantity::Payment, SomeAnalysis()));
    const auto replaced = [&good](const char* from, const char* to) {
        QByteArray bytes = good;
        return bytes.replace(from, to);
    };
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"empty", QByteArray(), "not a loan file"},
        {"not JSON", "Loan: 100000 at 6 %", "not a loan file"},
        {"a JSON list", "[1, 2]", "not a loan file"},
        {"truncated", good.left(good.size() / 2), "not a loan file"},
        {"another format", replaced("tavrino-loan", "tavrino-budget"), "\"format\""},
        {"no format", replaced("\"format\"", "\"shape\""), "\"format\""},
        {"newer version", replaced("\"version\": 1", "\"version\": 2"), "newer Tavrino"},
        {"missing field", replaced("\"fv\"", "\"fw\""), "\"loan.fv\" is missing"},
        {"text for a number", replaced("\"rate\": 6", "\"rate\": \"6\""),
         "\"loan.rate\" is not a number"},
        {"NaN", replaced("\"rate\": 6", "\"rate\": NaN"), "not a loan file"},
        {"huge number", replaced("\"rate\": 6", "\"rate\": 1e400"), "illegal number"},
        {"null", replaced("\"rate\": 6", "\"rate\": null"), "\"loan.rate\" is not a number"},
        {"n beyond 32 bits", replaced("\"periods\": 360", "\"periods\": 4294967296"),
         "\"loan.periods\" is not a whole number"},
        {"n not whole", replaced("\"periods\": 360", "\"periods\": 360.5"),
         "\"loan.periods\" is not a whole number"},
        {"unknown frequency", replaced("\"monthly\"", "\"daily\""), "\"loan.frequency\""},
        {"unknown timing", replaced("\"arrears\"", "\"later\""), "\"loan.timing\""},
        {"unknown solve", replaced("\"solved\": \"payment\"", "\"solved\": \"all\""),
         "\"loan.solved\""},
        {"bad date", replaced("2027-01-31", "2027-02-31"), "\"analysis.first_date\""},
        {"one-off period zero", replaced("\"period\": 12", "\"period\": 0"),
         "\"analysis.one_offs[0].period\""},
        {"one-off by period and date",
         replaced("\"period\": 12", "\"period\": 12, \"date\": \"2030-01-01\""),
         "\"analysis.one_offs[0]\" names neither or both"},
        {"one-off by neither", replaced("\"period\": 12", "\"when\": 12"),
         "\"analysis.one_offs[0]\" names neither or both"},
        {"one-off on no date", replaced("2030-02-28", "2030-02-29"),
         "\"analysis.one_offs[2].date\""},
        {"flag not boolean", replaced("\"whole_cents\": false", "\"whole_cents\": 0"),
         "\"analysis.whole_cents\""},
        {"10 MB of junk", QByteArray(10 << 20, 'x'), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectFailsWith<LoanFileError>([&] { ParseLoanFile(c.bytes); },
                                       testing::HasSubstr(c.message));
    }
}

// Members a later version 1 writer may add are passed over.
TEST(LoanFileTest, UnknownMembersAreIgnored) {
    QByteArray bytes =
        LoanFileBytes(LoanFileOf(SolvedForPayment(100000, 6, 360), Quantity::Payment));
    bytes.replace("\"format\"", "\"comment\": \"kept for the bank\", \"format\"");
    EXPECT_EQ(ParseLoanFile(bytes).pmt, SolvedForPayment(100000, 6, 360).pmt);
}

TEST(LoanFileTest, FilesOnDiskNameTheFileAndKeepTheOldOneOnFailure) {
    QTemporaryDir dir;
    const QString path = dir.filePath("mortgage.tavrino");
    const LoanFile loan = LoanFileOf(SolvedForPayment(100000, 6, 360), Quantity::Payment);
    WriteLoanFile(path, loan);
    EXPECT_EQ(ReadLoanFile(path), loan);

    // A loan that cannot be written leaves the file as it was.
    LoanFile unwritable = loan;
    unwritable.PV = std::numeric_limits<double>::quiet_NaN();
    ExpectFailsWith<LoanFileError>([&] { WriteLoanFile(path, unwritable); },
                                   testing::HasSubstr(path.toStdString()));
    EXPECT_EQ(ReadLoanFile(path), loan);

    const QString missing = dir.filePath("no such folder/loan.tavrino");
    EXPECT_THROW(WriteLoanFile(missing, loan), LoanFileError);
    EXPECT_FALSE(QFile::exists(missing));
    ExpectFailsWith<LoanFileError>([&] { ReadLoanFile(dir.filePath("absent.tavrino")); },
                                   testing::HasSubstr("absent.tavrino"));
}

// A write the system refuses midway (here beyond a file size limit, as on a full disk) is no
// save: the message says why, and the old file stays byte for byte.
TEST(LoanFileTest, AFailedWriteKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("mortgage.tavrino");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    ExpectFailsWith<LoanFileError>(
        [&] {
            const FileSizeLimit limit(10);
            WriteLoanFile(path, LoanFileOf(SolvedForPayment(100000, 6, 360), Quantity::Payment));
        },
        "The loan file \"" + path.toStdString() + "\" cannot be saved: File too large.");
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList("mortgage.tavrino"));
}

}  // namespace
}  // namespace tavrino::files
