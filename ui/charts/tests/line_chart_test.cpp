#include "line_chart.h"

#include <QAccessible>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include "balance_line.h"
#include "chart_text.h"

using namespace std::chrono;
using namespace tavrino;
using namespace tavrino::ui;

namespace {

QCategoryAxis& Axis(LineChart& chart, Qt::Orientation orientation) {
    return *static_cast<QCategoryAxis*>(chart.chart()->axes(orientation).front());
}

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    return dark;
}

// A loan's balance from 100,000 at the start of 2025 down to 0 at the start of 2055.
QList<ChartLine> TwoLines() {
    return {{.name = "With extras", .points = {{2025, 100000}, {2040, 40000}, {2050, 0}}},
            {.name = "Without extras", .points = {{2025, 100000}, {2040, 60000}, {2055, 0}}}};
}

}  // namespace

class LineChartTest : public QObject {
    Q_OBJECT

private slots:
    void YearPositionCountsTheDaysOfTheYear_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<unsigned>("month");
        QTest::addColumn<unsigned>("day");
        QTest::addColumn<double>("position");
        QTest::newRow("new year") << 2025 << 1u << 1u << 2025.0;
        QTest::newRow("2 July, 182 days in") << 2025 << 7u << 2u << 2025 + 182.0 / 365;
        QTest::newRow("last day of a leap year") << 2024 << 12u << 31u << 2024 + 365.0 / 366;
    }
    void YearPositionCountsTheDaysOfTheYear() {
        QFETCH(int, year);
        QFETCH(unsigned, month);
        QFETCH(unsigned, day);
        QFETCH(double, position);
        QCOMPARE(YearPosition(sys_days{std::chrono::year{year} / month / day}), position);
    }

    void YearPositionGoesBeyondTheYearsOfTheCalendarTypes() {
        // Ten million weekly payments end some 190,000 years from now.
        QCOMPARE(YearPosition(StartOfYear(192'000)), 192'000.0);
    }

    void BalanceLinePlacesEachPointAtItsDate() {
        const ChartLine line =
            BalanceLine("Balance", {{.period = 0, .date = sys_days{2025y / 1 / 1}, .balance = 1000},
                                    {.period = 1, .date = sys_days{2026y / 1 / 1}, .balance = 0}});
        QCOMPARE(line.name, QString("Balance"));
        QCOMPARE(line.points, (QList<QPointF>{{2025, 1000}, {2026, 0}}));
    }

    void AxesAreLabelledInRoundYearsAndAmounts() {
        LineChart chart("Balance");
        chart.SetLines(TwoLines());
        QCOMPARE(Axis(chart, Qt::Horizontal).categoriesLabels(),
                 (QStringList{"2025", "2030", "2035", "2040", "2045", "2050", "2055"}));
        QCOMPARE(Axis(chart, Qt::Vertical).categoriesLabels(),
                 (QStringList{"0", "20,000", "40,000", "60,000", "80,000", "100,000"}));
        QCOMPARE(chart.chart()->series().size(), 2);
        QCOMPARE(chart.chart()->series()[1]->name(), QString("Without extras"));
    }

    void ChartTextWritesAmountsAndMonths_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("grouped") << 100000.0 << "100,000.00";
        QTest::newRow("zero shows its digit") << 0.0 << "0.00";
        QTest::newRow("under 1") << 0.5 << "0.50";
        QTest::newRow("rounded half away from zero") << 1234567.125 << "1,234,567.13";
        QTest::newRow("a hair below zero") << -0.001 << "0.00";
        QTest::newRow("negative under 1") << -0.25 << "-0.25";
    }
    void ChartTextWritesAmountsAndMonths() {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(ChartAmountText(amount), text);
    }

    void BalanceRunGoesFromTheFirstPointToTheLast() {
        const std::vector<BalancePoint> curve = {
            {.period = 0, .date = sys_days{2026y / 12 / 1}, .balance = 100000},
            {.period = 1, .date = sys_days{2027y / 1 / 31}, .balance = 99900.45},
            {.period = 214, .date = sys_days{2044y / 10 / 1}, .balance = 0}};
        QCOMPARE(BalanceRunText(curve),
                 QString("from 100,000.00 in December 2026 to 0.00 in October 2044"));
        QCOMPARE(BalanceRunText({}), QString());
        QCOMPARE(ChartMonthText(sys_days{2027y / 1 / 31}), QString("January 2027"));
    }

    // Assistive technology reads the chart as one picture named by its title and described by
    // the window's words; the keyboard reaches it, and a frame in the highlight colour shows it.
    void ChartIsNamedDescribedAndFocusable() {
        QWidget window;
        auto* before = new QPushButton("Before", &window);
        auto* chart = new LineChart("Balance", &window);
        chart->SetLines(TwoLines());
        chart->setAccessibleDescription("Balance from 100,000.00 in January 2025 to 0.00");
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        layout->addWidget(chart);
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(chart);
        QCOMPARE(accessible->role(), QAccessible::Chart);
        QCOMPARE(accessible->text(QAccessible::Name), QString("Balance"));
        QCOMPARE(accessible->text(QAccessible::Description),
                 QString("Balance from 100,000.00 in January 2025 to 0.00"));
        QCOMPARE(accessible->childCount(), 0);
        chart->setAccessibleName("Balance of each loan");
        QCOMPARE(accessible->text(QAccessible::Name), QString("Balance of each loan"));

        const QColor highlight = chart->palette().color(QPalette::Highlight);
        const auto highlightPixels = [&] {
            const QImage image = chart->grab().toImage();
            int found = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    found += image.pixel(x, y) == highlight.rgb();
                }
            }
            return found;
        };
        QVERIFY(accessible->state().focusable);
        QVERIFY(!accessible->state().focused);
        QCOMPARE(highlightPixels(), 0);
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), chart);
        QVERIFY(accessible->state().focused);
        // A frame two pixels wide around the chart.
        QVERIFY2(highlightPixels() > 2 * (chart->width() + chart->height()),
                 qPrintable(QString::number(highlightPixels())));
        QTest::keyClick(chart, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(highlightPixels(), 0);
    }

    void ChartFollowsThePalette() {
        LineChart chart("Balance");
        chart.SetLines(TwoLines());
        chart.resize(600, 400);
        chart.setPalette(DarkPalette());
        const QColor ground(0x20, 0x20, 0x20);
        const QColor text(0xee, 0xee, 0xee);
        QCOMPARE(chart.chart()->backgroundBrush().color(), ground);
        QCOMPARE(chart.chart()->titleBrush().color(), text);
        QCOMPARE(chart.chart()->legend()->labelColor(), text);
        QCOMPARE(Axis(chart, Qt::Horizontal).labelsColor(), text);
        QCOMPARE(Axis(chart, Qt::Vertical).labelsColor(), text);

        // The two lines differ from each other and stand out from the dark ground.
        const auto colourOf = [&](int k) {
            return static_cast<QLineSeries*>(chart.chart()->series()[k])->pen().color();
        };
        QVERIFY(colourOf(0) != colourOf(1));
        for (int k : {0, 1}) {
            QVERIFY2(colourOf(k).lightness() > ground.lightness() + 100,
                     qPrintable(colourOf(k).name()));
        }

        // And they are drawn: the image holds pixels of each line's colour.
        const QImage image = chart.grab().toImage();
        QCOMPARE(image.pixelColor(2, 2), ground);
        for (int k : {0, 1}) {
            int found = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    found += image.pixel(x, y) == colourOf(k).rgb();
                }
            }
            QVERIFY2(found > 20, qPrintable(colourOf(k).name()));
        }
    }
};

QTEST_MAIN(LineChartTest)
#include "line_chart_test.moc"
