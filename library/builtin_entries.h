// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/entry.h"
#include "library/entry_texts.h"

#include <QByteArray>
#include <string>
#include <vector>

namespace ostrevo {

// The rows of a comma-separated table: a header row names the columns, lines that begin with "#"
// are comments, a field may be quoted ("...") to hold commas or doubled quotes.
struct CsvTable {
    std::vector<EntryTexts> rows;
    std::vector<std::string> problems; // "line 12: ..." for each line that could not be read
};
CsvTable read_csv(const QByteArray& bytes);

// Reads one table of the given kind; each row that makes no entry is reported under `table`.
struct TableEntries {
    std::vector<Entry> entries;
    std::vector<std::string> problems;
};
TableEntries entries_of_table(EntryKind kind, const QByteArray& bytes, std::string_view table);

// The tables compiled into the program: camera bodies (the sensor database's rows, then the
// bodies added from the makers' specifications), objectives, close-up lenses.
struct BuiltinTables {
    std::vector<Entry> entries; // in the order of the tables
    std::vector<std::string> problems;
};
BuiltinTables read_builtin_tables();

// The built-in entries, read once; a row with a problem is left out (the tests keep it at none).
const std::vector<Entry>& builtin_entries();

} // namespace ostrevo
