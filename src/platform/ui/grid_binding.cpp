/*
 * Binds a DataGrid's model to the rows of one record set. bind() copies each record's rowid and
 * raw values into m_rows, builds one cell per value, and installs typedCell() as the model's
 * commit check and writePendingRow() as its row writer. When the grid writes a row,
 * writePendingRow() takes the optional before-update decision, compares the cells with the row as
 * it was before the edit, and passes the edited values, their changed flags and the values as read
 * to the row statements. On success the written row replaces the stored one and the cells are
 * refreshed from it. m_rows is indexed by grid row, so a write or deletion updates both together,
 * and failures go to the report callback.
 */
#include "platform/ui/grid_binding.h"

#include "platform/db/variant_number.h"
#include "platform/text/number_parse.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// The cell of a stored value: a number keeps its full value, and its text, which an edit starts
// from, is the shortest that reads back to it.
GridCell storedCell(const QVariant& stored)
{
    // An invalid or null value gives the default cell, which is the empty cell that stands for
    // NULL.
    if (!stored.isValid() || stored.isNull())
        return {};
    if (std::optional<double> n = variantNumber(stored))
        return {QString::number(*n, 'g', QLocale::FloatingPointShortest), *n, false};
    return GridCell::fromText(stored.toString());
}

}   // namespace

// The grid is the QObject parent, so the binding is destroyed with the grid.
GridBinding::GridBinding(DataGrid* grid) : QObject(grid), m_grid(grid) {}

GridCell GridBinding::typedCell(int field, const QString& text) const
{
    // Empty text is NULL in any column, number or not.
    if (text.isEmpty())
        return {};
    // A field beyond the flags, or one flagged false, is read as text.
    if (field < m_numberFields.size() && m_numberFields[field]) {
        if (std::optional<double> n = toNumberStrict(text))
            return {trimmedNumberText(text), *n, false};
        // A number beyond the double range: refused as such when the row is written.
        if (const double lead = leadingNumber(text); std::isinf(lead))
            return {text, lead, false};
    }
    return GridCell::fromText(text);
}

void GridBinding::bind(Recordset rows, const QVector<bool>& numberFields, RowStatements statements)
{
    // The statements and number flags are set before the commit check is installed, because
    // typedCell() reads m_numberFields.
    m_statements = std::move(statements);
    m_numberFields = numberFields;
    GridModel& g = m_grid->grid();
    QVector<GridColumn> columns;
    for (int f = 0; f < rows.fieldCount(); ++f)
        columns << GridColumn{rows.fieldName(f), 1440, CellEditor::Text};
    g.setColumns(columns);
    // The column index is the field index, since the columns were built one per field; the check
    // never refuses a cell, so a bad number is left for the write to refuse.
    g.setCommitCheck([this](int, int column, const QString& text) { return std::optional(typedCell(column, text)); });
    g.setRowWriter([this](int row) { return writePendingRow(row); });
    m_rows.clear();
    m_rows.reserve(size_t(rows.recordCount()));
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        // Each stored row keeps its rowid and raw values, and the grid cells are derived from
        // them.
        StoredRow stored{rows.rowid(), {}};
        QVector<GridCell> cells;
        for (int f = 0; f < rows.fieldCount(); ++f) {
            stored.values << rows.value(f);
            cells << storedCell(stored.values.back());
        }
        m_rows.push_back(std::move(stored));
        g.addRow(std::move(cells));
    }
}

void GridBinding::unbind()
{
    m_grid->cancelPendingEdit();
    m_grid->grid().clearRows();
    m_rows.clear();
}

void GridBinding::setEditPermissions(bool allowUpdate, bool allowAddNew, bool allowDelete)
{
    m_allowUpdate = allowUpdate;
    m_allowAddNew = allowAddNew;
    m_allowDelete = allowDelete;
    m_grid->grid().setAllowUpdate(allowUpdate);
    m_grid->grid().setAllowAddNew(allowAddNew);
    m_grid->setEditable(allowUpdate || allowAddNew || allowDelete);
}

