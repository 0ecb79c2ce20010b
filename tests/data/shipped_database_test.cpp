// The build's database and document tools run again on a database that holds the user's rows.

#include "core/database_files.h"
#include "core/tool_run.h"
#include "platform/db/connection.h"
#include "shipped_tables.h"
#include "user_rows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ShippedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(mkdb(data), 0);
        sql({"INSERT INTO SITEINFO (SITEKEY, FILENAME) VALUES (1, 'Kept')",
             "INSERT INTO WMUINFO (SITEKEY, WMUTYPE, ACTVLIFE) VALUES (1, 'LF', 20)",
             "INSERT INTO SITECOCS (SITEKEY, CHEMCAS, TCLPCONC, GWINGh, LMTPTHTO) VALUES (1, 'u-1', 0.5, 3, 'Fish')",
             "INSERT INTO GWDelisting (SITEKEY, ChemCas, GWDL) VALUES (1, 'u-1', 0.25)",
             "INSERT INTO DelistCOCS (SITEKEY, CHEMCAS, LOGKOW) VALUES (1, 'u-1', 2)",
             "INSERT INTO Cus_COCS (CHEMNAME, CHEMCAS, HENRY) VALUES ('Own', 'u-1', 0.125)",
             "INSERT INTO Cus_DAFs (\"CAS Num\", LFconc, DAFLF_CARC) VALUES ('u-1', 1, 10)",
             "INSERT INTO DBCHANGE (CHNGDATE, CHEMCAS, PROP, OLDVAL, NEWVAL) VALUES ('2024-01-02', 'x', 'MCL', 1, 2)"});
        stored = bytes(path);
    }

    int mkdb(const QString& dataDir)
    {
        const ToolRun run = runTool(QStringLiteral("mkdb"), {path, dataDir});
        errors = run.errors;
        return run.exitCode;
    }
    std::vector<std::vector<QVector<QVariant>>> sql(const QStringList& statements, const QString& at = {})
    {
        Result<std::unique_ptr<Connection>> conn = Connection::open(at.isEmpty() ? path : at);
        std::vector<std::vector<QVector<QVariant>>> rows;
        if (!conn) {
            ADD_FAILURE() << qPrintable(conn.error().description);
            return rows;
        }
        for (const QString& s : statements) {
            Result<QueryRows> r = (*conn)->select(s);
            EXPECT_TRUE(r.ok()) << qPrintable(s);
            rows.push_back(r ? r->rows : std::vector<QVector<QVariant>>());
        }
        return rows;
    }
    static QStringList userRows()
    {
        QStringList queries;
        for (const char* t :
             {"SITEINFO", "WMUINFO", "SITECOCS", "GWDelisting", "DelistCOCS", "Cus_COCS", "Cus_DAFs", "DBCHANGE"})
            queries << QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(t));
        return queries;
    }
    // A copy of data/ whose chemical table names its first chemical anew.
    QString changedData()
    {
        const QString dir = folder.filePath(QStringLiteral("data"));
        QDir().mkpath(dir);
        for (const char* f : {"/constnts.csv", "/dafs.csv"})
            QFile::copy(data + QLatin1String(f), dir + QLatin1String(f));
        QFile out(dir + QStringLiteral("/cocs.csv"));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes(data + QStringLiteral("/cocs.csv")).replace("\"1,1'-Biphenyl\"", "Renamed"));
        return dir;
    }
    QStringList files() { return QDir(folder.filePath(QStringLiteral("ChemDB"))).entryList(QDir::Files); }

    const QString data = QStringLiteral(TOVI_SOURCE_DIR "/data");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ChemDB/TOVIv3.0.db"));
    QString errors;
    QByteArray stored;
};

