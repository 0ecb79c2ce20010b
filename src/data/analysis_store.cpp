/*
 * Reads, copies and deletes whole analyses stored under one SITEKEY across SITEINFO, WMUINFO,
 * SITECOCS, DelistCOCS and GWDelisting, and tells whether the name the list shows is still the
 * stored one. Writes that depend on a read run the read and the write in one Transaction:
 * deleteAnalysis checks the listed name before its deletes, and copyAnalysis runs the caller's
 * check, reads the source, takes a key from newSiteKey and then issues INSERT … SELECT statements
 * built by copyStatement. discardUnsavedAnalysis opens a transaction only when it may have
 * constituent rows to remove.
 */
#include "data/analysis_store.h"

#include "data/schema.h"
#include "platform/db/transaction.h"
#include "platform/text/ascii_case.h"

#include <QSet>

namespace {

// "INSERT INTO t (all columns) SELECT …" that repeats the key's rows, with a parameter in place
// of each column named in `replaced`, in column order.
QString copyStatement(const TableDef& table, const QStringList& replaced)
{
    // Worked example: columns SITEKEY, FILENAME, X with `replaced` = {SITEKEY, FILENAME} give
    // "INSERT INTO t (SITEKEY,FILENAME,X) SELECT ?,?,X FROM t WHERE SITEKEY = ? ORDER BY rowid".
    // The caller binds one value per replaced column in the table's column order, then the source
    // key last.
    QStringList columns;
    QStringList selected;
    for (const ColumnDef& c : table.columns) {
        columns << c.name;
        selected << (replaced.contains(c.name) ? QStringLiteral("?") : c.name);
    }
    // ORDER BY rowid inserts the copies in the same order as the source rows.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE SITEKEY = ? ORDER BY rowid")
        .arg(table.name, columns.join(QLatin1Char(',')), selected.join(QLatin1Char(',')));
}

// Runs a COUNT(*) query that takes the key as its only parameter and gives the count as an int.
Result<int> countOf(Connection& conn, const QString& sql, qint32 siteKey)
{
    Result<QVariant> n = conn.scalar(sql, {siteKey});
    if (!n)
        return n.error();
    return n->toInt();
}

// Deletes the key's rows from each named table in turn; the first failure returns before the
// commit. Table names go into the SQL as given, so the list comes from fixed names.
Status deleteRows(Connection& conn, const QStringList& tables, qint32 siteKey)
{
    Transaction tx(conn);
    if (!tx.started())
        return tx.started();
    for (const QString& table : tables)
        if (Result<int> r = conn.exec(QStringLiteral("DELETE FROM %1 WHERE SITEKEY = ?").arg(table), {siteKey}); !r)
            return r.error();
    return tx.commit();
}

}   // namespace

Result<bool> analysisIsStored(Connection& conn, qint32 siteKey)
{
    Result<int> n = countOf(conn, QStringLiteral("SELECT COUNT(*) FROM SITEINFO WHERE SITEKEY = ?"), siteKey);
    if (!n)
        return n.error();
    // Any count above zero means SITEINFO holds the analysis.
    return *n > 0;
}

Result<std::optional<QString>> storedAnalysisName(Connection& conn, qint32 siteKey)
{
    Result<QueryRows> rows = conn.select(QStringLiteral("SELECT FILENAME FROM SITEINFO WHERE SITEKEY = ?"), {siteKey});
    if (!rows)
        return rows.error();
    // No SITEINFO row gives an empty optional, which compareListedName reports as kErrRowGone.
    if (rows->rows.empty())
        return std::optional<QString>();
    return std::optional<QString>(rows->rows.front().front().toString());
}

Result<int> storedConstituentCount(Connection& conn, qint32 siteKey)
{
    return countOf(conn, QStringLiteral("SELECT COUNT(*) FROM SITECOCS WHERE SITEKEY = ?"), siteKey);
}

