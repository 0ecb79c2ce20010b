// mkdb OUT.db DATA_DIR: builds the shipped database from the schema and the CSV files of
// DATA_DIR. Stops with the file and line of the first row that does not fit its table.
//
// The database at OUT is the user's too. One built from the same files by the same rules with the
// same layout is left as it is. Another one gives its user rows to a new database, which then
// takes its place with its mode and owner while the old one is kept as OUT.<date>.bak; a whole
// database stands at OUT at every moment. A link at OUT stays: the file it names is the
// database. A file that is not the program's database, one that another program has open, and
// a log or journal left beside OUT where no database stands are refused and left as they were; a
// folder, or a link to one, is refused before anything is built, and so is a path, or the name a
// link leads to, that does not read back. A file that another program puts at OUT while the
// analyses are carried is left as it is with its log; where OUT is replaced or removed meanwhile,
// the old database is kept as OUT.<date>.bak all the same.

#include "shipped_tables.h"
#include "user_rows.h"

#include "data/schema.h"
#include "platform/db/file_access.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

bool fail(const QString& message)
{
    std::fprintf(stderr, "mkdb: %s\n", qPrintable(message));
    return false;
}

QByteArray fileName(const QString& path)
{
    return QFile::encodeName(path);
}

// Puts a file's bytes, or a folder's entries, on the disk; errno tells why it could not.
bool sync(const QString& path, int flags)
{
    const int fd = ::open(fileName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

// How far a new file came: not to `out`; to `out`, but the folder's entry that names it is not on
// the disk, so a crash of the system may undo it; or to `out` for good.
enum class Placed { Not, Unsynced, Synced };

// Puts the folder's entries on the disk, `out`'s among them; errno tells why they are not.
Placed syncFolder(const QString& out)
{
    return sync(QFileInfo(out).absolutePath(), O_RDONLY | O_DIRECTORY) ? Placed::Synced : Placed::Unsynced;
}

// Puts the whole new file on the disk, then at `out` in one step; errno tells why it could not. With
// RENAME_NOREPLACE a file put at `out` meanwhile stays, and the failure's errno is EEXIST; where the
// file system cannot refuse to replace, the new file is renamed over it.
Placed putInPlace(const QString& fresh, const QString& out, unsigned flags = 0)
{
    const QByteArray from = fileName(fresh);
    const QByteArray to = fileName(out);
    if (!sync(fresh, O_RDONLY))
        return Placed::Not;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) != 0
        && (flags == 0 || (errno != EINVAL && errno != ENOSYS) || ::rename(from.constData(), to.constData()) != 0))
        return Placed::Not;
    return syncFolder(out);
}

// Puts the whole new file on the disk, then at `out` in exchange for the file there, which must be
// `held`: another file put there meanwhile goes back. Where the file system cannot exchange two
// names, the file at `out` is compared before the new one is renamed over it. errno tells why the
// new file could not be put there.
Placed swapInPlace(const QString& fresh, const QString& out, const std::optional<FileIdentity>& held)
{
    const QByteArray from = fileName(fresh);
    const QByteArray to = fileName(out);
    if (!sync(fresh, O_RDONLY))
        return Placed::Not;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0)
        return (errno == EINVAL || errno == ENOSYS) && fileIdentity(out) == held ? putInPlace(fresh, out) : Placed::Not;
    if (fileIdentity(fresh) != held) {
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0)
            ::rename(from.constData(), to.constData());
        return Placed::Not;
    }
    return syncFolder(out);
}

const char* const kBeside[] = {"-wal", "-shm", "-journal"};

void removeDatabase(const QString& path)
{
    QFile::remove(path);
    for (const char* suffix : kBeside)
        QFile::remove(path + QLatin1String(suffix));
}

// The file a link at `path` names, through every link; `path` itself when it is none. A link that
// leads to no file, or in a loop, names a database that is gone: nothing is to be built there.
Result<QString> linkedFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return info.absoluteFilePath();
    const QByteArray target = linkedName(path);
    const QString file = QFile::decodeName(target);
    if (!readsBack(target))
        return Error{kErrFileName,
                     QStringLiteral("%1 is a link to %2, a name that is not valid UTF-8 and cannot be read back as it "
                                    "stands; nothing is built or changed: rename it")
                         .arg(path, file)};
    if (target.isEmpty() || !QFileInfo::exists(file))
        return Error{kErrDatabaseFile,
                     QStringLiteral("%1 is a link to %2, which leads to no file (it is missing, or the links loop); "
                                    "nothing is built or changed: put the database back or remove the link")
                         .arg(path, info.symLinkTarget())};
    return file;
}

