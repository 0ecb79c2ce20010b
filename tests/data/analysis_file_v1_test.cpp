/*
 * Tests the version 1.0 analysis importer at two levels. readV1File turns raw bytes into site,
 * unit and constituent rows, using a lookup callback to resolve CAS numbers. ImportV1File adds the
 * file read, the title prompt, the chemical messages and the database writes. The V1File fixture
 * seeds COCS with two chemicals so that lookups can hit or miss, writes each test's bytes to a
 * fresh file, and reads results back through SQL. FakePrompts scripts the title answers and
 * records every question and message, so tests can assert the exact dialogue order. Database
 * checksums prove that refused or cancelled imports write nothing.
 */
#include "data/analysis_file_import.h"
#include "data/analysis_file_v1.h"
#include "file_test_support.h"

#include "core/temp_database.h"

#include <QTemporaryDir>

namespace {

// Every damaged-file case must show exactly this text, compared verbatim.
const QString kImportError = QStringLiteral(
    "The program experienced an error while trying to import the version 1.0 file.  Please ensure that the file "
    "is a valid TOVI v.1.0 file.");

// Follows the site items with the unit line, a constituent count of 3 and three records. It then
// gives a header line and one user-defined record, which takes the place of the "UD-001" row. A
// free-text line is dropped. Each NOTE line makes the following line part of COMMENTS, so the two
// notes join as "firstsecond".
const QByteArray kUnitAndConstituents =
    "0.1,1E-5,5000,20,0\r\n"
    "3\r\n"
    "\"Mercury\",-1,5,7439976,0.05,10\r\n"
    "\"Chromium\",1,-2,7440473a,1.5,\"n/a\"\r\n"
    "\"My chem\",0,0,\"UD-001\",2,3\r\n"
    "\"User-defined chemicals\"\r\n"
    "\"My Chem\",\"UD-001\",\"N\",1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\r\n"
    "Some free text\r\n"
    "NOTE\r\n"
    "first\r\n"
    "NOTE\r\n"
    "second\r\n";

// A version 1.0 file with the given site items (the address forms differ) and three constituents:
// one of the chemical table, one unknown, one user-defined.
QByteArray
sample(const QByteArray& siteItems =
           "\"Acme Corp\",\"100 Plant Rd\",\"Springfield, Illinois\",\"skipped\",\"Jane Doe\",12345,#3/15/1998#")
{
    // The site items get the same CRLF ending as the lines that follow.
    return siteItems + "\r\n" + kUnitAndConstituents;
}

// Site and unit items, then the given constituent block.
QByteArray withConstituents(const QByteArray& block)
{
    // Fixed site and unit items, so damaged-file cases can vary only the constituent block.
    return "Pet,Addr,\"Town, OH\",x,User,1,none\r\n0.1,1E-5,5000,20,0\r\n" + block;
}

class V1File : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every chemical property field is set to its index plus 0.5, so a value such as 18.5 read
        // back later points at index 18 of chemicalPropertyFields. CARCNON is the exception,
        // because it needs text. The CAS is in dashed form, so the file's 7439976 must be
        // formatted to match.
        QVariantMap mercury = {{"CHEMNAME", "Mercury (elemental)"}, {"CHEMCAS", "7439-97-6"}, {"LOGKOW", 0.62}};
        for (const QString& p : chemicalPropertyFields())
            mercury.insert(p, p == "CARCNON" ? QVariant("Noncarcinogen")
                                             : QVariant(chemicalPropertyFields().indexOf(p) + 0.5));
        db.insert("COCS", mercury);
        // This chemical's CAS is what the expectations give for the file value 7440473, so that
        // value can hit the table.
        db.insert("COCS", {{"CHEMNAME", "Chromium (III)"}, {"CHEMCAS", "18540-29-9"}, {"MCL", 0.1}});
    }

    // Each call numbers a new file (f1.tvn, f2.tvn, ...), so several imports in one test never
    // reuse a path.
    QString file(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString("f%1.tvn").arg(++m_files));
        writeFile(path, bytes);
        return path;
    }

    // Calls value() without a check, so these helpers assume the query succeeds.
    QueryRows query(const QString& sql) { return db.conn().select(sql).value(); }
    QVariant site(const QString& column)
    {
        // The column name is spliced inside double quotes. scalar yields one value, which fits
        // SITEINFO holding a single analysis in the tests that call it.
        return db.conn().scalar(QString("SELECT \"%1\" FROM SITEINFO").arg(column)).value();
    }

    TempDatabase db;
    // Members are built in declaration order, so db exists before scope takes db.state.
    ScopedProgramState scope{db.state};
    QTemporaryDir dir;