// Built again from the same files, the database stays as it is; from changed files, the new one
// takes the user's rows and the old one is kept beside it.
TEST_F(ShippedDatabaseTest, ARebuildKeepsTheDatabaseAndChangedFilesCarryTheUsersRowsOver)
{
    ASSERT_EQ(mkdb(data), 0) << qPrintable(errors);
    EXPECT_EQ(bytes(path), stored);
    EXPECT_EQ(files(), QStringList{"TOVIv3.0.db"});
    EXPECT_NE(sql({"PRAGMA user_version"})[0][0][0], buildStamp(data, kLoadingRules + 1).value());

    sql({"INSERT INTO SITECOCS (SITEKEY, CHEMCAS) VALUES (1, 'u-1')",
         "INSERT INTO GWDelisting (SITEKEY, ChemCas, GWDL) VALUES (1, 'u-1', 0.5)"});
    stored = bytes(path);
    const auto before = sql(userRows());
    ASSERT_EQ(mkdb(changedData()), 0) << qPrintable(errors);
    EXPECT_EQ(sql(userRows()), before);
    EXPECT_EQ(sql({"SELECT GWDL FROM SITECOCSQuery ORDER BY COCROWID"})[0],
              (std::vector<QVector<QVariant>>{{0.25}, {0.5}}));
    EXPECT_EQ(sql({"SELECT count(*) FROM COCS WHERE CHEMNAME = 'Renamed'"})[0][0][0], 1);
    ASSERT_EQ(files().size(), 2);
    EXPECT_EQ(bytes(folder.filePath("ChemDB/" + files()[1])), stored) << qPrintable(files()[1]);
    QStringList listed;
    for (const TableDef* t : shippedTables())
        listed << t->name;
    for (const TableDef* t : carriedTables())
        listed << t->name;
    listed.sort();
    const auto tables = sql({"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"});
    QStringList made;
    for (const QVector<QVariant>& t : tables[0])
        made << t.front().toString();
    EXPECT_EQ(made, listed) << "each table is shipped or carried, once";
}

// An older layout, from the same data files, is rebuilt and gives what its columns hold; a value
// that no longer fits its column, or a full folder, stops the build with the old file in place.
TEST_F(ShippedDatabaseTest, AnOlderLayoutIsTakenColumnByColumnAndAFaultLeavesItInPlace)
{
    sql({"DROP VIEW SITECOCSQuery", "ALTER TABLE SITECOCS DROP COLUMN GWINGh",
         "ALTER TABLE WMUINFO ADD COLUMN OLDFIELD", "DROP TABLE DBCHANGE"});
    ASSERT_EQ(mkdb(data), 0) << qPrintable(errors);
    EXPECT_EQ(files().size(), 2) << "the old file is kept beside the new one";
    EXPECT_EQ(sql({"SELECT TCLPCONC, GWINGh, LMTPTHTO, ACTVLIFE FROM SITECOCS, WMUINFO"})[0],
              (std::vector<QVector<QVariant>>{{0.5, QVariant(), "Fish", 20.0}}));

    sql({"UPDATE WMUINFO SET WMUTYPE = 'LFX'"});
    const QByteArray before = bytes(path);
    const QStringList kept = files();
    EXPECT_EQ(mkdb(changedData()), 1);
    EXPECT_TRUE(errors.contains("WMUTYPE")) << qPrintable(errors);
    EXPECT_EQ(bytes(path), before);
    EXPECT_EQ(files(), kept);
    sql({"UPDATE WMUINFO SET WMUTYPE = 'LF'", "INSERT INTO SITECOCS (SITEKEY) SELECT 1 FROM COCS a, COCS b"});
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const rlimit room = {rlim_t(stored.size()) + 99999, saved.rlim_max};   // for a new database alone
    const auto handler = ::signal(SIGXFSZ, SIG_IGN);                       // a write past it fails instead
    setrlimit(RLIMIT_FSIZE, &room);
    EXPECT_EQ(mkdb(changedData()), 1);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_TRUE(errors.contains("make room") && files() == kept) << qPrintable(errors);
    // So does one full as the database is judged beside a journal; a folder at the new file's name gives its cause.
    putBack(path, {{QString(), bytes(path)}, {"-journal", "x"}});
    const QStringList judged = files();
    setrlimit(RLIMIT_FSIZE, &room);
    EXPECT_TRUE(mkdb(changedData()) == 1 && errors.contains("make room") && files() == judged) << qPrintable(errors);
    setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, handler);
    QFile::remove(path + "-journal");
    QDir().mkdir(path + ".new");
    EXPECT_TRUE(mkdb(data) == 1 && errors.contains(qt_error_string(EEXIST)) && QDir().rmdir(path + ".new"));

    // So does a disk full from any sync on of the new file, its log or journal or folder, in a rebuild or first build.
    QProcessEnvironment full = QProcessEnvironment::systemEnvironment();
    full.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KILL_SHIM));
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString first = QFileInfo(folder.path()).canonicalFilePath() + QStringLiteral("/First/TOVIv3.0.db");
    for (const QString& synced :
         {real + ".new-wal", real + ".new", real + ".new-journal", first + ".new", QFileInfo(first).path()}) {
        const QStringList before = files();
        full.insert(QStringLiteral("SYNC_FULL_OF"), synced);
        int refused = 0;
        for (int n = 1, exit = 1; exit == 1 && n < 99; ++n, refused += exit) {
            full.insert(QStringLiteral("SYNC_FULL_FROM"), QString::number(n));
            const ToolRun run =
                runTool(QStringLiteral("mkdb"), {synced.startsWith(real) ? path : first, changedData()}, full);
            exit = run.exitCode;
            EXPECT_TRUE(exit == 0 || (run.errors.contains("make room") && files() == before)) << qPrintable(run.errors);
            QFile::remove(first);
        }
        EXPECT_GT(refused, 0) << qPrintable(synced);
    }
}

