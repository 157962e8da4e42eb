// SPDX-License-Identifier: GPL-3.0-or-later
// Prints, one per line, what the startup code finds from where this executable runs: the
// application directory, the icon file, the manual path with "found" or "missing", and whether
// the application icon loads. The install test places it in the installed application directory
// and starts it through a symbolic link.

#include "ui/mainwindow.h"
#include "ui/startup.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    using namespace ostrevo;
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    const QString manual = _manual_path(_app_dir(), MainWindow::MANUAL_FILENAME);
    out << "app_dir " << _app_dir() << '\n'
        << "icon_file " << _resolve_asset(QStringLiteral("di_zuvov_icon.ico")).value_or(QString())
        << '\n'
        << "manual " << manual << (QFileInfo::exists(manual) ? " found" : " missing") << '\n'
        << "icon " << (_app_icon().isNull() ? "empty" : "loaded") << '\n';
    return 0;
}
