// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/entry.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>
#include <vector>

namespace ostrevo {

// The user's own library entries as one JSON file in the user's data folder:
//   {"format": 1, "entries": [{"kind": "camera", "maker": ..., "model": ..., ...}, ...]}
// every entry member a string (entry_texts.h names them). Entries of a kind this program does
// not know, written by a later one, are kept and written back unchanged.
struct OwnEntriesFile {
    std::vector<Entry> entries;
    std::vector<QJsonObject> kept;
};

struct OwnEntriesLoad {
    OwnEntriesFile file;
    // Set when the file could not be used: what happened to it, for the user to read once.
    std::optional<QString> message;
    // False when a file that could not be read is still in place: saving would overwrite it.
    bool writable = true;
};

inline constexpr int OWN_ENTRIES_FORMAT = 1;

// "{AppDataLocation}/rig-library.json". The location follows the application name, so every
// program that reads the file sets the name first (TOOL_NAME, as the window's main does).
QString default_own_entries_path();

// How a load may treat the file: the window owns it; the command line only reads it.
enum class OwnFileUse { ReadWrite, ReadOnly };

// A missing file is an empty list. A file that is not an own-entries file (bad JSON, a member of
// the wrong type, an entry that does not read) is renamed to "{path}.corrupt-{yyyyMMdd-HHmmss}"
// and the list starts empty; when it cannot be renamed, or the use is ReadOnly, it stays and the
// load is not writable. A file of a later format is read, but not writable: saving would drop
// what this version does not know.
OwnEntriesLoad load_own_entries(const QString& path, OwnFileUse use = OwnFileUse::ReadWrite);

// The file's bytes: four-space indentation, entries in list order, the kept ones after them.
QByteArray own_entries_json(const OwnEntriesFile& file);

// Writes through QSaveFile, so a failed save leaves the previous file whole; creates the folder.
// Returns the system's description of a failure.
std::optional<QString> save_own_entries(const QString& path, const OwnEntriesFile& file);

} // namespace ostrevo