// Stopped as a kill would stop it before any one of its file changes, a rebuild with changed data
// files leaves a whole database at its path, and the next build ends with the user's rows in it.
// Another file put at the path before any one of them stays there, with no second name. The path is
// a link to a name that a pattern would take for others.
TEST_F(ShippedDatabaseTest, AKillBeforeAnyFileChangeLosesNoStoredRow)
{
    const QString changed = changedData();
    // The user's last change is in the database's log alone.
    std::unique_ptr<Connection> writer = std::move(Connection::open(path).value());
    ASSERT_TRUE(writer->select("PRAGMA wal_autocheckpoint = 0") && writer->exec("UPDATE SITEINFO SET CITY = 'Log'"));
    const DatabaseFiles asLeft = databaseFiles(path);
    writer.reset();
    const auto before = sql(userRows());
    const QString file = folder.filePath(QStringLiteral("ChemDB/TOVIv3.0[*?].db"));
    const QString other = folder.filePath(QStringLiteral("other.db"));
    QProcessEnvironment killing = QProcessEnvironment::systemEnvironment();
    killing.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KILL_SHIM));
    int kills = 0;
    for (int n = 1; n < 100; ++n) {
        for (const QString& f : files())
            QFile::remove(folder.filePath(QStringLiteral("ChemDB/") + f));
        putBack(file, asLeft);
        ASSERT_TRUE(QFile::link(file, path));
        killing.insert(QStringLiteral("KILL_BEFORE_FILE_CHANGE"), QString::number(n));
        const ToolRun stopped = runTool(QStringLiteral("mkdb"), {path, changed}, killing);
        if (stopped.exitCode == 0)
            break;
        ASSERT_EQ(stopped.exitCode, -1) << qPrintable(stopped.errors);
        ++kills;
        EXPECT_TRUE(sql(userRows()) == before) << "killed before file change " << n;
        ASSERT_EQ(mkdb(changed), 0) << qPrintable(errors);
        EXPECT_TRUE(sql(userRows()) == before) << "built again after a kill before file change " << n;
        EXPECT_EQ(sql({"SELECT count(*) FROM COCS WHERE CHEMNAME = 'Renamed'"})[0][0][0], 1);
        EXPECT_EQ(files().filter(QStringLiteral(".bak")).size(), 1) << "one name for the old file";
    }
    EXPECT_GE(kills, 4);
    // Put there: a text, a database with an analysis in its log or half an update and its journal, or
    // none. It stays as put; a message on the analyses names what is there and the .bak of them all.
    ASSERT_EQ(runTool(QStringLiteral("mkdb"), {other, changed}).exitCode, 0);
    std::vector<DatabaseFiles> puts = {{{QString(), "Put meanwhile"}}, {}};
    for (const QStringList& writes :
         {QStringList{"PRAGMA wal_autocheckpoint = 0", "INSERT INTO SITEINFO (SITEKEY) VALUES (7)"},
          QStringList{"PRAGMA journal_mode = DELETE", "PRAGMA cache_size = 1", "BEGIN",
                      "UPDATE SITEINFO SET FILENAME = hex(randomblob(200000))"}}) {
        Result<std::unique_ptr<Connection>> writer = Connection::open(other);
        for (const QString& s : writes)
            ASSERT_TRUE((*writer)->select(s).ok()) << qPrintable(s);
        puts.push_back(databaseFiles(other));
    }
    killing.insert(QStringLiteral("FILE_CHANGE_UNDER"), file);
    killing.insert(QStringLiteral("FILE_CHANGE_TRACE"), folder.filePath(QStringLiteral("trace")));
    for (const DatabaseFiles& put : puts) {
        killing.insert(QStringLiteral("FILE_PUT_AT_CHANGE"), put.isEmpty() ? QString() : other);
        for (int n = 1; n < 100; ++n) {
            for (const QString& f : files())
                QFile::remove(folder.filePath(QStringLiteral("ChemDB/") + f));
            QFile::remove(path);
            putBack(file, asLeft);
            ASSERT_TRUE(QFile::link(file, path));
            putBack(other, put);
            const std::optional<FileIdentity> old = fileIdentity(file);
            QFile::remove(folder.filePath(QStringLiteral("trace")));
            killing.insert(QStringLiteral("KILL_BEFORE_FILE_CHANGE"), QString::number(n));
            const ToolRun run = runTool(QStringLiteral("mkdb"), {path, changed}, killing);
            if (put.isEmpty() ? QFile::exists(file) && !run.errors.isEmpty() : QFile::exists(other))
                break;   // the build ran undisturbed to its end
            struct stat st;
            const bool held = run.errors.contains(QStringLiteral("analyses"));   // else the old logs stay too
            EXPECT_TRUE(((held ? databaseFiles(file) == put : bytes(file) == put.value(QString()))
                         && (put.isEmpty() || (::stat(qPrintable(file), &st) == 0 && st.st_nlink == 1)))
                        || (put.isEmpty() && run.errors.isEmpty()))
                << n << qPrintable(run.errors);
            const QStringList kept = files().filter(QStringLiteral(".bak"));
            EXPECT_TRUE(!held
                        || (kept.size() == 1 && run.errors.contains(kept[0])
                            && sql(userRows(), folder.filePath(QStringLiteral("ChemDB/") + kept[0])) == before
                            && (run.exitCode == 0) != run.errors.contains(put.isEmpty() ? "nothing" : "another file")))
                << n << qPrintable(run.errors);
            const QString calls = QString::fromUtf8(bytes(folder.filePath(QStringLiteral("trace"))));
            const qsizetype linked = calls.indexOf(QStringLiteral(".bak\n"));
            EXPECT_TRUE(linked < 0 || calls.indexOf("rename " + other + ' ') < linked
                        || fileIdentity(folder.filePath("ChemDB/" + kept.value(0))) == old)
                << n << qPrintable(run.errors);
        }
    }
}

