#include "line_chart.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include "balance_line.h"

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
