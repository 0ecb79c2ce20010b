/*
 * Runs the modal prompt that asks for a name for an imported analysis, together with the message
 * and error helpers of AnalysisFileDialogs. At most one dialog exists at a time: it is kept in a
 * static QPointer, created by get and taken down by Unload. The static ImportCancelled flag is set
 * by Finished, Cancel, closing and unloading, and askTitle reads it after exec to tell a typed
 * name from a cancel.
 */
#include "ui/main/frmTitle.h"

#include "data/schema.h"
#include "platform/ui/message_box.h"
#include "ui/common/window_names.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The prompt enum values must equal the message box codes, because callers convert between them
// through int.
static_assert(int(prompt::OKOnly) == vbOKOnly && int(prompt::YesNo) == vbYesNo && int(prompt::Critical) == vbCritical
              && int(prompt::Information) == vbInformation);
static_assert(int(prompt::OK) == vbOK && int(prompt::Yes) == vbYes && int(prompt::No) == vbNo);

frmTitle::frmTitle()
{
    setObjectName(windowName::frmTitle);
    setWindowTitle(QStringLiteral("Title for Imported v.1.0 Analysis"));
    setModal(true);

    Label1 = new QLabel(
        QStringLiteral("Please enter a File Name for this v.1.0 analysis for TOVI v.2.0 to reference it by."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    txtTitle = new QLineEdit(this);
    txtTitle->setObjectName(QStringLiteral("txtTitle"));
    // The name is limited to the width of SITEINFO's FILENAME column.
    txtTitle->setMaxLength(siteInfoTable().column(QStringLiteral("FILENAME"))->width);
    cmdOK = new QPushButton(QStringLiteral("Finished"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter presses Finished, never Cancel.
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(txtTitle);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(cmdOK, &QPushButton::clicked, this, &frmTitle::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmTitle::cmdCancel_Click);
    ImportCancelled = false;
}

QPointer<frmTitle>& frmTitle::instance()
{
    // The QPointer becomes null once the dialog is deleted, so isLoaded and get see a deleted
    // dialog as absent.
    static QPointer<frmTitle> form;
    return form;
}

frmTitle* frmTitle::get()
{
    if (!instance())
        instance() = new frmTitle();
    return instance();
}

bool frmTitle::isLoaded()
{
    return !instance().isNull();
}

void frmTitle::Unload()
{
    frmTitle* form = instance();
    if (!form)
        return;
    // The pointer is cleared before the other steps, so a nested Unload finds nothing and returns.
    instance() = nullptr;
    form->Form_Unload();
    form->done(QDialog::Rejected);
    // Deleted later because Unload runs from the dialog's own handlers, such as Cancel and
    // closeEvent.
    form->deleteLater();
}

void frmTitle::cmdOK_Click()
{
    // An empty name is no answer: the prompt stays.
    if (txtTitle->text().isEmpty())
        return;
    ImportCancelled = false;
    done(QDialog::Accepted);
}

void frmTitle::cmdCancel_Click()
{
    // Yes unloads the dialog as cancelled. No leaves the prompt open and clears the flag.
    if (MsgBox(QStringLiteral("Do you want to cancel the import process?"), vbYesNo, QStringLiteral("Cancel Import"))
        == vbYes) {
        ImportCancelled = true;
        Unload();
    } else {
        ImportCancelled = false;
    }
}

void frmTitle::Form_Unload()
{
    // Unloading with no name typed counts as a cancel.
    if (txtTitle->text().isEmpty())
        ImportCancelled = true;
}

void frmTitle::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar always counts as a cancel.
    ImportCancelled = true;
    event->accept();
    Unload();
}

void frmTitle::reject()
{
    // Escape asks the same question as the Cancel button.
    cmdCancel_Click();
}

int AnalysisFileDialogs::message(const QString& text, int style, const QString& title)
{
    return MsgBox(text, style, title);
}

void AnalysisFileDialogs::generalError(const Error& error, const QString& title)
{
    showGeneralError(error, title);
}

std::optional<QString> AnalysisFileDialogs::askTitle(const QString& caption, const QString& label, const QString& text)
{
    QPointer<frmTitle> form = frmTitle::get();
    // The caption, label and offered name are set on each use because the one dialog serves
    // several prompts.
    form->setWindowTitle(caption);
    form->Label1->setText(label);
    form->txtTitle->setText(text);
    // What the user types replaces the offered name.
    form->txtTitle->selectAll();
    form->exec();
    std::optional<QString> title;
    // The QPointer is checked because a confirmed Cancel unloads the dialog during exec. An empty
    // result means cancelled: for example, typing "Plant A" and pressing Finished returns "Plant
    // A".
    if (form && !frmTitle::ImportCancelled)
        title = form->txtTitle->text();
    frmTitle::Unload();
    return title;
}