// What stands at `out` after a build that changed nothing there.
QString leftAsItWas(const QString& out)
{
    return (QFileInfo::exists(out) ? QStringLiteral("%1 is left as it was") : QStringLiteral("nothing stands at %1"))
        .arg(out);
}

// A build that found no room for the new database beside `out` changed nothing there.
QString noRoom(const QString& out, const QString& fresh, const QString& why)
{
    return QStringLiteral("the folder %1 has no room for the new database %2 (%3); %4: make room and build again")
        .arg(QFileInfo(out).absolutePath(), fresh, why, leftAsItWas(out));
}

// A build whose new database took `out` in a folder whose entries could not be put on the disk, as the
// system's `error` says: a crash of the system may undo it.
QString unsynced(const QString& out, int error)
{
    const bool full = fileCallFailed(out, error).number == kSqliteFull;
    return QStringLiteral("the new database stands at %1, but the folder %2 %3 (%4), so a crash of the system may "
                          "undo the build: %5build again")
        .arg(out, QFileInfo(out).absolutePath(),
             full ? QStringLiteral("is full and cannot keep it on the disk")
                  : QStringLiteral("cannot keep it on the disk"),
             QString::fromLocal8Bit(std::strerror(error)), full ? QStringLiteral("make room and ") : QString());
}

QString inUse(const QString& out)
{
    return QStringLiteral("%1 is in use by another program; end it and build again").arg(out);
}

// The analyses live in these, each keyed by SITEKEY: a file without them is not the program's
// database.
Status holdsAnalyses(Connection& conn)
{
    for (const TableDef* t : {&siteInfoTable(), &wmuInfoTable(), &siteCocsTable()}) {
        Result<QVariant> n = conn.scalar(
            QStringLiteral("SELECT count(*) FROM sqlite_master m, pragma_table_info(m.name) c WHERE m.type = 'table' "
                           "AND m.name = ? COLLATE NOCASE AND c.name = 'SITEKEY' COLLATE NOCASE"),
            {t->name});
        if (!n)
            return n.error();
        if (n->toInt() == 0)
            return Error{kErrSchema, QStringLiteral("it has no table %1 keyed by SITEKEY").arg(t->name)};
    }
    return {};
}

// The new file at `fresh` takes the mode of the old one at `out` and, where the builder may
// give them, its owner and group.
bool takeModeAndOwner(const QString& fresh, const QString& out)
{
    struct stat st;
    if (::stat(fileName(out).constData(), &st) != 0)
        return false;
    const bool owned = ::chown(fileName(fresh).constData(), st.st_uid, st.st_gid) == 0 || errno == EPERM;
    return owned && ::chmod(fileName(fresh).constData(), st.st_mode & 07777) == 0;
}

// A read of the database at `out` that failed: another program's pages read torn while it writes
// them, so a file in use is only in use; any other is not the program's database.
Error unreadable(const QString& out, const Error& e)
{
    if (Connection::heldByAnother(out))
        return Error{kSqliteBusy, inUse(out)};
    return Error{e.number, QStringLiteral("%1 is not the program's database (%2); it is left as it was: move it aside "
                                          "to build a new one")
                               .arg(out, e.description)};
}

// True when the database at `out`, as `old` looks at it, was built from the same data files with
// the same layout as the new one at `fresh`.
Result<bool> isCurrent(Connection& old, const QString& out, const QString& fresh)
{
    Result<std::unique_ptr<Connection>> built = Connection::open(fresh, Connection::Mode::Look);
    if (!built)
        return built.error();
    const QString version = QStringLiteral("PRAGMA user_version");
    Result<QVariant> builtFrom = old.scalar(version);
    Result<QStringList> layout = schemaStatements(old);
    for (const Error* e : {builtFrom ? nullptr : &builtFrom.error(), layout ? nullptr : &layout.error()})
        if (e)
            return unreadable(out, *e);
    Result<QVariant> stamp = (*built)->scalar(version);
    Result<QStringList> newLayout = schemaStatements(**built);
    for (const Error* e : {stamp ? nullptr : &stamp.error(), newLayout ? nullptr : &newLayout.error()})
        if (e)
            return *e;
    return *builtFrom == *stamp && *layout == *newLayout;
}

// The path of a descriptor of this process that reads `file`, whatever names the file has left.
QString descriptorOf(const std::optional<FileIdentity>& file)
{
    for (const QFileInfo& fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::AllEntries | QDir::System))
        if (fileIdentity(fd.filePath()) == file)
            return fd.filePath();
    return {};
}

