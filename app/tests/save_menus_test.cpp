// Saving from both windows as a user does: through the context menus and Ctrl+S, a file dialog
// and its questions, on the offscreen platform.
#include <unistd.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "closed_folder.h"
#include "file_size_limit.h"
#include "menu_user.h"
#include "pdf_text.h"
#include "schedule_grid.h"
#include "window_test_support.h"

using namespace tavrino;
using namespace tavrino::ui;
using namespace tavrino::ui::testing;

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray TavrinoOutput(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TAVRINO_PROGRAM), arguments);
    process.waitForFinished(60000);
    return process.readAllStandardOutput();
}

const QStringList kMortgage = {"solve", "--pv", "100000", "--rate", "6", "--periods", "360"};

}  // namespace

class SaveMenusTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Without the folder CTest gives it, the current folder would be emptied.
        const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY2(!folder.isEmpty(), "run through ctest, which gives a settings folder of its own");
        QDir settings(folder);
        QVERIFY(settings.removeRecursively() && settings.mkpath("."));
    }

    void init() {
        window_ = std::make_unique<OpenWindow>();
        window_->Enter("txtPV", "100000");
        window_->Enter("txtn", "360");
        window_->Enter("txti", "6");
        window_->Click("cmdCalcpmt");
        QCOMPARE(window_->Field("txtpmt")->text(), QString("599.55"));
    }

    void cleanup() { window_.reset(); }

    // A right click on the background of the main window, here on its grey panel.
    void mainWindowMenuSavesTheResultsAndTheSchedule() {
        QTemporaryDir dir;
        User user;
        user.Chooses("Save Results as PDF...");
        user.SavesAs(dir.filePath("results"));
        RightClick(*window_->window, Background());
        QVERIFY(user.Done());
        const QStringList pages = print::PdfPages(dir.filePath("results.pdf"));
        QCOMPARE(pages.size(), 1);
        for (const auto& [label, value] : print::kMortgageResultLines) {
            QCOMPARE(print::LineWith(pages[0], label).simplified(), label + ' ' + value);
        }

        user.Chooses("Save Schedule as CSV...");
        user.SavesAs(dir.filePath("schedule.csv"));
        RightClick(*window_->window, Background());
        QVERIFY(user.Done());
        QCOMPARE(Contents(dir.filePath("schedule.csv")),
                 TavrinoOutput(kMortgage + QStringList{"--schedule", "-"}));
    }

    // The grid's menu saves the PDF of both reports, the pages the command line writes; Ctrl+S
    // the CSV, replacing a file only once the user agrees.
    void scheduleWindowSavesAsPdfAndWithCtrlS() {
        QTemporaryDir dir;
        window_->Click("cmdAmort");
        QWidget* schedule = ShownScheduleWindow();
        QVERIFY(schedule != nullptr);
        QVERIFY(QTest::qWaitForWindowActive(schedule));
        auto* grid = schedule->findChild<ScheduleGrid*>("flxAmort");

        User user;
        user.Chooses("Save as PDF...");
        user.SavesAs(dir.filePath("loan.pdf"));
        RightClick(*grid->viewport(), {20, 20});
        QVERIFY(user.Done());
        const QStringList saved = print::PdfPages(dir.filePath("loan.pdf"));
        TavrinoOutput(kMortgage + QStringList{"--pdf", dir.filePath("command.pdf")});
        QVERIFY(saved.size() > 2);
        QCOMPARE(saved, print::PdfPages(dir.filePath("command.pdf")));

        const QString csv = dir.filePath("loan.csv");
        QFile old(csv);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        user.SavesAs(dir.filePath("loan"));  // the CSV filter adds the suffix
        user.Answers(QMessageBox::No);
        user.CancelsTheDialog();
        // After a modal dialog no window is active until one is made so.
        schedule->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(schedule));
        QTest::keyClick(schedule, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(user.Done());
        QCOMPARE(user.Boxes().size(), 1);
        QVERIFY2(user.Boxes().first().contains("already exists"), qPrintable(user.Boxes().first()));
        QCOMPARE(Contents(csv), QByteArray("old"));

        user.SavesAs(csv);
        user.Answers(QMessageBox::Yes);
        schedule->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(schedule));
        QTest::keyClick(schedule, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(user.Done());
        QCOMPARE(Contents(csv), TavrinoOutput(kMortgage + QStringList{"--schedule", "-"}));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"command.pdf", "loan.csv", "loan.pdf"}));
    }

    void unwritableFolderSaysWhyAndLeavesNoFile() {
        const print::ClosedFolder closed;
        const QString path = closed.FilePath("results.pdf");
        User user;
        user.Chooses("Save Results as PDF...");
        user.SavesAs(path);
        user.Answers(QMessageBox::Ok);
        RightClick(*window_->window, Background());
        QVERIFY(user.Done());
        QCOMPARE(user.Boxes(), QStringList("Could not save \"" + path + "\": Permission denied"));
        QVERIFY(closed.Files().isEmpty());
    }

    // A write the system refuses midway (beyond a file size limit, as on a full disk) is no
    // save: the box names the file and the reason, and no file is left.
    void failedWriteSaysWhyAndLeavesNoFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("schedule.csv");
        const files::FileSizeLimit limit(100);
        User user;
        user.Chooses("Save Schedule as CSV...");
        user.SavesAs(path);
        user.Answers(QMessageBox::Ok);
        RightClick(*window_->window, Background());
        QVERIFY(user.Done());
        QCOMPARE(user.Boxes(), QStringList("Could not save \"" + path + "\": File too large"));
        QVERIFY(QDir(dir.path()).isEmpty(QDir::Files | QDir::Hidden));
    }

    void nothingToSaveBeforeASolve() {
        window_->Click("cmdReset");
        User user;
        user.Chooses("Save Schedule as CSV...");
        user.Answers(QMessageBox::Ok);
        RightClick(*window_->window, Background());
        QVERIFY(user.Done());
        QCOMPARE(user.Boxes(),
                 QStringList("There is no schedule to save: calculate the loan first."));
    }

    void copyWithHeadings() {
        window_->Click("cmdAmort");
        auto* grid = ShownScheduleWindow()->findChild<ScheduleGrid*>("flxAmort");
        grid->selectRow(0);
        User user;
        user.Chooses("Copy with Headings");
        RightClick(*grid->viewport(), {20, 5});
        QVERIFY(user.Done());
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString("Period\tPayment\tInterest\tPrincipal\tBalance\n"
                         "1\t599.55\t500.00\t99.55\t99,900.45"));
    }

    void about() {
        User user;
        user.Chooses("About Tavrino");
        user.Answers(QMessageBox::Ok);
        RightClick(*window_->window, Background());
        QVERIFY(user.Done());
        const QString about = user.Boxes().value(0);
        for (const char* part : {"Tavrino " TAVRINO_VERSION, "Licence: ", "Quillory"}) {
            QVERIFY2(about.contains(part), qPrintable(about));
        }
    }

    // Qt's file dialog would keep its folder and history in the settings of every Qt program.
    void keepsNothingBetweenRuns() {
        const QString settings = qEnvironmentVariable("XDG_CONFIG_HOME");
        QVERIFY(!settings.isEmpty());
        QVERIFY(QDir(settings).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    }

private:
    QPoint Background() const {
        const QWidget* panel = window_->Find<QWidget>("Shape1");
        return panel->geometry().topLeft() + QPoint(4, 4);
    }

    std::unique_ptr<OpenWindow> window_;
};

QTEST_MAIN(SaveMenusTest)
#include "save_menus_test.moc"
