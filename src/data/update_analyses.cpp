/*
 * Duplicates every stored analysis in one transaction, appending "_U" to each copy's name and
 * giving it its old key shifted past the largest key in use. The constituent rows of each copy
 * also take their chemical properties and LOGKOW again from the chemical table, matched by CAS
 * number. copyAll refuses a run whose names would clash before it copies anything. It then copies
 * SITEINFO, WMUINFO, SITECOCS and GWDelisting in that order and gives the tree nodes of every
 * SITEINFO row. UpdateAnalyses runs it only while no analysis is open and shows any failure.
 */
#include "data/update_analyses.h"

#include "data/analysis_tables.h"
#include "data/program_state.h"
#include "platform/db/transaction.h"

#include <QHash>

#include <functional>
#include <limits>

namespace {

QVariantList params(const TableRow& row)
{
    return QVariantList(row.begin(), row.end());
}

Result<QVariant> shiftedKey(const QVariant& key, qint64 offset)
{
    // Worked example: key 7 with offset 40 gives 47; a sum above qint32's maximum fails instead of
    // wrapping.
    const qint64 shifted = key.toLongLong() + offset;
    if (shifted > std::numeric_limits<qint32>::max())
        return Error{kErrConversion, QStringLiteral("No analysis key is left for a copy.")};
    return QVariant(shifted);
}

// Copies the rows of `table` of every stored analysis, one with a site row, with its key shifted: rows
// under another key belong to an analysis that another copy has not stored yet. `adjust` changes a
// copy before it is stored.
Status copyRows(Connection& conn, const TableDef& table, qint64 offset, const std::function<void(TableRow&)>& adjust)
{
    // Only keys that have a SITEINFO row are copied, in rowid order.
    Result<QueryRows> rows =
        conn.select(selectSql(table, QStringLiteral("WHERE SITEKEY IN (SELECT SITEKEY FROM SITEINFO) ORDER BY rowid")));
    if (!rows)
        return rows.error();
    // One prepared INSERT is reused for every row of the table.
    Result<Statement> insert = conn.prepare(insertSql(table));
    if (!insert)
        return insert.error();
    const int keyColumn = columnOf(table, QStringLiteral("SITEKEY"));
    for (TableRow& row : rows->rows) {
        Result<QVariant> key = shiftedKey(row[keyColumn], offset);
        if (!key)
            return key.error();
        row[keyColumn] = *key;
        // The caller's change is applied before conversion, so the changed values are checked
        // against the columns too.
        adjust(row);
        if (Status s = convertRow(table, row); !s)
            return s;
        if (Status s = insert->exec(params(row)); !s)
            return s;
    }
    return {};
}

Result<std::vector<AnalysisTreeGroup>> copyAll(Connection& conn)
{
    Transaction tx(conn);
    if (!tx.started())
        return tx.started().error();
    // Shifting every key by the largest key in use puts each copy above all existing keys: with
    // largest 40, key 3 becomes 43.
    Result<qint64> offset = largestSiteKey(conn);
    if (!offset)
        return offset.error();

    // The chemical table's first row of each CAS number, compared exactly.
    Result<QueryRows> chemicals = conn.select(selectSql(cocsTable(), QStringLiteral("ORDER BY rowid")));
    if (!chemicals)
        return chemicals.error();
    // Holds pointers into chemicals->rows, which lives until the function returns; a row without a
    // CAS is skipped, and a later row with the same CAS does not replace the first.
    QHash<QString, const TableRow*> byCas;
    const int chemicalCas = columnOf(cocsTable(), QStringLiteral("CHEMCAS"));
    for (const TableRow& row : chemicals->rows)
        if (row[chemicalCas].isValid() && !byCas.contains(row[chemicalCas].toString()))
            byCas.insert(row[chemicalCas].toString(), &row);

    // A copy's name that another analysis has already is said before anything is copied; the
    // stored name's own collation compares them, letter case ignored.
    Result<QueryRows> taken = conn.select(
        QStringLiteral("SELECT s.FILENAME || '_U' FROM SITEINFO s JOIN SITEINFO c ON c.FILENAME = s.FILENAME || '_U' "
                       "ORDER BY s.rowid LIMIT 1"));
    if (!taken)
        return taken.error();
    if (!taken->rows.empty())
        return nameTaken(taken->rows.front().front().toString());

    const int fileName = columnOf(siteInfoTable(), QStringLiteral("FILENAME"));
    // Each table is copied only when every earlier one succeeded; the first failure ends the run
    // before the commit.
    Status s = copyRows(conn, siteInfoTable(), *offset,
                        [fileName](TableRow& row) { row[fileName] = row[fileName].toString() + QStringLiteral("_U"); });
    if (s)
        s = copyRows(conn, wmuInfoTable(), *offset, [](TableRow&) {});
    if (s) {
        const TableDef& cocs = siteCocsTable();
        const int cas = columnOf(cocs, QStringLiteral("CHEMCAS"));
        // The fields taken from the chemical row: the chemical property fields plus LOGKOW, looked
        // up by name in both tables.
        QStringList copied = chemicalPropertyFields();
        copied << QStringLiteral("LOGKOW");
        s = copyRows(conn, cocs, *offset, [&](TableRow& row) {
            const TableRow* chemical = byCas.value(row[cas].toString());
            // A constituent with no CAS, or whose CAS has no chemical row, keeps the values it
            // had.
            if (!chemical || !row[cas].isValid())
                return;
            for (const QString& p : copied)
                row[columnOf(cocs, p)] = (*chemical)[columnOf(cocsTable(), p)];
        });
    }
    if (s)
        s = copyRows(conn, gwDelistingTable(), *offset, [](TableRow&) {});
    if (!s)
        return s.error();

    // Read before the commit, so the list holds the originals and their copies in rowid order.
    Result<QueryRows> sites = conn.select(selectSql(siteInfoTable(), QStringLiteral("ORDER BY rowid")));
    if (!sites)
        return sites.error();
    if (Status c = tx.commit(); !c)
        return c.error();
    std::vector<AnalysisTreeGroup> tree;
    tree.reserve(sites->rows.size());
    for (const TableRow& row : sites->rows)
        tree.push_back(treeNodesOfSiteRow(row));
    return tree;
}

}   // namespace

std::optional<std::vector<AnalysisTreeGroup>> UpdateAnalyses(Connection& conn, AnalysisFilePrompts& ui)
{
    // Update Analyses is offered only while no analysis is open.
    if (programState().gCurSiteKey != 0)
        return std::nullopt;
    Result<std::vector<AnalysisTreeGroup>> tree = copyAll(conn);
    if (!tree) {
        const Error& cause = tree.error();
        // A failure is shown to the user and gives no tree; the failed transaction is not
        // committed.
        ui.message(failureText(cause, QStringLiteral("The program experienced an error while trying to update the "
                                                     "database.\r\n")
                                          + cause.description),
                   prompt::Critical, QStringLiteral("Update Error"));
        return std::nullopt;
    }
    return std::move(*tree);
}
