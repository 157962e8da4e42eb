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

// "{AppDataLocation}/rig-library.json".
QString default_own_entries_path();

// A missing file is an empty list. A file that is not an own-entries file (bad JSON, a member of
// the wrong type, an entry that does not read) is renamed to "{path}.corrupt-{yyyyMMdd-HHmmss}"
// and the list starts empty; when it cannot be renamed it stays, and the load is not writable.
OwnEntriesLoad load_own_entries(const QString& path);

// The file's bytes: four-space indentation, entries in list order, the kept ones after them.
QByteArray own_entries_json(const OwnEntriesFile& file);

// Writes through QSaveFile, so a failed save leaves the previous file whole; creates the folder.
// Returns the system's description of a failure.
std::optional<QString> save_own_entries(const QString& path, const OwnEntriesFile& file);

} // namespace ostrevo
