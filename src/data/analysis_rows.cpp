/*
 * Builds SQL statements and row values from TableDef definitions and stores a whole new analysis.
 * columnList and placeholders both cover every column in definition order, so the parameters from
 * params of a row sized by emptyRow line up with insertSql. storeNewAnalysis takes a new key,
 * converts the site, unit and constituent rows, checks the name, inserts the rows and commits them
 * all in one transaction, then returns the tree nodes of the stored site row.
 */
#include "data/analysis_rows.h"

#include "platform/db/sql_names.h"
#include "platform/db/transaction.h"

namespace {

QString columnList(const TableDef& table)
{
    QStringList names;
    // Quoted names joined by bare commas, in definition order; rows read back through selectSql
    // come in that same order.
    for (const ColumnDef& c : table.columns)
        names << quotedName(c.name);
    return names.join(QLatin1Char(','));
}

QVariantList params(const TableRow& row)
{
    // One parameter for each element, in row order; the row must hold exactly one value for each
    // column of its table.
    return QVariantList(row.begin(), row.end());
}

}   // namespace

TableRow emptyRow(const TableDef& table)
{
    // Every value starts as a null QVariant.
    return TableRow(qsizetype(table.columns.size()));
}

int columnOf(const TableDef& table, const QString& name)
{
    const int i = table.columnIndex(name);
    Q_ASSERT(i >= 0);
    return i;
}

QString insertSql(const TableDef& table)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quotedName(table.name), columnList(table), placeholders(qsizetype(table.columns.size())));
}

QString selectSql(const TableDef& table, const QString& tail)
{
    return QStringLiteral("SELECT %1 FROM %2 %3").arg(columnList(table), quotedName(table.name), tail);
}

Status convertRow(const TableDef& table, TableRow& row)
{
    for (qsizetype i = 0; i < row.size(); ++i) {
        // Converts in place and stops at the first failure; values before it are left converted.
        Result<QVariant> v = convertToColumn(table.columns[size_t(i)], row[i]);
        if (!v)
            return v.error();
        row[i] = *v;
    }
    return {};
}

AnalysisTreeGroup treeNodesOfSiteRow(const TableRow& site)
{
    // Each field that analysisTreeNodes asks for is looked up in the site row by name.
    return analysisTreeNodes([&site](const QString& name) { return site[columnOf(siteInfoTable(), name)]; });
}

Result<AnalysisTreeGroup> storeNewAnalysis(Connection& conn, AnalysisRows rows)
{
    Transaction tx(conn);
    if (!tx.started())
        return tx.started().error();
    Result<qint32> key = newSiteKey(conn);
    if (!key)
        return key.error();

    // The new key is set before conversion, so it is converted like every other value.
    rows.site[columnOf(siteInfoTable(), QStringLiteral("SITEKEY"))] = *key;
    rows.unit[columnOf(wmuInfoTable(), QStringLiteral("SITEKEY"))] = *key;
    if (Status s = convertRow(siteInfoTable(), rows.site); !s)
        return s.error();
    if (Status s = convertRow(wmuInfoTable(), rows.unit); !s)
        return s.error();
    // The name is checked after conversion, so the converted value is the one compared.
    if (Status s = checkNameFree(conn, rows.site[columnOf(siteInfoTable(), QStringLiteral("FILENAME"))]); !s)
        return s.error();
    if (auto r = conn.exec(insertSql(siteInfoTable()), params(rows.site)); !r)
        return r.error();
    if (auto r = conn.exec(insertSql(wmuInfoTable()), params(rows.unit)); !r)
        return r.error();

    // Prepared once and run once for each constituent.
    Result<Statement> insertCoc = conn.prepare(insertSql(siteCocsTable()));
    if (!insertCoc)
        return insertCoc.error();
    const int keyColumn = columnOf(siteCocsTable(), QStringLiteral("SITEKEY"));
    for (TableRow& row : rows.constituents) {
        // Every constituent takes the new key, whatever key it held before.
        row[keyColumn] = *key;
        if (Status s = convertRow(siteCocsTable(), row); !s)
            return s.error();
        if (Status s = insertCoc->exec(params(row)); !s)
            return s.error();
    }
    if (Status s = tx.commit(); !s)
        return s.error();
    return treeNodesOfSiteRow(rows.site);
}
