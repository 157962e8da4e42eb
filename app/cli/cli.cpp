#include "app/cli/cli.h"

#include "app/cli/json_text.h"
#include "app/cli/window_state.h"
#include "engine/catalogues.h"
#include "files/report.h"
#include "files/text_file.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <exception>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#endif

namespace ostrevo {

namespace {

QByteArray load_error_text(const QString& description) {
    QByteArray text = QByteArrayLiteral("Load error: ") + description.toUtf8();
    text.append(NATIVE_EOL.data(), static_cast<qsizetype>(NATIVE_EOL.size()));
    return text;
}

// The engine's result for the form as it stands, or {"error": ...} when the computation fails.
CliOutcome raw_outcome(const MainWindow& window) {
    try {
        return {
            EXIT_SUCCESS_STATUS, json_text(raw_json(compute_optics(window._collect_inputs()))), {}};
    } catch (const std::exception& error) {
        const nlohmann::ordered_json failure{{"error", std::string(error.what())}};
        return {EXIT_COMPUTATION_FAILED, json_text(failure), {}};
    }
}

QByteArray from_view(std::string_view text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Standard error carries the companion's own messages only; the toolkit's debug, info and warning
// chatter (a missing runtime directory, font lookups) would break scripts that read it.
void toolkit_message(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        const QByteArray text = message.toLocal8Bit() + '\n';
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    }
}

void write_all(std::FILE* stream, const QByteArray& bytes) {
    if (bytes.isEmpty())
        return;
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void settle(MainWindow& window) {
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

CliOutcome run_window_command(const CliRequest& request) {
    MainWindow window;
    std::optional<int> applied;
    if (request.profile_path) {
        const LoadResult<int> loaded = window.load_profile_from(*request.profile_path);
        if (!loaded)
            return {EXIT_LOAD_ERROR, {}, load_error_text(loaded.error())};
        applied = *loaded;
    }
    settle(window);

    switch (request.command) {
    case CliCommand::Report:
        return {EXIT_SUCCESS_STATUS, report_text(window.result_texts(), window.inputs), {}};
    case CliCommand::Profile:
        return {EXIT_SUCCESS_STATUS, profile_text(window.inputs), {}};
    case CliCommand::State:
        return {EXIT_SUCCESS_STATUS, json_text(state_json(window, applied)), {}};
    case CliCommand::Raw:
        return raw_outcome(window);
    case CliCommand::Help:
    case CliCommand::Version:
        break;
    }
    return {EXIT_USAGE_ERROR, {}, usage_text()};
}

CliOutcome run_cli(const QStringList& arguments) {
    const std::optional<CliRequest> request = parse_command_line(arguments);
    if (!request)
        return {EXIT_USAGE_ERROR, {}, usage_text()};
    if (request->command == CliCommand::Help)
        return {EXIT_SUCCESS_STATUS, usage_text(), {}};
    if (request->command == CliCommand::Version)
        return {EXIT_SUCCESS_STATUS, version_text(), {}};
    return run_window_command(*request);
}

int cli_main(int argc, char** argv) {
#ifdef Q_OS_WIN
    // The bytes are written exactly as made: no text-mode translation of line endings.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    CliOutcome outcome;
    const std::optional<CliRequest> request = parse_command_line(arguments);
    if (request && request->needs_window()) {
        qInstallMessageHandler(toolkit_message);
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Only the program name goes to the toolkit, so that a profile path can never be taken
        // for one of the toolkit's own options.
        int toolkit_argc = 1;
        QApplication app(toolkit_argc, argv);
        QApplication::setApplicationName(QString::fromUtf8(from_view(TOOL_NAME)));
        QApplication::setApplicationVersion(QString::fromUtf8(from_view(VERSION)));
        // The platform plugin is loaded by now. The companion reads and writes no images, yet the
        // menu bar's built-in icon would make the toolkit open every image-format plugin on the
        // system to probe it; with no plugin folders left to search it uses its built-in reader.
        QCoreApplication::setLibraryPaths({});
        outcome = run_window_command(*request);
    } else {
        outcome = run_cli(arguments);
    }
    write_all(stdout, outcome.out);
    write_all(stderr, outcome.err);
    return outcome.exit_status;
}

} // namespace ostrevo
