/*
 * Reads and writes the version 2.0 analysis file: an 11-byte header, the site row and the unit row
 * from their second column on, a 32-bit constituent count, then 32 values for each constituent.
 * readV2File walks a ValueReader through the values in the same order that encodeV2File appends
 * them, and fileConstituentColumns gives both sides the one constituent column order, so a change
 * to either side must be made to the other. ExportV2File reads the stored rows inside one read
 * transaction and writes them through QSaveFile. importV2Analysis reads a bounded number of bytes,
 * parses them and stores a new analysis, asking for a title for as long as the name is taken.
 */
#include "data/analysis_file_v2.h"

#include "data/analysis_store.h"
#include "data/file_bytes.h"
#include "data/value_codec.h"
#include "platform/db/transaction.h"

#include <QSaveFile>

namespace {

// The length of kV2Header without its terminating zero, "Version 2.0" being 11 characters.
constexpr qsizetype kHeaderSize = 11;
// Matches fileConstituentColumns: columns 1 to 31 and LOGKOW make 32.
constexpr int kValuesPerConstituent = 32;
// Used only to bound the constituent count against the bytes that are left.
constexpr qsizetype kSmallestValue = 2;   // a bare type code

const QString kImportErrorText = QStringLiteral(
    "The program experienced an error while trying to import the version 2.0 file.  Please ensure that the file "
    "is a valid TOVI v.2.0 file.");
const QString kExportErrorText = QStringLiteral("An error occurred while performing the export.  Please try again.");

// The constituent columns a file carries: CHEMCAS to KSW, then LOGKOW.
std::vector<int> fileConstituentColumns()
{
    // Columns by position in the SITECOCS definition; column 0 is never read from or written to
    // the file.
    std::vector<int> cols;
    for (int i = 1; i <= 31; ++i)
        cols.push_back(i);
    // LOGKOW comes last in the file, after KSW, wherever it stands in the table.
    cols.push_back(columnOf(siteCocsTable(), QStringLiteral("LOGKOW")));
    return cols;
}

// An imported constituent row before its values are read: its results are 0 until its next run.
TableRow importedConstituentTemplate()
{
    const TableDef& cocs = siteCocsTable();
    TableRow row = emptyRow(cocs);
    // These fields are not in the file; each one gets "0" or 0.0 by its column kind, so an
    // imported row holds zero results rather than null ones.
    QStringList zeroed = forwardResultFields();
    zeroed << QStringLiteral("ECOACUTE");
    for (const QString& name : zeroed) {
        const int c = columnOf(cocs, name);
        row[c] = cocs.columns[size_t(c)].kind == ColumnKind::Text ? QVariant(QStringLiteral("0")) : QVariant(0.0);
    }
    return row;
}

Result<QVariant> readColumn(ValueReader& in, const ColumnDef& column)
{
    // Takes the next value in file order; a failed read ends the whole parse with that error.
    Result<FileValue> v = in.read();
    if (!v)
        return v.error();
    return fileValueToColumn(column, *v);
}

Error formatError(const QString& text)
{
    return Error{kErrFormat, text};
}

}   // namespace

bool hasV2Header(QByteArrayView bytes)
{
    // Compares exactly the first 11 bytes; a shorter input is false without being read past its
    // end.
    return bytes.size() >= kHeaderSize && bytes.first(kHeaderSize) == QByteArrayView(kV2Header, kHeaderSize);
}

qint64 largestV2FileBytes()
{
    // Sums the longest encoding of each listed column of a table.
    const auto rowBytes = [](const TableDef& table, const std::vector<int>& columns) {
        qint64 sum = 0;
        for (int c : columns)
            sum += largestValueBytes(table.columns[size_t(c)]);
        return sum;
    };
    const auto fromSecond = [](const TableDef& table) {
        std::vector<int> columns;
        for (int c = 1; c < int(table.columns.size()); ++c)
            columns.push_back(c);
        return columns;
    };
    // The 4 bytes are the int32 constituent count; the result is the read limit that
    // importV2Analysis passes to readFileBytes.
    return kHeaderSize + rowBytes(siteInfoTable(), fromSecond(siteInfoTable()))
           + rowBytes(wmuInfoTable(), fromSecond(wmuInfoTable())) + 4
           + kMaxConstituents * rowBytes(siteCocsTable(), fileConstituentColumns());
}

