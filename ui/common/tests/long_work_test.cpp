// Long work as the user meets it: short work shows no dialog; long work shows a progress dialog
// whose Cancel, Esc or close box stops it, leaving no file; the windows take no input meanwhile;
// closing a window stops the work too. Work on a worker thread hands its failure back, and what it
// paints through widgets is painted on this thread.
#include "long_work.h"

#include <QAccessible>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "file_commands.h"
#include "loan_fixture.h"
#include "pdf_file.h"
#include "pdf_text.h"
#include "publisher.h"
#include "regional_format.h"
#include "results_report.h"
#include "schedule_report.h"

using namespace tavrino;
using namespace tavrino::ui;

namespace {

// Counts the progress dialogs and message boxes shown while it lives.
class ShownWatcher : public QObject {
public:
    ShownWatcher() { qApp->installEventFilter(this); }
    ~ShownWatcher() override { qApp->removeEventFilter(this); }

    int Dialogs() const { return dialogs_; }
    int Boxes() const { return boxes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            dialogs_ += qobject_cast<QProgressDialog*>(watched) != nullptr;
            boxes_ += qobject_cast<QMessageBox*>(watched) != nullptr;
        }
        return false;
    }

private:
    int dialogs_ = 0;
    int boxes_ = 0;
};

// Once the progress dialog shows some lines done, does `act` to it, from an event of its own.
class WhenDialogShows : public QObject {
public:
    explicit WhenDialogShows(std::function<void(QProgressDialog&)> act) : act_(std::move(act)) {
        connect(&poll_, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QProgressDialog*>(widget);
                if (dialog != nullptr && dialog->isVisible() && dialog->value() > 0 && !acted_) {
                    acted_ = true;
                    act_(*dialog);
                }
            }
        });
        poll_.start(10);
    }
    bool Acted() const { return acted_; }

