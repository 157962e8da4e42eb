// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/builtin_entries.h"

#include <QFile>
#include <array>

namespace ostrevo {
namespace {

struct TableFile {
    EntryKind kind;
    std::string_view resource; // a Qt resource path (library/CMakeLists.txt)
};
constexpr std::array<TableFile, 4> TABLES{{
    {EntryKind::Camera, ":/ostrevo/library/camera-bodies-database.csv"},
    {EntryKind::Camera, ":/ostrevo/library/camera-bodies-added.csv"},
    {EntryKind::Objective, ":/ostrevo/library/objectives.csv"},
    {EntryKind::CloseUp, ":/ostrevo/library/closeup-lenses.csv"},
}};

// The fields of one line; false when a quoted field is not closed or is followed by text.
bool split_line(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::string current;
    std::size_t i = 0;
    while (true) {
        if (i < line.size() && line[i] == '"') {
            for (++i;; ++i) {
                if (i >= line.size())
                    return false;
                if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                    current += '"';
                    ++i;
                } else if (line[i] == '"') {
                    ++i;
                    break;
                } else {
                    current += line[i];
                }
            }
            if (i < line.size() && line[i] != ',')
                return false;
        } else {
            const std::size_t comma = line.find(',', i);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            current.assign(line.substr(i, end - i));
            i = end;
        }
        fields.push_back(std::move(current));
        current.clear();
        if (i >= line.size())
            return true;
        ++i; // the comma
    }
}

} // namespace

CsvTable read_csv(const QByteArray& bytes) {
    CsvTable table;
    std::vector<std::string> header;
    std::vector<std::string> fields;
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::size_t start = 0;
    for (int number = 1; start < text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        if (!split_line(line, fields)) {
            table.problems.push_back(where + "unclosed quote");
        } else if (header.empty()) {
            header = fields;
        } else if (fields.size() != header.size()) {
            table.problems.push_back(where + std::to_string(fields.size()) + " fields, " +
                                     std::to_string(header.size()) + " columns");
        } else {
            EntryTexts row;
            for (std::size_t i = 0; i < header.size(); ++i)
                row.emplace(header[i], fields[i]);
            table.rows.push_back(std::move(row));
        }
    }
    return table;
}

TableEntries entries_of_table(EntryKind kind, const QByteArray& bytes, std::string_view table) {
    TableEntries result;
    CsvTable csv = read_csv(bytes);
    for (std::string& problem : csv.problems)
        result.problems.push_back(std::string(table) + ", " + problem);
    for (const EntryTexts& row : csv.rows) {
        auto entry = entry_from_texts(kind, row);
        if (Entry* made = std::get_if<Entry>(&entry))
            result.entries.push_back(std::move(*made));
        else
            result.problems.push_back(std::string(table) + ": " + std::get<std::string>(entry));
    }
    return result;
}

BuiltinTables read_builtin_tables() {
    BuiltinTables tables;
    for (const TableFile& file : TABLES) {
        QFile resource(
            QString::fromUtf8(file.resource.data(), static_cast<qsizetype>(file.resource.size())));
        if (!resource.open(QIODevice::ReadOnly)) {
            tables.problems.push_back(std::string(file.resource) + ": not compiled in");
            continue;
        }
        TableEntries read = entries_of_table(file.kind, resource.readAll(), file.resource);
        std::move(read.entries.begin(), read.entries.end(), std::back_inserter(tables.entries));
        std::move(read.problems.begin(), read.problems.end(), std::back_inserter(tables.problems));
    }
    return tables;
}

const std::vector<Entry>& builtin_entries() {
    static const std::vector<Entry> entries = read_builtin_tables().entries;
    return entries;
}

} // namespace ostrevo
