/*
 * Tests saving an analysis's inputs: saveAnalysisInputs takes optional site, unit and constituent
 * parts, and each test checks both the stored file and what the recordsets in ProgramState show
 * afterwards. A failing save must leave the file's checksum unchanged and the recordsets read
 * again as stored. A never-saved analysis must keep its AddNew rows after a refusal. Constituent
 * rows stored again unchanged must keep their GWDelisting rows. OtherCopy opens a second
 * connection to the same file, and the TwoCopies tests use it to show that key choice and
 * row-change checks hold when the rows change underneath.
 */
#include "data/analysis_inputs.h"

#include "core/temp_database.h"
#include "data/analysis_rows.h"
#include "data/analysis_store.h"
#include "data/update_analyses.h"
#include "file_test_support.h"

#include <gtest/gtest.h>

namespace {

class AnalysisInputsTest : public ::testing::Test {
protected:
    // Sets the current key before the recordsets open on it. A failed ASSERT_TRUE here returns
    // only from this helper, not from the calling test.
    void open(qint32 key)
    {
        db.state.gCurSiteKey = key;
        ASSERT_TRUE(openAnalysisRecordsets(db.state, key).ok());
    }

    // Reads straight from the connection, so the result shows what is stored rather than what a
    // recordset holds.
    QVariant stored(const QString& sql) { return db.conn().scalar(sql).value(); }

    static ConstituentRows constituents(const QStringList& names)
    {
        // Each name gets the same CAS "1-2-3" and concentration 0.5, so rows differ only by
        // CHEMNAME; the delisting test matches its GWDelisting row to this CAS.
        ConstituentRows rows{{QStringLiteral("CHEMCAS"), QStringLiteral("CHEMNAME"), QStringLiteral("TCLPCONC")}, {}};
        for (const QString& name : names)
            rows.rows.push_back({QStringLiteral("1-2-3"), name, 0.5});
        return rows;
    }

    TempDatabase db;
    // Declared after db, so db.state exists when the scope takes it and the scope is destroyed
    // before db.
    ScopedProgramState scope{db.state};
};

// Another copy of the program: a program state with its own connection to the file.
struct OtherCopy {
    // A second Connection on the same path, with a ProgramState of its own, acts as another
    // running program that shares only the file.
    explicit OtherCopy(const QString& path) { state.gConn = std::move(Connection::open(path).value()); }
    // New Analysis: a provisional key and the pending rows.
    void startNew()
    {
        // The provisional key comes first; the pending rows are started on it.
        ASSERT_TRUE(openNewAnalysis(state).ok());
        startPendingAnalysisRows(state);
    }
    ProgramState state;
};

// Both use key 2 and the name "Sludge", the name the next test stores for analysis 1 so that a
// save with kSite is refused.
const FieldValues kSite = {{QStringLiteral("SITEKEY"), 2}, {QStringLiteral("FILENAME"), QStringLiteral("Sludge")}};
const FieldValues kUnit = {{QStringLiteral("SITEKEY"), 2}, {QStringLiteral("WMUTYPE"), QStringLiteral("SI")}};

}   // namespace

TEST_F(AnalysisInputsTest, ASaveIsOneTransactionThatAFailingPartUndoesWhole)
{
    db.insertAnalysis(1, "One");
    db.insert("SITECOCS", {{"SITEKEY", 1}, {"CHEMCAS", "old"}});
    open(1);
    const QByteArray before = db.checksum();
    const FieldValues renamed = {{QStringLiteral("FILENAME"), QStringLiteral("Renamed")}};
    // One 300-character name; the first save below is expected to fail on it.
    const ConstituentRows tooLong = constituents({QString(300, QLatin1Char('x'))});

    EXPECT_FALSE(saveAnalysisInputs(db.state, {.site = renamed, .unit = std::nullopt, .constituents = tooLong}).ok());
    // An unchanged checksum shows that the site rename in the same call was undone too.
    EXPECT_EQ(db.checksum(), before);
    EXPECT_EQ(db.state.gRsSiteInfo.value("FILENAME").toString(), "One") << "read again as stored";
    EXPECT_EQ(db.state.gRsSiteCocs.recordCount(), 1);

    // The omitted unit defaults, so only site and constituents are written; the two new rows
    // replace the single old one.
    ASSERT_TRUE(saveAnalysisInputs(db.state, {.site = renamed, .constituents = constituents({"A", "B"})}).ok());
    EXPECT_EQ(stored("SELECT FILENAME FROM SITEINFO WHERE SITEKEY = 1").toString(), "Renamed");
    EXPECT_EQ(db.state.gRsSiteCocs.recordCount(), 2) << "the stored rows are read again";
}