// While another program has the database open, idle, a build with changed data files refuses and
// leaves the file, its log and its index as they were; once the program has ended, it builds.
TEST_F(ShippedDatabaseTest, ABuildRefusesADatabaseInUse)
{
    const QString changed = changedData();
    QProcess program;   // a process of its own: closing any file of the database here would drop its locks
    program.start(QStringLiteral("sqlite3"), {path});
    program.write("SELECT count(*) FROM SITEINFO;\n");
    ASSERT_TRUE(program.waitForReadyRead(10000));
    const DatabaseFiles asItWas = databaseFiles(path);
    EXPECT_EQ(mkdb(changed), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("in use"))) << qPrintable(errors);
    EXPECT_EQ(databaseFiles(path), asItWas);
    EXPECT_EQ(files().filter(QStringLiteral(".db.")), QStringList());
    // Its first page half written, as the program's checkpoint may leave it a moment: still in use.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(100) && file.write(QByteArray(200, '\xff'))
                && file.flush());
    EXPECT_EQ(mkdb(changed), 1);
    EXPECT_TRUE(errors.contains(QStringLiteral("in use"))) << qPrintable(errors);
    putBack(path, asItWas);

    program.closeWriteChannel();
    ASSERT_TRUE(program.waitForFinished(10000));
    ASSERT_EQ(mkdb(changed), 0) << qPrintable(errors);
    EXPECT_EQ(files().filter(QStringLiteral(".bak")).size(), 1);
}

