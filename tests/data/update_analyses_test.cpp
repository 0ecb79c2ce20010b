/*
 * Tests UpdateAnalyses, which copies each stored analysis under a new key and a name ending in
 * "_U". Each copied constituent takes its reference properties from COCS, and the function returns
 * the tree groups that list the analyses. The Update fixture seeds two analyses, their
 * constituents and a reference table in a TempDatabase. Each test then checks the stored rows, the
 * prompts a FakePrompts received and, after a refusal or failure, that the database checksum did
 * not change. Other tests cover an empty database, key overflow, an open analysis and the
 * GWDelisting rows that both UpdateAnalyses and copyAnalysis carry over.
 */
#include "data/update_analyses.h"

#include "data/analysis_store.h"
#include "file_test_support.h"

#include "core/temp_database.h"

namespace {

class Update : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Analysis 1 carries site fields that its copy must repeat; analysis 3 carries a unit row
        // instead, which is checked on its copy at key 6.
        db.insertAnalysis(1, "First", {{"PETID", "P1"}, {"STATE", "OH"}});
        db.insertAnalysis(3, "Third", {}, {{"WMUTYPE", "SI"}, {"FLOWRATE", 250.0}});
        // The first COCS row for 71-43-2 supplies every property the copy expects: HENRY 0.0055,
        // MCL 0.005, Carcinogen and LOGKOW 2.13.
        db.insert("COCS", {{"CHEMNAME", "Benzene"},
                           {"CHEMCAS", "71-43-2"},
                           {"HENRY", 0.0055},
                           {"MCL", 0.005},
                           {"CARCNON", "Carcinogen"},
                           {"LOGKOW", 2.13}});
        // A second reference row under the same CAS with HENRY 99; the expected 0.0055 shows that
        // the earlier row is the one applied.
        db.insert("COCS", {{"CHEMNAME", "Benzene again"}, {"CHEMCAS", "71-43-2"}, {"HENRY", 99.0}});
        // Reference row under a lower-case CAS. Analysis 3's constituent is stored as "UD-1", and
        // its copy keeps its own HENRY 0.25 and LOGKOW 4.0, not this row's 7.0.
        db.insert("COCS", {{"CHEMNAME", "Own"}, {"CHEMCAS", "ud-1"}, {"HENRY", 7.0}});
        // Mixes fields the copy keeps (name, TCLP inputs, GWINGh, LMTPTHTO) with properties that
        // COCS replaces. BAF has no COCS value, so the copy expects it null.
        db.insert("SITECOCS", {{"SITEKEY", 1},
                               {"CHEMCAS", "71-43-2"},
                               {"CHEMNAME", "benzene (mine)"},
                               {"TCLPCONC", 0.5},
                               {"DLTCLP", 1},
                               {"HENRY", 0.001},
                               {"MCL", 0.1},
                               {"BAF", 3.0},
                               {"CARCNON", "Noncarcinogen"},
                               {"LOGKOW", 1.0},
                               {"GWINGh", 9.0},
                               {"LMTPTHTO", "Fish"}});
        db.insert("SITECOCS",
                  {{"SITEKEY", 3}, {"CHEMCAS", "UD-1"}, {"CHEMNAME", "Mine"}, {"HENRY", 0.25}, {"LOGKOW", 4.0}});
    }

    // Unwraps the select's result; every query in these tests is expected to succeed.
    QueryRows query(const QString& sql, const QVariantList& params = {})
    {
        return db.conn().select(sql, params).value();
    }

    TempDatabase db;
    // Declared after db, so it is constructed once the database exists and destroyed before it,
    // since C++ orders members by declaration.
    ScopedProgramState scope{db.state};
};

}   // namespace

