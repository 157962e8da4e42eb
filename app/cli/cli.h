#pragma once

#include "app/cli/command_line.h"
#include "files/profile.h"

#include <QByteArray>
#include <QString>

namespace ostrevo {

class MainWindow;

inline constexpr int EXIT_SUCCESS_STATUS = 0;
inline constexpr int EXIT_LOAD_ERROR = 1;
inline constexpr int EXIT_USAGE_ERROR = 2;
inline constexpr int EXIT_COMPUTATION_FAILED = 3;
// Standard output could not be written in full (a full disk, a closed pipe).
inline constexpr int EXIT_OUTPUT_FAILED = 4;

// What a run prints and how it ends: the exact bytes for standard output and standard error.
struct CliOutcome {
    int exit_status = EXIT_SUCCESS_STATUS;
    QByteArray out;
    QByteArray err;
};

// Lets the event loop deliver what is pending until the recalculation timer is idle. A running
// timer is brought forward to fire at the next pass of the loop: its timeout still arrives
// through the event loop and runs whatever the window connected to it, without the 180 ms wait.
void settle(MainWindow& window);

// Builds the window, applies the request's profile and prints; sweep builds one window per value.
// Needs a QApplication; only the commands that need a window may be passed.
CliOutcome run_window_command(const CliRequest& request);

// The whole run for the arguments that follow the program name; a QApplication must exist when
// the request needs a window.
CliOutcome run_cli(const QStringList& arguments);

// The process entry: reads the arguments, answers usage, help and version without starting the
// toolkit, otherwise creates the application on the offscreen platform (unless QT_QPA_PLATFORM
// names one), runs the command and writes its bytes to the standard streams.
int cli_main(int argc, char** argv);

} // namespace ostrevo
