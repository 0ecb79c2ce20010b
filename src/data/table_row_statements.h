#pragma once

#include "data/schema.h"
#include "platform/db/row_statements.h"

// Runs inside a write's transaction before the row is written; a failure refuses the row.
using RowCheck = std::function<Status(const StoredRow& row, const QVector<bool>& changed)>;

// The connection that a write goes through, asked for at each write: one opened at the first
// write keeps the rows' reading from waiting for another program's write.
using WritingConnection = std::function<Result<Connection*>()>;

// The statements of `table` edited in place through `conn`, for rows read with the fields of
// `rows`: a stored row compared in every one of those fields with what was read, then `check`
// (when given), every value converted to its column before it is written.
RowStatements tableRowStatements(const WritingConnection& conn, const TableDef& table, const Recordset& rows,
                                 RowCheck check = {});
RowStatements tableRowStatements(Connection& conn, const TableDef& table, const Recordset& rows, RowCheck check = {});
