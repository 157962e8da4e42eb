#include "app/cli/command_line.h"

#include "engine/catalogues.h"
#include "files/text_file.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <array>
#include <utility>

namespace ostrevo {

namespace {

constexpr std::array<std::pair<QLatin1StringView, CliCommand>, 4> COMMANDS{{
    {QLatin1StringView("report"), CliCommand::Report},
    {QLatin1StringView("profile"), CliCommand::Profile},
    {QLatin1StringView("state"), CliCommand::State},
    {QLatin1StringView("raw"), CliCommand::Raw},
}};

constexpr std::array<std::string_view, 15> USAGE_LINES{
    "Usage: ostrevo-cli COMMAND [PROFILE]",
    "       ostrevo-cli --help | --version",
    "",
    "Builds the Ostrevo window without showing it, loads PROFILE (a file written by",
    "\"Save Profile...\") if one is given, lets the pending recalculation run, and prints:",
    "",
    "  report [PROFILE]   the results report, byte for byte as \"Save Results...\" writes it",
    "  profile [PROFILE]  the profile, byte for byte as \"Save Profile...\" writes it",
    "  state [PROFILE]    what the window shows, as JSON: applied, inputs, results, summary",
    "  raw [PROFILE]      the engine's data map and notes for the form, as JSON",
    "  --help, -h         this text",
    "  --version          the program name and version",
    "",
    "Put \"--\" before a PROFILE whose name begins with a dash.",
    "Exit status: 0 success, 1 load error, 2 usage error, 3 the computation failed (raw).",
};

bool is_help(const QString& argument) {
    return argument == QLatin1StringView("--help") || argument == QLatin1StringView("-h");
}

std::optional<CliCommand> command_named(const QString& name) {
    for (const auto& [text, command] : COMMANDS)
        if (name == text)
            return command;
    return std::nullopt;
}

} // namespace

std::optional<CliRequest> parse_command_line(const QStringList& arguments) {
    const qsizetype separator = arguments.indexOf(QLatin1StringView("--"));
    const QStringList options = separator < 0 ? arguments : arguments.mid(0, separator);
    for (const QString& argument : options)
        if (is_help(argument))
            return CliRequest{CliCommand::Help, std::nullopt};
    if (arguments == QStringList{QStringLiteral("--version")})
        return CliRequest{CliCommand::Version, std::nullopt};

    if (arguments.isEmpty())
        return std::nullopt;
    const std::optional<CliCommand> command = command_named(arguments.front());
    if (!command)
        return std::nullopt;

    QStringList rest = arguments.mid(1);
    if (!rest.isEmpty() && rest.front() == QLatin1StringView("--"))
        rest.removeFirst();
    else if (!rest.isEmpty() && rest.front().startsWith(QLatin1Char('-')))
        return std::nullopt;
    if (rest.size() > 1)
        return std::nullopt;

    CliRequest request{*command, std::nullopt};
    if (!rest.isEmpty())
        request.profile_path = rest.front();
    return request;
}

QByteArray usage_text() {
    QByteArray text;
    for (std::string_view line : USAGE_LINES) {
        text.append(line.data(), static_cast<qsizetype>(line.size()));
        text.append(NATIVE_EOL.data(), static_cast<qsizetype>(NATIVE_EOL.size()));
    }
    return text;
}

QByteArray version_text() {
    QByteArray text(CLI_NAME.data(), static_cast<qsizetype>(CLI_NAME.size()));
    text.append(' ');
    text.append(VERSION.data(), static_cast<qsizetype>(VERSION.size()));
    text.append(NATIVE_EOL.data(), static_cast<qsizetype>(NATIVE_EOL.size()));
    return text;
}

} // namespace ostrevo
