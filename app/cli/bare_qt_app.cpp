// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QTimer>

// Starts an application on the offscreen platform (unless QT_QPA_PLATFORM names one), runs the
// event loop for one pass and ends: the cost every run of ostrevo-cli pays before its own work.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
