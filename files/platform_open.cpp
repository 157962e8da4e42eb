// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/platform_open.h"

#include <QFileInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ostrevo {

QString not_regular_text() {
    return QStringLiteral("The file is not a regular file.");
}

QString node_kind_text(NodeKind kind) {
    switch (kind) {
    case NodeKind::Directory:
        return QStringLiteral("a folder");
    case NodeKind::Pipe:
        return QStringLiteral("a named pipe");
    case NodeKind::Device:
        return QStringLiteral("a device");
    case NodeKind::Socket:
        return QStringLiteral("a socket");
    case NodeKind::Missing:
    case NodeKind::Regular:
    case NodeKind::Other:
        break;
    }
    return QStringLiteral("a special file");
}

#ifndef Q_OS_WIN

std::optional<QString> open_regular_file(QFile& file, const QString& path) {
    return open_regular_file(file, QFile::encodeName(path));
}

std::optional<QString> open_regular_file(QFile& file, const QByteArray& native_path) {
    // A NUL would end the name early and open a different file.
    if (native_path.isEmpty() || native_path.contains('\0'))
        return qt_error_string(ENOENT);
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
    const int fd = ::open(native_path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return qt_error_string(errno);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        return qt_error_string(error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return not_regular_text();
    }
    // Reads of a regular file never wait anyway; the flag goes so that they behave as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const int error = errno;
        ::close(fd);
        return qt_error_string(error);
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return file.errorString();
    }
    return std::nullopt;
}

NodeKind node_kind(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return NodeKind::Missing;
    if (S_ISREG(status.st_mode))
        return NodeKind::Regular;
    if (S_ISDIR(status.st_mode))
        return NodeKind::Directory;
    if (S_ISFIFO(status.st_mode))
        return NodeKind::Pipe;
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return NodeKind::Device;
    if (S_ISSOCK(status.st_mode))
        return NodeKind::Socket;
    return NodeKind::Other;
}

#else // Windows: no FIFOs to swap in; the toolkit's look and open serve.

std::optional<QString> open_regular_file(QFile& file, const QString& path) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return not_regular_text();
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    return std::nullopt;
}

std::optional<QString> open_regular_file(QFile& file, const QByteArray& native_path) {
    return open_regular_file(file, QFile::decodeName(native_path));
}

NodeKind node_kind(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return NodeKind::Missing;
    if (info.isDir())
        return NodeKind::Directory;
    return info.isFile() ? NodeKind::Regular : NodeKind::Other;
}

#endif

} // namespace ostrevo