TEST_F(AnalysisInputsTest, ANeverSavedAnalysisKeepsItsPendingRowsUntilASaveSucceeds)
{
    db.insertAnalysis(1, "Sludge");
    // No rows exist for key 2, so the recordsets open on a new analysis.
    open(2);
    startPendingAnalysisRows(db.state);
    setPendingUnitType(db.state, "SI");
    ASSERT_EQ(db.state.gRsSiteInfo.editMode(), Recordset::EditMode::AddNew);

    // The name is taken: the save stores nothing and the rows wait again.
    EXPECT_FALSE(saveAnalysisInputs(db.state, {.site = kSite, .unit = kUnit}).ok());
    // Only analysis 1's rows remain; the refused save left none for key 2.
    EXPECT_EQ(db.count("SITEINFO"), 1);
    EXPECT_EQ(db.count("WMUINFO"), 1);
    EXPECT_EQ(db.state.gRsSiteInfo.editMode(), Recordset::EditMode::AddNew);
    EXPECT_EQ(db.state.gRsWmuInfo.editMode(), Recordset::EditMode::AddNew);
    EXPECT_EQ(db.state.gRsWmuInfo.value("WMUTYPE"), "SI") << "the unit type shown stays pending";

    FieldValues site = kSite;
    // Element 1 is the FILENAME pair; "Free" is a name no analysis holds.
    site[1].second = QStringLiteral("Free");
    ASSERT_TRUE(saveAnalysisInputs(db.state, {.site = site, .unit = kUnit}).ok());
    EXPECT_EQ(stored("SELECT WMUTYPE FROM WMUINFO WHERE SITEKEY = 2").toString(), "SI");
    EXPECT_EQ(db.state.gRsSiteInfo.editMode(), Recordset::EditMode::None);
}

TEST_F(AnalysisInputsTest, ConstituentRowsAsStoredKeepTheDelistingResults)
{
    // A name beginning with U+FEFF is stored whole, so the same rows again are the stored ones.
    const QString a = QString(QChar(0xFEFF)) + QChar(0xFEFF) + "A";
    db.insertAnalysis(1, "One");
    ASSERT_TRUE(storeConstituentRows(db.conn(), 1, constituents({a})).ok());
    // Its ChemCas matches the CAS that constituents() gives every row.
    db.insert("GWDelisting", {{"SITEKEY", 1}, {"ChemCas", "1-2-3"}});

    ASSERT_TRUE(storeConstituentRows(db.conn(), 1, constituents({a})).ok());
    // The same rows stored again keep the delisting row; adding B below clears it.
    EXPECT_EQ(db.count("GWDelisting"), 1);
    ASSERT_TRUE(storeConstituentRows(db.conn(), 1, constituents({a, "B"})).ok());
    EXPECT_EQ(db.count("GWDelisting"), 0);
    EXPECT_EQ(stored("SELECT group_concat(CHEMNAME) FROM SITECOCS WHERE SITEKEY = 1").toString(), a + ",B");
}