Result<AnalysisRows> readV2File(QByteArrayView bytes)
{
    if (!hasV2Header(bytes))
        return formatError(QStringLiteral("The file does not begin with \"Version 2.0\"."));
    // Values start right after the header.
    ValueReader in(bytes, kHeaderSize);
    AnalysisRows rows;

    const TableDef& site = siteInfoTable();
    // Column 0 is skipped here, as it is in encodeV2File.
    for (size_t i = 1; i < site.columns.size(); ++i) {
        Result<QVariant> v = readColumn(in, site.columns[i]);
        if (!v)
            return v.error();
        rows.site[qsizetype(i)] = *v;
    }

    const TableDef& unit = wmuInfoTable();
    for (size_t i = 1; i < unit.columns.size(); ++i) {
        Result<QVariant> v = readColumn(in, unit.columns[i]);
        if (!v)
            return v.error();
        rows.unit[qsizetype(i)] = *v;
    }
    QVariant& unitType = rows.unit[columnOf(unit, QStringLiteral("WMUTYPE"))];
    // Case is normalised: "lf" is stored as "LF"; any type other than LF or SI is refused.
    const QString type = unitType.toString().toUpper();
    if (type != QLatin1String("LF") && type != QLatin1String("SI"))
        return formatError(QStringLiteral("The file holds an unknown waste management unit."));
    unitType = type;

    Result<qint32> count = in.readInt32();
    if (!count)
        return count.error();
    if (*count < 0)
        return formatError(QStringLiteral("The file holds a negative number of constituents."));
    if (*count > kMaxConstituents)
        return formatError(QStringLiteral("The file holds more constituents than an analysis file carries."));
    // Every value takes at least 2 bytes, so 1,000 constituents need at least 1000 × 32 × 2 =
    // 64,000 bytes left; a shorter file is refused before any memory is reserved. The product is
    // taken in qint64 so that it cannot overflow.
    if (qint64(*count) * kValuesPerConstituent * kSmallestValue > in.remaining())
        return formatError(QStringLiteral("The file ends before its last constituent."));

    const TableDef& cocs = siteCocsTable();
    // Built once, on the first call.
    static const std::vector<int> fileColumns = fileConstituentColumns();
    static const TableRow importedRow = importedConstituentTemplate();
    rows.constituents.reserve(size_t(*count));
    for (qint32 r = 0; r < *count; ++r) {
        // Each row starts as a copy of the template, so only the file's columns are overwritten
        // and the result fields stay 0.
        TableRow row = importedRow;
        for (int c : fileColumns) {
            Result<QVariant> v = readColumn(in, cocs.columns[size_t(c)]);
            if (!v)
                return v.error();
            row[c] = *v;
        }
        rows.constituents.push_back(std::move(row));
    }
    return rows;
}

Result<QByteArray> encodeV2File(const AnalysisRows& rows)
{
    // The header is copied without its terminating zero.
    QByteArray out(kV2Header, kHeaderSize);
    const auto append = [&out](const TableDef& table, const TableRow& row, int column) {
        return appendColumnValue(out, table.columns[size_t(column)], row[column]);
    };
    for (int c = 1; c < int(siteInfoTable().columns.size()); ++c)
        if (Status s = append(siteInfoTable(), rows.site, c); !s)
            return s.error();
    for (int c = 1; c < int(wmuInfoTable().columns.size()); ++c)
        if (Status s = append(wmuInfoTable(), rows.unit, c); !s)
            return s.error();
    // Checked before the count is written; a site or unit value that cannot be converted is
    // reported first.
    if (rows.constituents.size() > size_t(kMaxConstituents))
        return Error{kErrConversion, QStringLiteral("The analysis has too many constituents for the file.")};
    appendInt32(out, qint32(rows.constituents.size()));
    static const std::vector<int> fileColumns = fileConstituentColumns();
    // Only the file's columns of each row are written; the result fields are left out.
    for (const TableRow& row : rows.constituents)
        for (int c : fileColumns)
            if (Status s = append(siteCocsTable(), row, c); !s)
                return s.error();
    return out;
}

Result<QByteArray> v2FileBytes(Connection& conn, qint32 siteKey)
{
    const QVariantList key = {siteKey};
    // Ordering by rowid keeps the constituents in stored order; the site and unit rows are taken
    // from the front of their results.
    const QString tail = QStringLiteral("WHERE SITEKEY=? ORDER BY rowid");
    Result<QueryRows> site = conn.select(selectSql(siteInfoTable(), tail), key);
    if (!site)
        return site.error();
    // A key with no site row fails with kErrNotSaved.
    if (site->rows.empty())
        return analysisNotSaved();
    Result<QueryRows> unit = conn.select(selectSql(wmuInfoTable(), tail), key);
    if (!unit)
        return unit.error();
    if (unit->rows.empty())
        return Error{kErrRecordset, QStringLiteral("The analysis has no waste management unit.")};
    Result<QueryRows> cocs = conn.select(selectSql(siteCocsTable(), tail), key);
    if (!cocs)
        return cocs.error();
    AnalysisRows rows;
    rows.site = site->rows.front();
    rows.unit = unit->rows.front();
    rows.constituents = std::move(cocs->rows);
    return encodeV2File(rows);
}