private:
    int m_files = 0;
};

// Finds nothing, so every CAS read lands in chemicalsNotFound and readV1File needs no chemical
// table.
std::optional<TableRow> noChemicals(const QString&)
{
    return std::nullopt;
}

}   // namespace

// Numbers are rounded half to even: 71432.5 gives 71432 and 71433.5 gives 71434. The result is
// split into leading digits, two digits and a last digit, so 123 leaves an empty first group. A
// trailing letter here raises 7440473 to 7440474. "UD-" text passes unchanged, while dashed
// digits, oversized values and empty text fail.
TEST(FormatCasNumber, LaysOutTheDigits)
{
    EXPECT_EQ(FormatCasNumber(7440473.0).value(), "7440-47-3");
    EXPECT_EQ(FormatCasNumber("7440473").value(), "7440-47-3");
    EXPECT_EQ(FormatCasNumber("7440473a").value(), "7440-47-4");
    EXPECT_EQ(FormatCasNumber(71432.0).value(), "71-43-2");
    EXPECT_EQ(FormatCasNumber(18540299.0).value(), "18540-29-9");
    EXPECT_EQ(FormatCasNumber(123.0).value(), "-12-3");
    EXPECT_EQ(FormatCasNumber(71432.5).value(), "71-43-2");
    EXPECT_EQ(FormatCasNumber(71433.5).value(), "71-43-4");
    EXPECT_EQ(FormatCasNumber("UD-001").value(), "UD-001");
    EXPECT_EQ(FormatCasNumber("UD-1a").value(), "1");
    EXPECT_EQ(FormatCasNumber("12").value(), "12");
    EXPECT_EQ(FormatCasNumber("a").value(), "1");
    EXPECT_FALSE(FormatCasNumber("UD001").ok());
    EXPECT_FALSE(FormatCasNumber("71-43-2").ok());
    EXPECT_FALSE(FormatCasNumber(1e10).ok());
    EXPECT_FALSE(FormatCasNumber("99999999999a").ok());
    EXPECT_FALSE(FormatCasNumber("").ok());
}