TEST(TwoCopies, ANewAnalysisTakesItsKeyWhenItsFirstRowsAreStored)
{
    // While copy B's new analysis waits unsaved, copy A stores analyses of its own; B's save then
    // takes a key that no stored row has, and only a taken name refuses it.
    FakePrompts ui;
    const std::function<void(TempDatabase&)> inCopyA[] = {
        [](TempDatabase& a) {
            // Copy A starts a new analysis of its own and saves it, taking a key while B's key is
            // still provisional.
            OtherCopy c(a.path());
            c.startNew();
            ASSERT_TRUE(saveAnalysisInputs(c.state, {.site = FieldValues{{"SITEKEY", 0}, {"FILENAME", "Here"}}}).ok());
        },
        [](TempDatabase& a) { ASSERT_TRUE(copyAnalysis(a.conn(), 1).ok()); },
        [](TempDatabase& a) { ASSERT_TRUE(storeNewAnalysis(a.conn(), AnalysisRows{}).ok()); },
        [&ui](TempDatabase& a) { ASSERT_TRUE(UpdateAnalyses(a.conn(), ui).has_value()); }, [](TempDatabase&) {}};
    for (const auto& act : inCopyA) {
        // Compares addresses, so it is true only for the array's last element.
        const bool nameTaken = &act == std::end(inCopyA) - 1;
        TempDatabase a;
        ScopedProgramState scope(a.state);
        a.insertAnalysis(1, "One");
        OtherCopy b(a.path());
        b.startNew();
        act(a);
        // Lists key and name of every stored analysis below the key that is free now, to show B's
        // save overwrote none of them.
        const QString names = "SELECT group_concat(SITEKEY || FILENAME) FROM SITEINFO WHERE SITEKEY < ?";
        // Taken after A's action, so it lies above every key A stored.
        const qint64 freeKey = largestSiteKey(a.conn()).value() + 1;
        const QVariant before = a.conn().scalar(names, {freeKey}).value();
        // Its constituents first, stored and then saved empty: nothing of it is stored then.
        ASSERT_TRUE(saveAnalysisInputs(b.state, {.constituents = ConstituentRows{{"CHEMNAME"}, {{"A"}}}}).ok());
        ASSERT_TRUE(saveAnalysisInputs(b.state, {.constituents = ConstituentRows{{"CHEMNAME"}, {}}}).ok());
        EXPECT_TRUE(b.state.provisionalKey);
        const Status saved = saveAnalysisInputs(
            b.state, {.site = FieldValues{{"SITEKEY", 0}, {"FILENAME", nameTaken ? "ONE" : "Sludge"}}, .unit = kUnit});
        EXPECT_EQ(saved.ok() ? 0 : saved.error().number, nameTaken ? kErrNameTaken : 0);
        EXPECT_EQ(a.conn().scalar(names, {freeKey}).value(), before);
        EXPECT_EQ(b.state.provisionalKey, nameTaken);
        EXPECT_EQ(b.state.gRsSiteInfo.editMode(), nameTaken ? Recordset::EditMode::AddNew : Recordset::EditMode::None);
        const QString stored =
            "SELECT FILENAME || WMUTYPE FROM SITEINFO JOIN WMUINFO USING (SITEKEY) WHERE SITEKEY = ?";
        // A refused save leaves no joined row at B's key, so the query gives a null QVariant.
        EXPECT_EQ(a.conn().scalar(stored, {b.state.gCurSiteKey}).value(), nameTaken ? QVariant() : "SludgeSI");
    }
}

