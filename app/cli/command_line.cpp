#include "app/cli/command_line.h"

#include "engine/catalogues.h"
#include "files/text_file.h"
#include "form/number_text.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QMap>
#include <array>
#include <utility>

namespace ostrevo {

namespace {

constexpr std::array<std::pair<QLatin1StringView, CliCommand>, 8> COMMANDS{{
    {QLatin1StringView("report"), CliCommand::Report},
    {QLatin1StringView("profile"), CliCommand::Profile},
    {QLatin1StringView("state"), CliCommand::State},
    {QLatin1StringView("raw"), CliCommand::Raw},
    {QLatin1StringView("positions"), CliCommand::Positions},
    {QLatin1StringView("sweep"), CliCommand::Sweep},
    {QLatin1StringView("compare"), CliCommand::Compare},
    {QLatin1StringView("solve"), CliCommand::Solve},
}};

const QLatin1StringView RAIL_STEP_OPTION("--rail-step");
const QLatin1StringView LEAD_IN_OPTION("--lead-in");
const QLatin1StringView FIELD_OPTION("--field");
const QLatin1StringView VALUES_OPTION("--values");
const QLatin1StringView FORMAT_OPTION("--format");
const QLatin1StringView VARY_OPTION("--vary");
const QLatin1StringView TARGET_OPTION("--target");

constexpr std::string_view USAGE_LINES[]{
    "Usage: ostrevo-cli COMMAND [PROFILE]",
    "       ostrevo-cli positions [PROFILE] [--rail-step UM] [--lead-in UM]",
    "       ostrevo-cli sweep [PROFILE] --field KEY --values V1,V2,...",
    "       ostrevo-cli compare [--format csv|json] PROFILE...",
    "       ostrevo-cli solve [PROFILE] --vary KEY --target LABEL=VALUE",
    "       ostrevo-cli --help | --version",
    "",
    "Builds the Ostrevo window without showing it, loads PROFILE (a file written by",
    "\"Save Profile...\") if one is given, lets the pending recalculation run, and prints:",
    "",
    "  report [PROFILE]   the results report, byte for byte as \"Save Results...\" writes it",
    "  profile [PROFILE]  the profile, byte for byte as \"Save Profile...\" writes it",
    "  state [PROFILE]    what the window shows, as JSON: applied, inputs, results, summary",
    "  raw [PROFILE]      the engine's data map and notes for the form, as JSON",
    "  positions          the focus positions of the plan as CSV, byte for byte as",
    "                     \"Export CSV...\" of \"Focus Positions...\" writes them;",
    "                     --rail-step rounds them to multiples of UM micrometres,",
    "                     --lead-in adds frame 0, an approach move to -UM (rounded up",
    "                     to whole rail steps); a UM of zero or less does neither",
    "  sweep              CSV: a header row (\"value\" and the 28 result labels), then",
    "                     one row per value with the results the window shows after",
    "                     the value is typed into the field KEY of the loaded form;",
    "                     KEY is a field name as in a profile (\"F-stop\"), a selector's",
    "                     value one of its items exactly; the field must be enabled",
    "  compare            the results of 1 to 8 rigs side by side (\"-\" is the start-up",
    "                     form, named \"start-up\"): CSV (the default) with a header",
    "                     \"Result\" and the rig names, a row per result label and a",
    "                     last row \"Summary\"; or JSON: {\"rigs\": [{\"name\", \"results\",",
    "                     \"summary\"}]}, results and summary as state gives them",
    "  solve              the value of the field KEY, within its physical range, whose",
    "                     result LABEL (a result label as in state) is nearest VALUE,",
    "                     as JSON: field, value (4 significant digits), result, target,",
    "                     achieved (the shown text) and exact; KEY is one of \"F-stop\",",
    "                     \"Object Magnification (i.e. 10:1)\", \"Extension Distance (mm)\",",
    "                     \"Tube Lens Focal Length (mm)\", \"Numerical Aperture (NA)\",",
    "                     \"Pupil Magnification\", \"Step Overlap (%)\", \"Wavelength (nm)\",",
    "                     \"CoC Factor (\u00D7 pixel) (optional)\", enabled for the rig",
    "  --help, -h         this text",
    "  --version          the program name and version",
    "",
    "Put \"--\" before a PROFILE whose name begins with a dash. UM is a decimal number",
    "with \".\" as decimal point. The values are split at every comma, so no value can",
    "hold one; an empty value clears a text field.",
    "Exit status: 0 success, 1 load error, 2 usage error, 3 the computation failed (raw,",
    "positions, sweep; positions and sweep then print \"Error: ...\" on standard error)",
    "or the target of solve is out of reach (\"Error: ...\" with the nearest value),",
    "4 standard output could not be written in full.",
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

// The options a command takes, each with a value.
bool takes_option(CliCommand command, const QString& name) {
    switch (command) {
    case CliCommand::Positions:
        return name == RAIL_STEP_OPTION || name == LEAD_IN_OPTION;
    case CliCommand::Sweep:
        return name == FIELD_OPTION || name == VALUES_OPTION;
    case CliCommand::Solve:
        return name == VARY_OPTION || name == TARGET_OPTION;
    default:
        return false;
    }
}

// A distance as the positions window reads its settings: surrounding blanks ignored, then the
// form's decimal reader. Empty or unreadable text has no value.
std::optional<double> micrometres(const QString& text) {
    const QByteArray bytes = text.trimmed().toUtf8();
    return parse_decimal(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// "--vary KEY" and "--target LABEL=VALUE", the value after the last "=" a decimal number.
bool read_solve_options(const QMap<QString, QString>& given, CliRequest& request) {
    if (!given.contains(VARY_OPTION) || !given.contains(TARGET_OPTION))
        return false;
    const QString target = given.value(TARGET_OPTION);
    const qsizetype equals = target.lastIndexOf(QLatin1Char('='));
    const std::optional<double> value =
        equals < 0 ? std::nullopt : micrometres(target.mid(equals + 1));
    if (!value)
        return false;
    request.field = given.value(VARY_OPTION);
    request.target_label = target.left(equals);
    request.target = *value;
    return true;
}

// compare: "--format csv|json" at most once and 1 to 8 profiles, "-" among them; after "--"
// only profiles.
std::optional<CliRequest> parse_compare(const QStringList& rest) {
    CliRequest request;
    request.command = CliCommand::Compare;
    std::optional<QString> format;
    bool options_ended = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString& argument = rest.at(i);
        if (!options_ended && argument == QLatin1StringView("--")) {
            options_ended = true;
        } else if (!options_ended && argument.startsWith(FORMAT_OPTION) && !format) {
            if (argument == FORMAT_OPTION && i + 1 < rest.size())
                format = rest.at(++i);
            else if (argument.startsWith(QLatin1StringView("--format=")))
                format = argument.mid(FORMAT_OPTION.size() + 1);
            else
                return std::nullopt;
        } else if (!options_ended && argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            return std::nullopt;
        } else {
            request.profiles.append(argument);
        }
    }
    if (format && *format != QLatin1StringView("csv") && *format != QLatin1StringView("json"))
        return std::nullopt;
    request.json = format == QLatin1StringView("json");
    if (request.profiles.isEmpty() || request.profiles.size() > 8)
        return std::nullopt;
    return request;
}

CliRequest request_for(CliCommand command) {
    CliRequest request;
    request.command = command;
    return request;
}

// The profile and the options of positions and sweep, in any order; after "--" only the profile.
std::optional<CliRequest> parse_options(CliCommand command, const QStringList& rest) {
    CliRequest request = request_for(command);
    QMap<QString, QString> given;
    bool options_ended = false;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QString& argument = rest.at(i);
        if (!options_ended && argument == QLatin1StringView("--")) {
            options_ended = true;
        } else if (!options_ended && argument.startsWith(QLatin1Char('-'))) {
            const qsizetype equals = argument.indexOf(QLatin1Char('='));
            const QString name = equals < 0 ? argument : argument.left(equals);
            if (!takes_option(command, name) || given.contains(name))
                return std::nullopt;
            if (equals < 0 && i + 1 >= rest.size())
                return std::nullopt;
            given.insert(name, equals < 0 ? rest.at(++i) : argument.mid(equals + 1));
        } else if (request.profile_path) {
            return std::nullopt;
        } else {
            request.profile_path = argument;
        }
    }

    for (const auto& [name, target] : {std::pair{RAIL_STEP_OPTION, &request.rail_step_um},
                                       std::pair{LEAD_IN_OPTION, &request.lead_in_um}}) {
        if (!given.contains(name))
            continue;
        *target = micrometres(given.value(name));
        if (!*target)
            return std::nullopt;
    }
    if (command == CliCommand::Sweep) {
        if (!given.contains(FIELD_OPTION) || !given.contains(VALUES_OPTION))
            return std::nullopt;
        request.field = given.value(FIELD_OPTION);
        request.values = given.value(VALUES_OPTION).split(QLatin1Char(','));
    }
    if (command == CliCommand::Solve && !read_solve_options(given, request))
        return std::nullopt;
    return request;
}

} // namespace

std::optional<CliRequest> parse_command_line(const QStringList& arguments) {
    const qsizetype separator = arguments.indexOf(QLatin1StringView("--"));
    const QStringList options = separator < 0 ? arguments : arguments.mid(0, separator);
    for (const QString& argument : options)
        if (is_help(argument))
            return request_for(CliCommand::Help);
    if (arguments == QStringList{QStringLiteral("--version")})
        return request_for(CliCommand::Version);

    if (arguments.isEmpty())
        return std::nullopt;
    const std::optional<CliCommand> command = command_named(arguments.front());
    if (!command)
        return std::nullopt;

    QStringList rest = arguments.mid(1);
    if (*command == CliCommand::Compare)
        return parse_compare(rest);
    if (*command == CliCommand::Positions || *command == CliCommand::Sweep ||
        *command == CliCommand::Solve)
        return parse_options(*command, rest);
    if (!rest.isEmpty() && rest.front() == QLatin1StringView("--"))
        rest.removeFirst();
    else if (!rest.isEmpty() && rest.front().startsWith(QLatin1Char('-')))
        return std::nullopt;
    if (rest.size() > 1)
        return std::nullopt;

    CliRequest request = request_for(*command);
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
