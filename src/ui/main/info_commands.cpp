// The main window's commands that open the information windows and switch the disclosure.

#include "platform/ui/forms.h"
#include "ui/common/ui_state.h"
#include "ui/main/admin_settings.h"
#include "ui/main/frmAbout.h"
#include "ui/main/frmAcknow.h"
#include "ui/main/frmLegend.h"
#include "ui/main/frmMain.h"

namespace {

// An information window already open only comes to the front, at the page it shows.
void showInformationPage(qint16 page)
{
    uiState().gAcknowPage = page;
    Forms::get<frmAcknow>()->showForm();
}

}   // namespace

void frmMain::connectInformationItems()
{
    onCommand(mnuAcknowledgements, &frmMain::mnuAcknowledgements_Click);
    onCommand(mnuObjective, &frmMain::mnuObjective_Click);
    onCommand(mnuMission, &frmMain::mnuMission_Click);
    onCommand(mnuProc, &frmMain::mnuProc_Click);
    onCommand(mnuAbout, &frmMain::mnuAbout_Click);
    onCommand(mnuFontLegend, &frmMain::mnuFontLegend_Click);
    // The item ticks itself when chosen; the command decides from the tick it had.
    connect(mnuDisclosure, &QAction::triggered, this, [this](bool checked) {
        mnuDisclosure->setChecked(!checked);
        mnuDisclosure_Click();
    });
}

void frmMain::mnuAcknowledgements_Click()
{
    showInformationPage(1);
}

void frmMain::mnuObjective_Click()
{
    showInformationPage(2);
}

void frmMain::mnuMission_Click()
{
    showInformationPage(3);
}

void frmMain::mnuProc_Click()
{
    showInformationPage(4);
}

void frmMain::mnuAbout_Click()
{
    frmAbout about(this);
    about.exec();
}

void frmMain::mnuFontLegend_Click()
{
    frmLegend legend(this);
    legend.exec();
}

void frmMain::mnuDisclosure_Click()
{
    const bool wanted = !mnuDisclosure->isChecked();
    if (setDisclosureWanted(wanted))
        mnuDisclosure->setChecked(wanted);
}
