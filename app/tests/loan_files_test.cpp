// Loan files as a user keeps them: Save Loan... and Open Loan... in the main window's context menu
// and with Ctrl+S and Ctrl+O, the file dialogs, and the messages about files that are no loan.
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <bit>
#include <cstdint>
#include <optional>

#include "analysis_inputs_form.h"
#include "loan_analysis_window.h"
#include "loan_file.h"
#include "loan_file_commands.h"
#include "loan_fixture.h"
#include "menu_user.h"
#include "schedule_grid.h"
#include "solve.h"
#include "window_test_support.h"

using namespace tavrino;
using namespace tavrino::ui;
using namespace tavrino::ui::testing;
using namespace std::chrono_literals;

namespace {

// All the main window shows and holds of a loan, to the bit.
struct WindowState {
    std::array<std::uint64_t, 4> figures{};  // PV, pmt, i, FV
    std::int32_t n = 0;
    int upFront = 0;
    int periodsPerYear = 0;
    QStringList texts;
    QStringList bold;
    QStringList checkedOptions;
    QString periodName;
    std::vector<std::array<std::uint64_t, 5>> schedule;
    QStringList grid;
    std::optional<AnalysisEntries> analysis;

    friend bool operator==(const WindowState&, const WindowState&) = default;
};

std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

ScheduleGrid* Grid() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* grid = window->findChild<ScheduleGrid*>("flxAmort")) {
            return grid;
        }
    }
    return nullptr;
}

WindowState StateOf(const OpenWindow& ui) {
    const LoanState& state = ui.state;
    WindowState seen;
    seen.figures = {Bits(state.PV), Bits(state.pmt), Bits(state.i), Bits(state.FV)};
    seen.n = state.n;
    seen.upFront = state.UpFront;
    seen.periodsPerYear = state.PeriodsPerYear;
    for (const char* field : {"txtPV", "txtpmt", "txti", "txtn", "txtFV"}) {
        seen.texts << ui.Field(field)->text();
    }
    seen.bold = ui.BoldFields();
    for (QRadioButton* option : ui.window->findChildren<QRadioButton*>()) {
        if (option->isChecked()) {
            seen.checkedOptions << option->objectName();
        }
    }
    seen.checkedOptions.sort();
    seen.periodName = ui.Find<QLabel>("lblPeriodName")->text();
    for (std::int64_t k = 1; k <= state.Schedule.RowCount(); ++k) {
        const ScheduleRow row = state.Schedule.Row(k);
        seen.schedule.push_back({static_cast<std::uint64_t>(row.Period), Bits(row.Payment),
                                 Bits(row.Interest), Bits(row.Principal), Bits(row.Balance)});
    }
    const ScheduleGrid* grid = Grid();
    for (int row = 0; row < grid->Rows(); ++row) {
        for (int col = 0; col < grid->Cols(); ++col) {
            seen.grid << grid->Text(row, col);
        }
    }
    if (const auto* analysis = OpenWindowOf<LoanAnalysisWindow>(ui.window.get())) {
        seen.analysis = analysis->Inputs().Entries();
    }
    return seen;
}

