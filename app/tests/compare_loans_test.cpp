// Compare Loans as a user reaches it: loans pinned in the main window's context menu and added
// from files, side by side against each loan as the main window solves it on its own.
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "analysis_inputs_form.h"
#include "analysis_text.h"
#include "line_chart.h"
#include "loan_analysis_window.h"
#include "loan_comparison_window.h"
#include "loan_file.h"
#include "loan_fixture.h"
#include "menu_user.h"
#include "number_text.h"
#include "pdf_text.h"
#include "publisher.h"
#include "recording_facility.h"
#include "regional_format.h"
#include "results_report.h"
#include "schedule_grid.h"
#include "window_test_support.h"

using namespace tavrino;
using namespace tavrino::ui;
using namespace tavrino::ui::testing;

namespace {

// A loan as the main window showed it once solved, or as its Loan Analysis summed it up.
struct Solved {
    QString payment;
    QString payments;
    QString payoffDate;
    QString totalPaid;
    QString totalInterest;
    double paid = 0;
    double interest = 0;
    std::int64_t count = 0;
};

ScheduleGrid& Grid() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* grid = window->findChild<ScheduleGrid*>("flxAmort")) {
            return *grid;
        }
    }
    qFatal("no schedule grid");
}

// The value of a line of the results report, as printed for the loan state.
QString ReportValue(const LoanState& state, const QString& label) {
    print::RecordingFacility out;
    print::WriteResultsReport(out, state, print::RegionalNumberFormat(), print::kPublisherSiteName);
    for (const std::string& line : out.Lines()) {
        const QString text = QString::fromStdString(line);
        if (text.contains(label)) {
            return text.section(label, 1).trimmed();
        }
    }
    return {};
}

// A count as the windows write it, grouped by thousands in the regional settings.
QString Count(std::int64_t count) {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(static_cast<qlonglong>(count));
}

// Payments from the first of next month on, every month or every week.
QString PayoffDate(std::int64_t payments, int perYear) {
    const QDate today = QDate::currentDate();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(1);
    const QDate last = perYear == 12 ? first.addMonths(static_cast<int>(payments - 1))
                                     : first.addDays(7 * (payments - 1));
    return QLocale::system().toString(last, DateFormat());
}

// The loan the main window has just solved: its grid's payment and totals row, which are its
// results report's totals too.
Solved SolvedInMainWindow(const OpenWindow& ui) {
    const ScheduleGrid& grid = Grid();
    const int totals = grid.Rows() - 1;
    const ScheduleRow sums = ui.state.Schedule.Row(std::int64_t{ui.state.n} + 1);
    Solved solved{.payment = grid.Text(1, 1),
                  .payments = Count(ui.state.n),
                  .payoffDate = PayoffDate(ui.state.n, ui.state.PeriodsPerYear),
                  .totalPaid = grid.Text(totals, 1),
                  .totalInterest = grid.Text(totals, 2),
                  .paid = sums.Payment,
                  .interest = sums.Interest,
                  .count = ui.state.n};
    if (ReportValue(ui.state, "Total payments:") != solved.totalPaid ||
        ReportValue(ui.state, "Total interest:") != solved.totalInterest) {
        qFatal("the results report and the grid disagree");
    }
    return solved;
}

double Amount(QString text) {
    return text.remove(QLocale::system().groupSeparator()).toDouble();
}

QString Signed(double amount) {
    const QString text =
        QString::fromStdString(PictureText(amount, MoneyPicture, print::RegionalNumberFormat()));
    return amount >= 0.005 ? "+" + text : text;
}

QString Cell(const LoanComparisonWindow& window, const QString& row, int col) {
    const QTableWidget& table = window.Table();
    for (int k = 0; k < table.rowCount(); ++k) {
        if (table.verticalHeaderItem(k)->text() == row) {
            return table.item(k, col)->text();
        }
    }
    return "no row " + row;
}

QString Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class CompareLoansTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<OpenWindow> ui_;

    void Choose(const QString& item) {
        User user;
        user.Chooses(item);
        RightClick(*ui_->window, ui_->Find<QWidget>("Shape1")->geometry().topLeft() + QPoint(4, 4));
        QVERIFY(user.Done());
    }

    void SolvePayment(const QString& pv, const QString& rate, const QString& periods,
                      const char* timing, const char* frequency) {
        ui_->Click("cmdReset");
        ui_->Click(timing);
        ui_->Click(frequency);
        ui_->Enter("txtPV", pv);
        ui_->Enter("txtn", periods);
        ui_->Enter("txti", rate);
        ui_->Click("cmdCalcpmt");
    }

    LoanComparisonWindow* Comparison() const {
        return ui_->window->findChild<LoanComparisonWindow*>();
    }

    void ExpectColumn(int col, const Solved& loan) {
        const LoanComparisonWindow& window = *Comparison();
        QCOMPARE(Cell(window, "Payment", col), loan.payment);
        QCOMPARE(Cell(window, "Number of payments", col), loan.payments);
        QCOMPARE(Cell(window, "Payoff date", col), loan.payoffDate);
        QCOMPARE(Cell(window, "Total paid", col), loan.totalPaid);
        QCOMPARE(Cell(window, "Total interest", col), loan.totalInterest);
    }

    void ExpectDifference(int col, const Solved& loan, const Solved& first) {
        const LoanComparisonWindow& window = *Comparison();
        const std::int64_t payments = loan.count - first.count;
        QCOMPARE(Cell(window, "Number of payments, difference", col),
                 (payments > 0 ? "+" : "") + Count(payments));
        QCOMPARE(Cell(window, "Total paid against the first", col), Signed(loan.paid - first.paid));
        QCOMPARE(Cell(window, "Total interest against the first", col),
                 Signed(loan.interest - first.interest));
    }

