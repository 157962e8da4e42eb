// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/user_entries.h"

#include "library/entry_texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QStandardPaths>

namespace ostrevo {
namespace {

const QLatin1StringView FORMAT_MEMBER("format");
const QLatin1StringView ENTRIES_MEMBER("entries");
const QLatin1StringView KIND_MEMBER("kind");

// Why the document is not an own-entries file; nothing when it is one.
std::optional<QString> read_document(const QByteArray& bytes, OwnEntriesFile& file) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return error.errorString();
    if (!document.isObject())
        return QStringLiteral("the file does not hold a JSON object");
    const QJsonObject root = document.object();
    if (!root.value(FORMAT_MEMBER).isDouble())
        return QStringLiteral("the format number is missing");
    if (!root.value(ENTRIES_MEMBER).isArray())
        return QStringLiteral("the entries list is missing");
    const QJsonArray entries = root.value(ENTRIES_MEMBER).toArray();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString where = QStringLiteral("entry %1: ").arg(i + 1);
        if (!entries.at(i).isObject())
            return where + QStringLiteral("not an object");
        const QJsonObject object = entries.at(i).toObject();
        if (!object.value(KIND_MEMBER).isString())
            return where + QStringLiteral("no kind");
        const std::optional<EntryKind> kind =
            kind_from_id(object.value(KIND_MEMBER).toString().toStdString());
        if (!kind) {
            file.kept.push_back(object);
            continue;
        }
        EntryTexts texts;
        for (auto it = object.begin(); it != object.end(); ++it)
            if (it.value().isString())
                texts.emplace(it.key().toStdString(), it.value().toString().toStdString());
        auto made = entry_from_texts(*kind, texts);
        if (const std::string* problem = std::get_if<std::string>(&made))
            return where + QString::fromStdString(*problem);
        Entry entry = std::get<Entry>(std::move(made));
        entry.own = true;
        entry.source = std::string(OWN_SOURCE);
        file.entries.push_back(std::move(entry));
    }
    return std::nullopt;
}

// A name beside the file that no file has yet.
QString aside_path(const QString& path) {
    const QString stem = path + QStringLiteral(".corrupt-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString candidate = stem;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = stem + QLatin1Char('-') + QString::number(n);
    return candidate;
}

OwnEntriesLoad set_aside(const QString& path, const QString& reason, OwnFileUse use) {
    OwnEntriesLoad load;
    if (use == OwnFileUse::ReadOnly) {
        load.writable = false;
        load.message = QStringLiteral("The own entries file %1 could not be read (%2); own "
                                      "entries are left out.")
                           .arg(QDir::toNativeSeparators(path), reason);
        return load;
    }
    const QString aside = aside_path(path);
    if (QFile::rename(path, aside)) {
        load.message =
            QStringLiteral("The own entries file %1 could not be read (%2). It was kept "
                           "as %3; the library starts without own entries.")
                .arg(QDir::toNativeSeparators(path), reason, QDir::toNativeSeparators(aside));
    } else {
        load.writable = false;
        load.message = QStringLiteral("The own entries file %1 could not be read (%2) and could "
                                      "not be renamed. It is left as it is and own entries "
                                      "cannot be saved until it is moved away.")
                           .arg(QDir::toNativeSeparators(path), reason);
    }
    return load;
}

} // namespace

QString default_own_entries_path() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/rig-library.json");
}

OwnEntriesLoad load_own_entries(const QString& path, OwnFileUse use) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        OwnEntriesLoad load;
        load.writable = false;
        load.message = QStringLiteral("The own entries file %1 could not be opened (%2); own "
                                      "entries cannot be saved until it can be.")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        return load;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    OwnEntriesLoad load;
    if (const std::optional<QString> reason = read_document(bytes, load.file))
        return set_aside(path, *reason, use);
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    load.writable =
        use == OwnFileUse::ReadWrite && root.value(FORMAT_MEMBER).toDouble() <= OWN_ENTRIES_FORMAT;
    return load;
}

QByteArray own_entries_json(const OwnEntriesFile& file) {
    QJsonArray entries;
    for (const Entry& entry : file.entries) {
        QJsonObject object{
            {KIND_MEMBER, QString::fromUtf8(kind_id(entry.kind()).data(),
                                            static_cast<qsizetype>(kind_id(entry.kind()).size()))}};
        for (const auto& [name, text] : texts_of(entry))
            object.insert(QString::fromStdString(name), QString::fromStdString(text));
        entries.append(object);
    }
    for (const QJsonObject& object : file.kept)
        entries.append(object);
    const QJsonObject root{{FORMAT_MEMBER, OWN_ENTRIES_FORMAT}, {ENTRIES_MEMBER, entries}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<QString> save_own_entries(const QString& path, const OwnEntriesFile& file) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return QStringLiteral("Cannot create the folder %1")
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return out.errorString();
    const QByteArray bytes = own_entries_json(file);
    // A short write is a failure too; commit() then never replaces the old file.
    if (out.write(bytes) != bytes.size()) {
        const QString description = out.errorString();
        out.cancelWriting();
        return description;
    }
    if (!out.commit())
        return out.errorString();
    return std::nullopt;
}

} // namespace ostrevo
