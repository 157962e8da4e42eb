#include "ui/mainwindow.h"

namespace ostrevo {

void MainWindow::save_profile() {}

void MainWindow::load_profile() {}

void MainWindow::save_results() {}

} // namespace ostrevo