void GridBinding::setBeforeUpdate(std::function<RowDecision(int row)> decide)
{
    m_beforeUpdate = std::move(decide);
}

void GridBinding::setFailureReport(std::function<void(const Error& error)> report)
{
    m_report = std::move(report);
}

void GridBinding::report(const Error& error)
{
    if (m_report)
        m_report(error);
}

RowDecision GridBinding::writePendingRow(int row)
{
    if (m_beforeUpdate) {
        const RowDecision decision = m_beforeUpdate(row);
        // Discard or Stay is handed back to the grid, and nothing is written.
        if (decision != RowDecision::Write)
            return decision;
    }
    GridModel& g = m_grid->grid();
    const bool added = g.pendingRowAdded();
    const QVector<GridCell>& before = g.pendingRowBefore();
    const int fields = g.columnCount();
    // A new row is compared against a blank row with rowid 0 whose values are all invalid.
    const StoredRow& read = added ? StoredRow{0, QVector<QVariant>(fields)} : m_rows[size_t(row)];
    StoredRow edited = read;
    QVector<bool> changed(fields, false);
    for (int f = 0; f < fields; ++f) {
        const QVariant& now = g.cell(row, f).value;
        // In a new row, any cell holding a value counts as changed. In an existing row, only
        // values that differ from before the edit count, so changing 2 to 5 and back to 2 marks
        // nothing.
        changed[f] = added ? now.isValid() : now != before[f].value;
        if (changed[f])
            edited.values[f] = now;
    }

    Result<StoredRow> written = m_statements.write(edited, changed, read.values);
    if (!written) {
        // What was typed stays, also over a row that another program changed meanwhile.
        report(written.error());
        // The user is taken to the value to correct.
        if (written.error().field >= 0)
            m_grid->stayOnCell(row, written.error().field);
        return RowDecision::Stay;
    }
    // The row as written, which carries the rowid from the write, replaces the read row; a new row
    // is appended.
    if (added)
        m_rows.push_back(*written);
    else
        m_rows[size_t(row)] = *written;
    // The cells are rebuilt from what was stored, so a value stored as the number 1.5 shows as
    // "1.5" whatever was typed.
    std::vector<std::pair<int, GridCell>> cells;
    for (int f = 0; f < fields; ++f)
        cells.emplace_back(f, storedCell(written->values.value(f)));
    g.setCells(row, cells);
    return RowDecision::Write;
}

bool GridBinding::commitPendingEdit(bool discardIfKept)
{
    if (m_grid->commitPendingEdit())
        return true;
    // The grid kept the row in edit.
    if (!discardIfKept)
        return false;
    m_grid->cancelPendingEdit();
    return true;
}

bool GridBinding::deleteRows(const QList<int>& rows)
{
    if (!m_allowDelete)
        return false;
    const int pending = m_grid->grid().pendingRow();
    // A pending row that is itself being deleted is cancelled instead of written; a pending edit
    // of another row must commit first, or nothing is deleted.
    if (pending >= 0 && rows.contains(pending))
        m_grid->cancelPendingEdit();
    else if (!m_grid->commitPendingEdit())
        return false;
    // A discarded new row is no longer there.
    QList<int> positions = rows;
    // Out-of-range positions are dropped, such as that of a discarded new row; sorting and
    // removing duplicates turns {5, 2, 5} into {2, 5}.
    positions.removeIf([this](int r) { return r < 0 || r >= int(m_rows.size()); });
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    if (positions.isEmpty())
        return false;
    std::vector<StoredRow> read;
    for (int r : std::as_const(positions))
        read.push_back(m_rows[size_t(r)]);

    // All the rows go to a single remove call, and nothing leaves the grid unless it succeeds.
    if (Status deleted = m_statements.remove(read); !deleted) {
        report(deleted.error());
        return false;
    }
    // Removing from the highest position down keeps the lower positions valid: for {2, 5}, row 5
    // goes first, whereas removing 2 first would shift it to 4.
    for (auto r = positions.crbegin(); r != positions.crend(); ++r) {
        m_grid->grid().removeRow(*r);
        m_rows.erase(m_rows.begin() + *r);
    }
    return true;
}
