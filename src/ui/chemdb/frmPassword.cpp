/*
 * Keeps the chemical table's administrator tools behind a password stored in the program settings.
 * Until Log On succeeds, only the log-on row and the general commands show. A successful log-on
 * reveals the twelve administrator controls and puts the chemical table window into administrator
 * mode. formLoad takes a snapshot of COCS. At unload that snapshot is compared with the table as
 * it then stands, and the differences fill the change report and, on Yes, the stored change log.
 * Unloading then turns administrator mode off and unloads the table window.
 */
#include "ui/chemdb/frmPassword.h"

#include "data/admin_password.h"
#include "data/chemical_change_log.h"
#include "data/chemical_table.h"
#include "data/program_state.h"
#include "platform/ui/form_loaders.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_box.h"
#include "platform/ui/settings.h"
#include "ui/chemdb/chemical_table_commands.h"
#include "ui/chemdb/frmCOCs.h"
#include "ui/chemdb/frmChngDBProps.h"
#include "ui/common/message_texts.h"
#include "ui/common/window_names.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>

namespace {

// Where the scrambled administrator password is kept in the settings: application, section and
// key.
const QString kApp = QStringLiteral("TOVI");
const QString kSection = QStringLiteral("Admin");
const QString kPasswordKey = QStringLiteral("Change");

// The chemical table window while it is loaded.
frmCOCs* loadedChemicalTable()
{
    // Finds the window without loading it; the result is null when the window is not loaded.
    return qobject_cast<frmCOCs*>(Forms::find(windowName::frmCOCs));
}

QLabel* label(QWidget* parent, const QString& name, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QLineEdit* passwordBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setEchoMode(QLineEdit::Password);
    box->setMinimumWidth(twipsToPx(2700));
    return box;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Each button takes Enter while it has the focus; Log On is also the window's default button.
    b->setAutoDefault(true);
    return b;
}

}   // namespace

frmPassword::frmPassword()
{
    setWindowTitle(QStringLiteral("Administrator Privileges"));
    // Every password box shows one asterisk per character.
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    Label1[0] = label(this, QStringLiteral("Label1_0"), QStringLiteral("Log On as Administrator"));
    txtPW = passwordBox(this, "txtPW");
    cmdLogOn = button(this, "cmdLogOn", QStringLiteral("Log On"));
    cmdLogOn->setDefault(true);
    Label1[1] = label(this, QStringLiteral("Label1_1"), QStringLiteral("Change Administrator Password"));
    Label2[0] = label(this, QStringLiteral("Label2_0"), QStringLiteral("Current Password"));
    txtOldPW = passwordBox(this, "txtOldPW");
    Label2[1] = label(this, QStringLiteral("Label2_1"), QStringLiteral("New Password"));
    txtNewPW1 = passwordBox(this, "txtNewPW1");
    Label2[2] = label(this, QStringLiteral("Label2_2"), QStringLiteral("Retype New Password"));
    txtNewPW2 = passwordBox(this, "txtNewPW2");
    cmdChangePW = button(this, "cmdChangePW", QStringLiteral("Change Password"));
    Label1[2] = label(this, QStringLiteral("Label1_2"), QStringLiteral("COC Table Modification Options"));
    Label2[3] = label(this, QStringLiteral("Label2_3"),
                      QStringLiteral("(To edit values of existing COCs, simply begin typing in the field with the "
                                     "value to be edited)"));
    Label2[3]->setWordWrap(true);
    cmdDelCOC = button(this, "cmdDelCOC", QStringLiteral("Delete Selected COC Record"));
    cmdExport = button(this, "cmdExport", QStringLiteral("Export Table for Distribution"));
    Command1 = button(this, "Command1", QStringLiteral("View Changes"));
    chkOnTop = new QCheckBox(QStringLiteral("Always on Top"), this);
    chkOnTop->setObjectName(QStringLiteral("chkOnTop"));
    // Checked by default; formLoad and the box's click apply it to the window.
    chkOnTop->setChecked(true);
    cmdExitAdmin = button(this, "cmdExitAdmin", QStringLiteral("Exit Administration"));
    for (QLabel* heading : Label1) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1[0], 0, 0, 1, 2);
    grid->addWidget(txtPW, 1, 0);
    grid->addWidget(cmdLogOn, 1, 1);
    grid->addWidget(Label1[1], 2, 0, 1, 2);
    grid->addWidget(Label2[0], 3, 0);
    grid->addWidget(txtOldPW, 4, 0);
    grid->addWidget(Label2[1], 5, 0);
    grid->addWidget(txtNewPW1, 6, 0);
    grid->addWidget(Label2[2], 7, 0);
    grid->addWidget(txtNewPW2, 8, 0);
    grid->addWidget(cmdChangePW, 8, 1);
    grid->addWidget(Label1[2], 9, 0, 1, 2);
    grid->addWidget(Label2[3], 10, 0, 1, 2);
    grid->addWidget(cmdDelCOC, 11, 0, 1, 2);
    grid->addWidget(cmdExport, 12, 0, 1, 2);
    grid->addWidget(Command1, 13, 0, 1, 2);
    grid->addWidget(chkOnTop, 14, 0, 1, 2);
    grid->addWidget(cmdExitAdmin, 15, 0, 1, 2);
    // The window takes the size of its shown widgets, so it grows when the administrator controls
    // appear.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // These stay hidden until a log-on succeeds. Label1[0], the password box, Log On, View
    // Changes, Always on Top and Exit Administration stay visible throughout.
    for (QWidget* w : administratorControls())
        w->setVisible(false);

    connect(cmdLogOn, &QPushButton::clicked, this, &frmPassword::cmdLogOn_Click);
    connect(cmdChangePW, &QPushButton::clicked, this, &frmPassword::cmdChangePW_Click);
    connect(cmdDelCOC, &QPushButton::clicked, this, &frmPassword::cmdDelCOC_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmPassword::cmdExport_Click);
    connect(Command1, &QPushButton::clicked, this, &frmPassword::Command1_Click);
    connect(chkOnTop, &QCheckBox::clicked, this, &frmPassword::chkOnTop_Click);
    connect(cmdExitAdmin, &QPushButton::clicked, this, &frmPassword::cmdExitAdmin_Click);
}

