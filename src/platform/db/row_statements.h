#pragma once

#include "platform/db/result.h"

#include <QVariant>
#include <QVector>

#include <functional>
#include <vector>

// A row of a table known by its rowid (0 for a row not stored yet), its values in the order of
// the fields it was read with. A NULL value is an invalid QVariant.
struct StoredRow {
    qint64 rowid = 0;
    QVector<QVariant> values;
};

// The statements that store the rows of a table edited in place, each a transaction of its own.
// `write` stores a new row with its fields that hold a value, or the changed fields of a stored
// row, and gives the row as stored; `remove` deletes stored rows, all or none. A stored row is
// written or deleted only where it still holds every value as read (`asRead`, or the rows given):
// otherwise nothing is written and both fail with kErrRowChanged. `write` names the field of a
// value that does not fit its column (Error::field).
struct RowStatements {
    std::function<Result<StoredRow>(const StoredRow& row, const QVector<bool>& changed,
                                    const QVector<QVariant>& asRead)>
        write;
    std::function<Status(const std::vector<StoredRow>& rows)> remove;
};
