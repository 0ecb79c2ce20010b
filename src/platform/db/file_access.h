#pragma once

#include <QByteArray>
#include <QFileInfo>

#include <optional>

#include <sys/types.h>

// Whether the program may write the file or folder. Root passes every access() test, so for it
// one counts as writable only when its mode grants writing to someone: a write-protected
// database or settings file is then refused as it is for users.
bool isWritable(const QFileInfo& info);

// A file as the file system knows it, whatever its name.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

// The file at `path`, through a link the file it names; none where there is none.
std::optional<FileIdentity> fileIdentity(const QString& path);

// The name of the file that `path` names through every link, as the system spells it; empty where
// it leads to no file or the links loop.
QByteArray linkedName(const QString& path);

// Whether the system's spelling of a name reads back from the program's byte for byte: one that is
// not valid in the system's encoding (UTF-8) would lead to another file.
bool readsBack(const QByteArray& name);
