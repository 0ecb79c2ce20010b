/*
 * POSIX helpers for opening the database by path: a write test that also binds root, a file's
 * device and inode, its fully resolved name, and whether that name survives Qt's decoding and
 * encoding unchanged.
 */
#include "platform/db/file_access.h"

#include <QFile>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

bool isWritable(const QFileInfo& info)
{
    if (!info.isWritable())
        return false;
    return ::geteuid() != 0 || (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

std::optional<FileIdentity> fileIdentity(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

QByteArray linkedName(const QString& path)
{
    char* real = ::realpath(QFile::encodeName(path).constData(), nullptr);
    const QByteArray name = real ? QByteArray(real) : QByteArray();
    // realpath allocates its result with malloc, and free accepts the null it returns on failure.
    std::free(real);
    return name;
}

bool readsBack(const QByteArray& name)
{
    return QFile::encodeName(QFile::decodeName(name)) == name;
}