TEST_F(V1File, ImportsTheSample)
{
    FakePrompts ui;
    ui.title(QString("Petition 1998"));
    std::optional<AnalysisTreeGroup> nodes = ImportV1File(db.conn(), file(sample()), ui);
    ASSERT_TRUE(nodes.has_value());
    // With no conflict there is only one title question, and it comes before any chemical message.
    ASSERT_EQ(ui.asked.size(), 1u);
    EXPECT_EQ(ui.asked[0].caption, "Title for Imported v.1.0 Analysis");
    EXPECT_EQ(ui.asked[0].label, "Please enter a File Name for this v.1.0 analysis for TOVI v.2.0 to reference it by.");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].title, "Chemical Not Found");
    EXPECT_EQ(ui.shown[0].text, "The program couldn't find the chemical with CAS Number 18540-30-0 in the database.  "
                                "You will need to fill in the chemical property fields once the import is complete.");
    EXPECT_EQ(ui.shown[0].style, prompt::Information);

    // SITEKEY is 1 because the fixture starts with no analysis.
    QueryRows s = query("SELECT SITEKEY, FILENAME, PETNAME, PETID, FACID1, FACID2, CITY, STATE, ZIPCODE, ANALDATE, "
                        "DLSTDATE, USERNAME, COMMENTS, KORRGION, WSTEDESC, WSTECODE FROM SITEINFO");
    ASSERT_EQ(s.rows.size(), 1u);
    // FACID2 is null because this site line puts city and state in the third item. The delisting
    // date is padded with a space on each side. WSTEDESC holds the site line's number 12345 as
    // text.
    const QVariantList expected = {1,
                                   "Petition 1998",
                                   "Acme Corp",
                                   "",
                                   "100 Plant Rd",
                                   QVariant(),
                                   "Springfield",
                                   "IL",
                                   "",
                                   "",
                                   " Mar-15-1998 ",
                                   "Jane Doe",
                                   "firstsecond",
                                   0,
                                   "12345",
                                   ""};
    // Comparing as strings makes null and empty text look alike; the two checks below tell them
    // apart.
    for (int c = 0; c < s.columns.size(); ++c)
        EXPECT_EQ(s.rows[0][c].toString(), expected[c].toString()) << qPrintable(s.columns[c]);
    EXPECT_FALSE(s.rows[0][5].isValid());
    for (int empty : {3, 8, 9, 15})
        EXPECT_TRUE(s.rows[0][empty].isValid()) << qPrintable(s.columns[empty]) << " is stored as empty text";

    QueryRows u =
        query("SELECT HQFACT, RISKFACT, WASTEVOL, ACTVLIFE, WMUTYPE, WVOLUNIT, FLOWRATE, FLWRUNIT FROM WMUINFO "
              "WHERE SITEKEY=1");
    ASSERT_EQ(u.rows.size(), 1u);
    // Only the first four numbers come from the file. The file's 0 becomes "LF", and the last
    // three columns are filled in without input from the file.
    EXPECT_EQ(u.rows[0], (QVector<QVariant>{0.1, 1e-5, 5000.0, 20.0, "LF", 0, 1.0, 0}));

    QueryRows c = query("SELECT CHEMCAS, CHEMNAME, DLTCLP, DLTOTAL, TCLPCONC, TOTCONC, CARCNON, ORGANIC, MCL, HENRY, "
                        "LOGKOW, ECOACUTE, ECOCHRON, BCF, BAF, SOL, KSW FROM SITECOCS WHERE SITEKEY=1 ORDER BY rowid");
    ASSERT_EQ(c.rows.size(), 3u);
    // Mercury was found, so its name, CAS and properties come from the fixture row; only the two
    // concentrations and delisting flags come from the file. In the file, -1 set DLTCLP and 5 did
    // not.
    EXPECT_EQ(c.rows[0], (QVector<QVariant>{"7439-97-6", "Mercury (elemental)", 1, 0, 0.05, 10.0, "Noncarcinogen", 18.5,
                                            0.5, 8.5, 0.62, QVariant(), 20.5, 5.5, 19.5, 11.5, 24.5}));
    // Chromium was not found, so the file's name is kept and the properties are zero. "n/a" as the
    // total concentration becomes 0. DLTOTAL is 1 from the file's -2.
    EXPECT_EQ(c.rows[1], (QVector<QVariant>{"18540-30-0", "Chromium", 0, 1, 1.5, 0.0, "Carcinogen", 1.0, 0.0, 0.0, 0.0,
                                            QVariant(), 0.0, 0.0, 0.0, 0.0, 0.0}));
    // The user-defined record supplies the name and properties: "N" gives Noncarcinogen, and its
    // 21 numbers fill the property columns. Some numbers fill two columns (15 and 14 each appear
    // twice), and LOGKOW stays null.
    EXPECT_EQ(c.rows[2], (QVector<QVariant>{"UD-001", "My Chem", 0, 0, 2.0, 3.0, "Noncarcinogen", 1.0, 18.0, 5.0,
                                            QVariant(), 15.0, 15.0, 14.0, 14.0, 1.0, 21.0}));

    // The tree key is built from SITEKEY 1. The null FACID2 still gets an "Address 2: " node with
    // nothing after it.
    EXPECT_EQ((*nodes)[0].key, "KEY1");
    EXPECT_EQ((*nodes)[0].text, "Petition 1998");
    EXPECT_EQ((*nodes)[3].text, "Address 2: ");
    EXPECT_EQ((*nodes)[4].text, "City: Springfield");
    EXPECT_EQ((*nodes)[7].text, "Delisting date:  Mar-15-1998 ");
}