TEST(TwoCopies, AWriteOverRowsThatAnotherCopyChangedOrDeletedStoresNothing)
{
    const QStringList deleteAlpha = {"DELETE FROM SITEINFO WHERE SITEKEY = 2", "DELETE FROM WMUINFO WHERE SITEKEY = 2",
                                     "DELETE FROM SITECOCS WHERE SITEKEY = 2"};
    const QStringList renameAlpha = {"UPDATE SITEINFO SET FILENAME = 'Beta', CITY = 'There' WHERE SITEKEY = 2"};
    // The key and the site row's rowid given again to a new analysis.
    const QStringList replaceAlpha = deleteAlpha + QStringList{"INSERT INTO SITEINFO (SITEKEY) VALUES (2)"};
    const FieldValues unit = {{"SITEKEY", 2}, {"WMUTYPE", "SI"}, {"WASTEVOL", 5.0}};
    using Write = std::function<Status(ProgramState&)>;
    const Write site = [](ProgramState& s) {
        return saveAnalysisInputs(s, {.site = FieldValues{{"SITEKEY", 2}, {"FILENAME", "Alpha"}, {"PETID", "P-9"}}});
    };
    const Write cocs = [](ProgramState& s) {
        return saveAnalysisInputs(s, {.constituents = ConstituentRows{{"CHEMNAME", "TCLPCONC"}, {{"B", 0.5}}}});
    };
    const Write copy = [](ProgramState& s) {
        // Copies analysis 2 with checkRowsRead as a check on the rows this copy read.
        Result<CopiedAnalysis> c = copyAnalysis(*s.gConn, 2, [&s] { return checkRowsRead(s, {true, true}); });
        return c ? Status{} : Status{c.error()};
    };
    const Write remove = [](ProgramState& s) { return deleteAnalysis(*s.gConn, 2, "Alpha"); };
    const Write discard = [](ProgramState& s) {   // closing, the analysis gone: its key's rows are another's
        Result<bool> notStored = discardUnsavedAnalysis(*s.gConn, 2, s.gRsSiteInfo, s.gRsSiteCocs);
        // Turns a discard that found the analysis not stored into an error, so the case can expect
        // kErrRowGone.
        return notStored && *notStored ? Status{analysisGone()} : Status{};
    };
    const struct {
        QStringList inOtherCopy;
        Write mine;
        int error;
    } cases[] = {
        {renameAlpha, site, kErrRowChanged},
        {renameAlpha, cocs, kErrRowChanged},
        {renameAlpha, copy, kErrRowChanged},
        {renameAlpha, remove, kErrRowChanged},
        {{"UPDATE SITEINFO SET CITY = 'HERE' WHERE SITEKEY = 2"}, site, kErrRowChanged},
        {{"UPDATE WMUINFO SET WASTEVOL = 7 WHERE SITEKEY = 2"},
         [&unit](ProgramState& s) { return saveAnalysisInputs(s, {.unit = unit}); },
         kErrRowChanged},
        {{"UPDATE SITECOCS SET TCLPCONC = 9 WHERE SITEKEY = 2"}, cocs, kErrRowChanged},
        {deleteAlpha, site, kErrRowGone},
        {deleteAlpha, cocs, kErrRowGone},
        {deleteAlpha, remove, kErrRowGone},
        {deleteAlpha + QStringList{"INSERT INTO SITECOCS (SITEKEY, CHEMNAME) VALUES (2, 'B')"}, discard, kErrRowGone},
        // The key and the constituent's rowid given again to a row of the same values.
        {deleteAlpha + QStringList{"INSERT INTO SITECOCS (rowid, SITEKEY, CHEMNAME, TCLPCONC) VALUES (1, 2, 'A', 0.5)"},
         discard, kErrRowGone},
        {replaceAlpha, site, kErrRowChanged},
        {replaceAlpha, cocs, kErrRowChanged},
        {{"UPDATE SITEINFO SET CITY = 'There' WHERE SITEKEY = 1"},
         [&unit](ProgramState& s) { return saveAnalysisInputs(s, {.unit = unit, .constituents = ConstituentRows{}}); },
         0},
    };
    for (const auto& c : cases) {
        TempDatabase db;
        db.insertAnalysis(1, "One");
        db.insertAnalysis(2, "Alpha", {{"CITY", "Here"}});
        db.insert("SITECOCS", {{"SITEKEY", 2}, {"CHEMNAME", "A"}, {"TCLPCONC", 0.5}});
        // Recordsets open on key 2 before any other-copy change, so they hold the rows as first
        // read.
        ASSERT_TRUE(openAnalysisRecordsets(db.state, 2).ok());
        db.state.gCurSiteKey = 2;
        OtherCopy other(db.path());
        // Every statement goes through the other connection; the fixture's recordsets are not
        // told.
        for (const QString& sql : c.inOtherCopy)
            ASSERT_TRUE(other.state.gConn->exec(sql).ok()) << qPrintable(sql);
        const QByteArray before = db.checksum();
        const Status saved = c.mine(db.state);
        EXPECT_EQ(saved.ok() ? 0 : saved.error().number, c.error) << qPrintable(c.inOtherCopy.join("; "));
        // Checked only for expected failures: nothing written, and the recordsets still show what
        // this copy read.
        if (c.error) {
            EXPECT_EQ(db.checksum(), before) << "nothing written";
            EXPECT_EQ(db.state.gRsSiteInfo.value("FILENAME"), "Alpha") << "the rows this copy read";
            EXPECT_EQ(db.state.gRsSiteCocs.recordCount(), 1);
        }
    }
}