bool ExportV2File(Connection& conn, qint32 siteKey, const QString& path, AnalysisFilePrompts& ui,
                  const std::function<Status()>& checkSource)
{
    // An empty path returns false without any message.
    if (path.isEmpty())
        return false;
    // The rows are read in one state of the database, the one that the check saw.
    Result<QByteArray> bytes = [&]() -> Result<QByteArray> {
        // checkSource and the reads run inside this one read transaction, which ends when the
        // lambda returns.
        Transaction tx(conn, Transaction::Kind::Read);
        if (!tx.started())
            return tx.started().error();
        if (checkSource)
            if (Status s = checkSource(); !s)
                return s.error();
        return v2FileBytes(conn, siteKey);
    }();
    // Key 0: no analysis open and none highlighted, a failure of the export itself.
    const int failure = bytes ? 0 : bytes.error().number;
    // A not-saved, gone or changed analysis is reported as "Unable to Export" only when a key was
    // chosen; under key 0 the same errors fall through to "Export Error".
    if ((failure == kErrNotSaved || failure == kErrRowGone || failure == kErrRowChanged) && siteKey != 0) {
        ui.generalError(bytes.error(), QStringLiteral("Unable to Export"));
        return false;
    }
    if (bytes) {
        QSaveFile file(path);
        // QSaveFile replaces the target only on commit; a failed open, a short write or a failed
        // commit leaves the file as it was and ends in the export error.
        if (file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size() && file.commit())
            return true;
    }
    // When the bytes were built, the failure lay in writing them, so the plain export text is
    // shown; otherwise failureText of the cause is shown.
    ui.message(bytes ? kExportErrorText : failureText(bytes.error(), kExportErrorText), prompt::Information,
               QStringLiteral("Export Error"));
    return false;
}

void reportV2ImportError(AnalysisFilePrompts& ui, const Error& cause)
{
    ui.message(failureText(cause, kImportErrorText), prompt::Critical, QStringLiteral("Import Error"));
}

std::optional<AnalysisTreeGroup> importV2Analysis(Connection& conn, const QString& path, AnalysisFilePrompts& ui)
{
    // Returns nullopt, so each failure path can report and return in one step.
    const auto importError = [&ui](const Error& cause) {
        reportV2ImportError(ui, cause);
        return std::nullopt;
    };

    // Reads no more than the longest file an analysis can produce.
    const Result<QByteArray> bytes = readFileBytes(path, largestV2FileBytes(), LongerFile::ReadFirstBytes);
    if (!bytes)
        return importError(bytes.error());

    Result<AnalysisRows> rows = readV2File(*bytes);
    if (!rows)
        return importError(rows.error());

    // A missing name is asked for first; a taken one when the store finds it so, the file's
    // name and a typed title alike, as often as needed.
    QVariant& fileName = rows->site[columnOf(siteInfoTable(), QStringLiteral("FILENAME"))];
    // The title is asked for up front only when the file's name is empty.
    bool ask = fileName.toString().isEmpty();
    // Holds the last typed title, which is offered again when that title is also taken.
    QString typed;
    for (;;) {
        if (ask) {
            std::optional<QString> title = ui.askTitle(
                QStringLiteral("Title for Imported v.2.0 Analysis"),
                QStringLiteral("The name of the analysis being imported already exists in the database.  Please enter "
                               "a File Name for TOVI v.2.0 to reference it by."),
                typed);
            // Cancelling the prompt stores nothing and shows no error.
            if (!title)
                return std::nullopt;
            typed = *title;
            fileName = typed;
        }
        // storeNewAnalysis takes the rows by value, so each attempt starts from the parsed rows
        // with only the name changed.
        Result<AnalysisTreeGroup> stored = storeNewAnalysis(conn, *rows);
        if (stored)
            return *stored;
        // Any failure other than a taken name is reported and ends the import.
        if (stored.error().number != kErrNameTaken)
            return importError(stored.error());
        ask = true;
    }
}
