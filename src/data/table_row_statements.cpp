/*
 * Builds the write and remove closures that edit one table's rows in place and guard against edits
 * made by another copy of the program. A write asks WritingConnection for a connection and opens a
 * transaction on it. For a stored row it then compares every read field with what is stored and
 * runs the optional RowCheck. storeRow then inserts the row or updates only its changed fields. A
 * remove compares all given rows first and deletes them by rowid in one transaction. A row that no
 * longer matches gives kErrRowChanged.
 */
#include "data/table_row_statements.h"

#include "platform/db/sql_names.h"
#include "platform/db/transaction.h"

namespace {

Error changedElsewhere()
{
    return Error{kErrRowChanged,
                 QStringLiteral("The row was changed or deleted in another copy of the program since it was read "
                                "here.  Close the window and open it again to see what is stored.")};
}

// Stores the row's changed fields, converted to their columns, in the caller's transaction; the
// row as stored.
Result<StoredRow> storeRow(Connection& conn, const TableDef& table, const QStringList& fields, StoredRow row,
                           const QVector<bool>& changed)
{
    QStringList columns;
    QVariantList params;
    for (qsizetype f = 0; f < fields.size(); ++f) {
        // Only flagged fields are written; QVector::value treats a flag past the vector's end as
        // unchanged.
        if (!changed.value(f))
            continue;
        // A field with no ColumnDef in the table is written as it stands, without conversion.
        if (const ColumnDef* c = table.column(fields[f])) {
            Result<QVariant> v = convertToColumn(*c, row.values[f]);
            if (!v) {
                Error refused = v.error();
                // The refused field's index goes into the error.
                refused.field = int(f);
                return refused;
            }
            row.values[f] = *v;
        }
        columns << quotedName(fields[f]);
        params << row.values[f];
    }
    // A rowid of 0 marks a row not yet stored: it is inserted, with DEFAULT VALUES when no field
    // changed, and gets the new rowid.
    if (row.rowid == 0) {
        const QString sql =
            columns.isEmpty()
                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quotedName(table.name))
                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(quotedName(table.name), columns.join(QLatin1Char(',')), placeholders(columns.size()));
        Result<qint64> rowid = conn.insert(sql, params);
        if (!rowid)
            return rowid.error();
        row.rowid = *rowid;
        return row;
    }
    // A stored row with no changed field needs no statement and comes back as it was.
    if (columns.isEmpty())
        return row;
    // The rowid is bound last, for the WHERE placeholder.
    params << row.rowid;
    // Worked example: columns A and B join to "A = ?, B", and the template's trailing " = ?"
    // completes "UPDATE t SET A = ?, B = ? WHERE rowid = ?".
    Result<int> r = conn.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?")
                                  .arg(quotedName(table.name), columns.join(QStringLiteral(" = ?, "))),
                              params);
    if (!r)
        return r.error();
    return row;
}

// Whether the rows still hold every value as this copy read them, inside the caller's transaction.
Status checkAsRead(Connection& conn, const TableDef& table, const QStringList& fields, std::span<const StoredRow> rows)
{
    // Every field is compared; fewer matching rowids than rows means at least one row was changed
    // or deleted since it was read.
    Result<QVariantList> same = rowidsStillAsRead(conn, table.name, fields, QVector<bool>(fields.size(), true), rows);
    if (!same)
        return same.error();
    return same->size() == qsizetype(rows.size()) ? Status{} : Status{changedElsewhere()};
}

Status deleteRows(Connection& conn, const TableDef& table, const QStringList& fields,
                  const std::vector<StoredRow>& rows)
{
    Transaction tx(conn);
    if (!tx.started())
        return tx.started();
    // Any mismatch returns before a delete, so either all given rows go or none.
    if (Status s = checkAsRead(conn, table, fields, rows); !s)
        return s;
    QVariantList rowids;
    for (const StoredRow& row : rows)
        rowids << row.rowid;
    if (Status s = deleteRowids(conn, table.name, rowids); !s)
        return s;
    return tx.commit();
}

}   // namespace

// `fields` and `conn` are captured by value, while `table` is captured by reference and must
// outlive the returned statements.
RowStatements tableRowStatements(const WritingConnection& conn, const TableDef& table, const Recordset& rows,
                                 RowCheck check)
{
    const QStringList fields = rows.fieldNames();
    RowStatements statements;
    statements.write = [conn, &table, fields, check](const StoredRow& row, const QVector<bool>& changed,
                                                     const QVector<QVariant>& asRead) -> Result<StoredRow> {
        Result<Connection*> writer = conn();
        if (!writer)
            return writer.error();
        Transaction tx(**writer);
        if (!tx.started())
            return tx.started().error();
        // New rows (rowid 0) have nothing stored to compare, so they skip the as-read check.
        if (row.rowid != 0) {
            const StoredRow read{row.rowid, asRead};
            if (Status s = checkAsRead(**writer, table, fields, {&read, 1}); !s)
                return s.error();
        }
        // The caller's check runs after the comparison and inside the same transaction, so a
        // refusal writes nothing.
        if (check)
            if (Status s = check(row, changed); !s)
                return s.error();
        Result<StoredRow> stored = storeRow(**writer, table, fields, row, changed);
        // A failed store returns before the commit.
        if (!stored)
            return stored;
        if (Status s = tx.commit(); !s)
            return s.error();
        return stored;
    };
    statements.remove = [conn, &table, fields](const std::vector<StoredRow>& read) -> Status {
        Result<Connection*> writer = conn();
        if (!writer)
            return writer.error();
        return deleteRows(**writer, table, fields, read);
    };
    return statements;
}

RowStatements tableRowStatements(Connection& conn, const TableDef& table, const Recordset& rows, RowCheck check)
{
    // Wraps a fixed connection; `conn` is captured by reference and must outlive the statements.
    return tableRowStatements([&conn]() -> Result<Connection*> { return &conn; }, table, rows, std::move(check));
}
