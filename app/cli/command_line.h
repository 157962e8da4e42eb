#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

namespace ostrevo {

inline constexpr std::string_view CLI_NAME = "ostrevo-cli";

enum class CliCommand { Report, Profile, State, Raw, Positions, Sweep, Help, Version };

// What one run of the command-line companion is asked to do.
struct CliRequest {
    CliCommand command = CliCommand::Help;
    std::optional<QString> profile_path;
    // positions: the rail resolution and the backlash lead-in, in micrometres, as given.
    std::optional<double> rail_step_um;
    std::optional<double> lead_in_um;
    // sweep: the field key and the texts typed into it, one result row each.
    QString field;
    QStringList values;

    // Help and version need no window.
    bool needs_window() const {
        return command != CliCommand::Help && command != CliCommand::Version;
    }
};

// Reads the arguments that follow the program name. "--help" (or "-h") anywhere before "--" asks
// for help; "--version" must stand alone; otherwise a command name, then at most one profile path,
// which may follow "--" when it begins with a dash. positions and sweep also take their options
// ("--rail-step UM", "--lead-in UM"; "--field KEY", "--values V1,V2,...", both required), each
// at most once, before or after the profile, the value as the next argument or after "=". Anything
// else is a usage error: nothing.
std::optional<CliRequest> parse_command_line(const QStringList& arguments);

// The usage of every command, with a line ending after each line.
QByteArray usage_text();

// "ostrevo-cli 2.0.0" and a line ending.
QByteArray version_text();

} // namespace ostrevo