// Worked example: sourceName "Site", taken {"copy of site", "Copy of Site(1)"}; "Copy of Site"
// folds to a taken name, as does "Copy of Site(1)", so the result is "Copy of Site(2)". Each try
// is built from base, so suffixes never pile up.
QString copyName(const QString& sourceName, const QStringList& takenNames)
{
    QSet<QString> taken;
    for (const QString& n : takenNames)
        taken.insert(foldAsciiCase(n));
    const QString base = QStringLiteral("Copy of ") + sourceName;
    QString name = base;
    for (int i = 1; taken.contains(foldAsciiCase(name)); ++i)
        name = base + QStringLiteral("(%1)").arg(i);
    return name;
}

Error analysisChangedElsewhere()
{
    return Error{kErrRowChanged,
                 QStringLiteral(
                     "The analysis was changed or deleted in another copy of the program since it was opened "
                     "here.  Close it and open it again to see what is stored.")};
}

Error analysisNotSaved()
{
    return Error{kErrNotSaved, QStringLiteral("The analysis has not been saved.")};
}

Error analysisGone()
{
    return Error{kErrRowGone, QStringLiteral("The analysis no longer exists: it was deleted in another copy of the "
                                             "program.")};
}

Status compareListedName(const std::optional<QString>& storedName, const QString& listedName)
{
    if (!storedName)
        return analysisGone();
    // An exact, case-sensitive comparison: a rename that only changes letter case also counts as
    // changed.
    if (*storedName != listedName)
        return Error{kErrRowChanged,
                     QStringLiteral("The analysis was changed or deleted in another copy of the program since it was "
                                    "listed here.  Start the program again to see what is stored.")};
    return {};
}

Status checkListedAnalysis(Connection& conn, qint32 siteKey, const QString& listedName)
{
    Result<std::optional<QString>> name = storedAnalysisName(conn, siteKey);
    if (!name)
        return name.error();
    return compareListedName(*name, listedName);
}

Result<CopiedAnalysis> copyAnalysis(Connection& conn, qint32 sourceKey, const std::function<Status()>& checkSource)
{
    // What is copied is read inside the transaction that stores the copy, its new key taken there.
    Transaction tx(conn);
    if (!tx.started())
        return tx.started().error();
    // The caller's check runs inside the transaction, so it sees the same stored state as the
    // copy; its failure returns before anything is written.
    if (checkSource)
        if (Status s = checkSource(); !s)
            return s.error();
    const TableDef& siteTable = siteInfoTable();
    Result<QueryRows> source = conn.select(QStringLiteral("SELECT * FROM SITEINFO WHERE SITEKEY = ?"), {sourceKey});
    if (!source)
        return source.error();
    // A key with no SITEINFO row is reported as never saved, even when other tables hold rows
    // under it.
    if (source->rows.empty())
        return analysisNotSaved();
    // The unit count decides further down whether WMUINFO rows are copied or a bare unit row is
    // created.
    Result<int> units = countOf(conn, QStringLiteral("SELECT COUNT(*) FROM WMUINFO WHERE SITEKEY = ?"), sourceKey);
    if (!units)
        return units.error();
    // Every stored name, the source's included, goes to copyName, so the copy never gets a name
    // already in SITEINFO.
    Result<QueryRows> names = conn.select(QStringLiteral("SELECT FILENAME FROM SITEINFO"));
    if (!names)
        return names.error();
    Result<qint32> newKey = newSiteKey(conn);
    if (!newKey)
        return newKey.error();

    const QVector<QVariant>& row = source->rows.front();
    // Reads a source column by name; QVector::value gives an invalid QVariant for an index outside
    // the row.
    auto field = [&](const QString& name) { return row.value(source->columnIndex(name)); };
    QStringList taken;
    for (const QVector<QVariant>& n : names->rows)
        taken << n.front().toString();
    // The new name is converted to the FILENAME column's type before it is written; a refused
    // conversion stores nothing.
    Result<QVariant> name = convertToColumn(*siteTable.column(QStringLiteral("FILENAME")),
                                            copyName(field(QStringLiteral("FILENAME")).toString(), taken));
    if (!name)
        return name.error();

    const QStringList keyOnly = {QStringLiteral("SITEKEY")};
    // The parameters follow copyStatement's rule: the new key and name for the replaced columns,
    // then the source key for the WHERE.
    if (Result<int> r = conn.exec(copyStatement(siteTable, {QStringLiteral("SITEKEY"), QStringLiteral("FILENAME")}),
                                  {*newKey, *name, sourceKey});
        !r)
        return r.error();
    // A source with no unit row still leaves the copy with a WMUINFO row that holds only its key.
    Result<int> unit = *units > 0 ? conn.exec(copyStatement(wmuInfoTable(), keyOnly), {*newKey, sourceKey})
                                  : conn.exec(QStringLiteral("INSERT INTO WMUINFO (SITEKEY) VALUES (?)"), {*newKey});
    if (!unit)
        return unit.error();
    for (const TableDef* table : {&siteCocsTable(), &gwDelistingTable()})
        if (Result<int> r = conn.exec(copyStatement(*table, keyOnly), {*newKey, sourceKey}); !r)
            return r.error();
    if (Status s = tx.commit(); !s)
        return s.error();

    // The tree nodes are built from the source row read above, with SITEKEY and FILENAME swapped
    // for the copy's, so nothing is read back after the commit.
    CopiedAnalysis copy;
    copy.siteKey = *newKey;
    copy.name = name->toString();
    copy.nodes = analysisTreeNodes([&](const QString& f) -> QVariant {
        if (f == QLatin1String("SITEKEY"))
            return *newKey;
        return f == QLatin1String("FILENAME") ? *name : field(f);
    });
    return copy;
}

