/*
 * Holds a table's or a query's rows in memory with a current position and an edit buffer, and
 * writes changes back to the table by rowid. A change or delete takes effect only while the row
 * still holds, in its key columns and the fields it concerns, the values that were read, so a row
 * changed meanwhile by another program is reported as kErrRowChanged instead of overwritten. Edits
 * begin with setValue or addNew and end with update or cancelUpdate. A recordset from openQuery
 * has no table and refuses every change.
 */
#include "platform/db/recordset.h"

#include "platform/db/sql_names.h"

namespace {

Error rowChanged()
{
    return Error{kErrRowChanged,
                 QStringLiteral("The row was changed or deleted by another program since it was read.")};
}

// Rowids bound to one statement, well under SQLite's limit of parameters.
constexpr size_t kRowidsPerStatement = 500;

// The condition that a row still holds, in the fields flagged in `compared`, the values read; its
// parameters are appended to `params`.
QString stillAsRead(qint64 rowid, const QStringList& fields, const QVector<bool>& compared,
                    const QVector<QVariant>& values, QVariantList& params)
{
    // Example: fields (ID, Name, Age) with ID and Name flagged give rowid=? AND ID IS ? COLLATE
    // BINARY AND Name IS ? COLLATE BINARY, with the names quoted; IS lets a field read as NULL
    // match NULL.
    QString where = QStringLiteral("rowid=?");
    params << rowid;
    for (qsizetype i = 0; i < fields.size(); ++i)
        if (compared.value(i)) {
            // Texts compare letter for letter, whatever the column's collation.
            where += QStringLiteral(" AND %1 IS ? COLLATE BINARY").arg(quotedName(fields[i]));
            params << values.value(i);
        }
    return where;
}

}   // namespace

// Re-reads the rows by rowid and returns the rowids of those that still exist and still hold, in
// every compared field, the values in `rows`; rows deleted meanwhile are simply absent.
Result<QVariantList> rowidsStillAsRead(Connection& conn, const QString& table, const QStringList& fields,
                                       const QVector<bool>& compared, std::span<const StoredRow> rows)
{
    QStringList columns = {QStringLiteral("rowid")};
    QVector<int> at;
    for (int i = 0; i < fields.size(); ++i)
        if (compared.value(i)) {
            columns << quotedName(fields[i]);
            at << i;
        }
    // Returned rows are looked up by rowid, since the IN query need not give them in the order
    // bound.
    QHash<qint64, const StoredRow*> read;
    read.reserve(rows.size());
    for (const StoredRow& row : rows)
        read.insert(row.rowid, &row);
    QVariantList same;
    const auto keepIfAsRead = [&](const RowReader& r) -> Status {
        const StoredRow* row = read.value(r.integer(0));
        // Column k+1 holds field at[k], as column 0 is the rowid; the first difference leaves the
        // row out without failing the read.
        for (qsizetype k = 0; k < at.size(); ++k)
            if (!r.holds(int(k) + 1, row->values[at[k]]))
                return {};
        same << row->rowid;
        return {};
    };
    // 1200 rows run three statements of 500, 500 and 200 rowids; no rows runs none and returns an
    // empty list.
    for (size_t from = 0; from < rows.size(); from += kRowidsPerStatement) {
        QVariantList rowids;
        for (const StoredRow& row : rows.subspan(from, std::min(kRowidsPerStatement, rows.size() - from)))
            rowids << row.rowid;
        if (Status s = conn.forEachRow(QStringLiteral("SELECT %1 FROM %2 WHERE rowid IN (%3)")
                                           .arg(columns.join(QLatin1Char(',')), quotedName(table),
                                                placeholders(rowids.size())),
                                       rowids, keepIfAsRead);
            !s)
            return s.error();
    }
    return same;
}

Status deleteRowids(Connection& conn, const QString& table, const QVariantList& rowids)
{
    for (qsizetype from = 0; from < rowids.size(); from += qsizetype(kRowidsPerStatement)) {
        const QVariantList some = rowids.mid(from, qsizetype(kRowidsPerStatement));
        if (Result<int> r = conn.exec(
                QStringLiteral("DELETE FROM %1 WHERE rowid IN (%2)").arg(quotedName(table), placeholders(some.size())),
                some);
            !r)
            return r.error();
    }
    return {};
}

