#include "app/cli/cli.h"

#include "app/cli/json_text.h"
#include "app/cli/window_state.h"
#include "engine/catalogues.h"
#include "engine/focus_positions.h"
#include "files/report.h"
#include "files/text_file.h"
#include "ui/mainwindow.h"
#include "ui/result_groups.h"
#include "ui/tools/aperture_table.h"
#include "ui/tools/positions_text.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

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

QByteArray line(const QByteArray& text) {
    return text + from_view(NATIVE_EOL);
}

CliOutcome usage_error() {
    return {EXIT_USAGE_ERROR, {}, usage_text()};
}

CliOutcome computation_error(const QByteArray& description) {
    return {EXIT_COMPUTATION_FAILED, {}, line(QByteArrayLiteral("Error: ") + description)};
}

// Applies the request's profile, if any, and lets the recalculation it started run. Returns the
// number of fields applied (nothing without a profile), or the load error to print.
LoadResult<std::optional<int>> prepare(MainWindow& window, const CliRequest& request) {
    std::optional<int> applied;
    if (request.profile_path) {
        const LoadResult<int> loaded = window.load_profile_from(*request.profile_path);
        if (!loaded)
            return LoadResult<std::optional<int>>::failure(loaded.error());
        applied = *loaded;
    }
    settle(window);
    return applied;
}

// The rail positions of the plan the form computes, as "Export CSV..." of the positions window
// writes them.
CliOutcome positions_outcome(const MainWindow& window, const CliRequest& request) {
    OpticsResult result;
    try {
        result = compute_optics(window._collect_inputs());
    } catch (const std::exception& error) {
        return computation_error(QByteArray(error.what()));
    }
    FocusSettings settings;
    settings.rail_resolution_um = request.rail_step_um;
    settings.lead_in_um = request.lead_in_um;
    const FocusPlan plan = focus_positions(result.data, settings);
    return {EXIT_SUCCESS_STATUS, QByteArray::fromStdString(positions_csv(plan, NATIVE_EOL)), {}};
}

// Whether the value can be entered into the field as a user would: the field is enabled and,
// for a selector, the value is one of its items.
bool can_enter(const QWidget* field, const QString& value) {
    if (!field->isEnabled())
        return false;
    if (const auto* combo = qobject_cast<const QComboBox*>(field))
        return combo->findText(value) >= 0;
    return qobject_cast<const QLineEdit*>(field) != nullptr;
}

// Types the text into a text field, or selects the selector's item of that text.
void enter(QWidget* field, const QString& value) {
    if (auto* combo = qobject_cast<QComboBox*>(field))
        combo->setCurrentIndex(combo->findText(value));
    else if (auto* edit = qobject_cast<QLineEdit*>(field))
        edit->setText(value);
}

std::vector<std::string> sweep_header() {
    std::vector<std::string> header{"value"};
    for (const ResultGroup& group : RESULT_GROUPS)
        for (std::string_view label : group.labels)
            header.emplace_back(label);
    return header;
}

// The value and the shown text of every result, in result-group order.
std::vector<std::string> sweep_row(const QString& value, const ResultTexts& shown) {
    std::vector<std::string> row{value.toStdString()};
    for (const ResultGroup& group : RESULT_GROUPS)
        for (std::string_view label : group.labels) {
            const QString key = QString::fromUtf8(from_view(label));
            std::string text;
            for (const auto& [shown_label, shown_text] : shown)
                if (shown_label == key)
                    text = shown_text.toStdString();
            row.push_back(std::move(text));
        }
    return row;
}

// One row per value, each from a window of its own that loaded the profile and settled, so every
// value starts from the same form with nothing left over from the one before. The first window
// checks the field and the values before anything is computed.
CliOutcome sweep_outcome(const CliRequest& request) {
    auto window = std::make_unique<MainWindow>();
    if (!window->inputs.contains(request.field))
        return usage_error();
    LoadResult<std::optional<int>> prepared = prepare(*window, request);
    if (!prepared)
        return {EXIT_LOAD_ERROR, {}, load_error_text(prepared.error())};
    for (const QString& value : request.values)
        if (!can_enter(window->inputs.value(request.field), value))
            return usage_error();
    const QByteArray start = profile_text(window->inputs);

    std::string csv = csv_line(sweep_header());
    csv += NATIVE_EOL;
    for (qsizetype i = 0; i < request.values.size(); ++i) {
        if (i > 0) {
            window = std::make_unique<MainWindow>();
            prepared = prepare(*window, request);
            if (!prepared)
                return {EXIT_LOAD_ERROR, {}, load_error_text(prepared.error())};
            if (profile_text(window->inputs) != start)
                return {EXIT_LOAD_ERROR,
                        {},
                        load_error_text(QStringLiteral("the profile changed during the sweep"))};
        }
        const QString& value = request.values.at(i);
        enter(window->inputs.value(request.field), value);
        settle(*window);
        try {
            compute_optics(window->_collect_inputs());
        } catch (const std::exception& error) {
            return computation_error(QByteArrayLiteral("value \"") + value.toUtf8() +
                                     QByteArrayLiteral("\": ") + QByteArray(error.what()));
        }
        csv += csv_line(sweep_row(value, window->result_texts()));
        csv += NATIVE_EOL;
    }
    return {EXIT_SUCCESS_STATUS, QByteArray::fromStdString(csv), {}};
}

// Standard error carries the companion's own messages only; the toolkit's debug, info and warning
// chatter (a missing runtime directory, font lookups) would break scripts that read it.
void toolkit_message(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        const QByteArray text = message.toLocal8Bit() + '\n';
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    }
}

// False when the stream did not take every byte.
bool write_all(std::FILE* stream, const QByteArray& bytes) {
    const auto size = static_cast<std::size_t>(bytes.size());
    const bool written = size == 0 || std::fwrite(bytes.constData(), 1, size, stream) == size;
    return std::fflush(stream) == 0 && written;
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
    if (request.command == CliCommand::Sweep)
        return sweep_outcome(request);
    MainWindow window;
    const LoadResult<std::optional<int>> prepared = prepare(window, request);
    if (!prepared)
        return {EXIT_LOAD_ERROR, {}, load_error_text(prepared.error())};
    const std::optional<int> applied = *prepared;

    switch (request.command) {
    case CliCommand::Report:
        return {EXIT_SUCCESS_STATUS, report_text(window.result_texts(), window.inputs), {}};
    case CliCommand::Profile:
        return {EXIT_SUCCESS_STATUS, profile_text(window.inputs), {}};
    case CliCommand::State:
        return {EXIT_SUCCESS_STATUS, json_text(state_json(window, applied)), {}};
    case CliCommand::Raw:
        return raw_outcome(window);
    case CliCommand::Positions:
        return positions_outcome(window, request);
    case CliCommand::Sweep:
    case CliCommand::Help:
    case CliCommand::Version:
        break;
    }
    return usage_error();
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
    const bool output_written = write_all(stdout, outcome.out);
    write_all(stderr, outcome.err);
    if (!output_written) {
        // A script must not take a truncated report for a complete one. A reader that closed
        // the pipe early (head) asked for no more and gets no message.
        if (errno != EPIPE)
            write_all(stderr, QByteArray("Error: standard output could not be written\n"));
        return EXIT_OUTPUT_FAILED;
    }
    return outcome.exit_status;
}

} // namespace ostrevo
