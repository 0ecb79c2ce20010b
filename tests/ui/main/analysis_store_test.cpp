// Copy, delete and discard of stored analyses, below the window.

#include "core/temp_database.h"
#include "data/analysis_store.h"
#include "ui/printers.h"

#include <gtest/gtest.h>

// copyName puts "Copy of " before the name, and while that name is taken it adds (1), (2) and so
// on; the lowest free number wins, so with (2) taken but (1) free the result is "Copy of X(1)".
TEST(CopyName, TheFirstFreeNameWins)
{
    EXPECT_EQ(copyName("X", {"X"}), "Copy of X");
    EXPECT_EQ(copyName("X", {"X", "Copy of X"}), "Copy of X(1)");
    EXPECT_EQ(copyName("X", {"X", "Copy of X", "Copy of X(1)"}), "Copy of X(2)");
    EXPECT_EQ(copyName("X", {"X", "Copy of X", "Copy of X(2)"}), "Copy of X(1)");
    EXPECT_EQ(copyName("Copy of X", {"Copy of X"}), "Copy of Copy of X");
    // "x" becomes "Copy of x", which matches "COPY OF X" when case is ignored, so the (1) suffix
    // follows.
    EXPECT_EQ(copyName("x", {"COPY OF X"}), "Copy of x(1)") << "ASCII letters compare without case";
    EXPECT_EQ(copyName(QString::fromUtf8("é"), {QString::fromUtf8("Copy of É")}), QString::fromUtf8("Copy of é"))
        << "other letters compare exactly, as the database does";
    // An empty name still gets the prefix with its trailing space.
    EXPECT_EQ(copyName("", {}), "Copy of ");
}

class AnalysisStoreTest : public ::testing::Test {
protected:
    // Runs a one-value query and unwraps the Result with value().
    QVariant value(const QString& sql) { return db.conn().scalar(sql).value(); }
    TempDatabase db;
};

TEST_F(AnalysisStoreTest, CopyRepeatsEveryRowUnderTheNextKey)
{
    // Two analyses, keys 3 and 9, with rows under both; the copy must take key 9 + 1 = 10 and not
    // 3 + 1.
    db.insertAnalysis(3, "O'Brien site", {{"PETID", "P3"}, {"COMMENTS", "note"}, {"KORRGION", 5}},
                      {{"WMUTYPE", "SI"}, {"FLOWRATE", 42.5}});
    db.insertAnalysis(9, "Other");
    db.insert("SITECOCS", {{"SITEKEY", 3},
                           {"CHEMCAS", "A"},
                           {"TCLPCONC", 1.5},
                           {"DLTCLP", 1},
                           {"GWINGh", 0.25},
                           {"LMTPTHTO", "Fish"},
                           {"LOGKOW", 2.0}});
    db.insert("SITECOCS", {{"SITEKEY", 3}, {"CHEMCAS", "B"}});
    db.insert("SITECOCS", {{"SITEKEY", 9}, {"CHEMCAS", "C"}});

    // Only key 3 is copied, so the key-9 constituent row does not appear under key 10.
    Result<CopiedAnalysis> copy = copyAnalysis(db.conn(), 3);
    ASSERT_TRUE(copy.ok()) << qPrintable(copy.error().description);
    EXPECT_EQ(copy->siteKey, 10);
    EXPECT_EQ(copy->name, "Copy of O'Brien site") << "an apostrophe is only a character";
    // The first node of the copy is its group node, keyed "KEY" plus the new site key, and the
    // second holds the petition text.
    EXPECT_EQ(copy->nodes[0].key, "KEY10");
    EXPECT_EQ(copy->nodes[0].text, "Copy of O'Brien site");
    EXPECT_EQ(copy->nodes[1].text, "Petition ID: P3");

    EXPECT_EQ(value("SELECT COMMENTS FROM SITEINFO WHERE SITEKEY = 10"), "note");
    EXPECT_EQ(value("SELECT KORRGION FROM SITEINFO WHERE SITEKEY = 10").toInt(), 5);
    EXPECT_EQ(value("SELECT WMUTYPE || FLOWRATE FROM WMUINFO WHERE SITEKEY = 10"), "SI42.5");
    EXPECT_EQ(value("SELECT COUNT(*) FROM SITECOCS WHERE SITEKEY = 10").toInt(), 2);
    // Ordering by rowid shows that the copied rows keep the order in which the source rows were
    // inserted.
    EXPECT_EQ(value("SELECT group_concat(CHEMCAS) FROM (SELECT CHEMCAS FROM SITECOCS WHERE SITEKEY = 10 ORDER BY "
                    "rowid)"),
              "A,B");
    // The concatenation of 1.5, 1, 0.25, "Fish" and 2.0 checks that numbers and text are all
    // copied unchanged, results included.
    EXPECT_EQ(value("SELECT TCLPCONC || DLTCLP || GWINGh || LMTPTHTO || LOGKOW FROM SITECOCS WHERE SITEKEY = 10 "
                    "AND CHEMCAS = 'A'"),
              "1.510.25Fish2.0");
    // Copying only adds rows; the two source rows under key 3 are still there.
    EXPECT_EQ(value("SELECT COUNT(*) FROM SITECOCS WHERE SITEKEY = 3").toInt(), 2) << "the source stays";
}

