/*
 * Tests the own-chemicals editor window, which lists Cus_COCS rows in SSDBGrid1 and Cus_DAFs rows
 * in SSDBGrid2. Each test gets a fresh temporary database, scripted answers for every message box,
 * and an MDI area that the window loads into. A row's edits reach the database only when the
 * current cell moves off that row (leaveRow), so most checks type cells, leave the row, then read
 * the tables or the row still in edit. The tests cover display, adding, changing and deleting
 * rows, missing CAS numbers, refused values, closing, printing, exporting and a failed load;
 * fdatasync is replaced to simulate disk errors.
 */
#include "ui/chemdb/frmCusCOSAndDAF.h"

#include "admin_fixture.h"
#include "core/temp_database.h"
#include "platform/ui/form_loaders.h"
#include "ui/grid_readback.h"
#include "ui/printers.h"
#include "ui/scripted_print.h"
#include "ui/scripted_services.h"
#include "ui/user_input.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

#include <cerrno>

#include <dlfcn.h>

// Where set, every sync of a file fails with this error, as on a full or failing disk.
int g_syncError = 0;
// Replaces fdatasync for the whole test binary. When g_syncError is zero the call goes to the next
// definition found by dlsym(RTLD_NEXT), which is the C library's. Otherwise every sync fails, so a
// write that syncs its log reports that errno.
extern "C" int fdatasync(int fd)
{
    // The comma expression sets errno before yielding -1, which is the order a caller of fdatasync
    // expects when it reads errno after a failure.
    return g_syncError ? (errno = g_syncError, -1)
                       : reinterpret_cast<int (*)(int)>(::dlsym(RTLD_NEXT, "fdatasync"))(fd);
}

namespace {

// Message box titles that the tests pass to messages.expect.
const QString kInsufficientData = QStringLiteral("Insufficient Data");
const QString kUnableToSave = QStringLiteral("Unable to Save");

// Members are initialised in declaration order, so db exists before m_scope is built from
// db.state.
class OwnChemicalsEditor : public ::testing::Test {
protected:
    // The program state is scoped to this test's database, and forms are loaded into m_area rather
    // than into a main window.
    OwnChemicalsEditor() : m_scope(db.state) { Forms::setMdiArea(&m_area); }
    ~OwnChemicalsEditor() override
    {
        // The form is unloaded while its MDI area is still registered, and only then is the area
        // unset.
        Forms::unload<frmCusCOSAndDAF>();
        Forms::setMdiArea(nullptr);
    }

    // The window, on one own chemical and one DAF row of CAS number 999-01-1 unless `empty`.
    frmCusCOSAndDAF& open(bool empty = false)
    {
        // With `empty` set no rows are seeded, so a test can insert its own rows before the window
        // reads the tables.
        if (!empty) {
            db.insert("Cus_COCS", {{"CHEMNAME", "Widgetane"}, {"CHEMCAS", "999-01-1"}});
            db.insert("Cus_DAFs", {{"CAS Num", "999-01-1"}, {"LFconc", 1}});
        }
        m_area.show();
        frmCusCOSAndDAF* w = Forms::get<frmCusCOSAndDAF>();
        w->showForm();
        return *w;
    }

    // Column 0 of row `to` becomes the current cell. When `to` is another row, the grid commits or
    // validates the row being left.
    static void leaveRow(DataGrid& grid, int to) { grid.setCurrentCell(to, 0); }

    // The stored values of a query's first row.
    QVariantList stored(const QString& sql)
    {
        // A failed query or an empty result records a non-fatal failure and returns an empty list,
        // so the caller's comparison fails instead of indexing a missing row.
        Result<QueryRows> rows = db.conn().select(sql);
        EXPECT_TRUE(rows.ok() && !rows->rows.empty()) << qPrintable(sql);
        return rows.ok() && !rows->rows.empty() ? QVariantList(rows->rows[0].begin(), rows->rows[0].end())
                                                : QVariantList();
    }

