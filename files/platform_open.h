// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>

namespace ostrevo {

// Opens `file` read-only on the named path when, and only when, it is a regular file. The check
// is made on the opened descriptor, so a pipe or a device swapped in after any earlier look is
// still refused, and the opening itself never waits (a FIFO without a writer, a serial line).
// Returns the system's description of a failure, or nothing when `file` is open.
//
// The byte overload takes the path exactly as the operating system spells it, so a name that is
// not valid in the locale's encoding still reaches its file. This is the one place that speaks
// to the operating system directly; a port replaces only it.
std::optional<QString> open_regular_file(QFile& file, const QString& path);
std::optional<QString> open_regular_file(QFile& file, const QByteArray& native_path);

// What an existing path names, links followed; `Missing` also when it cannot be examined.
enum class NodeKind { Missing, Regular, Directory, Pipe, Device, Socket, Other };
NodeKind node_kind(const QString& path);

// The words for a kind of node that is not a regular file: "a folder", "a named pipe" ...
QString node_kind_text(NodeKind kind);

// "The file is not a regular file."
QString not_regular_text();

} // namespace ostrevo