std::vector<QWidget*> frmPassword::administratorControls() const
{
    return {Label1[1], Label1[2],   Label2[0], Label2[1], Label2[2], Label2[3],
            cmdDelCOC, cmdChangePW, cmdExport, txtOldPW,  txtNewPW1, txtNewPW2};
}

void frmPassword::formLoad()
{
    SetFormTopmost(this, chkOnTop->isChecked());
    // The table as it was when administration began, read on the shared connection. If the read
    // fails, m_beforeImage stays empty and no change summary is made at unload.
    Result<std::vector<TableRow>> image = snapshotChemicalTable(*programState().gConn);
    if (image)
        m_beforeImage = std::move(*image);
    else
        showGeneralError(image.error(), kUnableToSaveTitle);
}

bool frmPassword::event(QEvent* event)
{
    // Each time the window is activated, the cursor goes back to the log-on password box.
    if (event->type() == QEvent::WindowActivate)
        txtPW->setFocus();
    return FormWindow::event(event);
}

void frmPassword::keyPressEvent(QKeyEvent* event)
{
    // A Return or Enter that reaches the window logs on; Escape leaves administration, as the Exit
    // button does.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cmdLogOn_Click();
        break;
    case Qt::Key_Escape:
        cmdExitAdmin_Click();
        break;
    default:
        FormWindow::keyPressEvent(event);
    }
}

void frmPassword::cmdLogOn_Click()
{
    txtPW->setFocus();
    // The stored password is read again at each attempt and kept in m_password. A password change
    // later compares the current-password box against it.
    m_password = UnscramblePassword(GetSetting(kApp, kSection, kPasswordKey));
    if (txtPW->text() != m_password) {
        MsgBox(QStringLiteral("The program could not log you on as an Administrator.  Please make sure you typed the "
                              "correct password and try again."),
               vbOKOnly | vbInformation, QStringLiteral("Incorrect Password"));
        return;
    }
    // A table that cannot be read keeps the tools hidden; its window said why.
    frmCOCs* table = loadReadable<frmCOCs>();
    if (!table)
        return;
    // The tools appear only once the table window is loaded and readable.
    for (QWidget* w : administratorControls())
        w->setVisible(true);
    // The window is shown before the mode is set. Setting the mode may open a writable connection
    // and read the rows again; where that fails, the table window stays read-only while the tools
    // show here.
    table->showForm();
    table->setAdministratorMode(true);
}