TEST_F(V1File, AddressForms)
{
    struct Case {
        QByteArray items;
        QVariant facid2, city, state, user;
    };
    // When the third item holds a comma it is read as city and state, and the fourth item is
    // skipped. Otherwise the third item is FACID2 and the fourth is city and state; "Nowhere" has
    // no comma, so city and state stay empty. Full state names such as ohio and Massachusetts
    // become codes. Spaces around the city are trimmed.
    const Case cases[] = {
        {"P,A1,\"Suite 5\",\"Dover,DE\",skipped,Me,1,x", "Suite 5", "Dover", "DE", "Me"},
        {"P,A1,\"Suite 5\",\"Dover, DE\",skipped,Me,1,x", "Suite 5", "Dover", "", "Me"},
        {"P,A1,Suite 5,Nowhere,Me,1,x", "Suite 5", "", "", "Me"},
        {"P,A1,\"  Columbus ,  ohio \",skipped,Me,1,x", QVariant(), "Columbus", "OH", "Me"},
        {"P,A1,\"Boston, Massachusetts\",skipped,Me,1,x", QVariant(), "Boston", "MA", "Me"},
        {"P,A1,\"Tulsa,ok\",skipped,Me,1,x", QVariant(), "Tulsa", "ok", "Me"},
    };
    for (const Case& c : cases) {
        // A fixed unit line and a constituent count of 0 follow, so only the site items vary.
        const V1Analysis a = readV1File(c.items + "\r\n0.1,1E-5,5000,20,0\r\n0\r\n", noChemicals).value();
        const TableRow& s = a.rows.site;
        EXPECT_EQ(s[columnOf(siteInfoTable(), "FACID2")], c.facid2) << c.items.constData();
        EXPECT_EQ(s[columnOf(siteInfoTable(), "CITY")], c.city) << c.items.constData();
        EXPECT_EQ(s[columnOf(siteInfoTable(), "STATE")], c.state) << c.items.constData();
        EXPECT_EQ(s[columnOf(siteInfoTable(), "USERNAME")], c.user) << c.items.constData();
    }
}

TEST_F(V1File, ItemsAndTheirValues)
{
    // Lines end in LF, CR or CRLF. A lone CR also ends a line, so "2" is the count and "n,..." the
    // first record. Spaces around items are trimmed. Only the quoted part of an item is kept when
    // text follows the closing quote. The two high bytes in the user name are expected to come out
    // as typographic quotation marks.
    const QByteArray text = "  12.50 , \"quoted, with comma\" dropped ,\"Dover,DE\",x, \"O'Hara \x93"
                            "Q\x94\" ,42.4,\"1/2/2003\"\n"
                            "\"1.0\",2E-5,text,\"7\",1\n"
                            "\"2\"\r"
                            "n,-1,5,16065381,1e3,\"4\"\r"
                            "x,0,0,7440473,,\r\n";
    Result<V1Analysis> read = readV1File(text, noChemicals);
    ASSERT_TRUE(read.ok()) << qPrintable(read.error().description);
    const V1Analysis& a = *read;
    const TableDef& si = siteInfoTable();
    // A number item becomes text in its shortest form, so 12.50 is stored as "12.5" and 42.4 as
    // "42". The quoted 1/2/2003 is stored as a padded date. COMMENTS is empty because there is no
    // NOTE line.
    EXPECT_EQ(a.rows.site[columnOf(si, "PETNAME")], "12.5");
    EXPECT_EQ(a.rows.site[columnOf(si, "FACID1")], "quoted, with comma");
    EXPECT_EQ(a.rows.site[columnOf(si, "USERNAME")], QString::fromUtf8("O'Hara \xE2\x80\x9CQ\xE2\x80\x9D"));
    EXPECT_EQ(a.rows.site[columnOf(si, "WSTEDESC")], "42");
    EXPECT_EQ(a.rows.site[columnOf(si, "DLSTDATE")], " Jan-02-2003 ");
    EXPECT_EQ(a.rows.site[columnOf(si, "COMMENTS")], "");

    const TableDef& wi = wmuInfoTable();
    // The quoted "1.0" counts as a number. The next check shows that a hazard quotient which is
    // not a number refuses the whole file, while text as the waste volume only yields 0.
    EXPECT_EQ(a.rows.unit[columnOf(wi, "HQFACT")], 1.0);
    EXPECT_FALSE(readV1File("P,A,B,C,D,1,x\nabc,1,1,1,1\n0\n", noChemicals).ok());
    EXPECT_EQ(a.rows.unit[columnOf(wi, "WASTEVOL")], 0.0);
    EXPECT_EQ(a.rows.unit[columnOf(wi, "ACTVLIFE")], 7.0);
    EXPECT_EQ(a.rows.unit[columnOf(wi, "WMUTYPE")], "SI");

    ASSERT_EQ(a.rows.constituents.size(), 2u);
    const TableDef& ci = siteCocsTable();
    const TableRow& first = a.rows.constituents[0];
    // -1 sets the TCLP flag. 1e3 reads as 1000, and the quoted "4" reads as 4.
    EXPECT_EQ(first[columnOf(ci, "DLTCLP")], 1);
    EXPECT_EQ(first[columnOf(ci, "DLTOTAL")], 0);
    EXPECT_EQ(first[columnOf(ci, "CHEMCAS")], "7440-47-4");
    EXPECT_EQ(first[columnOf(ci, "CHEMNAME")], "n");
    EXPECT_EQ(first[columnOf(ci, "TCLPCONC")], 1000.0);
    EXPECT_EQ(first[columnOf(ci, "TOTCONC")], 4.0);
    const TableRow& second = a.rows.constituents[1];
    EXPECT_EQ(second[columnOf(ci, "CHEMCAS")], "18540-29-9");
    // Empty concentration items become 0.
    EXPECT_EQ(second[columnOf(ci, "TCLPCONC")], 0.0);
    // Every CAS is listed in record order, because noChemicals finds none.
    EXPECT_EQ(a.chemicalsNotFound, (QStringList{"7440-47-4", "18540-29-9"}));
}