// Reads every row at once with its rowid first, and keeps the SQL and parameters so checkStored
// can run the same query again.
Result<Recordset> Recordset::openTable(Connection& conn, const QString& table, const QString& where,
                                       const QVariantList& params, const QString& orderBy, const QStringList& columns)
{
    QStringList selected;
    for (const QString& c : columns)
        selected << quotedName(c);
    QString sql = QStringLiteral("SELECT rowid, %1 FROM ")
                      .arg(selected.isEmpty() ? QStringLiteral("*") : selected.join(QLatin1Char(',')))
                  + quotedName(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    Recordset rs;
    QStringList names;
    const Status read = conn.forEachRow(
        sql, params,
        [&rs](const RowReader& r) -> Status {
            const int n = r.columnCount();
            Row row;
            // Column 0 is the rowid, so values hold columns 1 to n-1: a three-column table read
            // with * gives n = 4 and three values.
            row.rowid = r.integer(0);
            row.values.resize(n - 1);
            for (int i = 1; i < n; ++i)
                row.values[i - 1] = r.value(i);
            rs.m_rows.push_back(std::move(row));
            return {};
        },
        &names);
    if (!read)
        return read.error();
    rs.m_conn = &conn;
    rs.m_open = true;
    rs.m_table = table;
    rs.m_select = sql;
    rs.m_params = params;
    rs.m_fields = names.mid(1);
    rs.m_exactFields = exactNameIndex(rs.m_fields);
    return rs;
}

// Rows of an arbitrary query carry rowid 0 and no table, so update, the deletes and checkStored
// refuse with readOnlyError.
Result<Recordset> Recordset::openQuery(Connection& conn, const QString& sql, const QVariantList& params)
{
    Result<QueryRows> rows = conn.select(sql, params);
    if (!rows)
        return rows.error();
    Recordset rs;
    rs.m_conn = &conn;
    rs.m_open = true;
    rs.m_fields = rows->columns;
    rs.m_exactFields = exactNameIndex(rs.m_fields);
    rs.m_rows.reserve(rows->rows.size());
    for (auto& r : rows->rows)
        rs.m_rows.push_back(Row{0, std::move(r)});
    return rs;
}

void Recordset::close()
{
    cancelUpdate();
    m_open = false;
    m_conn = nullptr;
    m_table.clear();
    m_select.clear();
    m_params.clear();
    m_fields.clear();
    m_exactFields.clear();
    m_rows.clear();
    m_pos = 0;
}

int Recordset::fieldIndex(const QString& name) const
{
    return indexOfName(m_fields, m_exactFields, name);
}

QVariant Recordset::value(int index) const
{
    if (index < 0 || index >= fieldCount())
        return QVariant();
    if (m_editMode != EditMode::None)
        return m_buffer[index];
    return hasCurrent() ? m_rows[m_pos].values[index] : QVariant();
}

QVariant Recordset::value(const QString& name) const
{
    return value(fieldIndex(name));
}

qint64 Recordset::rowid() const
{
    return hasCurrent() ? m_rows[m_pos].rowid : 0;
}

void Recordset::setValue(int index, const QVariant& value)
{
    // Errors here are not returned but kept for the next update, which reports and clears them; a
    // later one replaces an earlier one.
    if (index < 0 || index >= fieldCount()) {
        m_pendingError = Error{kErrRecordset, QStringLiteral("Item cannot be found in the collection.")};
        return;
    }
    if (m_editMode == EditMode::None) {
        if (!hasCurrent()) {
            m_pendingError = Error{kErrRecordset, QStringLiteral("There is no current record.")};
            return;
        }
        // The first value set on a row starts an edit from a copy of the current row; later ones
        // only change the copy.
        m_editMode = EditMode::Edit;
        m_buffer = m_rows[m_pos].values;
        m_dirty = QVector<bool>(fieldCount(), false);
    }
    m_buffer[index] = value;
    m_dirty[index] = true;
}

void Recordset::setValue(const QString& name, const QVariant& value)
{
    const int index = fieldIndex(name);
    if (index < 0) {
        m_pendingError = Error{kErrRecordset, QStringLiteral("Item cannot be found in the collection: %1.").arg(name)};
        return;
    }
    setValue(index, value);
}

// Every field starts invalid, binding as NULL, and unmarked; only fields set afterwards are
// inserted, the rest take the table's defaults.
void Recordset::addNew()
{
    m_editMode = EditMode::AddNew;
    m_buffer = QVector<QVariant>(fieldCount());
    m_dirty = QVector<bool>(fieldCount(), false);
}

Error Recordset::readOnlyError() const
{
    return Error{kErrRecordset, QStringLiteral("The record set cannot be changed.")};
}

Status Recordset::update()
{
    // A deferred setValue error wins even when no edit began, and is cleared once reported.
    if (m_pendingError) {
        Error e = *m_pendingError;
        m_pendingError.reset();
        return e;
    }
    if (m_editMode == EditMode::None)
        return {};
    if (!m_open || m_table.isEmpty())
        return readOnlyError();

    QStringList cols;
    QVariantList params;
    QVector<QVariant> stored = m_buffer;
    // Only marked fields are converted and written; `stored` keeps the buffer's value for the
    // others.
    for (int i = 0; i < fieldCount(); ++i) {
        if (!m_dirty[i])
            continue;
        // A failed conversion ends the update with the edit still open, so it can be corrected or
        // cancelled.
        if (m_converter) {
            Result<QVariant> v = m_converter(m_fields[i], m_buffer[i]);
            if (!v)
                return v.error();
            stored[i] = *v;
        }
        cols << quotedName(m_fields[i]);
        params << stored[i];
    }

    if (m_editMode == EditMode::AddNew) {
        QString sql = QStringLiteral("INSERT INTO ") + quotedName(m_table);
        if (cols.isEmpty())
            sql += QStringLiteral(" DEFAULT VALUES");
        else
            sql += QStringLiteral(" (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), placeholders(cols.size()));
        Result<qint64> rowid = m_conn->insert(sql, params);
        if (!rowid)
            return rowid.error();
        // The kept row holds the values as sent, with unset fields invalid, not the defaults the
        // table gave them; it becomes the current row.
        m_rows.push_back(Row{*rowid, stored});
        m_pos = recordCount() - 1;
    } else {
        if (!cols.isEmpty()) {
            QStringList sets;
            for (const QString& c : cols)
                sets << c + QStringLiteral("=?");
            // Key columns and every field being changed are compared with the values first read,
            // so a change to any of them meanwhile makes the update affect no row.
            Result<QVector<bool>> compared = comparedFields(m_dirty);
            if (!compared)
                return compared.error();
            const Row& read = m_rows[m_pos];
            // stillAsRead appends the rowid and compared values after the SET values, matching the
            // order of the placeholders in the statement.
            const QString where = stillAsRead(read.rowid, m_fields, *compared, read.values, params);
            Result<int> r = m_conn->exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                             .arg(quotedName(m_table), sets.join(QLatin1Char(',')), where),
                                         params);
            if (!r)
                return r.error();
            // No row affected means the row is gone or a compared field differs; the edit stays
            // open.
            if (*r == 0)
                return rowChanged();
        }
        m_rows[m_pos].values = stored;
    }
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_dirty.clear();
    return {};
}

void Recordset::cancelUpdate()
{
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_dirty.clear();
    m_pendingError.reset();
}

Status Recordset::deleteCurrent()
{
    cancelUpdate();
    if (!m_open || m_table.isEmpty())
        return readOnlyError();
    if (!hasCurrent())
        return Error{kErrRecordset, QStringLiteral("There is no current record.")};
    // Only the key columns are compared; a recordset with none matches by rowid alone.
    Result<QVector<bool>> compared = comparedFields(QVector<bool>(fieldCount(), false));
    if (!compared)
        return compared.error();
    QVariantList params;
    const Row& read = m_rows[m_pos];
    const QString where = stillAsRead(read.rowid, m_fields, *compared, read.values, params);
    Result<int> r = m_conn->exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quotedName(m_table), where), params);
    if (!r)
        return r.error();
    if (*r == 0)
        return rowChanged();
    // The following row moves into the current position; after the last row the position is past
    // the end.
    m_rows.erase(m_rows.begin() + m_pos);
    return {};
}

