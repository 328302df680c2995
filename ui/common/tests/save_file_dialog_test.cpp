// The file dialogs offer a name made from the loan and open where the user last put a file of the
// same kind in this run.

#include "save_file_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "suggested_file_name.h"

namespace tavrino::ui {

namespace {

const FileKind kCsv{"CSV files (*.csv)", "csv"};
const FileKind kPdf{"PDF files (*.pdf)", "pdf"};

struct SeenDialog {
    QString folder;
    QString offered;  // the name offered when it opened
    QString named;    // the name once `filter` was chosen
};

// Runs `ask`, answering the file dialog it opens as a user does: chooses `filter` (if any), then
// `path`, or cancels for an empty one.
SeenDialog Answer(const std::function<void()>& ask, const QString& path, int filter = -1) {
    SeenDialog seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) {
            return;
        }
        poll.stop();
        seen.folder = dialog->directory().absolutePath();
        seen.offered = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        // As a user does: the focus goes to the control used, and the name is typed into its
        // field (the dialog leaves a field that has the focus as it is when it offers a name).
        if (filter >= 0) {
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            types->setFocus();
            types->setCurrentIndex(filter);
            emit types->activated(filter);
        }
        seen.named = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            name->setFocus();
            name->setText(path);
            static_cast<QDialog*>(dialog)->accept();
        }
    });
    poll.start(10);
    ask();
    return seen;
}

}  // namespace

class SaveFileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void NamesComeFromTheLoan_data() {
        QTest::addColumn<double>("balance");
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("periods");
        QTest::addColumn<QString>("name");
        QTest::newRow("whole numbers") << 100000.0 << 6.0 << 360 << "loan-100000-6pct-360";
        QTest::newRow("fractions, trailing zeros dropped")
            << 250000.5 << 6.125 << 180 << "loan-250000.5-6.125pct-180";
        QTest::newRow("nothing entered yet") << 0.0 << 0.0 << 0 << "loan-0-0pct-0";
    }
    void NamesComeFromTheLoan() {
        QFETCH(double, balance);
        QFETCH(double, rate);
        QFETCH(int, periods);
        QFETCH(QString, name);
        LoanState loan;
        loan.PV = balance;
        loan.i = rate;
        loan.n = periods;
        QCOMPARE(SuggestedFileName("loan", loan), name);
    }

    // Each kind of file goes back to the folder of the last one chosen; a cancelled dialog
    // changes nothing; the suffix of the name offered follows the filter chosen.
    void EachKindOfFileOpensWhereTheLastWent() {
        QTemporaryDir csvFolder;
        QTemporaryDir pdfFolder;
        const QString start = QDir::currentPath();
        ChosenFile chosen;
        const auto save = [&](int preselected) {
            return [&chosen, preselected] {
                chosen = AskFileToSave(nullptr, "Save", {kCsv, kPdf}, preselected,
                                       "schedule-100000-6pct-360");
            };
        };

        SeenDialog seen = Answer(save(0), csvFolder.filePath("a.csv"));
        QCOMPARE(seen.folder, start);
        QCOMPARE(seen.offered, QString("schedule-100000-6pct-360.csv"));
        QCOMPARE(chosen.path, csvFolder.filePath("a.csv"));

        QCOMPARE(Answer(save(1), "").folder, start);
        QCOMPARE(Answer(save(0), "").folder, csvFolder.path());

        seen = Answer(save(0), pdfFolder.filePath("b.pdf"), 1);
        QCOMPARE(seen.named, QString("schedule-100000-6pct-360.pdf"));
        QCOMPARE(chosen.kind, 1);
        QCOMPARE(Answer(save(1), "").folder, pdfFolder.path());
        QCOMPARE(Answer(save(0), "").folder, csvFolder.path());

        // Opening a file counts as well, for its own kind only.
        QString opened;
        const auto open = [&opened](const FileKind& kind) {
            return [&opened, kind] { opened = AskFileToOpen(nullptr, "Open", kind); };
        };
        QCOMPARE(Answer(open(kLoanFiles), "").folder, start);
        QFile loanFile(pdfFolder.filePath("c.tavrino"));
        QVERIFY(loanFile.open(QIODevice::WriteOnly));
        loanFile.close();
        Answer(open(kLoanFiles), loanFile.fileName());
        QCOMPARE(opened, loanFile.fileName());
        QCOMPARE(Answer(open(kLoanFiles), "").folder, pdfFolder.path());
        QCOMPARE(Answer(save(0), "").folder, csvFolder.path());
    }
};

}  // namespace tavrino::ui

QTEST_MAIN(tavrino::ui::SaveFileDialogTest)
#include "save_file_dialog_test.moc"