    TempDatabase db;
    ScriptedMessages messages;

private:
    ScopedProgramState m_scope;
    QMdiArea m_area;
};

// Zylene is the only chemical. The DAF rows are shown by CAS number ("a" before "b"), and the two
// "b" rows keep the order they were inserted: 2 then 3.
TEST_F(OwnChemicalsEditor, ShowsChemicalsByNameAndDafRowsByCasWithoutTheirIdentifierInTwoHalves)
{
    db.insert("Cus_COCS", {{"CHEMNAME", "Zylene"}, {"CHEMCAS", "999-02-2"}, {"MCL", 5e-4}});
    db.insert("Cus_DAFs", {{"CAS Num", "b"}, {"LFconc", 2}});
    db.insert("Cus_DAFs", {{"CAS Num", "a"}, {"LFconc", 10}, {"SIconc", 10}});
    db.insert("Cus_DAFs", {{"CAS Num", "b"}, {"LFconc", 3}});
    std::unique_ptr<Connection> other = std::move(Connection::open(db.path()).value());
    // Another connection holds a write lock while the window loads, which shows that loading does
    // not wait for that lock.
    ASSERT_TRUE(other->exec("BEGIN IMMEDIATE").ok());   // another copy's write is not waited for
    frmCusCOSAndDAF& w = open(true);
    other.reset();
    // The first four chemical columns are checked: name, CAS number, then MCL 5e-4 formatted as
    // "5.00E-04", then an empty cell.
    EXPECT_EQ(shownRow(w.SSDBGrid1->grid(), 0).mid(0, 4), QStringList({"Zylene", "999-02-2", "5.00E-04", ""}));
    const GridModel& dafs = w.SSDBGrid2->grid();
    // Seven columns are shown, so the table's ID column is not among them.
    ASSERT_EQ(dafs.columnCount(), 7);
    // The landfill concentration keeps the plain format, the impoundment one is scientific;
    // equal CAS numbers in the order entered.
    EXPECT_EQ(shownRow(dafs, 0).mid(0, 5), QStringList({"a", "10", "", "", "1.00E+01"}));
    // Joining the LFconc texts of rows 1 and 2 gives "23" only when the 2 comes before the 3.
    EXPECT_EQ(shownRow(dafs, 1).value(1) + shownRow(dafs, 2).value(1), "23");

    // The grids share the window one above the other; too small a window keeps rows of each and scrolls.
    const QRect top = w.SSDBGrid1->geometry();
    const QRect bottom = w.SSDBGrid2->geometry();
    EXPECT_GT(bottom.top(), top.bottom());
    EXPECT_EQ(bottom.height(), top.height());
    // The window is shrunk to 3000×900 twips. The lower grid must still be taller than one row and
    // must end inside the window.
    w.resizeTwips(3000, 900);
    EXPECT_GT(w.SSDBGrid2->height(), w.SSDBGrid2->heightShowing(1));
    EXPECT_LT(w.SSDBGrid2->geometry().bottom(), w.height());
}

// Benzene is put into COCS first because the CAS number typed for a new chemical must be one found
// there.
TEST_F(OwnChemicalsEditor, RowsOfBothGridsAreAddedWithTheChemicalsZeroDefaultsChangedAndDeleted)
{
    db.insert("COCS", {{"CHEMNAME", "Benzene"}, {"CHEMCAS", "71-43-2"}});
    frmCusCOSAndDAF& w = open(true);
    DataGrid& chemicals = *w.SSDBGrid1;
    DataGrid& dafs = *w.SSDBGrid2;

    // Name, CAS number (one of the chemical table's) and TC only: MCL to SOILSAT become 0.
    typeInCell(chemicals, 0, 0, "Widgetane");
    typeInCell(chemicals, 0, 1, "71-43-2");
    typeInCell(chemicals, 0, 9, "0.7");
    leaveRow(chemicals, 1);
    EXPECT_EQ(stored("SELECT MCL, CSFO, CSFI, ORDO, ORDI, BCF, SOILSAT, TC, HENRY FROM Cus_COCS"),
              QVariantList({0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.7, QVariant()}));
    // A new DAF row gets an ID. The value typed in column 2 lands in DAFLF_CARC, and the untyped
    // LFconc stays NULL.
    typeInCell(dafs, 0, 0, "71-43-2");
    typeInCell(dafs, 0, 2, "37");
    leaveRow(dafs, 1);
    EXPECT_EQ(stored("SELECT ID IS NOT NULL, \"CAS Num\", LFconc, DAFLF_CARC FROM Cus_DAFs"),
              QVariantList({1, "71-43-2", QVariant(), 37.0}));

    typeInCell(chemicals, 0, 2, "0.5");
    leaveRow(chemicals, 1);
    typeInCell(dafs, 0, 1, "20");
    leaveRow(dafs, 1);
    // Each table has one row, so the cross join returns the single pair of changed values.
    EXPECT_EQ(stored("SELECT MCL, LFconc FROM Cus_COCS, Cus_DAFs"), QVariantList({0.5, 20.0}));

    // Rows selected whole go with the Delete key after the question.
    for (DataGrid* grid : {&chemicals, &dafs}) {
        // Delete asks for confirmation. No keeps the row, and Yes removes it from both the grid
        // and its table.
        grid->selectRow(0);
        messages.expect("Confirm Delete", vbNo);
        QTest::keyClick(grid, Qt::Key_Delete);
        messages.expect("Confirm Delete", vbYes);
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(grid->grid().dataRowCount(), 0);
    }
    EXPECT_EQ(db.count("Cus_COCS") + db.count("Cus_DAFs"), 0);
}

// Rows are sorted by name, so Widgetane is row 1 below Betane.
TEST_F(OwnChemicalsEditor, AKeyTypedAtOnceAfterAClickOnTheCurrentCellLandsInIt)
{
    db.insert("Cus_COCS", {{"CHEMNAME", "Betane"}, {"CHEMCAS", "999-02-2"}, {"MCL", 3.0}});
    DataGrid& grid = *open().SSDBGrid1;
    const QPoint widgetaneMcl = grid.visualRect(grid.grid().index(1, 2)).center();
    // The first click makes the MCL cell current and the second clicks that same current cell.
    for (int click = 0; click < 2; ++click)
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, widgetaneMcl);
    // The typed 3 must go into the cell, not into a search that would select Betane's "3.00E+00".
    QTest::keyClick(&grid, Qt::Key_3);   // not a search that finds Betane's "3.00E+00"
    pressEnter(grid);
    leaveRow(grid, 0);
    EXPECT_EQ(stored("SELECT group_concat(CHEMNAME || MCL) FROM Cus_COCS"), QVariantList{"Betane3.0,Widgetane3.0"});
}