void frmPassword::cmdChangePW_Click()
{
    const QString newPassword = txtNewPW1->text();
    // All three conditions must hold: the current password matches the one read at log-on, both
    // new boxes agree, and the new password can be stored. A success shows no message and leaves
    // the boxes as typed.
    if (txtOldPW->text() == m_password && newPassword == txtNewPW2->text() && isStorablePassword(newPassword)) {
        if (Status s = SaveSetting(kApp, kSection, kPasswordKey, *ScramblePassword(newPassword)); !s)
            showGeneralError(s.error(), kUnableToSaveTitle);
        return;
    }
    // Any failed condition gets this one message, and all three boxes are cleared.
    MsgBox(QStringLiteral("Either you have entered the incorrect Old Password or the New Password is not the same in "
                          "both boxes.  Please try again."),
           vbOKOnly, QStringLiteral("Incorrect Password Information"));
    txtOldPW->clear();
    txtNewPW1->clear();
    txtNewPW2->clear();
}

void frmPassword::cmdDelCOC_Click()
{
    // Loads the table window when it is not loaded; an unreadable table goes no further.
    if (frmCOCs* table = loadReadable<frmCOCs>())
        table->DeleteSelectedRecords();
}

void frmPassword::cmdExport_Click()
{
    exportChemicalTableCommand();
}

void frmPassword::Command1_Click()
{
    showChangeLog();
}

void frmPassword::chkOnTop_Click()
{
    SetFormTopmost(this, chkOnTop->isChecked());
}

void frmPassword::cmdExitAdmin_Click()
{
    // The table is hidden first. unload then runs formUnload, which stores the summary and unloads
    // the table.
    if (frmCOCs* table = loadedChemicalTable())
        table->hideForm();
    unload();
}

void frmPassword::formUnload()
{
    // The summary comes first, while the table is still in administrator mode, so its pending edit
    // can still be committed.
    SaveChangeSummary();
    if (frmCOCs* table = loadedChemicalTable()) {
        table->setAdministratorMode(false);
        table->unload();
    }
}

void frmPassword::SaveChangeSummary()
{
    // Without the snapshot from formLoad there is nothing to compare against.
    if (!m_beforeImage)
        return;
    // The row being edited is stored first, or dropped when its CAS check refuses it.
    if (frmCOCs* table = loadedChemicalTable()) {
        table->hideForm();
        table->commitPendingEdit(true);
    }
    const QDate today = QDate::currentDate();
    // The answer decides only whether the log is appended; the report is built and shown either
    // way.
    const bool keep = MsgBox(QStringLiteral("Do you want to save a summary of the changes?  A report will be generated "
                                            "for viewing no matter which option you choose."),
                             vbYesNo, QStringLiteral("Save Summary of Changes"))
                      == vbYes;
    Connection& conn = *programState().gConn;
    // This read uses the shared connection, after the table window has written its last edit
    // through its own connection.
    Result<std::vector<TableRow>> edited = snapshotChemicalTable(conn);
    if (!edited) {
        showGeneralError(edited.error(), kUnableToSaveTitle);
        return;
    }
    const std::vector<ChemicalChange> changes = compareChemicalTables(*m_beforeImage, *edited);
    // Nothing is appended when nothing changed, whatever the answer.
    if (keep && !changes.empty())
        if (Status s = appendChangeLog(conn, today, changes); !s)
            showGeneralError(s.error(), kUnableToSaveTitle);
    for (const ChemicalChange& change : changes)
        frmChngDBProps::addChangeLine(change);
    // With no changes, the report window is unloaded instead of shown.
    if (changes.empty())
        Forms::unload<frmChngDBProps>();
    else
        Forms::get<frmChngDBProps>()->showForm();
}