// Deletes every held row still as read in the key columns and `fields`; rows changed or removed by
// others are left alone without an error.
Status Recordset::deleteRowsAsRead(const QStringList& fields)
{
    cancelUpdate();
    if (!m_open || m_table.isEmpty())
        return readOnlyError();
    Result<QVector<bool>> compared = comparedFields(QVector<bool>(fieldCount(), false), fields);
    if (!compared)
        return compared.error();
    Result<QVariantList> same = rowidsStillAsRead(*m_conn, m_table, m_fields, *compared, std::span<const Row>(m_rows));
    if (!same)
        return same.error();
    return deleteRowids(*m_conn, m_table, *same);
}

Result<QVector<bool>> Recordset::comparedFields(QVector<bool> fields, const QStringList& names) const
{
    for (const QString& name : m_keyColumns + names) {
        const int i = fieldIndex(name);
        if (i < 0)
            return Error{kErrRecordset, QStringLiteral("Item cannot be found in the collection: %1.").arg(name)};
        fields[i] = true;
    }
    return fields;
}

// Runs the opening query again and succeeds only if it yields the same rowids in the same order,
// no more and no fewer, with every key column and field in `fields` as read.
Status Recordset::checkStored(const QStringList& fields) const
{
    if (!m_open || m_table.isEmpty())
        return readOnlyError();
    Result<QVector<bool>> flagged = comparedFields(QVector<bool>(fieldCount(), false), fields);
    if (!flagged)
        return flagged.error();
    QVector<int> compared;
    for (int i = 0; i < fieldCount(); ++i)
        if ((*flagged)[i])
            compared << i;
    size_t n = 0;
    const Status read = m_conn->forEachRow(m_select, m_params, [&](const RowReader& r) -> Status {
        // The handler's failure ends forEachRow at the first difference; a row beyond those held
        // fails here.
        if (n >= m_rows.size() || r.integer(0) != m_rows[n].rowid)
            return rowChanged();
        for (int i : compared)
            if (!r.holds(i + 1, m_rows[n].values[i]))
                return rowChanged();
        ++n;
        return {};
    });
    if (!read)
        return read;
    // Fewer rows than held means a row was deleted or no longer matches the query.
    return n == m_rows.size() ? Status{} : Status{rowChanged()};
}
