// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/pinned_rigs.h"

#include "files/text_file.h"
#include "form/catalogue.h"
#include "model/compare.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

namespace ostrevo {

namespace {

using namespace Qt::Literals::StringLiterals;

const QString RIGS = u"rigs"_s;
const QString NAME = u"name"_s;
const QString FIELDS = u"fields"_s;

// A rig of the file, or nothing when the entry is not one: a name and a text for every field.
std::optional<PinnedRig> read_rig(const QJsonValue& entry) {
    const QJsonObject object = entry.toObject();
    if (!object.value(NAME).isString() || !object.value(FIELDS).isObject())
        return std::nullopt;
    PinnedRig rig{object.value(NAME).toString(), {}};
    const QJsonObject fields = object.value(FIELDS).toObject();
    for (std::string_view key : form_order()) {
        const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        if (!fields.value(name).isString())
            return std::nullopt;
        rig.fields.emplace_back(name, fields.value(name).toString());
    }
    return rig;
}

std::optional<std::vector<PinnedRig>> read_rigs(const QByteArray& bytes, QString& why) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        why = error.errorString();
        return std::nullopt;
    }
    const QJsonValue list = document.object().value(RIGS);
    if (!document.isObject() || !list.isArray() ||
        static_cast<std::size_t>(list.toArray().size()) > MAX_PINNED_RIGS) {
        why = u"not a list of at most %1 rigs"_s.arg(MAX_PINNED_RIGS);
        return std::nullopt;
    }
    std::vector<PinnedRig> rigs;
    for (const QJsonValue& entry : list.toArray()) {
        std::optional<PinnedRig> rig = read_rig(entry);
        if (!rig) {
            why = u"a rig without a name or without every field"_s;
            return std::nullopt;
        }
        rigs.push_back(std::move(*rig));
    }
    return rigs;
}

} // namespace

QString pinned_rigs_path() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           u"/pinned-rigs.json"_s;
}

QByteArray pinned_rigs_json(const std::vector<PinnedRig>& rigs) {
    QJsonArray list;
    for (const PinnedRig& rig : rigs) {
        QJsonObject fields;
        for (const auto& [key, text] : rig.fields)
            fields.insert(key, text);
        list.append(QJsonObject{{NAME, rig.name}, {FIELDS, fields}});
    }
    return QJsonDocument(QJsonObject{{RIGS, list}}).toJson(QJsonDocument::Indented);
}

PinnedRigsLoad load_pinned_rigs(const QString& path) {
    PinnedRigsLoad load;
    QFile file(path);
    if (!file.exists())
        return load;
    QString why;
    std::optional<std::vector<PinnedRig>> rigs;
    if (file.open(QIODevice::ReadOnly))
        rigs = read_rigs(file.readAll(), why);
    else
        why = file.errorString();
    file.close();
    if (rigs) {
        load.rigs = std::move(*rigs);
        return load;
    }
    load.kept_as = path + u".corrupt"_s;
    QFile::remove(load.kept_as);
    if (!QFile::rename(path, load.kept_as))
        load.kept_as.clear();
    load.problem = why;
    return load;
}

std::optional<QString> save_pinned_rigs(const QString& path, const std::vector<PinnedRig>& rigs) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return u"The folder of %1 cannot be created."_s.arg(path);
    return write_file_atomically(path, pinned_rigs_json(rigs));
}

} // namespace ostrevo