TEST_F(V1File, UnitTypeAndDateItems)
{
    const auto unit = [](const QByteArray& items) {
        return readV1File("P,A,B,C,U,1,x\n" + items + "\n0\n", noChemicals).value().rows.unit;
    };
    const int type = columnOf(wmuInfoTable(), "WMUTYPE");
    // The cases show that positive numbers, quoted or not, give "SI", and that zero, negative or
    // non-numeric values give "LF".
    EXPECT_EQ(unit("1,1,1,1,0")[type], "LF");
    EXPECT_EQ(unit("1,1,1,1,1")[type], "SI");
    EXPECT_EQ(unit("1,1,1,1,\"2\"")[type], "SI");
    EXPECT_EQ(unit("1,1,1,1,SI")[type], "LF");
    EXPECT_EQ(unit("1,1,vol,life,-3")[type], "LF");
    // Text as the active life yields 1.0, whereas text as the waste volume yields 0.0.
    EXPECT_EQ(unit("1,1,vol,life,0")[columnOf(wmuInfoTable(), "ACTVLIFE")], 1.0);

    // The delisting date is the seventh site item.
    const auto delisted = [](const QByteArray& item) {
        return readV1File("P,A,B,C,U,1," + item + "\n1,1,1,1,0\n0\n", noChemicals)
            .value()
            .rows.site[columnOf(siteInfoTable(), "DLSTDATE")];
    };
    // A date between hashes may be written month/day/year or year-month-day. A quoted date is
    // accepted in Mar-15-1998 form. Impossible dates, text that is not a date, and bare numbers
    // all give empty text.
    EXPECT_EQ(delisted("#1998-03-15#"), " Mar-15-1998 ");
    EXPECT_EQ(delisted("\"Mar-15-1998\""), " Mar-15-1998 ");
    EXPECT_EQ(delisted("\"not a date\""), "");
    EXPECT_EQ(delisted("#2/30/1998#"), "");
    EXPECT_EQ(delisted("19980315"), "");
}