TEST_F(Update, CopiesEveryAnalysisWithCurrentProperties)
{
    FakePrompts ui;
    // A value means the update succeeded; std::nullopt means it was refused or failed.
    std::optional<std::vector<AnalysisTreeGroup>> tree = UpdateAnalyses(db.conn(), ui);
    ASSERT_TRUE(tree.has_value());
    EXPECT_TRUE(ui.shown.empty());

    QueryRows sites = query("SELECT SITEKEY, FILENAME, PETID, STATE FROM SITEINFO ORDER BY rowid");
    // Two originals plus two copies in insertion order, so rows 2 and 3 are the copies of keys 1
    // and 3.
    ASSERT_EQ(sites.rows.size(), 4u);
    // The expected keys 4 and 6 fit each source key plus the largest key before the update: 1+3
    // and 3+3.
    EXPECT_EQ(sites.rows[2], (QVector<QVariant>{4, "First_U", "P1", "OH"}));
    EXPECT_EQ(sites.rows[3][0], 6);
    EXPECT_EQ(sites.rows[3][1], "Third_U");
    const QueryRows unit = query("SELECT SITEKEY, WMUTYPE, FLOWRATE FROM WMUINFO WHERE SITEKEY=6");
    ASSERT_FALSE(unit.rows.empty());
    EXPECT_EQ(unit.rows.front(), (QVector<QVariant>{6, "SI", 250.0}));

    QueryRows copy = query("SELECT CHEMNAME, TCLPCONC, DLTCLP, HENRY, MCL, BAF, CARCNON, LOGKOW, GWINGh, LMTPTHTO "
                           "FROM SITECOCS WHERE SITEKEY=4");
    ASSERT_EQ(copy.rows.size(), 1u);
    // Name, TCLP inputs and the GWINGh and LMTPTHTO results come from the source row; HENRY, MCL,
    // CARCNON and LOGKOW come from COCS, and BAF becomes null.
    EXPECT_EQ(copy.rows[0], (QVector<QVariant>{"benzene (mine)", 0.5, 1, 0.0055, 0.005, QVariant(), "Carcinogen", 2.13,
                                               9.0, "Fish"}));
    // The originals keep their own property values; only the copies are refreshed.
    const QueryRows first = query("SELECT HENRY, LOGKOW FROM SITECOCS WHERE SITEKEY=1");
    const QueryRows third = query("SELECT CHEMNAME, HENRY, LOGKOW FROM SITECOCS WHERE SITEKEY=6");
    ASSERT_FALSE(first.rows.empty());
    ASSERT_FALSE(third.rows.empty());
    EXPECT_EQ(first.rows.front(), (QVector<QVariant>{0.001, 1.0}));
    EXPECT_EQ(third.rows.front(), (QVector<QVariant>{"Mine", 0.25, 4.0}));

    ASSERT_EQ(tree->size(), 4u);
    // Group keys are "KEY" plus the site key; the group of the first copy lists its name, then its
    // petition line.
    EXPECT_EQ((*tree)[0][0].key, "KEY1");
    EXPECT_EQ((*tree)[2][0].key, "KEY4");
    EXPECT_EQ((*tree)[2][0].text, "First_U");
    EXPECT_EQ((*tree)[2][1].text, "Petition ID: P1");
    EXPECT_EQ((*tree)[3][0].key, "KEY6");
}

TEST_F(Update, SecondRunMeetsItsOwnNamesAndRollsBack)
{
    FakePrompts first;
    ASSERT_TRUE(UpdateAnalyses(db.conn(), first).has_value());
    // Checksum after the first update, to show that the failed second one leaves no trace.
    const QByteArray before = db.checksum();

    FakePrompts second;
    EXPECT_FALSE(UpdateAnalyses(db.conn(), second).has_value());
    ASSERT_EQ(second.shown.size(), 1u);
    EXPECT_EQ(second.shown[0].title, "Update Error");
    EXPECT_EQ(second.shown[0].style, prompt::Critical);
    EXPECT_TRUE(
        second.shown[0].text.startsWith("The program experienced an error while trying to update the database.\r\n"));
    // The first clash reported is the copy of the first analysis.
    EXPECT_TRUE(second.shown[0].text.endsWith(" named First_U.")) << "the first name taken, as the program says it";
    // The second run's partial work is rolled back, so the checksum and SITEINFO's count of 4
    // stay.
    EXPECT_EQ(db.checksum(), before);
    EXPECT_EQ(db.count("SITEINFO"), 4);
}

