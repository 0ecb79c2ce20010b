/*
 * Shows the chemical table COCS in one grid, which can be edited only in administrator mode.
 * formLoad opens a read-only connection of the window's own, and SetupGrid binds the rows to the
 * grid. setAdministratorMode swaps in a writable connection and reads the rows again before
 * rebinding. Refresh rebinds after the table was replaced on the shared connection. Each row write
 * first passes the CAS-number question. m_conn must hold the connection before SetupGrid runs,
 * because the row statements are built on it.
 */
#include "ui/chemdb/frmCOCs.h"

#include "data/chemical_table.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "platform/ui/message_box.h"
#include "ui/chemdb/chemical_grid.h"
#include "ui/common/message_texts.h"
#include "ui/common/table_window.h"
#include "ui/common/window_names.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

const QString kReadOnlyCaption = QStringLiteral("Chemical Properties Database (Read Only)");
const QString kAdministratorCaption = QStringLiteral("TOVI v.3.1 - List of Chemicals (Administrator Edit Mode)");

constexpr int kCasColumn = 1;

}   // namespace

// Data1's initializer uses grdCOCs, so the grid must be declared, and therefore built, before the
// binding.
frmCOCs::frmCOCs() : grdCOCs(makeChemicalGrid(this, QStringLiteral("grdCOCs"))), Data1(new GridBinding(grdCOCs))
{
    setWindowTitle(kReadOnlyCaption);
    Data1->setObjectName(QStringLiteral("Data1"));
    grdCOCs->setSelectionBehavior(QAbstractItemView::SelectItems);
    grdCOCs->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdCOCs);

    // A write the database refuses is shown under the unable-to-save title, and the row is not
    // stored.
    Data1->setBeforeUpdate([this](int row) { return grdCOCs_BeforeUpdate(row); });
    Data1->setFailureReport([](const Error& error) { showGeneralError(error, kUnableToSaveTitle); });
}

frmCOCs::~frmCOCs() = default;

void frmCOCs::formLoad()
{
    resizeTwips(9255, 6780);
    // The table is only read until the administrator logs on, so the window waits for no write
    // of another copy; a table it cannot read is said, not shown empty.
    m_loadFailed = true;
    Result<std::unique_ptr<Connection>> conn =
        Connection::open(programState().databasePath(), Connection::Mode::ReadOnly);
    if (!conn)
        return reportUnreadable(conn.error());
    m_conn = std::move(*conn);
    Result<Recordset> rows = readTable(*m_conn);
    // readTable has already said why the table could not be read.
    if (!rows)
        return;
    SetupGrid(std::move(*rows));
    // This is the only place the flag is cleared, after the grid is bound; every return above
    // leaves the load marked failed.
    m_loadFailed = false;
}

void frmCOCs::reportUnreadable(const Error& error)
{
    MsgBox(error.description, vbOKOnly, QString());
}

Result<Recordset> frmCOCs::readTable(Connection& conn)
{
    Result<Recordset> rows = openTableRecordset(conn, cocsTable(), {}, {}, QStringLiteral("CHEMNAME, rowid"));
    if (!rows)
        reportUnreadable(rows.error());
    return rows;
}

void frmCOCs::formUnload()
{
    // Because the window is closing, a row that would stay in edit is discarded instead of keeping
    // the window open.
    commitPendingEdit(true);
}

void frmCOCs::SetupGrid(Recordset rows)
{
    // The number flags and statements are taken from `rows` before it is moved into the binding.
    const QVector<bool> numbers = numberFields(cocsTable(), rows);
    RowStatements statements = chemicalTableRowStatements(*m_conn, rows);
    Data1->bind(std::move(rows), numbers, std::move(statements));
    setupChemicalColumns(grdCOCs->grid());
}

void frmCOCs::setAdministratorMode(bool on)
{
    // Edits are written through a connection that may write, opened when they are first allowed
    // and reading the table again. Where it cannot, the window stays as it was, read-only.
    if (on && (!m_conn || m_conn->mode() != Connection::Mode::ReadWrite)) {
        Result<std::unique_ptr<Connection>> conn = Connection::open(programState().databasePath());
        if (!conn)
            return reportUnreadable(conn.error());
        Result<Recordset> rows = readTable(**conn);
        if (!rows)
            return;
        // The rows are dropped only after the new ones were read. The grid is unbound before the
        // assignment below destroys the read-only connection.
        Data1->unbind();
        m_conn = std::move(*conn);
        SetupGrid(std::move(*rows));
    }
    setWindowTitle(on ? kAdministratorCaption : kReadOnlyCaption);
    // Turning the mode off keeps the writable connection; only the caption and permissions go
    // back.
    Data1->setEditPermissions(on, on, on);
}

RowDecision frmCOCs::grdCOCs_BeforeUpdate(int row)
{
    return askForCasNumber(*grdCOCs, row, kCasColumn);
}

bool frmCOCs::commitPendingEdit(bool closing)
{
    return Data1->commitPendingEdit(closing);
}

void frmCOCs::DeleteSelectedRecords()
{
    deleteSelectedRows(*grdCOCs, *Data1);
}

void frmCOCs::Refresh()
{
    if (!m_conn)
        return;
    Result<Recordset> rows = readTable(*m_conn);
    if (!rows)
        return;
    // The mode is captured before the rebind and applied again after it, so a refresh keeps
    // editing on or off as it was.
    const bool admin = administratorMode();
    Data1->unbind();
    SetupGrid(std::move(*rows));
    Data1->setEditPermissions(admin, admin, admin);
}

std::vector<TableRow> frmCOCs::editedRows()
{
    std::vector<TableRow> rows;
    for (const StoredRow& stored : Data1->storedRows())
        rows.push_back(stored.values);
    return rows;
}

void frmCOCs::PrintTable(bool FirstPrint)
{
    const GridModel& g = grdCOCs->grid();
    printGrid(g, tablePrintSetup(g, windowTitle(), resultsFooter()), FirstPrint);
}

void frmCOCs::ExportToTable()
{
    exportGridToTable(grdCOCs->grid(), windowTitle());
}

bool frmCOCs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdCOCs && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        const QModelIndex current = grdCOCs->currentIndex();
        // Only the current cell's shown text is copied, or an empty text when there is no current
        // cell. Returning true stops the grid from doing its own copy.
        QApplication::clipboard()->setText(current.isValid() ? current.data(Qt::DisplayRole).toString() : QString());
        return true;
    }
    return FormWindow::eventFilter(watched, event);
}

Status replaceChemicalTableFromFile(const QString& path)
{
    // The replacement goes through the shared connection. The window reads through its own, so it
    // must read the rows again to show them.
    if (Status s = replaceChemicalTable(*programState().gConn, path); !s)
        return s;
    if (auto* window = qobject_cast<frmCOCs*>(Forms::find(windowName::frmCOCs)))
        window->Refresh();
    return {};
}