TEST_F(V1File, NameConflictLoopAndCancel)
{
    db.insertAnalysis(1, "Taken");
    FakePrompts ui;
    // Both "Taken" and "TAKEN" clash with the stored name, so the name check ignores letter case.
    // The third answer is accepted.
    ui.title(QString("Taken")).title(QString("TAKEN")).title(QString("Fresh"));
    ASSERT_TRUE(ImportV1File(db.conn(), file(sample()), ui).has_value());
    ASSERT_EQ(ui.titles(), (QStringList{"Name Conflict", "Name Conflict", "Chemical Not Found"}));
    EXPECT_EQ(ui.shown[0].text,
              "The filename that you entered for this analysis exists.  Please choose another name for the analysis.");
    ASSERT_EQ(ui.asked.size(), 3u);
    // Each repeated question is pre-filled with the name that was just refused.
    EXPECT_EQ(ui.asked[1].text, "Taken");
    EXPECT_EQ(ui.asked[2].text, "TAKEN");
    // The new analysis takes SITEKEY 2, the next key after the stored analysis.
    EXPECT_EQ(db.conn().scalar("SELECT FILENAME FROM SITEINFO WHERE SITEKEY=2").value(), "Fresh");

    // A title that another copy stores while a chemical's message waits is taken all the same.
    FakePrompts late;
    late.title(QString("Late")).title(QString("Later"));
    // Runs while the Chemical Not Found message is up. The name is checked again after that
    // message, so "Late" clashes with the row stored meanwhile. "Later" then gets key 8, one past
    // the inserted 7.
    late.meanwhile = [&] {
        ASSERT_TRUE(db.conn().exec("INSERT OR IGNORE INTO SITEINFO (SITEKEY, FILENAME) VALUES (7, 'LATE')").ok());
    };
    ASSERT_TRUE(ImportV1File(db.conn(), file(sample()), late).has_value());
    EXPECT_EQ(late.titles(), (QStringList{"Chemical Not Found", "Name Conflict"}));
    EXPECT_EQ(db.conn().scalar("SELECT FILENAME FROM SITEINFO WHERE SITEKEY=8").value(), "Later");

    const QByteArray before = db.checksum();
    FakePrompts cancel;
    // Cancelling the repeated question ends the import. Cancelling the first question ends it
    // before any message. Neither changes the checksum.
    cancel.title(QString("Fresh")).title(std::nullopt);
    EXPECT_FALSE(ImportV1File(db.conn(), file(sample()), cancel).has_value());
    EXPECT_EQ(cancel.titles(), QStringList{"Name Conflict"});
    FakePrompts first;
    first.title(std::nullopt);
    EXPECT_FALSE(ImportV1File(db.conn(), file(sample()), first).has_value());
    EXPECT_TRUE(first.shown.empty());
    EXPECT_EQ(db.checksum(), before);

    // A database that another copy holds is said as such, not blamed on the file.
    std::unique_ptr<Connection> other = std::move(Connection::open(db.path()).value());
    ASSERT_TRUE(other->exec("BEGIN IMMEDIATE") && db.conn().select("PRAGMA busy_timeout = 0"));
    FakePrompts busy;
    busy.title(QString("Busy"));
    EXPECT_FALSE(ImportV1File(db.conn(), file(sample()), busy).has_value());
    ASSERT_FALSE(busy.shown.empty());
    // The message must be the connection's own lock error, not the import error.
    EXPECT_EQ(busy.shown.back().text, db.conn().exec("BEGIN IMMEDIATE").error().description);
}

TEST_F(V1File, TitleWithQuotesAndApostrophes)
{
    FakePrompts ui;
    ui.title(QString("Jim's \"best\" site"));
    ASSERT_TRUE(ImportV1File(db.conn(), file(sample()), ui).has_value());
    // Quotes and apostrophes in the title are stored unchanged.
    EXPECT_EQ(site("FILENAME"), "Jim's \"best\" site");
}