TEST(UpdateEmpty, NothingToCopy)
{
    TempDatabase db;
    ScopedProgramState scope(db.state);
    // Another copy's new analysis, whose constituents are stored before its information.
    db.insert("SITECOCS", {{"SITEKEY", 1}, {"CHEMCAS", "71-43-2"}});
    // A SITECOCS row with no SITEINFO row yields no copy and an empty tree rather than a failure.
    const QByteArray before = db.checksum();
    FakePrompts ui;
    std::optional<std::vector<AnalysisTreeGroup>> tree = UpdateAnalyses(db.conn(), ui);
    ASSERT_TRUE(tree.has_value());
    EXPECT_TRUE(tree->empty());
    EXPECT_EQ(db.checksum(), before);
}

TEST_F(Update, KeysThatWouldOverflowFailBeforeAnythingIsStored)
{
    // Under the key rule seen above, this key's copy would need 2000000000 + 2000000000, beyond
    // qint32's 2147483647, so the update must stop before writing.
    db.insertAnalysis(2000000000, "Huge");
    const QByteArray before = db.checksum();
    FakePrompts ui;
    EXPECT_FALSE(UpdateAnalyses(db.conn(), ui).has_value());
    EXPECT_EQ(ui.titles(), QStringList{"Update Error"});
    EXPECT_EQ(db.checksum(), before);
}

TEST_F(Update, NothingWhileAnAnalysisIsOpen)
{
    // While an analysis is open, the update does nothing and shows no prompt.
    db.state.gCurSiteKey = 1;
    FakePrompts ui;
    EXPECT_FALSE(UpdateAnalyses(db.conn(), ui).has_value());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(db.count("SITEINFO"), 2);
}

// Copy and Update Analyses repeat the source's GWDelisting rows, in order, under the copy's key.
TEST(GroundwaterCopies, CopyAndUpdateAnalysesCarryTheSourcesGWDelistingRows)
{
    // The same checks run for copyAnalysis (false) and UpdateAnalyses (true), each on a fresh
    // database.
    for (const bool update : {false, true}) {
        TempDatabase db;
        ScopedProgramState scope(db.state);
        db.insertAnalysis(3, "Source");
        db.insertAnalysis(5, "Other");
        // Analysis 3's two rows are interleaved with analysis 5's, so the copy must take only
        // SITEKEY 3 rows and keep their rowid order.
        db.insert("GWDelisting", {{"SITEKEY", 3}, {"ChemCas", "B"}, {"GWDL", 0.5}, {"GWLimitingPathway", "MCL"}});
        db.insert("GWDelisting", {{"SITEKEY", 5}, {"ChemCas", "C"}, {"GWDL", 9.0}});
        db.insert("GWDelisting", {{"SITEKEY", 3}, {"ChemCas", "A"}, {"DAF_SF", 1.5}, {"GWIngetion", 0.25}});
        FakePrompts ui;
        ASSERT_TRUE(update ? UpdateAnalyses(db.conn(), ui).has_value() : copyAnalysis(db.conn(), 3).ok());
        const QString rows = "SELECT * FROM GWDelisting WHERE SITEKEY = (SELECT SITEKEY FROM SITEINFO WHERE "
                             "FILENAME = ?) ORDER BY rowid";
        const QueryRows source = db.conn().select(rows, {"Source"}).value();
        // The copy's name depends on the path: "Copy of Source" from copyAnalysis, "Source_U" from
        // UpdateAnalyses.
        const QueryRows copy = db.conn().select(rows, {update ? "Source_U" : "Copy of Source"}).value();
        ASSERT_EQ(copy.rows.size(), 2u);
        // Compares the first ten columns of each copied row with those of its source row.
        for (size_t r = 0; r < 2; ++r)
            EXPECT_EQ(copy.rows[r].mid(0, 10), source.rows[r].mid(0, 10)) << "all but the key";
    }
}
