/*
 * Exercises the editing rules of GridModel directly and through a shown DataGrid view. It covers
 * which cells each editor kind lets the user change, how a commit check accepts or refuses typed
 * text, and how the row for a new entry becomes a data row. It also covers how a row's pending
 * edit is kept, committed or cancelled, and how a drop-down list beside a cell reports a choice.
 * The model tests call setData, setCells and cancelPendingRow directly; the fixture tests drive
 * editors with key and mouse events and then read the model back through cell, shownRow and spied
 * signals. Every test calls setEditableColumns before adding rows, so all rows are built against
 * the same columns and check.
 */
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_drop_down.h"
#include "platform/ui/table_export.h"
#include "ui/grid_readback.h"

#include <QBuffer>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Name (text), amount (a number: anything else is refused), flag (check box), class (combo).
void setEditableColumns(GridModel& grid)
{
    // The Note column names no editor kind, and the first test expects such a column to be neither
    // editable nor checkable. The combo column's items are offered in the order listed, so item
    // index 1 is Noncarcinogen.
    grid.setColumns({{"Name", 2000, CellEditor::Text},
                     {"Amount", 1500, CellEditor::Text},
                     {"Flag", 800, CellEditor::CheckBox},
                     {"Class", 1500, CellEditor::ComboBox, {"Carcinogen", "Noncarcinogen"}},
                     {"Note", 1000}});
    grid.setCommitCheck([](int, int column, const QString& text) -> std::optional<GridCell> {
        if (column != 1 || text.isEmpty())
            return GridCell::fromText(text);
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? std::optional<GridCell>(GridCell{text, value, false}) : std::nullopt;
    });
}

// Goes through setData with EditRole, as an editor would, so the commit check runs; the tests
// expect false for a read-only cell and for refused text.
bool edit(GridModel& grid, int row, int column, const QString& text)
{
    return grid.setData(grid.index(row, column), text, Qt::EditRole);
}

