// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/text_file.h"

#include "files/platform_open.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace ostrevo {

namespace {

// Why the existing node at `path` (links followed) must not be replaced, or nothing.
std::optional<QString> refused_target(const QString& path) {
    const NodeKind kind = node_kind(path);
    if (kind == NodeKind::Missing || kind == NodeKind::Regular)
        return std::nullopt;
    return QStringLiteral("%1 is %2, not a regular file, so it was not replaced. Choose another "
                          "name to save to.")
        .arg(QDir::toNativeSeparators(path), node_kind_text(kind));
}

} // namespace

SaveTarget with_extension(const QString& chosen, QStringView extension) {
    if (chosen.endsWith(extension, Qt::CaseInsensitive))
        return {chosen, false};
    QString path = chosen;
    path.append(extension);
    return {path, true};
}

QString file_name_of(const QString& path) {
    return QFileInfo(path).fileName();
}

bool needs_replace_question(const SaveTarget& target) {
    return target.appended && QFileInfo::exists(target.path);
}

QString replace_question(const QString& path) {
    return file_name_of(path) + QStringLiteral(" already exists.\nDo you want to replace it?");
}

std::optional<QString> write_file_atomically(const QString& path, const QByteArray& bytes) {
    // Renaming over a pipe or a device would replace the node itself (as root even /dev/null
    // through a link); only a regular file, or none yet, is a target. A link to a regular file
    // is written through: the saved file takes the link's target's place and the link stays.
    if (const auto refusal = refused_target(path))
        return refusal;
    QSaveFile file(path);
    // Never fall back to writing the target in place: that could leave it half written.
    file.setDirectWriteFallback(false);
    // Unbuffered, so a short write shows at once: a buffered flush inside commit() can lose
    // part of the data (a full disk, a file size limit) without commit() reporting it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // A short write is retried; the retry fails with the system's reason for the shortfall.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return error;
        }
        written += count;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace ostrevo
