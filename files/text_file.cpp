#include "files/text_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace ostrevo {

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