QStringList exportedLines(const GridModel& grid)
{
    // Writes the whole grid as a text table into memory. Splitting on CR LF and dropping empty
    // pieces means a trailing line ending adds no entry, so the count is the caption line plus one
    // line per exported row.
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_TRUE(writeTextTable(out, grid).ok());
    return QString::fromLatin1(out.data()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

}   // namespace

TEST(GridEditing, EditorKindsDecideWhatTheUserMayChange)
{
    GridModel grid;
    setEditableColumns(grid);
    // Only two tab-separated fields are given, so the remaining columns start empty, as the check
    // of column 4 below shows.
    grid.addTextRow("Benzene\t1");
    EXPECT_TRUE(grid.flags(grid.index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.flags(grid.index(0, 3)) & Qt::ItemIsEditable);
    // A check-box cell changes only through CheckStateRole, never through a text editor.
    EXPECT_FALSE(grid.flags(grid.index(0, 2)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid.flags(grid.index(0, 2)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(grid.flags(grid.index(0, 4)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
    EXPECT_FALSE(edit(grid, 0, 4, "read-only"));
    EXPECT_EQ(grid.cell(0, 4).text, "");
}

TEST(GridEditing, TheCommitCheckDecidesWhatIsStoredAndARefusalKeepsTheCell)
{
    GridModel grid;
    setEditableColumns(grid);
    grid.addTextRow("Benzene\t1");
    QSignalSpy edited(&grid, &GridModel::cellEdited);

    // Scientific notation is accepted and the typed text is kept as written beside the parsed
    // number; cellEdited carries the row and then the column.
    EXPECT_TRUE(edit(grid, 0, 1, "2.5E+02"));
    EXPECT_EQ(grid.cell(0, 1).text, "2.5E+02");
    EXPECT_EQ(grid.cell(0, 1).value.toDouble(), 250.0);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited[0][0].toInt(), 0);
    EXPECT_EQ(edited[0][1].toInt(), 1);

    // The refused edit returns false, fires no cellEdited and leaves both text and value
    // untouched.
    EXPECT_FALSE(edit(grid, 0, 1, "1.5 mg"));
    EXPECT_EQ(grid.cell(0, 1).text, "2.5E+02");
    EXPECT_EQ(grid.cell(0, 1).value.toDouble(), 250.0);

    // The same text again is no edit.
    EXPECT_TRUE(edit(grid, 0, 1, "2.5E+02"));
    EXPECT_EQ(edited.count(), 1);
}

TEST(GridEditing, TheRowForANewEntryBecomesARowWhenEditedAndIsNeverPrintedOrExported)
{
    GridModel grid;
    setEditableColumns(grid);
    grid.addTextRow("Benzene\t1");
    grid.setAllowAddNew(true);
    // Turning on add-new appends the entry row after the data rows: rowCount counts it,
    // dataRowCount does not, and its vertical header shows a star.
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.dataRowCount(), 1);
    EXPECT_TRUE(grid.isAddNewRow(1));
    EXPECT_EQ(grid.headerData(1, Qt::Vertical).toString(), "*");
    EXPECT_EQ(grid.index(1, 0).data().toString(), "");

    EXPECT_TRUE(edit(grid, 1, 0, ""));   // nothing typed: no row
    EXPECT_EQ(grid.dataRowCount(), 1);
    // Non-empty text turns the entry row into data row 1 and a fresh entry row follows, so
    // rowCount goes from 2 to 3.
    EXPECT_TRUE(edit(grid, 1, 0, "Toluene"));
    EXPECT_EQ(grid.dataRowCount(), 2);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.cell(1, 0).text, "Toluene");

    // Ticking the check box of the new entry adds a row as well.
    EXPECT_TRUE(grid.setData(grid.index(2, 2), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(grid.dataRowCount(), 3);

    EXPECT_EQ(exportedLines(grid).size(), 4);   // captions and three rows
}

TEST(GridEditing, ARowLoaderFillsRowsWhenTheyAreAddedAndWhenTheyChange)
{
    GridModel grid;
    setEditableColumns(grid);
    // The loader gets a row's cells and may change them in place; here an empty amount becomes
    // "0". It runs when addTextRow adds a row, when an edit changes one, and for the row made from
    // the entry row.
    grid.setRowLoader([](QVector<GridCell>& cells) {
        if (cells[1].text.isEmpty())
            cells[1] = GridCell{"0", 0.0, false};
    });
    grid.setAllowAddNew(true);
    grid.addTextRow("Benzene");
    EXPECT_EQ(grid.cell(0, 1).text, "0");
    // Clearing the amount runs the loader again, which puts "0" back.
    EXPECT_TRUE(edit(grid, 0, 1, ""));
    EXPECT_EQ(grid.cell(0, 1).text, "0");
    EXPECT_TRUE(edit(grid, 1, 0, "Toluene"));
    ASSERT_GT(grid.dataRowCount(), 1);
    EXPECT_EQ(grid.cell(1, 1).value.toDouble(), 0.0);
}

TEST(GridEditing, CancelRestoresThePendingRowAndDropsARowThatTheEditAdded)
{
    GridModel grid;
    setEditableColumns(grid);
    grid.setAllowAddNew(true);
    grid.addTextRow("Benzene\t1");
    grid.addTextRow("Toluene\t2");

    // The edit makes row 0 pending, and setCells on the same row adds to that pending edit.
    // cancelPendingRow then restores the row as it was before both edits and sets pendingRow to
    // -1.
    EXPECT_TRUE(edit(grid, 0, 1, "5"));
    grid.setCells(0, {{0, GridCell::fromText("Xylene")}});
    EXPECT_EQ(grid.pendingRow(), 0);
    grid.cancelPendingRow();
    EXPECT_EQ(shownRow(grid, 0).mid(0, 2), QStringList({"Benzene", "1"}));
    EXPECT_EQ(grid.pendingRow(), -1);

    // Edits of a row are kept once another row is edited.
    EXPECT_TRUE(edit(grid, 0, 1, "7"));
    // Editing row 1 ends row 0's pending state, so its "7" stays; the cancel then undoes only row
    // 1's "8", back to "2".
    EXPECT_TRUE(edit(grid, 1, 1, "8"));
    grid.cancelPendingRow();
    ASSERT_GT(grid.dataRowCount(), 1);
    EXPECT_EQ(grid.cell(0, 1).text, "7");
    EXPECT_EQ(grid.cell(1, 1).text, "2");

    // Row 2 is the entry row here. The edit adds Phenol as a third data row, and the cancel drops
    // it again, leaving two data rows plus the entry row.
    EXPECT_TRUE(edit(grid, 2, 0, "Phenol"));
    EXPECT_EQ(grid.dataRowCount(), 3);
    grid.cancelPendingRow();
    EXPECT_EQ(grid.dataRowCount(), 2);
    EXPECT_EQ(grid.rowCount(), 3);

    // Removing a row above the pending one keeps the pending edit on its row.
    EXPECT_TRUE(edit(grid, 1, 1, "9"));
    // Removing row 0 moves Toluene from row 1 to row 0, and pendingRow follows it, so the cancel
    // restores its amount to "2".
    grid.removeRow(0);
    EXPECT_EQ(grid.pendingRow(), 0);
    grid.cancelPendingRow();
    ASSERT_GT(grid.dataRowCount(), 0);
    EXPECT_EQ(grid.cell(0, 1).text, "2");
}

TEST(GridEditing, CheckBoxCellsKeepABooleanAndShowNoText)
{
    GridModel grid;
    setEditableColumns(grid);
    grid.addTextRow("Benzene\t1");
    EXPECT_EQ(grid.index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The check state is kept as a bool in the cell's value, not as a check-state number.
    EXPECT_TRUE(grid.setData(grid.index(0, 2), int(Qt::Checked), Qt::CheckStateRole));
    EXPECT_EQ(grid.index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(grid.cell(0, 2).value.typeId(), QMetaType::Bool);
    EXPECT_TRUE(grid.cell(0, 2).value.toBool());
    EXPECT_FALSE(grid.index(0, 2).data(Qt::DisplayRole).isValid());
    EXPECT_EQ(grid.displayText(0, 2), "True");   // as printed and exported
    EXPECT_FALSE(grid.setData(grid.index(0, 2), "True", Qt::EditRole));
}

TEST(GridEditing, TheScientificFormatChangesOnlyWhatIsShown)
{
    GridModel grid;
    setEditableColumns(grid);
    grid.addRow({GridCell::fromText("Benzene"), GridCell{"0.000123456", 0.000123456, false}});
    grid.addRow({GridCell::fromText("Lead"), GridCell::fromText("TCLP dependent")});
    // With this format a number is shown in E notation with two decimals, so 0.000123456 shows as
    // 1.23E-04. EditRole keeps the typed text and RawValueRole keeps the number, while text that
    // is not a number is shown as it is.
    grid.setColumnFormat(1, true, true);
    EXPECT_EQ(grid.index(0, 1).data().toString(), "1.23E-04");
    EXPECT_EQ(grid.index(0, 1).data(Qt::EditRole).toString(), "0.000123456");
    EXPECT_EQ(grid.index(0, 1).data(RawValueRole).toDouble(), 0.000123456);
    EXPECT_EQ(grid.index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    EXPECT_EQ(grid.index(1, 1).data().toString(), "TCLP dependent");
    // The format also applies to later edits: 12345 shows as 1.23E+04.
    EXPECT_TRUE(edit(grid, 0, 1, "12345"));
    EXPECT_EQ(grid.index(0, 1).data().toString(), "1.23E+04");
}

// Each test gets a shown, editable view with two data rows, the entry row below them and the
// columns from setEditableColumns; showing it gives the widgets real geometry for key and mouse
// events.
class DataGridEditing : public ::testing::Test {
protected:
    void SetUp() override
    {
        setEditableColumns(view.grid());
        view.grid().setAllowAddNew(true);
        view.grid().addTextRow("Benzene\t1\t\tCarcinogen");
        view.grid().addTextRow("Toluene\t2\t\tNoncarcinogen");
        view.setEditable(true);
        view.resize(700, 300);
        view.show();
    }

    // Returns null when the current cell opens no editor or opens one that is not a line edit,
    // such as the combo column; callers assert on that.
    QLineEdit* openLineEditor(int row, int column)
    {
        view.setCurrentCell(row, column);
        view.editCurrentCell();
        return qobject_cast<QLineEdit*>(view.cellEditor());
    }

    DataGrid view;
};

TEST_F(DataGridEditing, EnterCommitsTheEditorAndReportsTheKey)
{
    EXPECT_TRUE(view.verticalHeader()->isVisible());
    QSignalSpy enter(&view, &DataGrid::enterPressed);
    QSignalSpy typed(&view, &DataGrid::editorTextChanged);
    QLineEdit* editor = openLineEditor(1, 1);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "2");
    editor->selectAll();
    QTest::keyClicks(editor, "42");
    EXPECT_EQ(typed.count(), 2);   // each key, before the commit
    // Typing changes only the editor; the model keeps "2" until Return commits.
    EXPECT_EQ(view.grid().cell(1, 1).text, "2");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(view.grid().cell(1, 1).value.toDouble(), 42.0);
    EXPECT_EQ(view.cellEditor(), nullptr);
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter[0][0].toInt(), 1);
    EXPECT_EQ(enter[0][1].toInt(), 1);

    // Enter on a cell without an open editor is reported as well.
    QTest::keyClick(view.viewport(), Qt::Key_Return);
    EXPECT_EQ(enter.count(), 2);
}

TEST_F(DataGridEditing, ARefusedTextKeepsTheEditorOpenAndTheStoredValue)
{
    QSignalSpy enter(&view, &DataGrid::enterPressed);
    QLineEdit* editor = openLineEditor(0, 1);
    ASSERT_NE(editor, nullptr);
    // Return with text the commit check refuses leaves the editor open and emits no enterPressed;
    // commitPendingEdit then also returns false and the model keeps "1".
    editor->setText("abc");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(view.cellEditor(), editor);
    EXPECT_EQ(enter.count(), 0);
    EXPECT_FALSE(view.commitPendingEdit());
    EXPECT_EQ(view.grid().cell(0, 1).text, "1");

    // Once the text passes the check, the commit stores it and the row leaves its pending state.
    editor->setText("3");
    EXPECT_TRUE(view.commitPendingEdit());
    EXPECT_EQ(view.grid().cell(0, 1).text, "3");
    EXPECT_EQ(view.grid().pendingRow(), -1);
}

TEST_F(DataGridEditing, CancelDiscardsTheOpenEditorAndTheRowsPendingEdit)
{
    QLineEdit* editor = openLineEditor(0, 0);
    ASSERT_NE(editor, nullptr);
    editor->setText("Xylene");
    // Return commits Xylene, yet row 0 stays pending, so the cancel below restores Benzene as well
    // and closes the editor with its uncommitted "9".
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(view.grid().cell(0, 0).text, "Xylene");
    editor = openLineEditor(0, 1);
    ASSERT_NE(editor, nullptr);
    editor->setText("9");
    view.cancelPendingEdit();
    EXPECT_EQ(view.cellEditor(), nullptr);
    EXPECT_EQ(shownRow(view.grid(), 0).mid(0, 2), QStringList({"Benzene", "1"}));
}

TEST_F(DataGridEditing, MovingToAnotherRowCommitsThePendingRow)
{
    QLineEdit* editor = openLineEditor(0, 1);
    ASSERT_NE(editor, nullptr);
    editor->setText("5");
    // Changing the current row commits the editor's text and ends the row's pending state, so the
    // later cancel has nothing to undo.
    view.setCurrentCell(1, 1);
    EXPECT_EQ(view.grid().cell(0, 1).text, "5");
    EXPECT_EQ(view.grid().pendingRow(), -1);
    view.cancelPendingEdit();
    EXPECT_EQ(view.grid().cell(0, 1).text, "5");
}

TEST_F(DataGridEditing, ARowThatStaysInEditKeepsTheUserAndTheSelectionOnIt)
{
    // With a writer that answers Stay for every row, row 1 stays current and is the only selected
    // cell, even after the Up key.
    view.grid().setRowWriter([](int) { return RowDecision::Stay; });
    QLineEdit* editor = openLineEditor(1, 1);
    ASSERT_NE(editor, nullptr);
    editor->setText("5");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(&view, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.currentIndex(), view.grid().index(1, 1));
    EXPECT_EQ(view.selectionModel()->selectedIndexes(), QModelIndexList({view.grid().index(1, 1)}));
}

TEST_F(DataGridEditing, AKeyOnACellThatOpensNoEditorLeavesTheCurrentCell)
{
    view.grid().setAllowUpdate(false);   // stored rows read-only, the row for a new entry editable
    view.setCurrentCell(0, 0);
    // The T key neither opens an editor nor moves the current cell to the row starting with T.
    QTest::keyClick(&view, Qt::Key_T);
    EXPECT_EQ(view.currentIndex(), view.grid().index(0, 0)) << "no search that finds Toluene";
}

TEST_F(DataGridEditing, TheComboEditorOffersTheColumnsItems)
{
    view.setCurrentCell(0, 3);
    view.editCurrentCell();
    auto* combo = qobject_cast<QComboBox*>(view.cellEditor());
    ASSERT_NE(combo, nullptr);
    // The combo lists both items of the column and starts on the cell's stored item; picking index
    // 1 and committing stores its text.
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), "Carcinogen");
    combo->setCurrentIndex(1);
    EXPECT_TRUE(view.commitPendingEdit());
    EXPECT_EQ(view.grid().cell(0, 3).text, "Noncarcinogen");
}

TEST_F(DataGridEditing, OnlyWholeRowsCountAsSelectedRows)
{
    view.setCurrentCell(0, 0);
    EXPECT_TRUE(view.selectedWholeRows().isEmpty());
    view.selectRow(1);
    EXPECT_EQ(view.selectedWholeRows(), QList<int>({1}));
    view.selectAll();
    EXPECT_EQ(view.selectedWholeRows(), QList<int>({0, 1}));   // not the row for a new entry
}

// A click on a half-shown cell, text or check box, makes it current where it stands, also when the
// grid brings its current cell into view after the click; a key then brings it into view.
TEST_F(DataGridEditing, AClickOnAHalfShownCellKeepsTheColumnsUnderThePointer)
{
    view.resize(200, 300);
    for (int column : {1, 2}) {
        view.setCurrentCell(0, 0);
        view.horizontalScrollBar()->setValue(0);
        // edge is the x of the column's middle, so after the resize the viewport ends there and
        // the cell is cut in half; the click lands 2 pixels inside that edge.
        const int edge = view.columnViewportPosition(column) + view.columnWidth(column) / 2;
        view.resize(view.width() + edge - view.viewport()->width(), view.height());
        const QModelIndex cell = view.grid().index(0, column);
        ASSERT_EQ(view.indexAt(QPoint(edge - 2, view.rowViewportPosition(0) + 2)), cell);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(edge - 2, view.rowViewportPosition(0) + 2));
        // The scrollTo stands for the grid bringing its current cell into view, and the scroll bar
        // must stay at 0 so the columns do not shift under the pointer.
        view.scrollTo(view.currentIndex());
        EXPECT_EQ(view.currentIndex(), cell) << column;
        EXPECT_EQ(view.horizontalScrollBar()->value(), 0) << column;
        // Left then Right comes back to the same cell by key, and that move brings it fully into
        // view.
        QTest::keyClick(&view, Qt::Key_Left);
        QTest::keyClick(&view, Qt::Key_Right);
        EXPECT_LE(view.visualRect(cell).right(), view.viewport()->width()) << column;
    }
}

// Replaces the fixture's columns with two drop-down columns and adds one row; the tests find "Old"
// in row 0, and the five-chemical list serves column 0 only.
class DropDownEditing : public DataGridEditing {
protected:
    void SetUp() override
    {
        DataGridEditing::SetUp();
        list = new GridDropDown;
        list->list().setColumns({{"CHEMNAME", 2000}, {"CHEMCAS", 1200}});
        for (const char* row : {"Benzene\t71-43-2", "benzo(a)pyrene\t50-32-8", "Bis(2-chloroethyl) ether\t111-44-4",
                                "Mercury\t7439-97-6", "O'Neill's acid\t1-2-3"})
            list->list().addTextRow(QString::fromUtf8(row));
        view.grid().setColumns({{"Name", 2000, CellEditor::DropDown}, {"CAS", 1200, CellEditor::DropDown}});
        view.grid().addTextRow("Old\t1-1-1");
        view.setColumnDropDown(0, list);
    }

    GridDropDown* list = nullptr;
};

TEST_F(DropDownEditing, TypingPositionsOnTheFirstRowThatStartsWithTheTextTakenLiterally)
{
    // Matching is on the start of a row's first column, ignoring case, with % and _ taken as
    // ordinary characters. So "BEN" finds row 0, "B_n" finds nothing, and text longer than every
    // name finds nothing.
    EXPECT_EQ(list->findPrefix("BEN"), 0);
    EXPECT_EQ(list->findPrefix("benzo"), 1);
    EXPECT_EQ(list->findPrefix("bis"), 2);
    EXPECT_EQ(list->findPrefix("O'Neill"), 4);
    EXPECT_EQ(list->findPrefix("%"), -1);
    EXPECT_EQ(list->findPrefix("B_n"), -1);
    EXPECT_EQ(list->findPrefix("Mercury chloride"), -1);

    QSignalSpy chosen(&view, &DataGrid::dropDownChosen);
    QLineEdit* editor = openLineEditor(0, 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(list->isVisible()) << "the list opens with the editor";
    EXPECT_FALSE(list->currentIndex().isValid()) << "no row holds the cell's value";
    editor->clear();
    // "me" matches Mercury, list row 3.
    QTest::keyClicks(editor, "me");
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->typed(), "me");
    EXPECT_EQ(list->currentRow(), 3);
    QTest::keyClicks(editor, "x");
    EXPECT_EQ(list->currentRow(), -1);   // a failed search leaves no row current

    // Enter reports the search; the typed text is no value of the cell.
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(chosen.count(), 1);
    // The third argument is the list row, -1 after a failed search, and the fourth is the typed
    // text.
    EXPECT_EQ(chosen[0][2].toInt(), -1);
    EXPECT_EQ(chosen[0][3].toString(), "mex");
    EXPECT_EQ(view.grid().cell(0, 0).text, "Old");
}

TEST_F(DropDownEditing, AClickOnTheListReportsTheChoiceAndLeavesTheCellToItsOwner)
{
    QSignalSpy chosen(&view, &DataGrid::dropDownChosen);
    QSignalSpy edited(&view.grid(), &GridModel::cellEdited);
    ASSERT_NE(openLineEditor(0, 0), nullptr);
    // Scrolls the list so row 3's rectangle lies inside its viewport before the click.
    list->scrollTo(list->list().index(3, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->list().index(3, 0)).center());
    ASSERT_EQ(chosen.count(), 1);
    // The signal carries the grid row, grid column and list row. The cell stays "Old" and no
    // cellEdited fires, so storing the choice is left to a receiver of dropDownChosen.
    EXPECT_EQ(chosen[0][0].toInt(), 0);
    EXPECT_EQ(chosen[0][1].toInt(), 0);
    EXPECT_EQ(chosen[0][2].toInt(), 3);
    EXPECT_EQ(view.grid().cell(0, 0).text, "Old");
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(view.cellEditor(), nullptr);
}