// For each grid a row is typed with no CAS number. Insufficient Data comes up when the row is
// left: Yes keeps it in edit with the cursor on the CAS column, and No drops it.
TEST_F(OwnChemicalsEditor, AnEmptyCasNumberAsksInBothGridsYesKeepsTheRowAndNoDropsIt)
{
    frmCusCOSAndDAF& w = open();
    const QByteArray before = db.checksum();
    // The CAS number is column 1 in the chemicals grid and column 0 in the DAF grid. otherColumn
    // is any other cell to type into.
    const struct {
        DataGrid* grid;
        int casColumn;
        int otherColumn;
    } grids[] = {{w.SSDBGrid1, 1, 0}, {w.SSDBGrid2, 0, 1}};
    for (const auto& [grid, cas, other] : grids) {
        DataGrid& g = *grid;
        // Row 1 is the new row below the one seeded row.
        typeInCell(g, 1, other, "5");
        messages.expect(kInsufficientData, vbYes);
        leaveRow(g, 0);
        EXPECT_EQ(g.grid().pendingRow(), 1);
        EXPECT_EQ(g.currentIndex(), g.grid().index(1, cas)) << "what is typed next is the CAS number";
        messages.expect(kInsufficientData, vbNo);
        leaveRow(g, 0);
        EXPECT_EQ(g.grid().dataRowCount(), 1);

        // A stored row whose CAS number was cleared gets it back on No.
        QTest::keyClick(typeInCell(g, 0, cas, QString()), Qt::Key_Delete);
        messages.expect(kInsufficientData, vbNo);
        leaveRow(g, 1);
        EXPECT_EQ(g.grid().displayText(0, cas), "999-01-1");
    }
    EXPECT_EQ(db.checksum(), before);
}

