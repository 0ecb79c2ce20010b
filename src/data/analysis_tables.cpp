/*
 * Provides the shared pieces for keyed analyses: choosing a new SITEKEY, checking that a name is
 * free, and building an analysis's nine tree nodes. largestSiteKey looks at all five tables keyed
 * by analysis, and newSiteKey adds one, refusing a key beyond qint32. Every analysisTreeNodes
 * overload ends in the first one, which turns a key, a root text and eight detail values into one
 * root node and eight child nodes.
 */
#include "data/analysis_tables.h"

#include <limits>

namespace {
// The two arrays pair by index: kDetailLabels[i] is the label put before the value of
// kDetailFields[i].
const std::array<const char*, 8> kDetailLabels = {"Petition ID: ",    "Address 1: ",   "Address 2: ",
                                                  "City: ",           "State: ",       "Waste date: ",
                                                  "Delisting date: ", "Performed by: "};
const std::array<const char*, 8> kDetailFields = {"PETID", "FACID1",   "FACID2",   "CITY",
                                                  "STATE", "ANALDATE", "DLSTDATE", "USERNAME"};
}   // namespace

Result<qint64> largestSiteKey(Connection& conn)
{
    // MAX over an empty table is NULL and the outer MAX skips NULLs, so only when every table is
    // empty is the result NULL.
    Result<QVariant> max = conn.scalar(QStringLiteral(
        "SELECT MAX(k) FROM (SELECT MAX(SITEKEY) AS k FROM SITEINFO UNION ALL SELECT MAX(SITEKEY) FROM WMUINFO "
        "UNION ALL SELECT MAX(SITEKEY) FROM SITECOCS UNION ALL SELECT MAX(SITEKEY) FROM GWDelisting "
        "UNION ALL SELECT MAX(SITEKEY) FROM DelistCOCS)"));
    if (!max)
        return max.error();
    return max->isValid() ? max->toLongLong() : 0;
}

Result<qint32> newSiteKey(Connection& conn)
{
    Result<qint64> largest = largestSiteKey(conn);
    if (!largest)
        return largest.error();
    // The sum is formed in 64 bits: largest 41 gives 42, while largest 2147483647 gives a value
    // above qint32's range and the error below.
    const qint64 next = *largest + 1;
    if (next > std::numeric_limits<qint32>::max())
        return Error{kErrConversion, QStringLiteral("No analysis key is left.")};
    return qint32(next);
}

Error nameTaken(const QString& name)
{
    return Error{kErrNameTaken, QStringLiteral("Another analysis is named %1.").arg(name)};
}

Status checkNameFree(Connection& conn, const QVariant& name, qint32 siteKey)
{
    // The equality uses the FILENAME column's own collation; with the default siteKey 0 every row
    // holding the name counts, apart from one stored under key 0.
    Result<QVariant> taken = conn.scalar(
        QStringLiteral("SELECT COUNT(*) FROM SITEINFO WHERE FILENAME = ? AND SITEKEY <> ?"), {name, siteKey});
    if (!taken)
        return taken.error();
    if (taken->toInt() > 0)
        return nameTaken(name.toString());
    return {};
}

QString rootNodeKey(qint32 siteKey)
{
    return QStringLiteral("KEY") + QString::number(siteKey);
}

qint32 siteKeyOfRootNode(const QString& nodeKey)
{
    if (!nodeKey.startsWith(QLatin1String("KEY")))
        return 0;
    bool ok = false;
    // Worked example: "KEY12" gives 12; a detail key such as "KEY12a" does not parse as a number
    // and gives 0, as does any key not starting with "KEY".
    const int key = nodeKey.mid(3).toInt(&ok);
    return ok ? key : 0;
}

AnalysisTreeGroup analysisTreeNodes(qint32 siteKey, const QString& rootText, const std::array<QVariant, 8>& details)
{
    const QString root = rootNodeKey(siteKey);
    AnalysisTreeGroup group;
    group[0] = {root, QString(), rootText, true};
    for (size_t i = 0; i < 8; ++i) {
        QString text = QString::fromLatin1(kDetailLabels[i]);
        // A NULL or invalid detail leaves the bare label, e.g. "City: ".
        if (details[i].isValid() && !details[i].isNull())
            text += details[i].toString();
        // Children get the root key plus 'a' to 'h': root "KEY5" has children "KEY5a" through
        // "KEY5h".
        group[i + 1] = {root + QLatin1Char(char('a' + i)), root, text, false};
    }
    return group;
}

AnalysisTreeGroup analysisTreeNodes(const std::function<QVariant(const QString& field)>& field)
{
    std::array<QVariant, 8> details;
    for (size_t i = 0; i < 8; ++i)
        details[i] = field(QString::fromLatin1(kDetailFields[i]));
    // SITEKEY is read as a 64-bit integer and then narrowed to qint32.
    return analysisTreeNodes(qint32(field(QStringLiteral("SITEKEY")).toLongLong()),
                             field(QStringLiteral("FILENAME")).toString(), details);
}

AnalysisTreeGroup analysisTreeNodes(const Recordset& siteInfo)
{
    return analysisTreeNodes([&siteInfo](const QString& name) { return siteInfo.value(name); });
}

AnalysisTreeGroup newAnalysisTreeNodes(qint32 siteKey)
{
    // The empty braces give eight invalid values, so every detail node shows only its label.
    return analysisTreeNodes(siteKey, QStringLiteral("New Analysis"), {});
}