Status deleteAnalysis(Connection& conn, qint32 siteKey, const QString& listedName)
{
    Transaction tx(conn);
    if (!tx.started())
        return tx.started();
    // The name check and the deletes run in the same transaction; a mismatch returns before any
    // row is removed.
    if (Status s = checkListedAnalysis(conn, siteKey, listedName); !s)
        return s;
    if (Status s = deleteRows(conn,
                              {QStringLiteral("SITEINFO"), QStringLiteral("WMUINFO"), QStringLiteral("SITECOCS"),
                               QStringLiteral("DelistCOCS"), QStringLiteral("GWDelisting")},
                              siteKey);
        !s)
        return s;
    return tx.commit();
}

Result<bool> discardUnsavedAnalysis(Connection& conn, qint32 siteKey, const Recordset& site, Recordset& constituents)
{
    // Once this copy stored the site row, its other rows went with that row wherever another copy
    // deleted the analysis: what stands under the key then is another's, so nothing may go, and
    // nothing waits for the write lock that another copy may hold a while.
    const bool siteStoredHere = site.isOpen() && site.recordCount() > 0;
    // Shortcut without a transaction: when this copy stored the site row, or has no constituent
    // rows to remove, it only reports whether the analysis is not stored.
    if (siteStoredHere || !constituents.isOpen() || constituents.recordCount() == 0) {
        Result<bool> stored = analysisIsStored(conn, siteKey);
        return stored ? Result<bool>(!*stored) : Result<bool>(stored.error());
    }
    Transaction tx(conn);
    if (!tx.started())
        return tx.started().error();
    Result<bool> stored = analysisIsStored(conn, siteKey);
    if (!stored)
        return stored.error();
    // A stored analysis keeps every row and yields false.
    if (*stored)
        return false;
    // A run stores results only beside a stored unit row, and the unit row is stored and deleted
    // with the site row: without one, no delisting or groundwater delisting row under the key is
    // this copy's.
    if (Status s = constituents.deleteRowsAsRead(constituentInputFields()); !s)
        return s.error();
    if (Status s = tx.commit(); !s)
        return s.error();
    return true;
}