// "abc" in column 2 cannot be stored. Leaving the row shows Unable to Save with a "not a number"
// text, and row 0 stays in edit.
TEST_F(OwnChemicalsEditor, AValueThatCannotBeStoredIsReportedTheRowStaysInEditAndEscapeOrClosingLeavesIt)
{
    frmCusCOSAndDAF& w = open();
    const QByteArray before = db.checksum();
    for (DataGrid* grid : {w.SSDBGrid1, w.SSDBGrid2}) {
        ScriptedMessages refusal;
        typeInCell(*grid, 0, 2, "abc");
        typeInCell(*grid, 0, 3, "7");
        refusal.expect(kUnableToSave);
        leaveRow(*grid, 1);
        ASSERT_FALSE(refusal.shown().empty());
        EXPECT_TRUE(refusal.shown().back().text.contains("not a number"));
        EXPECT_EQ(grid->grid().pendingRow(), 0);
        // Closing asks, and Yes keeps the window on the refused value; Escape undoes it, a second the row.
        refusal.expect("Invalid Input", vbYes);
        EXPECT_FALSE(Forms::unload<frmCusCOSAndDAF>());
        // The first Escape undoes the cell, leaving row 0 in edit; the second cancels the row
        // edit, leaving pendingRow -1. Column 2 of both seeded rows is empty, so each expected
        // text is just the row number.
        for (const int pending : {0, -1}) {
            QTest::keyClick(grid, Qt::Key_Escape);
            EXPECT_EQ(QString::number(grid->grid().pendingRow()) + grid->grid().cell(0, 2).text,
                      QString::number(pending));
        }
    }
    EXPECT_EQ(db.checksum(), before);

    // A row that another copy deleted takes nothing, keeps what was typed, and closing drops it.
    ASSERT_TRUE(db.conn().exec("DELETE FROM Cus_DAFs").ok());
    typeInCell(*w.SSDBGrid2, 0, 1, "2");
    messages.expect(kUnableToSave);
    leaveRow(*w.SSDBGrid2, 1);
    EXPECT_EQ(w.SSDBGrid2->grid().cell(0, 1).text, "2");
    // No drops the row's edit and closes.
    typeInCell(*w.SSDBGrid1, 0, 2, "abc");
    // On close, No to the invalid chemical edit drops it. The unwritable DAF row then shows Unable
    // to Save, and the window still closes.
    messages.expect("Invalid Input", vbNo).expect(kUnableToSave);
    EXPECT_TRUE(Forms::unload<frmCusCOSAndDAF>());
    EXPECT_EQ(db.count("Cus_DAFs"), 0);
}

// The chemical row is complete; the DAF row has an LFconc but no CAS number.
TEST_F(OwnChemicalsEditor, ClosingTheWindowWritesTheRowInEditOrDropsItWhenItCannotStay)
{
    frmCusCOSAndDAF& w = open(true);
    typeInCell(*w.SSDBGrid1, 0, 0, "Widgetane");
    typeInCell(*w.SSDBGrid1, 0, 1, "999-01-1");
    typeInCell(*w.SSDBGrid2, 0, 1, "10");
    // Another copy holding the database, or another cause than a value (a trigger), keeps it open, unasked.
    std::unique_ptr<Connection> other = std::move(Connection::open(db.path()).value());
    ASSERT_TRUE(other->exec("BEGIN IMMEDIATE").ok());
    messages.expect(kUnableToSave);
    EXPECT_FALSE(Forms::unload<frmCusCOSAndDAF>());
    other.reset();
    ASSERT_TRUE(db.conn().exec("CREATE TRIGGER full BEFORE INSERT ON Cus_COCS BEGIN SELECT RAISE(FAIL, 'full'); END"));
    messages.expect(kUnableToSave);
    EXPECT_FALSE(Forms::unload<frmCusCOSAndDAF>());
    ASSERT_TRUE(db.conn().exec("DROP TRIGGER full"));
    // A disk found full at the sync of the log is said as full; a failing one after it is not.
    for (const int error : {ENOSPC, EDQUOT, EFBIG, EIO}) {
        // ENOSPC, EDQUOT and EFBIG are reported with "full" in the message text; EIO is not.
        g_syncError = error;
        messages.expect(kUnableToSave);
        EXPECT_FALSE(Forms::unload<frmCusCOSAndDAF>());
        g_syncError = 0;
        EXPECT_EQ(messages.shown().back().text.contains("full"), error != EIO);
    }
    // With syncing restored, the chemical row is written. The DAF row still lacks a CAS number,
    // and No drops it, leaving one chemical and no DAF rows.
    messages.expect(kInsufficientData, vbNo);
    EXPECT_TRUE(Forms::unload<frmCusCOSAndDAF>());
    EXPECT_EQ(db.count("Cus_COCS"), 1);
    EXPECT_EQ(db.count("Cus_DAFs"), 0);
}

