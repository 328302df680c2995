// The main paths under the user's regional settings: what is typed, what a solve shows, the grid
// and both reports all use the separators of the locale the program runs in. CTest runs this
// program under C, en_US and de_DE.
#include <QApplication>
#include <QLocale>
#include <QTest>
#include <optional>

#include "publisher.h"
#include "recording_facility.h"
#include "regional_format.h"
#include "results_report.h"
#include "schedule_grid.h"
#include "schedule_report.h"
#include "ui_fonts.h"
#include "window_test_support.h"

using tavrino::ui::testing::BoxCloser;
using tavrino::ui::testing::OpenWindow;
using tavrino::ui::testing::ShownScheduleWindow;

namespace {

// A text written with "." as the decimal and "," as the thousands separator, in the separators of
// the locale under test: de_DE swaps the two.
QString Local(QString text) {
    if (QLocale::system().decimalPoint() == QLatin1Char(',')) {
        text.replace(',', '\x01').replace('.', ',').replace('\x01', '.');
    }
    return text;
}

// The same number written the other way round, which the locale under test does not read.
QString Foreign(QString text) {
    text.replace(',', '\x01').replace('.', ',').replace('\x01', '.');
    return Local(text);
}

bool Contains(const std::vector<std::string>& lines, const QString& text) {
    const std::string wanted = text.toStdString();
    for (const std::string& line : lines) {
        if (line.find(wanted) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

class RegionalSettingsTest : public QObject {
    Q_OBJECT

private:
    std::optional<OpenWindow> ui_;

    // The payment of a 30-year mortgage of 100,000 at 6 %, solved with its button.
    void SolveMortgagePayment() {
        ui_->Enter("txtPV", Local("100,000"));
        ui_->Enter("txti", "6");
        ui_->Enter("txtn", "360");
        QTest::mouseClick(ui_->Find<QWidget>("cmdCalcpmt"), Qt::LeftButton);
    }

private slots:
    void initTestCase() {
        tavrino::ui::InstallFontSubstitutes();
        const QString name = QLocale::system().name();
        QVERIFY2(name == "C" || name == "en_US" || name == "de_DE",
                 qPrintable("run under C, en_US or de_DE, not " + name));
    }
    void init() { ui_.emplace(); }
    void cleanup() { ui_.reset(); }

    void zeroTextsAreNumbersOfTheLocale() {
        for (const char* field : {"txtPV", "txtpmt", "txtFV"}) {
            QCOMPARE(ui_->Field(field)->text(), Local("0.00"));
        }
        // Tab through every field untouched: each zero text passes validation.
        BoxCloser boxes;
        for (int stop = 0; stop < 15; ++stop) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QVERIFY(boxes.Seen().isEmpty());
    }

    void fieldsReadTheLocalForm() {
        ui_->Enter("txtPV", Local("1,234.56"));
        QCOMPARE(ui_->state.PV, 1234.56);
        QCOMPARE(ui_->Field("txtPV")->text(), Local("1,234.56"));
        ui_->Enter("txti", Local("0.25"));
        QCOMPARE(ui_->state.i, 0.25);
    }

    void fieldsRejectTheForeignForm() {
        ui_->Enter("txtPV", "5");
        BoxCloser boxes;
        ui_->Enter("txtPV", Foreign("1,234.56"));
        QTRY_COMPARE(boxes.Seen().size(), 1);
        QCOMPARE(boxes.Seen().front().text, QString("The value entered must be numeric"));
        QCOMPARE(ui_->state.PV, 5.0);
    }

    void solvedValueShowsTheLocalSeparator() {
        SolveMortgagePayment();
        QCOMPARE(ui_->Field("txtpmt")->text(), Local("599.55"));
    }

    void gridShowsTheLocalSeparators() {
        SolveMortgagePayment();
        QTest::mouseClick(ui_->Find<QWidget>("cmdAmort"), Qt::LeftButton);
        QTRY_VERIFY(ShownScheduleWindow() != nullptr);
        const auto* grid = ShownScheduleWindow()->findChild<tavrino::ui::ScheduleGrid*>("flxAmort");
        QVERIFY(grid != nullptr);
        const QStringList row1 = {"1", Local("599.55"), Local("500.00"), Local("99.55"),
                                  Local("99,900.45")};
        const QStringList totals = {"Total", Local("215,838.19"), Local("115,838.19"),
                                    Local("100,000.00"), " "};
        for (int col = 0; col < 5; ++col) {
            QCOMPARE(grid->Text(1, col), row1[col]);
            QCOMPARE(grid->Text(361, col), totals[col]);
        }
    }

    void reportsUseTheLocalSeparators() {
        SolveMortgagePayment();
        tavrino::print::RecordingFacility results;
        WriteResultsReport(results, ui_->state, tavrino::print::RegionalNumberFormat(),
                           tavrino::print::kPublisherSiteName);
        for (const char* value : {"100,000.00", "599.55", "6.000 %", "215,838.19", "115,838.19"}) {
            QVERIFY2(Contains(results.Lines(), Local(value)), value);
        }
        tavrino::print::RecordingFacility schedule;
        WriteScheduleReport(schedule, ui_->state, tavrino::print::RegionalNumberFormat(),
                            tavrino::print::kPublisherSiteName);
        for (const char* value : {"99,900.45", "215,838.19", "100,000.00"}) {
            QVERIFY2(Contains(schedule.Lines(), Local(value)), value);
        }
    }
};

QTEST_MAIN(RegionalSettingsTest)
#include "regional_settings_test.moc"