// A file at the database's path that is not the program's database is refused and stays as it
// was, with whatever lies beside it.
TEST_F(ShippedDatabaseTest, AFileThatIsNotTheProgramsDatabaseIsLeftAsItWas)
{
    for (const char* journal : {"", "DELETE", "WAL"}) {   // "": a text file
        putBack(path, {{QString(), QByteArray("Notes of another program, whatever the name says.")}});
        if (*journal) {
            putBack(path, {{QString(), QByteArray()}});
            Result<std::unique_ptr<Connection>> other = Connection::open(path);
            ASSERT_TRUE(other.ok());
            for (const QString& sql :
                 {QStringLiteral("PRAGMA journal_mode = %1").arg(QLatin1String(journal)),
                  QStringLiteral("PRAGMA wal_autocheckpoint = 0"), QStringLiteral("CREATE TABLE NOTES (NOTE TEXT)"),
                  QStringLiteral("CREATE TABLE SITEINFO (x)"), QStringLiteral("CREATE TABLE WMUINFO (y)"),
                  QStringLiteral("CREATE TABLE SITECOCS (z)"), QStringLiteral("INSERT INTO NOTES VALUES ('kept')")})
                ASSERT_TRUE((*other)->select(sql).ok()) << qPrintable(sql);
            // What a writer killed now leaves: the file and what lies beside it as they stand.
            const DatabaseFiles left = databaseFiles(path);
            other->reset();
            putBack(path, left);
        }
        const DatabaseFiles asItWas = databaseFiles(path);
        EXPECT_EQ(mkdb(data), 1) << journal;
        EXPECT_TRUE(errors.contains(QStringLiteral("not the program's database"))) << qPrintable(errors);
        EXPECT_EQ(databaseFiles(path), asItWas) << journal;
        EXPECT_EQ(files().filter(QStringLiteral(".db.")), QStringList()) << journal;
    }
}

// Where no database stands, a log or journal of one that is gone is refused, whatever it holds.
TEST_F(ShippedDatabaseTest, AFirstBuildBesideALeftLogChangesNothing)
{
    for (const DatabaseFiles& left : {DatabaseFiles{{"-wal", stored}, {"-shm", stored}}, {{"-journal", stored}}}) {
        putBack(path, left);
        EXPECT_EQ(mkdb(data), 1);
        EXPECT_TRUE(errors.contains(path + left.lastKey())) << qPrintable(errors);
        EXPECT_EQ(databaseFiles(path), left);
    }
}