private slots:
    void init() { ui_ = std::make_unique<OpenWindow>(); }
    void cleanup() { ui_.reset(); }

    // Three loans solved one after the other, two of them pinned, the last with an extra payment
    // in its Loan Analysis: each column has the figures of its loan as solved on its own.
    void figuresAreThoseOfEachLoanSolvedOnItsOwn() {
        SolvePayment("100000", "6", "360", "optMonthEnd(1)", "optPeriods(2)");
        const Solved first = SolvedInMainWindow(*ui_);
        Choose("Pin for Comparison");

        SolvePayment("250000", "4.5", "1300", "optMonthEnd(0)", "optPeriods(0)");
        const Solved second = SolvedInMainWindow(*ui_);
        Choose("Pin for Comparison");

        SolvePayment("100000", "4.1", "240", "optMonthEnd(1)", "optPeriods(2)");
        const QString payment = Grid().Text(1, 1);
        LoanAnalysisWindow* analysis = ShowLoanAnalysis(ui_->window.get(), ui_->document);
        QLineEdit& extra = analysis->Inputs().Extra();
        extra.selectAll();
        QTest::keyClicks(&extra, "200");
        QTest::keyClick(&extra, Qt::Key_Return);
        const auto figure = [analysis](const char* name) {
            return analysis->findChild<QLabel*>(name)->text();
        };
        QTRY_VERIFY(figure("payments") != "240" && !figure("payments").isEmpty());
        const Solved current{.payment = payment,
                             .payments = figure("payments"),
                             .payoffDate = figure("payoffDate"),
                             .totalPaid = figure("totalPaid"),
                             .totalInterest = figure("totalInterest"),
                             .paid = Amount(figure("totalPaid")),
                             .interest = Amount(figure("totalInterest")),
                             .count = static_cast<std::int64_t>(Amount(figure("payments")))};

        Choose("Compare Loans...");
        LoanComparisonWindow* window = Comparison();
        QVERIFY(window && window->isVisible());
        const QTableWidget& table = window->Table();
        QCOMPARE(table.columnCount(), 3);
        QCOMPARE(table.horizontalHeaderItem(0)->text(), QString("Main window"));
        QCOMPARE(table.horizontalHeaderItem(1)->text(), QString("Pinned 1"));
        QCOMPARE(table.horizontalHeaderItem(2)->text(), QString("Pinned 2"));
        ExpectColumn(0, current);
        ExpectColumn(1, first);
        ExpectColumn(2, second);
        QCOMPARE(Cell(*window, "Total paid against the first", 0), QString());
        ExpectDifference(1, first, current);
        ExpectDifference(2, second, current);
        QCOMPARE(Cell(*window, "Loan Analysis inputs", 0),
                 QString("extra 200.00 from period 1; whole cents"));
        QCOMPARE(Cell(*window, "Loan Analysis inputs", 1), QString("none"));
        QCOMPARE(Cell(*window, "Timing", 2), QString("up front"));
        QCOMPARE(Cell(*window, "Frequency", 2), QString("weekly"));

        // Saved as CSV, plain figures for a spreadsheet; as PDF, the printed report.
        QTemporaryDir dir;
        User user;
        user.SavesAs(dir.filePath("comparison"));
        QTest::mouseClick(window->findChild<QPushButton*>("saveCsv"), Qt::LeftButton);
        QVERIFY(user.Done());
        const QStringList csv = Contents(dir.filePath("comparison.csv")).split("\r\n");
        QCOMPARE(csv.value(0), QString(",Main window,Pinned 1,Pinned 2"));
        const QString plainPaid = "Total paid," + QString(current.totalPaid).remove(',') + "," +
                                  QString(first.totalPaid).remove(',') + "," +
                                  QString(second.totalPaid).remove(',');
        QVERIFY2(csv.contains(plainPaid), qPrintable(csv.join('\n')));
        user.SavesAs(dir.filePath("comparison"));
        QTest::mouseClick(window->findChild<QPushButton*>("savePdf"), Qt::LeftButton);
        QVERIFY(user.Done());
        // Printed on the default printer, of which a test has none.
        user.Answers(QMessageBox::Ok);
        QTest::mouseClick(window->findChild<QPushButton*>("print"), Qt::LeftButton);
        QVERIFY(user.Done());
        QCOMPARE(user.Boxes(), QStringList("A print error occured"));
        const QString pdf = dir.filePath("comparison.pdf");
        QDir(QStringLiteral(TAVRINO_ARTIFACTS)).mkpath(".");
        QFile::remove(QStringLiteral(TAVRINO_ARTIFACTS "/comparison.pdf"));
        QFile::copy(pdf, QStringLiteral(TAVRINO_ARTIFACTS "/comparison.pdf"));
        const QStringList pages = print::PdfPages(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages[0].contains("Loan Comparison - " + QString(print::kPublisherSiteName)));
        QCOMPARE(print::LineWith(pages[0], "Total interest ").simplified(),
                 "Total interest " + current.totalInterest + ' ' + first.totalInterest + ' ' +
                     second.totalInterest);
        // Every word of the window's table on the page, in print of 9 points or more; and the
        // chart of the balances beside it, as a picture.
        QStringList words;
        for (const print::PdfWord& word : print::PdfWords(pdf)) {
            QVERIFY2(word.box.height() >= 9, qPrintable(word.text));
            words << word.text;
        }
        for (int row = 0; row < table.rowCount(); ++row) {
            QStringList texts{table.verticalHeaderItem(row)->text()};
            for (int col = 0; col < table.columnCount(); ++col) {
                texts << (table.item(row, col) ? table.item(row, col)->text() : QString());
            }
            for (const QString& word : texts.join(' ').split(' ', Qt::SkipEmptyParts)) {
                QVERIFY2(words.contains(word), qPrintable(word));
            }
        }
        QProcess images;
        images.start("pdfimages", {"-list", pdf});
        QVERIFY(images.waitForFinished(60000));
        // A heading line, a rule, then a line for each picture.
        QCOMPARE(QString::fromUtf8(images.readAllStandardOutput()).count('\n'), 3);
    }

    // Loans come from files too, and go again; four at most side by side.
    void loansFromFilesAndTheirLimit() {
        QTemporaryDir dir;
        const QString offer = dir.filePath("offer-b.tavrino");
        files::WriteLoanFile(
            offer, files::LoanFileOf(SolvedForPayment(100000, 3.9, 300), Quantity::Payment));
        SolvePayment("100000", "6", "360", "optMonthEnd(1)", "optPeriods(2)");
        Choose("Compare Loans...");
        LoanComparisonWindow* window = Comparison();
        QCOMPARE(window->Table().columnCount(), 1);
        // Alone, the main window's loan is compared with nothing yet: the window says how to add.
        QVERIFY(window->findChild<QLabel*>("hint")->text().startsWith("Add a loan file"));
        auto* add = window->findChild<QPushButton*>("addLoanFile");
        for (int k = 0; k < 3; ++k) {
            User user;
            user.SavesAs(offer);
            QTest::mouseClick(add, Qt::LeftButton);
            QVERIFY(user.Done());
        }
        QCOMPARE(window->Table().columnCount(), 4);
        QCOMPARE(window->Table().horizontalHeaderItem(3)->text(), QString("offer-b"));
        QCOMPARE(window->Chart().chart()->series().size(), 4);
        QVERIFY(!add->isEnabled());
        User user;
        user.Chooses("Pin for Comparison");
        user.Answers(QMessageBox::Ok);
        RightClick(*ui_->window, ui_->Find<QWidget>("Shape1")->geometry().topLeft() + QPoint(4, 4));
        QVERIFY(user.Done());
        QVERIFY2(user.Boxes().value(0).startsWith("3 loans are kept for comparison already"),
                 qPrintable(user.Boxes().value(0)));

        auto* remove = window->findChild<QPushButton*>("removeLoan");
        window->Table().setCurrentCell(0, 0);
        QVERIFY(!remove->isEnabled());  // the main window's loan stays
        window->Table().setCurrentCell(0, 2);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(window->Table().columnCount(), 3);
        QVERIFY(add->isEnabled());

        // A loan that cannot be analysed says why in its column.
        ui_->Click("cmdReset");
        QTest::mouseClick(window->findChild<QPushButton*>("refresh"), Qt::LeftButton);
        QCOMPARE(Cell(*window, "Payment", 0), QString());
        QVERIFY(Cell(*window, "Not compared, because", 0).contains("period"));
        QCOMPARE(Cell(*window, "Not compared, because", 1), QString());
        QCOMPARE(Cell(*window, "Total paid against the first", 1), QString());
    }
};

QTEST_MAIN(CompareLoansTest)
#include "compare_loans_test.moc"
