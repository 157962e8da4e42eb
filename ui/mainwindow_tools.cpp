// The Tools menu: windows beside the main one that follow its calculations.

#include "ui/mainwindow.h"
#include "ui/startup.h"
#include "ui/tools/aperture_chart_window.h"
#include "ui/tools/focus_positions_window.h"

namespace ostrevo {

namespace {

// Creates the window on first use and connects it to every later good cycle; a failed cycle
// leaves it showing its last content.
template <typename Window>
void open_tool(MainWindow& main, Window*& window) {
    if (!window) {
        window = new Window(&main);
        QObject::connect(&main, &MainWindow::result_ready, window, &Window::refresh);
        if (const auto& last = main.model().last_good())
            window->refresh(last->inputs, last->result);
    }
    fit_to_screen(window);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void MainWindow::_open_aperture_chart() {
    open_tool(*this, _chart_window);
}

void MainWindow::_open_focus_positions() {
    open_tool(*this, _positions_window);
}

} // namespace ostrevo