// A file that alone is torn or holds half a transaction, as a kill leaves it, is read with its log
// or journal: every analysis is carried, and no log lies beside the new file.
TEST_F(ShippedDatabaseTest, ABuildReadsTheFileWithItsLogOrJournal)
{
    const QString more = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 400) INSERT INTO %1 SELECT %2 FROM n");
    for (const bool torn : {true, false}) {
        for (const QString& f : files())
            QFile::remove(folder.filePath(QStringLiteral("ChemDB/") + f));
        putBack(path, {{QString(), stored}});
        Result<std::unique_ptr<Connection>> writer = Connection::open(path);
        for (const QString& s :
             torn ? QStringList{"PRAGMA wal_autocheckpoint = 0", more.arg("SITEINFO (SITEKEY, FILENAME)", "i, i"),
                                more.arg("SITECOCS (SITEKEY, CHEMNAME)", "i / 2, hex(randomblob(120))")}
                  : QStringList{"PRAGMA journal_mode = DELETE", "PRAGMA cache_size = 1", "BEGIN",
                                "DROP VIEW SITECOCSQuery", "DROP TABLE SITECOCS", "CREATE TABLE SITECOCS (NOTE)",
                                more.arg("SITECOCS", "randomblob(3000)")})
            ASSERT_TRUE((*writer)->select(s).ok()) << qPrintable(s);
        DatabaseFiles left = databaseFiles(path);
        writer->reset();
        const auto before = sql(userRows());
        // A checkpoint stopped half-way: the first half of the log's frames written into the file.
        const QByteArray wal = left.value(QStringLiteral("-wal"));
        const qint64 page = wal.isEmpty() ? 0 : qFromBigEndian<quint32>(wal.constData() + 8);
        for (qint64 at = 32; at < wal.size() / 2; at += 24 + page) {
            const qint64 to = (qFromBigEndian<quint32>(wal.constData() + at) - 1) * page;
            left[QString()].resize(std::max(left[QString()].size(), to + page));
            left[QString()].replace(to, page, wal.mid(at + 24, page));
        }
        putBack(path, left);
        ASSERT_EQ(mkdb(changedData()), 0) << qPrintable(errors);
        EXPECT_EQ(files().size(), 2) << qPrintable(files().join(' ')) << ": a .bak, and no log";
        EXPECT_TRUE(sql(userRows()) == before);
    }
}

// A link at the path that leads to no file, or in a loop, names a database that is gone, one to a folder
// none, one to a name not valid UTF-8 a file read back as another: each is refused, as leading to no file
// only where it does, with the link named and nothing made or changed; so is a path in a folder so named.
TEST_F(ShippedDatabaseTest, ALinkThatLeadsNowhereIsRefused)
{
    const QString link = folder.filePath(QStringLiteral("link.db"));
    const QString loop = folder.filePath(QStringLiteral("loop.db"));
    ASSERT_TRUE(QFile::link(link, loop));
    QProcessEnvironment killing = QProcessEnvironment::systemEnvironment();
    killing.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KILL_SHIM));
    killing.insert(QStringLiteral("KILL_BEFORE_FILE_CHANGE"), QStringLiteral("1"));
    const QByteArray unread = QFile::encodeName(folder.path()) + "/\377.db";   // the database under a second name
    ASSERT_TRUE(::link(qPrintable(path), unread) == 0 && ::symlink(unread, qPrintable(link + ".odd")) == 0);
    for (const QString& target :
         {folder.filePath(QStringLiteral("gone/TOVIv3.0.db")), loop, folder.filePath("ChemDB"), link + ".odd"}) {
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(target, link));
        const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::System);
        const ToolRun run = runTool(QStringLiteral("mkdb"), {link, data}, killing);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(link) && run.errors.contains("no file") != QFileInfo::exists(target))
            << qPrintable(run.errors);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System), before);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    }
    ASSERT_EQ(::unlink(unread), 0);
    const QByteArray here = QFile::encodeName(QDir::currentPath());
    const QByteArray odd = QFile::encodeName(folder.path()) + "/\377app";
    ASSERT_TRUE(::mkdir(odd.constData(), 0700) == 0 && ::chdir(odd.constData()) == 0);
    const ToolRun run = runTool(QStringLiteral("mkdb"), {QStringLiteral("ChemDB/TOVIv3.0.db"), data}, killing);
    ASSERT_TRUE(::chdir(here.constData()) == 0 && ::rmdir(odd.constData()) == 0);
    EXPECT_TRUE(run.exitCode == 1 && run.errors.contains(QStringLiteral("\uFFFDapp/ChemDB/TOVIv3.0.db")));
}