private:
    std::function<void(QProgressDialog&)> act_;
    QTimer poll_;
    bool acted_ = false;
};

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class LongWorkTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void shortWorkShowsNoDialog() {
        QTemporaryDir dir;
        ShownWatcher shown;
        SaveScheduleTo(nullptr, SolvedForPayment(100000, 6, 360), dir.filePath("short.csv"),
                       ScheduleFile::Csv);
        QVERIFY(QFile::exists(dir.filePath("short.csv")));
        QCOMPARE(shown.Dialogs(), 0);
        QCOMPARE(shown.Boxes(), 0);
    }

    void cancelledExportLeavesNoFile_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("periods");
        QTest::addColumn<QString>("how");
        // Enough rows for several seconds of work.
        for (const QString how : {"Cancel", "Esc", "close box"}) {
            QTest::addRow("PDF, %s", qPrintable(how)) << int(ScheduleFile::Pdf) << 200'000 << how;
        }
        QTest::addRow("CSV, Cancel") << int(ScheduleFile::Csv) << 10'000'000 << "Cancel";
    }

    void cancelledExportLeavesNoFile() {
        QFETCH(int, kind);
        QFETCH(int, periods);
        QFETCH(QString, how);
        const LoanState state = SolvedForPayment(100000, 6, periods);
        QTemporaryDir dir;
        const QString path = dir.filePath("long");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();

        ShownWatcher shown;
        QElapsedTimer sinceCancel;
        const WhenDialogShows user([&](QProgressDialog& dialog) {
            sinceCancel.start();
            if (how == "Cancel") {
                QTest::mouseClick(dialog.findChild<QPushButton*>(), Qt::LeftButton);
            } else if (how == "Esc") {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            } else {
                dialog.close();
            }
        });
        SaveScheduleTo(nullptr, state, path, static_cast<ScheduleFile>(kind));
        qInfo("the work stopped %lld ms after the %s", sinceCancel.elapsed(), qPrintable(how));

        QVERIFY(user.Acted());
        QCOMPARE(shown.Dialogs(), 1);
        QCOMPARE(shown.Boxes(), 0);
        QCOMPARE(Contents(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"long"});
        QCOMPARE(state.Schedule.RowCount(), periods + 1);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QVERIFY(std::none_of(windows.begin(), windows.end(), [](QWidget* widget) {
            return qobject_cast<QProgressDialog*>(widget) != nullptr;
        }));
    }

    // The dialog shows over the middle of the window it belongs to, titled by the work, its bar
    // named so for a screen reader; it is wide enough for a title bar to show the title whole in
    // bold beside an icon and three buttons of the title's height, and margins.
    void dialogIsCentredOnItsWindowAndNamed() {
        QWidget window;
        window.setGeometry(300, 200, 800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTemporaryDir dir;
        QRect dialogFrame;
        int titleRoom = 0;
        QString title;
        QString barName;
        const WhenDialogShows user([&](QProgressDialog& dialog) {
            dialogFrame = dialog.frameGeometry();
            title = dialog.windowTitle();
            QFont bold = dialog.font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            titleRoom = dialog.width() - metrics.horizontalAdvance(title) - 4 * metrics.height();
            QAccessibleInterface* bar =
                QAccessible::queryAccessibleInterface(dialog.findChild<QProgressBar*>());
            barName = bar->text(QAccessible::Name);
            dialog.cancel();
        });
        SaveScheduleTo(&window, SolvedForPayment(100000, 6, 10'000'000), dir.filePath("long.csv"),
                       ScheduleFile::Csv);
        QVERIFY(user.Acted());
        QCOMPARE(title, QString("Saving the amortization table"));
        QCOMPARE(barName, QString("Saving the amortization table"));
        QVERIFY2(titleRoom > 0, qPrintable(QString::number(titleRoom)));
        const QPoint offset = dialogFrame.center() - window.frameGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QString("%1, %2").arg(offset.x()).arg(offset.y())));
    }

    // Progress changes nothing of what is written.
    void exportNotCancelledIsAsBefore() {
        const LoanState state = SolvedForPayment(100000, 6, 3000);
        QTemporaryDir dir;
        SaveScheduleTo(nullptr, state, dir.filePath("with.pdf"), ScheduleFile::Pdf);
        QFile without(dir.filePath("without.pdf"));
        QVERIFY(without.open(QIODevice::WriteOnly));
        const print::ReportStyle style{.format = print::RegionalNumberFormat(),
                                       .publisherName = print::kPublisherSiteName};
        print::WriteReportsPdf(
            without, print::FilePaper(),
            {print::ResultsReport(state, style), print::ScheduleReport(state, style)});
        without.close();
        const QStringList pages = print::PdfPages(dir.filePath("with.pdf"));
        QVERIFY(pages.size() > 2);
        QCOMPARE(pages, print::PdfPages(dir.filePath("without.pdf")));
    }

    // While the work runs the windows take no input; a close stops the work, and only the window
    // that ends the program goes on to close.
    void windowsDuringTheWork_data() {
        QTest::addColumn<bool>("endsTheProgram");
        QTest::newRow("another window") << false;
        QTest::newRow("the main window") << true;
    }

    void windowsDuringTheWork() {
        QFETCH(bool, endsTheProgram);
        QWidget window;
        window.setAttribute(Qt::WA_QuitOnClose, endsTheProgram);
        auto* field = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        field->setFocus();

        QElapsedTimer clock;
        clock.start();
        LongWork work(&window, QStringLiteral("Testing"), 1'000'000);
        bool typed = false;
        std::int64_t rows = 0;
        while (work.Step(++rows)) {
            if (!typed && clock.elapsed() > 100) {
                QTest::keyClicks(field, "abc");
                typed = true;
            }
            if (clock.elapsed() > 700 && window.isVisible()) {
                window.close();
            }
            QVERIFY2(clock.elapsed() < 10'000, "the work was not stopped");
        }
        QVERIFY(work.Cancelled());
        QCOMPARE(field->text(), QString());
        QCOMPARE(window.isVisible(), !endsTheProgram);
    }

    void workerRunsOffThisThreadAndHandsItsFailureBack() {
        LongWork work(nullptr, QStringLiteral("Testing"), 10);
        QThread* ranOn = nullptr;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, work.RunOnWorker([&](const WorkControl&) {
            ranOn = QThread::currentThread();
            throw std::runtime_error("no space left on the device");
        }));
        QVERIFY(ranOn != nullptr);
        QVERIFY(ranOn != QThread::currentThread());
    }

    void workerPaintsPicturesOnThisThread() {
        LongWork work(nullptr, QStringLiteral("Testing"), 1);
        QThread* paintedOn = nullptr;
        const print::PagePainter paint =
            PaintedOnUserInterfaceThread([&](QPainter& painter, const QRectF& area) {
                paintedOn = QThread::currentThread();
                painter.fillRect(area, Qt::black);
            });
        QImage page(8, 8, QImage::Format_RGB32);
        page.fill(Qt::white);
        work.RunOnWorker([&](const WorkControl&) {
            QPainter painter(&page);
            paint(painter, QRectF(page.rect()));
        });
        QCOMPARE(paintedOn, QThread::currentThread());
        QCOMPARE(page.pixelColor(4, 4), QColor(Qt::black));
    }
};

QTEST_MAIN(LongWorkTest)
#include "long_work_test.moc"