// A name beside `out` for the old database `held`, which `hold` holds open: the one it has already
// where a build was stopped after its link, else one that no file has yet, linked through the
// hold's descriptor so that it names the held file whatever stands at `out` now. A file that has
// lost every name cannot be linked again: its analyses are then copied through the hold.
Result<QString> keepAside(const QString& out, const std::optional<FileIdentity>& held, Connection& hold)
{
    const QFileInfo info(out);
    const QString prefix = info.fileName() + QLatin1Char('.');
    for (const QFileInfo& bak : info.absoluteDir().entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden))
        if (bak.fileName().startsWith(prefix) && bak.fileName().endsWith(QStringLiteral(".bak"))
            && fileIdentity(bak.absoluteFilePath()) == held)
            return bak.absoluteFilePath();
    const QByteArray through = fileName(descriptorOf(held));
    const QString stem = out + QDateTime::currentDateTime().toString(QStringLiteral(".yyyyMMddhhmmss"));
    for (int n = 0; n < 100; ++n) {
        const QString name = stem + (n == 0 ? QString() : QStringLiteral("-%1").arg(n)) + QStringLiteral(".bak");
        if (::linkat(AT_FDCWD, through.constData(), AT_FDCWD, fileName(name).constData(), AT_SYMLINK_FOLLOW) == 0)
            return name;
        if (errno == EEXIST)
            continue;
        if (Result<int> copied = hold.exec(QStringLiteral("VACUUM INTO ?"), {name}); !copied)
            return copied.error();
        return name;
    }
    return Error{kErrFile, QStringLiteral("%1 cannot be kept beside itself").arg(out)};
}

// Removes `log`, which must be `own`, the held file's: it is first moved to `aside`, and a log that
// another program put at its name meanwhile is put back as it was. True where none is left there.
bool removeLog(const QString& log, const QString& aside, const std::optional<FileIdentity>& own)
{
    if (::rename(fileName(log).constData(), fileName(aside).constData()) != 0)
        return errno == ENOENT;
    if (fileIdentity(aside) == own)
        return QFile::remove(aside);
    ::rename(fileName(aside).constData(), fileName(log).constData());
    return false;
}