TEST_F(AnalysisStoreTest, CopyOfAnAnalysisWithoutUnitOrConstituentRows)
{
    db.insert("SITEINFO", {{"SITEKEY", 1}, {"FILENAME", "Bare"}});
    Result<CopiedAnalysis> copy = copyAnalysis(db.conn(), 1);
    ASSERT_TRUE(copy.ok());
    // With no WMUINFO row for key 1, the copy under key 2 still gets a unit row that holds only
    // its key, so its WMUTYPE is NULL and reads as an invalid QVariant.
    EXPECT_EQ(value("SELECT COUNT(*) FROM WMUINFO WHERE SITEKEY = 2").toInt(), 1) << "a unit row with its key";
    EXPECT_FALSE(value("SELECT WMUTYPE FROM WMUINFO WHERE SITEKEY = 2").isValid());
    EXPECT_EQ(db.count("SITECOCS"), 0);
}

TEST_F(AnalysisStoreTest, ACopyThatCannotBeStoredLeavesNothing)
{
    // With a 250-character name, "Copy of " gives a 258-character name, which the store refuses.
    db.insertAnalysis(1, QString(250, QLatin1Char('n')));
    db.insert("SITECOCS", {{"SITEKEY", 1}, {"CHEMCAS", "A"}});
    // The checksum covers the whole database, so an equal value after each failure shows that no
    // partial rows were left.
    const QByteArray before = db.checksum();
    Result<CopiedAnalysis> tooLong = copyAnalysis(db.conn(), 1);
    ASSERT_FALSE(tooLong.ok());
    EXPECT_EQ(tooLong.error().number, kErrConversion);
    EXPECT_EQ(db.checksum(), before);

    // Key 5 was never stored, so the copy fails with kErrNotSaved and its fixed message.
    Result<CopiedAnalysis> missing = copyAnalysis(db.conn(), 5);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().number, kErrNotSaved);
    EXPECT_EQ(missing.error().description, "The analysis has not been saved.");
    EXPECT_EQ(db.checksum(), before);
}

TEST_F(AnalysisStoreTest, DeleteAndDiscardTouchOnlyTheirKey)
{
    for (qint32 key : {1, 2}) {
        db.insertAnalysis(key, QStringLiteral("A%1").arg(key));
        for (const char* table : {"SITECOCS", "DelistCOCS", "GWDelisting"})
            db.insert(table, {{"SITEKEY", key}});
    }
    // A second connection to the same file takes the write lock with BEGIN IMMEDIATE, and
    // busy_timeout 0 makes the first connection fail at once instead of waiting for it.
    std::unique_ptr<Connection> other = std::move(Connection::open(db.path()).value());
    ASSERT_TRUE(other->exec("BEGIN IMMEDIATE") && db.conn().select("PRAGMA busy_timeout = 0"));
    // Analysis 1 is stored, so the discard removes nothing and returns false; the test also shows
    // it does so without waiting for the other connection's lock.
    const Result<bool> dropped = discardUnsavedAnalysis(db.conn(), 1, db.state.gRsSiteInfo, db.state.gRsSiteCocs);
    EXPECT_TRUE(dropped.ok() && !*dropped) << "stored: nothing goes, and another copy's write is not waited for";
    // Releasing the second connection ends its transaction before the counts are read.
    other.reset();
    EXPECT_EQ(value("SELECT COUNT(*) FROM SITEINFO WHERE SITEKEY = 1").toInt(), 1);
    for (const char* table : {"SITECOCS", "DelistCOCS", "GWDelisting"})
        EXPECT_EQ(db.count(table), 2) << table;

    // Deleting key 2 removes its rows from all five tables, while key 1 keeps its SITEINFO row.
    ASSERT_TRUE(deleteAnalysis(db.conn(), 2, "A2").ok());
    for (const char* table : {"SITEINFO", "WMUINFO", "SITECOCS", "DelistCOCS", "GWDelisting"})
        EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SITEKEY = 2").arg(table)).toInt(), 0) << table;
    EXPECT_EQ(db.count("SITEINFO"), 1);

    EXPECT_TRUE(analysisIsStored(db.conn(), 1).value());
    EXPECT_FALSE(analysisIsStored(db.conn(), 2).value());
    // Key 1 still has the one SITECOCS row inserted for it in the loop above.
    EXPECT_EQ(storedConstituentCount(db.conn(), 1).value(), 1);
}
