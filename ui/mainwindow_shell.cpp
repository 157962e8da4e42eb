#include "ui/mainwindow.h"

#include <QShowEvent>

namespace ostrevo {

void MainWindow::_open_manual() {}

void MainWindow::_about() {}

void MainWindow::showEvent(QShowEvent* event) { QMainWindow::showEvent(event); }

} // namespace ostrevo