TEST_F(V1File, DamagedFilesAreRefusedAndWriteNothing)
{
    db.insertAnalysis(1, "Stored");
    const QByteArray before = db.checksum();
    const QByteArray good = sample();
    // Each entry must be refused: a count that is not a number, negative, or beyond the records;
    // text where a number is required; a dashed CAS, which FormatCasNumber refuses; an open quote;
    // a missing or oversized user-defined block.
    std::vector<std::pair<const char*, QByteArray>> damaged = {
        {"empty", ""},
        {"count not a number", withConstituents("abc\r\n")},
        {"negative count", withConstituents("-1\r\n")},
        {"count beyond the records", withConstituents("2\r\nx,0,0,71432,1,1\r\n")},
        {"waste description not a number", "P,A,B,C,U,desc,x\r\n1,1,1,1,0\r\n0\r\n"},
        {"hazard quotient not a number", "P,A,B,C,U,1,x\r\nhigh,1,1,1,0\r\n0\r\n"},
        {"CAS not a number", withConstituents("1\r\nx,0,0,\"71-43-2\",1,1\r\n")},
        {"unterminated quote", withConstituents("1\r\n\"x,0,0,71432,1,1\r\n")},
        {"user-defined block missing", withConstituents("1\r\nx,0,0,UD-9,1,1\r\n")},
        {"user-defined CAS too long",
         withConstituents("1\r\nx,0,0,UD-9,1,1\r\nhead\r\nn,\"UD-" + QByteArray(300, '9')
                          + "\",N,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\r\n")},
    };
    // The first "21\r\n" ends the user-defined record. The loop stops at n equal to the index of
    // "2", so it yields every prefix from one byte up to one that ends just before "21". Prefixes
    // that cut the free text or notes are not included.
    const qsizetype itemsEnd = good.indexOf("21\r\n") + 2;
    for (qsizetype n = 1; n < itemsEnd - 1; ++n)
        damaged.push_back({"truncated", good.left(n)});

    for (const auto& [what, bytes] : damaged) {
        FakePrompts ui;
        EXPECT_FALSE(ImportV1File(db.conn(), file(bytes), ui).has_value()) << what << " " << bytes.size();
        // Each damaged file must produce exactly one message, with no title question before it.
        ASSERT_EQ(ui.titles(), QStringList{"Import Error"}) << what << " " << bytes.size();
        EXPECT_EQ(ui.shown[0].text, kImportError);
        EXPECT_EQ(ui.shown[0].style, prompt::Information);
    }
    // After every refusal, only the analysis stored before the loop remains.
    EXPECT_EQ(db.checksum(), before);
    EXPECT_EQ(db.count("SITEINFO"), 1);
}

TEST_F(V1File, FilesBeyondTheLargestAnalysisAreRefusedUnread)
{
    const QString huge = dir.filePath("huge.tvn");
    // A 2 GB sparse file starts with a valid sample. Refusing it within 2 seconds and under 16 MB
    // of growth shows that it is rejected by size, not read.
    writeSparseFile(huge, sample(), kTwoGigabytes);
    FakePrompts ui;
    const ReadCost cost = measureRead([&] { EXPECT_FALSE(ImportV1File(db.conn(), huge, ui).has_value()); });
    EXPECT_EQ(ui.titles(), QStringList{"Import Error"});
    EXPECT_TRUE(ui.asked.empty()) << "refused before the title is asked";
    EXPECT_LT(cost.milliseconds, 2000);
    EXPECT_LT(cost.peakGrowthKb, 16 * 1024);
    EXPECT_EQ(db.count("SITEINFO"), 0);

    QByteArray records;
    // Each record is 19 bytes, so records.left(19) adds exactly one more full record. The refusal
    // of kMaxConstituents + 1 therefore comes from the count limit, not from a missing record.
    for (int i = 0; i < kMaxConstituents; ++i)
        records += "x,0,0,7439976,1,1\r\n";
    const QByteArray count = QByteArray::number(kMaxConstituents);
    EXPECT_EQ(readV1File(withConstituents(count + "\r\n" + records), noChemicals).value().rows.constituents.size(),
              size_t(kMaxConstituents));
    Result<V1Analysis> more = readV1File(
        withConstituents(QByteArray::number(kMaxConstituents + 1) + "\r\n" + records + records.left(19)), noChemicals);
    ASSERT_FALSE(more.ok());
    EXPECT_TRUE(more.error().description.contains("out of range")) << qPrintable(more.error().description);
}

