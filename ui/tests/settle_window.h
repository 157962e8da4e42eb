// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/mainwindow.h"
#include "ui/tests/tested_window.h"

#include <QCoreApplication>
#include <QTimer>

namespace ostrevo::testing {

// Lets the event loop deliver what is pending until the recalculation timer is idle. A running
// timer is brought forward to fire at the next pass of the loop: its timeout still arrives
// through the event loop, without the 180 ms wait.
inline void settle(TestedWindow& window) {
    QCoreApplication::processEvents();
    QTimer* timer = window._calc_timer;
    while (timer->isActive()) {
        const int interval = timer->interval();
        timer->start(0);
        while (timer->isActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        timer->setInterval(interval);
        QCoreApplication::processEvents();
    }
}

} // namespace ostrevo::testing
