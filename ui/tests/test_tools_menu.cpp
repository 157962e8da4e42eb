// SPDX-License-Identifier: GPL-3.0-or-later
// The Tools windows follow the main window: they open on the last good calculation, refresh
// after every complete cycle and keep their content after a failed one.

#include "engine/focus_positions.h"
#include "ui/tools/aperture_chart_window.h"
#include "ui/tools/focus_positions_window.h"
#include "window_fixture.h"

#include <QMenuBar>
#include <QSignalSpy>
#include <QtTest>

using namespace ostrevo;
using namespace ostrevo::testing;

class ToolsMenuTest : public WindowSuite {
    Q_OBJECT

    QAction* tools_entry(int index) const {
        return window_->menuBar()->actions().at(1)->menu()->actions().at(index);
    }

private slots:
    void positionsOpenOnTheShownPlan() {
        tools_entry(1)->trigger();
        FocusPositionsWindow* positions = window_->_positions_window;
        QVERIFY(positions);
        QVERIFY(positions->isVisible());
        QVERIFY(!positions->isModal());
        // The default rig plans 356 frames of 8.43 µm.
        QCOMPARE(positions->plan().rows.size(), std::size_t{356});
        QCOMPARE(shown(*window_, u"Frames / Focus Steps"_s), u"356"_s);

        // A second trigger shows the same window.
        tools_entry(1)->trigger();
        QCOMPARE(window_->findChildren<FocusPositionsWindow*>().size(), 1);
    }

    void positionsFollowGoodCyclesOnly() {
        tools_entry(1)->trigger();
        FocusPositionsWindow* positions = window_->_positions_window;

        QVERIFY(set_fields(
            *window_, {{u"Stacking Driver"_s, u"Frame Count"_s}, {u"Frame Count"_s, u"100"_s}}));
        window_->calculate();
        QCOMPARE(positions->plan().rows.size(), std::size_t{100});

        // A failure in the sensor side (its square overflows) keeps the last plan on show.
        QVERIFY(set_fields(*window_, {{u"Sensor Width (mm)"_s, u"1e200"_s}}));
        window_->calculate();
        QCOMPARE(window_->summary->text(), u"Enter valid numbers to calculate."_s);
        QCOMPARE(positions->plan().rows.size(), std::size_t{100});
    }

    // A closed window costs the cycle nothing; opened again, it shows the latest good cycle.
    void closedPositionsCatchUpWhenOpenedAgain() {
        tools_entry(1)->trigger();
        FocusPositionsWindow* positions = window_->_positions_window;
        positions->close();
        QVERIFY(set_fields(
            *window_, {{u"Stacking Driver"_s, u"Frame Count"_s}, {u"Frame Count"_s, u"100"_s}}));
        window_->calculate();
        QCOMPARE(positions->plan().rows.size(), std::size_t{356});
        tools_entry(1)->trigger();
        QCOMPARE(positions->plan().rows.size(), std::size_t{100});
    }

    void chartOpensNonModalAndFollows() {
        QSignalSpy ready(window_.get(), &MainWindow::result_ready);
        tools_entry(0)->trigger();
        ApertureChartWindow* chart = window_->_chart_window;
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        QVERIFY(!chart->isModal());
        QCOMPARE(chart->parentWidget(), window_.get());
        window_->calculate();
        QCOMPARE(ready.count(), 1);
    }
};

QTEST_MAIN(ToolsMenuTest)
#include "test_tools_menu.moc"
