// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace ostrevo::testing {

// Fails the running test when a modal dialog turns up, instead of letting it block the suite:
// each dialog found is recorded by its title and closed (a closed question counts as "No"). The
// check runs from the event loop, so it also reaches a dialog's own nested loop.
class ModalWatchdog : public QObject {
public:
    ModalWatchdog() {
        timer_.setInterval(20);
        connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::check);
        timer_.start();
    }
    const QStringList& seen() const { return seen_; }
    QStringList take() { return std::exchange(seen_, {}); }

private:
    void check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen_ << modal->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QTimer timer_;
    QStringList seen_;
};

} // namespace ostrevo::testing