// Both grids print as one PDF: the captions are on the first page, and the DAF columns and title
// are on the last.
TEST_F(OwnChemicalsEditor, PrintsBothGridsAsOneJobAndExportsTheChemicalsOnly)
{
    frmCusCOSAndDAF& w = open();
    const QString pdf = QDir(db.folder()).filePath("own.pdf");
    ScriptedPrintDialogs dialogs(pdf);
    dialogs.answer(true, true);
    w.PrintTable(true);
    const QStringList pages = pdfPageTexts(pdf);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Customer Constituents") && pages[0].contains("Customer Chemical Property"));
    EXPECT_TRUE(pages.back().contains("DAFSI_NON") && pages.back().contains("Customer DAFs"));

    const QString text = QDir(db.folder()).filePath("own");
    ScriptedFileDialogs files;
    files.answer(text, 2);
    w.ExportToTable();
    QFile exported(text + ".txt");
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = exported.readAll().split('\n');
    EXPECT_TRUE(lines.value(1).startsWith("Widgetane\t999-01-1\t"));
    // The text after the final newline splits off as an empty third element, so three elements
    // mean a caption line and the one chemical.
    EXPECT_EQ(lines.size(), 3) << "a line of captions and one per chemical, nothing of the DAF rows";
}

// Without Cus_DAFs the load fails. The error is shown with an empty title and names the table, and
// no form stays registered.
TEST_F(OwnChemicalsEditor, ALoadThatFailsShowsTheErrorWithoutTitleAndLeavesNothingOpen)
{
    ASSERT_TRUE(db.conn().exec("DROP TABLE Cus_DAFs").ok());
    messages.expect(QString());
    EXPECT_EQ(loadReadable<frmCusCOSAndDAF>(), nullptr);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.shown().at(0).text.contains("Cus_DAFs"));
    EXPECT_EQ(Forms::find("frmCusCOSAndDAF"), nullptr) << "the next command reads again";
}

// The editor in the program, closed by each of the user's ways.
TEST_F(AdminTest, OwnChemicalsEditorKeepsItsRowWithoutCasNumberOpenOnYesAndDropsItOnNoWhateverClosesIt)
{
    // Three ways of closing the editor: its close box, its close box after another menu brings a
    // second window forward, and the program's Exit.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"close box", [] { Forms::find("frmCusCOSAndDAF")->frame()->close(); }},
        {"close box behind another window",
         [this] {
             main().mnuShowCOCs_Click();
             Forms::find("frmCusCOSAndDAF")->frame()->close();
         }},
        {"Exit", [this] { main().mnuExit_Click(); }},
    };
    // The focus check on the grid below needs the main window to be active.
    main().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main()));
    for (const auto& [way, close] : ways) {
        // The editor opens from the menu with an empty chemicals grid. A name without a CAS number
        // makes closing ask Insufficient Data.
        main().mnuEditCOCDAF_Click();
        auto* editor = static_cast<frmCusCOSAndDAF*>(Forms::find("frmCusCOSAndDAF"));
        typeInCell(*editor->SSDBGrid1, 0, 0, "Widgetane");
        messages.expect(kInsufficientData, vbYes);
        close();
        // Yes keeps the same editor open, its row in edit and focus on the CAS column, and the
        // main window stays visible.
        ASSERT_EQ(Forms::find("frmCusCOSAndDAF"), editor) << way;
        EXPECT_EQ(editor->SSDBGrid1->grid().pendingRow(), 0) << way;
        EXPECT_TRUE(editor->SSDBGrid1->hasFocus()) << way;
        EXPECT_EQ(editor->SSDBGrid1->currentIndex().column(), 1) << way;
        EXPECT_TRUE(main().isVisible()) << way;
        messages.expect(kInsufficientData, vbNo);
        // No drops the row and the editor closes. After the Exit case the main window is hidden as
        // well.
        close();
        EXPECT_EQ(Forms::find("frmCusCOSAndDAF"), nullptr) << way;
    }
    EXPECT_FALSE(main().isVisible());
    // A fresh connection checks that none of the rows in edit reached Cus_COCS.
    auto conn = Connection::open(db.path());
    ASSERT_TRUE(conn.ok());
    EXPECT_EQ((*conn)->scalar("SELECT count(*) FROM Cus_COCS")->toInt(), 0);
}

}   // namespace