TEST_F(V1File, NotesNeedANoteLine)
{
    // Without NOTE lines, the text after the constituents is not kept.
    const V1Analysis a = readV1File(withConstituents("0\r\nfirst\r\nsecond\r\n"), noChemicals).value();
    EXPECT_EQ(a.rows.site[columnOf(siteInfoTable(), "COMMENTS")], "");
    // With LF endings, the blank line after "first" adds nothing, and a last line without a
    // newline is still read.
    const V1Analysis b = readV1File(withConstituents("0\nNOTE\nfirst\n\nNOTE\nsecond"), noChemicals).value();
    EXPECT_EQ(b.rows.site[columnOf(siteInfoTable(), "COMMENTS")], "firstsecond");
}

TEST_F(V1File, UserDefinedRecordsFollowTheRowOrder)
{
    // User-defined records are taken in order for the UD rows and replace their CAS: "First" with
    // UD-A replaces row "a" with UD-1, and "Second" replaces row "c". "C" gives Carcinogen. The
    // "x" in Second's first number gives 0.0 for CSFO.
    const QByteArray block = "3\r\n"
                             "a,0,0,UD-1,1,1\r\n"
                             "b,0,0,7439976,1,1\r\n"
                             "c,0,0,UD-2,1,1\r\n"
                             "head\r\n"
                             "First,UD-A,C,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\r\n"
                             "Second,UD-B,N,x,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21\r\n";
    FakePrompts ui;
    ui.title(QString("UD"));
    ASSERT_TRUE(ImportV1File(db.conn(), file(withConstituents(block)), ui).has_value());
    // No message is shown, because the rows are either user-defined or Mercury, which the fixture
    // holds.
    EXPECT_TRUE(ui.shown.empty());
    QueryRows c = query("SELECT CHEMNAME, CHEMCAS, CARCNON, CSFO FROM SITECOCS ORDER BY rowid");
    ASSERT_EQ(c.rows.size(), 3u);
    EXPECT_EQ(c.rows[0], (QVector<QVariant>{"First", "UD-A", "Carcinogen", 1.0}));
    EXPECT_EQ(c.rows[1][0], "Mercury (elemental)");
    EXPECT_EQ(c.rows[2], (QVector<QVariant>{"Second", "UD-B", "Noncarcinogen", 0.0}));
}

TEST_F(V1File, VersionTwoFilesGoToTheVersionTwoImporter)
{
    FakePrompts ui;
    // Text that starts with the version 2.0 marker gets a Critical message, with no title
    // question, even though the rest of the file is damaged.
    EXPECT_FALSE(ImportV1File(db.conn(), file("Version 2.0 and then damage"), ui).has_value());
    EXPECT_TRUE(ui.asked.empty());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].style, prompt::Critical);
    EXPECT_TRUE(ui.shown[0].text.contains("version 2.0"));
}

TEST_F(V1File, EmptyPathAndOpenAnalysisDoNothing)
{
    FakePrompts ui;
    // Both the empty path and a non-zero gCurSiteKey make the import return nothing without any
    // message or write.
    EXPECT_FALSE(ImportV1File(db.conn(), QString(), ui).has_value());
    db.state.gCurSiteKey = 3;
    EXPECT_FALSE(ImportV1File(db.conn(), file(sample()), ui).has_value());
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(db.count("SITEINFO"), 0);
}

TEST_F(V1File, ChemicalLookupIgnoresLetterCase)
{
    db.insert("COCS", {{"CHEMNAME", "Own"}, {"CHEMCAS", "UD-abc"}});
    // The lookup is built from COCS, and element 0 of a found row holds the chemical name.
    const ChemicalLookup lookup = chemicalTableLookup(db.conn()).value();
    // The stored CAS "UD-abc" is found from "ud-ABC", so matching ignores letter case.
    ASSERT_TRUE(lookup("ud-ABC").has_value());
    ASSERT_TRUE(lookup("7439-97-6").has_value());
    EXPECT_EQ((*lookup("7439-97-6"))[0], "Mercury (elemental)");
    EXPECT_FALSE(lookup("7439-97-7").has_value());
}