AnalysisEntries SomeAnalysis(bool wholeCents) {
    AnalysisEntries entries;
    entries.firstPaymentDate = 2027y / 1 / 31d;
    entries.extraPayment = 200.05;
    entries.extraFromPeriod = 13;
    entries.oneOffExtras = {{std::int64_t{12}, 10000}, {2029y / 2 / 28d, 0.1 + 0.2}};
    entries.rateChanges = {{61, 7.125}};
    entries.wholeCents = wholeCents;
    return entries;
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class LoanFilesTest : public QObject {
    Q_OBJECT

private:
    QPoint Background(const OpenWindow& ui) const {
        return ui.Find<QWidget>("Shape1")->geometry().topLeft() + QPoint(4, 4);
    }

    // Save Loan... or Open Loan... through the context menu, or through its shortcut.
    void Command(const OpenWindow& ui, const QString& item, bool byKey, const QString& path) {
        User user;
        if (!byKey) {
            user.Chooses(item);
        }
        user.SavesAs(path);
        if (byKey) {
            QVERIFY(ui.Reactivate());
            QTest::keyClick(ui.window.get(), item.startsWith("Save") ? Qt::Key_S : Qt::Key_O,
                            Qt::ControlModifier);
        } else {
            RightClick(*ui.window, Background(ui));
        }
        QVERIFY(user.Done());
    }

private slots:
    // Each kind of solve, each frequency and timing, with and without analysis inputs: a loan
    // saved and opened again in a new window is the same loan, bit for bit, in its quantities, its
    // fields, its options, its schedule and grid, and its Loan Analysis inputs.
    void saveThenOpenIsTheSameLoan_data() {
        QTest::addColumn<QStringList>("typed");  // PV, pmt, i, n, FV; empty: left as it is
        QTest::addColumn<QString>("timing");
        QTest::addColumn<QString>("frequency");
        QTest::addColumn<QString>("calculate");  // empty: no solve
        QTest::addColumn<int>("analysis");       // 0 none, 1 whole cents, 2 not
        QTest::addColumn<bool>("byKey");
        QTest::newRow("payment, monthly in arrears")
            << QStringList{"100000", "", "6", "360", ""} << "optMonthEnd(1)"
            << "optPeriods(2)"
            << "cmdCalcpmt" << 0 << true;
        QTest::newRow("payment, monthly up front, analysis in whole cents")
            << QStringList{"100000", "", "6", "360", ""} << "optMonthEnd(0)"
            << "optPeriods(2)"
            << "cmdCalcpmt" << 1 << false;
        QTest::newRow("present balance, weekly in arrears")
            << QStringList{"", "150", "5.5", "1040", ""} << "optMonthEnd(1)"
            << "optPeriods(0)"
            << "cmdCalcPV" << 0 << false;
        QTest::newRow("rate, bi-weekly up front")
            << QStringList{"250000", "800", "", "650", "10000"} << "optMonthEnd(0)"
            << "optPeriods(1)"
            << "cmdCalci" << 0 << true;
        QTest::newRow("periods, monthly in arrears, analysis not in whole cents")
            << QStringList{"100000", "700", "6", "", ""} << "optMonthEnd(1)"
            << "optPeriods(2)"
            << "cmdCalcn" << 2 << false;
        QTest::newRow("future balance, weekly up front")
            << QStringList{"100000", "200", "4.25", "520", ""} << "optMonthEnd(0)"
            << "optPeriods(0)"
            << "cmdCalcFV" << 0 << false;
        QTest::newRow("nothing solved, bi-weekly, analysis")
            << QStringList{"1234.5", "", "0.1", "12", "10"} << "optMonthEnd(1)"
            << "optPeriods(1)"
            << "" << 1 << true;
    }

    void saveThenOpenIsTheSameLoan() {
        QFETCH(QStringList, typed);
        QFETCH(QString, timing);
        QFETCH(QString, frequency);
        QFETCH(QString, calculate);
        QFETCH(int, analysis);
        QFETCH(bool, byKey);
        QTemporaryDir dir;
        const QString path = dir.filePath("loan.tavrino");

        auto saved = std::make_unique<OpenWindow>();
        saved->Click(qPrintable(timing));
        saved->Click(qPrintable(frequency));
        const char* fields[] = {"txtPV", "txtpmt", "txti", "txtn", "txtFV"};
        for (int k = 0; k < 5; ++k) {
            if (!typed[k].isEmpty()) {
                saved->Enter(fields[k], typed[k].replace('.', QLocale::system().decimalPoint()));
            }
        }
        if (!calculate.isEmpty()) {
            saved->Click(qPrintable(calculate));
            QCOMPARE(saved->BoldFields().size(), 1);
        }
        if (analysis != 0) {
            ShowLoanAnalysis(saved->window.get(), saved->document)
                ->Inputs()
                .SetEntries(SomeAnalysis(analysis == 1));
        }
        const WindowState before = StateOf(*saved);
        Command(*saved, "Save Loan...", byKey, dir.filePath("loan"));  // the suffix is added
        QVERIFY(QFile::exists(path));
        saved.reset();

        OpenWindow opened;
        Command(opened, "Open Loan...", byKey, path);
        const WindowState after = StateOf(opened);
        QCOMPARE(after.figures, before.figures);
        QCOMPARE(after.n, before.n);
        QCOMPARE(after.texts, before.texts);
        QCOMPARE(after.bold, before.bold);
        QCOMPARE(after.checkedOptions, before.checkedOptions);
        QCOMPARE(after.periodName, before.periodName);
        QVERIFY(after.schedule == before.schedule);
        QCOMPARE(after.grid, before.grid);
        QVERIFY(after.analysis == before.analysis);
        QVERIFY(after == before);
        // The fields read back what they show: leaving each stores the very same figures.
        for (const char* field : fields) {
            opened.TypeInto(field, opened.Field(field)->text());
            QTest::keyClick(opened.Field(field), Qt::Key_Tab);
        }
        QCOMPARE(StateOf(opened).figures, before.figures);
    }

    // A file that is no loan file, or no loan this program can take, is named in a message with
    // what is wrong with it, and the window stays exactly as it was: its loan, fields, options,
    // schedule, grid and Loan Analysis inputs.
    void badFilesChangeNothing_data() {
        QTest::addColumn<QByteArray>("bytes");  // empty with a `kind`: see below
        QTest::addColumn<QString>("kind");      // "file", "missing" or "folder"
        QTest::addColumn<QString>("problem");
        const QByteArray good = files::LoanFileBytes(files::LoanFileOf(
            SolvedForPayment(250000, 4.5, 300), Quantity::Payment, SomeAnalysis(true)));
        const auto replaced = [&good](const char* from, const char* to) {
            QByteArray bytes = good;
            return bytes.replace(from, to);
        };
        QTest::newRow("empty") << QByteArray() << "file"
                               << "it is not a loan file";
        QTest::newRow("not JSON") << QByteArray("PV 100000, 6 %") << "file"
                                  << "it is not a loan file (no JSON";
        QTest::newRow("another format") << replaced("tavrino-loan", "tavrino-budget") << "file"
                                        << "its \"format\" is not \"tavrino-loan\"";
        QTest::newRow("newer version") << replaced("\"version\": 1", "\"version\": 2") << "file"
                                       << "written by a newer Tavrino (loan file version 2";
        QTest::newRow("truncated") << good.left(good.size() - 20) << "file"
                                   << "it is not a loan file (no JSON";
        QTest::newRow("missing field") << replaced("\"fv\"", "\"fw\"") << "file"
                                       << "\"loan.fv\" is missing";
        QTest::newRow("text for a number")
            << replaced("\"rate\": 4.5", "\"rate\": \"4.5\"") << "file"
            << "\"loan.rate\" is not a number";
        QTest::newRow("NaN") << replaced("\"rate\": 4.5", "\"rate\": NaN") << "file"
                             << "it is not a loan file (no JSON";
        QTest::newRow("huge number") << replaced("\"rate\": 4.5", "\"rate\": 1e999") << "file"
                                     << "it is not a loan file (no JSON: illegal number";
        QTest::newRow("n beyond 32 bits")
            << replaced("\"periods\": 300", "\"periods\": 2147483648") << "file"
            << "\"loan.periods\" is not a whole number from -2147483648 to 2147483647";
        QTest::newRow("unknown frequency") << replaced("\"monthly\"", "\"quarterly\"") << "file"
                                           << "\"loan.frequency\" is \"quarterly\"";
        QTest::newRow("first date the analysis cannot take")
            << replaced("2027-01-31", "1600-01-31") << "file"
            << "the first payment date 1600-01-31 lies outside the dates the Loan Analysis takes";
        QTest::newRow("10 MB of junk") << QByteArray(10 << 20, '\x9c') << "file"
                                       << "it is too large to be a loan file";
        QTest::newRow("missing") << QByteArray() << "missing"
                                 << "No such file or directory";
        QTest::newRow("a folder") << QByteArray() << "folder"
                                  << "cannot be opened: ";
    }

    void badFilesChangeNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        OpenWindow ui;
        ui.Click("optPeriods(0)");
        ui.Enter("txtPV", "100000");
        ui.Enter("txtn", "1560");
        ui.Enter("txti", "6");
        ui.Click("cmdCalcpmt");
        ShowLoanAnalysis(ui.window.get(), ui.document)->Inputs().SetEntries(SomeAnalysis(false));
        ui.Click("cmdAmort");
        ui.TypeInto("txtFV", "12");  // typed, not yet stored: still typed after the message
        const WindowState before = StateOf(ui);

        QTemporaryDir dir;
        QString path = dir.filePath("offer.tavrino");
        if (kind == "file") {
            Write(path, bytes);
        } else if (kind == "folder") {
            QVERIFY(QDir(dir.path()).mkdir("offer.tavrino"));
        }
        User user;
        if (kind == "file") {
            user.Chooses("Open Loan...");
            user.SavesAs(path);
            user.Answers(QMessageBox::Ok);
            RightClick(*ui.window, Background(ui));
        } else {
            // The dialog offers only files that exist: these come as `tavrino FILE` passes them.
            user.Answers(QMessageBox::Ok);
            QVERIFY(!OpenLoanFile(*ui.window, ui.document, path));
        }
        QVERIFY(user.Done());
        QCOMPARE(user.Boxes().size(), 1);
        const QString message = user.Boxes().first();
        QVERIFY2(message.startsWith("The loan file \"" + path + "\" cannot be opened: "),
                 qPrintable(message));
        QVERIFY2(message.contains(problem), qPrintable(message));
        QVERIFY(StateOf(ui) == before);
        QCOMPARE(ui.Field("txtFV")->text(), QString("12"));
    }

    // Nothing that cannot be read is saved: the inputs of the Loan Analysis are part of the loan.
    void unreadableAnalysisInputsAreNotSaved() {
        QTemporaryDir dir;
        OpenWindow ui;
        LoanAnalysisWindow* analysis = ShowLoanAnalysis(ui.window.get(), ui.document);
        analysis->Inputs().Extra().setText("two hundred");
        User user;
        user.Answers(QMessageBox::Ok);
        QVERIFY(ui.Reactivate());
        QTest::keyClick(ui.window.get(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(user.Done());
        QCOMPARE(user.Boxes(),
                 QStringList("The loan cannot be saved until the inputs of the Loan Analysis can "
                             "be read. The extra payment is not a number: \"two hundred\"."));
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // A loan typed over after its solve is opened as the Calculate button would leave it: the
    // quantity that was solved is solved again from the others.
    void theSolvedQuantityIsSolvedAgainOnOpening() {
        QTemporaryDir dir;
        const QString path = dir.filePath("loan.tavrino");
        {
            OpenWindow ui;
            ui.Enter("txtPV", "100000");
            ui.Enter("txtn", "360");
            ui.Enter("txti", "6");
            ui.Click("cmdCalcpmt");
            ui.Enter("txtpmt", ui.Field("txtpmt")->text());  // stores the rounded 599.55
            QCOMPARE(ui.state.pmt, 599.55);
            files::WriteLoanFile(path, ui.document.File());
        }
        QCOMPARE(files::ReadLoanFile(path).pmt, 599.55);
        OpenWindow ui;
        QVERIFY(OpenLoanFile(*ui.window, ui.document, path));
        LoanState solved = Loan(100000, 0, 6, 360, 0);
        QCOMPARE(Bits(ui.state.pmt), Bits(Calcpmt(solved)));
        QCOMPARE(ui.BoldFields(), QStringList("txtpmt"));
    }
};

QTEST_MAIN(LoanFilesTest)
#include "loan_files_test.moc"