// Through a link at the path, the file it names is linked aside, the new one takes its mode and
// owner and is on the disk before it takes that file's name, and the folder after.
TEST_F(ShippedDatabaseTest, ARebuildThroughALinkKeepsTheModeAndOwnerAndSyncsBeforeItsRename)
{
    const QString target = folder.filePath(QStringLiteral("TOVIv3.0.db"));
    const bool root = ::geteuid() == 0;   // a build as root gives the file its owner back
    ASSERT_TRUE(QFile::rename(path, target) && QFile::link(target, path) && ::chmod(qPrintable(target), 0664) == 0);
    ASSERT_EQ(root ? ::chown(qPrintable(target), 4321, 4322) : 0, 0);
    QProcessEnvironment tracing = QProcessEnvironment::systemEnvironment();
    tracing.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KILL_SHIM));
    tracing.insert(QStringLiteral("FILE_CHANGE_TRACE"), folder.filePath(QStringLiteral("trace")));
    ASSERT_EQ(runTool(QStringLiteral("mkdb"), {path, changedData()}, tracing).exitCode, 0);
    const QStringList calls = QString::fromUtf8(bytes(folder.filePath("trace"))).remove(folder.path()).split('\n');
    EXPECT_EQ(calls.filter("link ").filter(" /TOVIv3.0.db.").size(), 1);
    EXPECT_EQ(calls.mid(calls.size() - 4),
              QStringList({"fsync /TOVIv3.0.db.new", "rename /TOVIv3.0.db.new /TOVIv3.0.db", "fsync ", ""}));
    struct stat st;
    EXPECT_TRUE(::stat(qPrintable(target), &st) == 0 && (st.st_mode & 07777) == 0664
                && (!root || (st.st_uid == 4321 && st.st_gid == 4322)));
}

// The guide's pictures come from its own example: the user's analyses, one without a constituent
// among them, neither stop the build nor show in them, and the user's database stays as it was.
TEST_F(ShippedDatabaseTest, TheGuideIsDrawnFromItsOwnExampleOnly)
{
    sql({"INSERT INTO SITEINFO (SITEKEY, FILENAME) VALUES (2, 'No constituent yet')",
         "INSERT INTO WMUINFO (SITEKEY, WMUTYPE, ACTVLIFE) VALUES (2, 'LF', 20)"});
    const QByteArray users = bytes(path);
    QTemporaryDir elsewhere;
    for (const QString& out : {folder.path(), elsewhere.path()}) {
        const ToolRun run = runTool(QStringLiteral("mkdocs"),
                                    {QStringLiteral(TOVI_SOURCE_DIR "/docs/uguide.md"),
                                     QStringLiteral(TOVI_SOURCE_DIR "/src/ui/main/texts/changes.html"), data, out});
        ASSERT_EQ(run.exitCode, 0) << qPrintable(run.errors);
    }
    EXPECT_EQ(bytes(path), users);
    const QStringList pictures = QDir(elsewhere.filePath(QStringLiteral("Help/images"))).entryList(QDir::Files);
    EXPECT_FALSE(pictures.isEmpty());
    for (const QString& p : pictures)
        EXPECT_EQ(bytes(folder.filePath(QStringLiteral("Help/images/") + p)),
                  bytes(elsewhere.filePath(QStringLiteral("Help/images/") + p)))
            << qPrintable(p);
}

}   // namespace