// Carries the user rows of the database at `out` into the new one at `fresh` and puts the new one in
// its place, the old one kept under another name. The rows are read under the build's exclusive
// hold, taken after the look that judged the file has closed, so a write made between the two is
// carried. Another program's connection, or a fault on the way, leaves `out` as it was. Only the
// file held is replaced, and none of its names goes while it is its last: where `out` is removed or
// another file is put there meanwhile, the held file stays under its `.bak` name with nothing of it
// left beside `out`. Only the file `judged` is held: one put at `out` after the look is left as it is.
bool replace(const QString& out, const QString& fresh, const std::optional<FileIdentity>& judged)
{
    const auto notJudged = [&out] {
        return fail(QStringLiteral("another file was put at %1 while the database that stood there was judged; it is "
                                   "left as it is and not replaced: build again")
                        .arg(out));
    };
    // Compared before the hold, which would roll the hot journal of another file back.
    if (const std::optional<FileIdentity> there = fileIdentity(out); there && there != judged)
        return notJudged();
    const QString wal = out + QStringLiteral("-wal");
    const bool hadWal = QFileInfo::exists(wal);
    // Held from before the carry until the new file stands at `out`: no program can write to the
    // old one in between. Taking it rolls a hot journal back into the old file.
    Result<std::unique_ptr<Connection>> old = Connection::open(out, Connection::Mode::Exclusive);
    if (!old) {
        if (old.error().number == kSqliteBusy)
            return fail(inUse(out));
        return fail(QStringLiteral("%1 cannot be opened (%2); %3").arg(out, old.error().description, leftAsItWas(out)));
    }
    const std::optional<FileIdentity> held = (*old)->file();
    if (held != judged) {
        old->reset();
        return notJudged();
    }
    // The held file's log, its index and its journal as the hold found them: no other goes.
    std::optional<FileIdentity> own[std::size(kBeside)];
    for (std::size_t i = 0; i < std::size(kBeside); ++i)
        own[i] = fileIdentity(out + QLatin1String(kBeside[i]));
    // Another file put at `out` meanwhile may have brought the logs looked at: none is taken for the held file's.
    if (fileIdentity(out) != held)
        std::fill(std::begin(own), std::end(own), std::nullopt);
    // The old file alone must hold all it has: its log is merged into it, then its log, the log's
    // index and its journal go, so that nothing of them is read as the new file's once the new one
    // has its name, or as the file's that another program put at `out`. No program has them open
    // while this connection holds the file.
    const auto merge = [&]() -> Status {
        Result<QueryRows> merged = (*old)->select(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        if (!merged)
            return merged.error();
        if (!merged->rows.empty() && merged->rows.front().front().toInt() != 0)
            return Error{kErrFile, QStringLiteral("its log cannot be merged")};
        return {};
    };
    // Where `whileHeld`, each goes only while `out` still names the held file, compared right before.
    const auto removeLogs = [&](bool whileHeld) -> Status {
        for (std::size_t i = 0; i < std::size(kBeside); ++i) {
            if (whileHeld && fileIdentity(out) != held)
                return Error{kErrFile, QStringLiteral("another file stood at it meanwhile")};
            if (const QString log = out + QLatin1String(kBeside[i]);
                !removeLog(log, fresh + QLatin1String(kBeside[i]), own[i]))
                return Error{kErrFile, QStringLiteral("%1 cannot be removed").arg(log)};
        }
        return {};
    };
    std::optional<QString> kept;
    // Gives the build up with a message that says what stands at `out` and where the old analyses
    // are: still at `out`, without a second name, or, where `out` lost the held file, as its `.bak`.
    // Where they stay at `out` for want of room, the message asks for room: a build beside the database
    // moved aside would carry none of them.
    const auto giveUp = [&](const Error& why) {
        std::optional<FileIdentity> there = fileIdentity(out);
        if (there == held && kept && fileIdentity(*kept) == held) {
            QFile::remove(*kept);
            kept.reset();
            // Where `out` lost the held file meanwhile, it is kept again below.
            there = fileIdentity(out);
        }
        QString message;
        if (there == held) {
            if (!hadWal && QFileInfo(wal).size() == 0)
                removeLog(wal, fresh + QStringLiteral("-wal"), own[0]);
            message = why.number == kSqliteFull
                          ? noRoom(out, fresh, why.description)
                          : QStringLiteral("the analyses of %1 cannot be carried into a new database (%2); it is left "
                                           "as it was: move it aside to build a new one")
                                .arg(out, why.description);
        } else {
            Result<QString> aside = kept ? Result<QString>(*kept) : keepAside(out, held, **old);
            // Merged into the file kept, its logs go from beside the other file or the empty path.
            if (merge())
                (void)removeLogs(false);
            message = (there ? QStringLiteral("another file was put at %1 while the analyses of the database that "
                                              "stood there were carried; it is left as it is and not replaced")
                             : QStringLiteral("%1 was removed while the analyses of the database that stood there "
                                              "were carried; nothing stands there now"))
                          .arg(out)
                      + (aside ? QStringLiteral("; that database is kept as %1").arg(*aside)
                               : QStringLiteral("; that database cannot be kept (%1)").arg(aside.error().description));
        }
        old->reset();
        return fail(message);
    };
    {
        Result<std::unique_ptr<Connection>> conn = Connection::open(fresh);
        if (!conn)
            return giveUp(conn.error());
        if (Status s = carryUserRows(**old, **conn); !s)
            return giveUp(s.error());
        if (auto r = (*conn)->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")); !r)
            return giveUp(r.error());
    }
    if (fileIdentity(out) != held)
        return giveUp(Error{kErrFile, QStringLiteral("another file stood at it meanwhile")});
    if (!takeModeAndOwner(fresh, out))
        return giveUp(Error{kErrFile, QStringLiteral("the new database cannot be given its mode and owner")});
    Result<QString> aside = keepAside(out, held, **old);
    if (!aside)
        return giveUp(aside.error());
    kept = *aside;
    if (Status s = merge(); !s)
        return giveUp(s.error());
    if (Status s = removeLogs(true); !s)
        return giveUp(s.error());
    const Placed placed = swapInPlace(fresh, out, held);
    const int error = errno;
    if (placed == Placed::Not)
        return giveUp(fileCallFailed(QStringLiteral("the new database cannot be put in its place"), error));
    std::fprintf(stderr,
                 "mkdb: the data files or the layout changed: the analyses with their results, own chemicals and "
                 "DAFs and the change log are carried into the new database; the previous one is kept as %s\n",
                 qPrintable(*kept));
    return placed == Placed::Synced || fail(unsynced(out, error));
}

// Keeps the database at `out` when it was built as the new one at `fresh` is, else replaces it.
bool keepOrReplace(const QString& out, const QString& fresh)
{
    const std::optional<FileIdentity> judged = fileIdentity(out);
    Result<std::unique_ptr<Connection>> look = Connection::open(out, Connection::Mode::Look, holdsAnalyses);
    if (!look
        && (look.error().number == kSqliteFull || look.error().number == kErrDatabaseFile
            || look.error().number == kErrFileName))
        return fail(QStringLiteral("%1 cannot be judged (%2); %3").arg(out, look.error().description, leftAsItWas(out))
                    + (look.error().number == kSqliteFull ? QStringLiteral(": make room and build again") : QString()));
    if (!look)
        return fail(unreadable(out, look.error()).description);
    Result<bool> current = isCurrent(**look, out, fresh);
    if (!current)
        return fail(current.error().description);
    // A look on a copy shares the file's locks, which the replacing hold must have alone.
    look->reset();
    if (!*current)
        return replace(out, fresh, judged);
    // Newer than the tool, so the build asks for it again only when the tool or the files change. Its
    // folder is put on the disk again, which a build stopped after its rename could not do.
    ::utime(fileName(out).constData(), nullptr);
    return syncFolder(out) == Placed::Synced || fail(unsynced(out, errno));
}

// Where no database stands at `out`, a log or journal beside it belongs to one that is gone: applied
// to a new one, it would damage it. The message that refuses them, none where none lies there.
QString leftLogs(const QString& out)
{
    QStringList left;
    for (const char* suffix : kBeside)
        if (QFileInfo::exists(out + QLatin1String(suffix)))
            left << out + QLatin1String(suffix);
    if (left.isEmpty())
        return {};
    return QStringLiteral("no database stands at %1, but %2 of one that is gone lie beside it; they are left as they "
                          "were: move them aside to build a new database")
        .arg(out, left.join(QStringLiteral(", ")));
}

bool build(const QString& path, const QString& dataDir)
{
    Result<QString> linked = linkedFile(path);
    if (!linked)
        return fail(linked.error().description);
    const QString out = *linked;
    if (QFileInfo::exists(out) && !QFileInfo(out).isFile())
        return fail(QStringLiteral("%1 is not a database file: %2 is a folder or a device; nothing is built or changed")
                        .arg(path, out));
    if (!QFileInfo::exists(out))
        if (const QString left = leftLogs(out); !left.isEmpty())
            return fail(left);
    const QString fresh = out + QStringLiteral(".new");
    removeDatabase(fresh);
    QDir().mkpath(QFileInfo(out).absolutePath());
    if (Status s = buildShippedDatabase(fresh, dataDir); !s) {
        removeDatabase(fresh);
        if (s.error().number == kSqliteFull)
            return fail(noRoom(out, fresh, s.error().description));
        return fail(s.error().description);
    }
    if (!QFileInfo::exists(out)) {
        // Also where the database was removed while the new one was built. A file put there meanwhile
        // is judged as one that stood there.
        const QString left = leftLogs(out);
        const Placed placed = left.isEmpty() ? putInPlace(fresh, out, RENAME_NOREPLACE) : Placed::Not;
        const int error = errno;
        if (placed != Placed::Not)
            return placed == Placed::Synced || fail(unsynced(out, error));
        if (!left.isEmpty() || error != EEXIST) {
            removeDatabase(fresh);
            const Error why = fileCallFailed(QStringLiteral("the new database cannot be put in its place"), error);
            return fail(
                !left.isEmpty() ? left
                : why.number == kSqliteFull
                    ? noRoom(out, fresh, why.description)
                    : QStringLiteral("%1 cannot be written (%2); %3").arg(out, why.description, leftAsItWas(out)));
        }
    }
    const bool done = keepOrReplace(out, fresh);
    removeDatabase(fresh);
    return done;
}

// `path` as the system names it, a relative one after the name of the working folder.
QByteArray named(const char* path)
{
    if (path[0] == '/')
        return path;
    char* folder = ::getcwd(nullptr, 0);
    const QByteArray name = QByteArray(folder ? folder : "") + '/' + path;
    std::free(folder);
    return name;
}

}   // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkdb OUT.db DATA_DIR\n");
        return 2;
    }
    // A name that does not read back byte for byte would lead the build to another path.
    for (const char* arg : {argv[1], argv[2]})
        if (const QByteArray name = named(arg); !readsBack(name)) {
            std::fprintf(stderr,
                         "mkdb: %s: the name is not valid UTF-8 and cannot be read back as it stands; nothing "
                         "is built or changed: rename it\n",
                         name.constData());
            return 1;
        }
    return build(QFile::decodeName(argv[1]), QFile::decodeName(argv[2])) ? 0 : 1;
}
