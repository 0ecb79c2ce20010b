/*
 * Builds the main window and runs its life from load to close. The constructor creates the MDI
 * area and registers it and the file dialog with the shared helpers, builds the pane, menus,
 * toolbar and window keys, and only then makes the AnalysisSession over those controls. The
 * analysis commands pass straight to the session, while the rest go to the optional main window
 * services or to input windows that are already loaded. Closing runs closeEvent, then
 * MDIForm_QueryUnload (the session's readyToExit), then MDIForm_Unload, which ends the session,
 * closes the child windows and the help window, and drops the connection last.
 */
#include "ui/main/frmMain.h"

#include "data/program_state.h"
#include "platform/ui/form_loaders.h"
#include "platform/ui/forms.h"
#include "platform/ui/geometry.h"
#include "platform/ui/main_file_dialog.h"
#include "platform/ui/message_box.h"
#include "ui/common/table_operations.h"
#include "ui/common/ui_state.h"
#include "ui/common/window_names.h"
#include "ui/main/admin_settings.h"
#include "ui/main/analysis_session.h"
#include "ui/main/analysis_tree.h"
#include "ui/main/frmHelp.h"
#include "ui/main/frmOpenAnalyses.h"
#include "ui/main/main_window_services.h"

#include <QCloseEvent>
#include <QFile>
#include <QMdiSubWindow>
#include <QShortcut>

#include <functional>
#include <optional>

namespace {

// Shown by Export to Table when the active child window is not an ExportableTable.
const QString kCannotExportText =
    QStringLiteral("This screen cannot be exported to another format.  Only tabular screens may be exported.");

// Entries are caption|pattern pairs. cmdImport_Click reads FilterIndex 1 as the v.1.0 entry and 2
// as the v.2.0 entry, and any other index as "All Files".
const QString kImportFilter = QStringLiteral("TOVI v.1.0 (*.TVN)|*.TVN|TOVI v.2.0 (*.TVN)|*.TVN|All Files (*.*)|*.*");
const QString kExportFilter = QStringLiteral("TOVI Export (*.TVN)|*.TVN");

// Set by the constructor and cleared by the destructor only while it still points to that window.
frmMain* g_instance = nullptr;

// The first line of a text file, up to its first line break; empty when it cannot be read.
QString firstLineOf(const QString& path)
{
    // Reads one byte at a time and stops at CR, LF or the end of the file. For a file beginning
    // "Version 2.0\r\n" the result is "Version 2.0".
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QByteArray line;
    char c = 0;
    while (f.getChar(&c) && c != '\r' && c != '\n')
        line += c;
    return QString::fromLatin1(line);
}

void call(const std::function<void(const QString&)>& service, const QString& path)
{
    // A service the program never set makes the command do nothing.
    if (service)
        service(path);
}

}   // namespace

frmMain::frmMain(ProgramState& state, QWidget* parent) : QMainWindow(parent), m_state(state)
{
    setObjectName(windowName::frmMain);
    g_instance = this;

    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    // A child window that reaches beyond the area is scrolled to, not cut off.
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The child window that closes hands the activation to the one active before it.
    mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(mdiArea);
    // Child windows opened through Forms are placed in this area. The destructor undoes this only
    // if the area is still this one.
    Forms::setMdiArea(mdiArea);
    setMainFileDialog(&cdbOpen);

    buildPane();
    buildMenus();
    buildToolbar();
    buildWindowKeys();
    // The session takes this window as its MainWindowControls, so it is made after buildPane,
    // buildMenus and buildToolbar have created those controls.
    m_session = std::make_unique<AnalysisSession>(state, *this, *this);
    resize(defaultSize());
}

QSize frmMain::defaultSize() const
{
    // The pane beside a whole analysis information window, within the screen's free area.
    return sizeOnScreen(screen(), QSize(1240, 740));
}

void frmMain::buildWindowKeys()
{
    const auto key = [this](const QKeySequence& keys, const std::function<void()>& run) {
        // Each shortcut belongs to the main window and works whichever child window has the focus.
        connect(new QShortcut(keys, this), &QShortcut::activated, this, run);
    };
    key(QKeySequence(Qt::CTRL | Qt::Key_F4), [this] {
        if (QMdiSubWindow* active = mdiArea->activeSubWindow())
            active->close();
    });
    // Ctrl+F6 and Ctrl+Tab both step to the next child window. With Shift added, each steps back.
    for (const Qt::Key next : {Qt::Key_F6, Qt::Key_Tab}) {
        key(QKeySequence(Qt::CTRL | next), [] { Forms::stepChildWindow(true); });
        key(QKeySequence(Qt::CTRL | Qt::SHIFT | next), [] { Forms::stepChildWindow(false); });
    }
    key(QKeySequence(Qt::ALT | Qt::Key_F4), [this] { close(); });
    // The keypad's minus comes with the keypad modifier, which a shortcut passes over.
    key(QKeySequence(Qt::ALT | Qt::Key_Minus), [] { Forms::showWindowMenu(); });
}

void frmMain::activateChildWindow(QMdiSubWindow* child)
{
    // A frame that holds no FormWindow is left as it is.
    if (FormWindow* form = FormWindow::inFrame(child))
        form->activate();
}

frmMain::~frmMain()
{
    // Each registration is cleared only if it still refers to this window's own object, so one set
    // by another window stays.
    if (Forms::mdiArea() == mdiArea)
        Forms::setMdiArea(nullptr);
    if (&mainFileDialog() == &cdbOpen)
        setMainFileDialog(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
}

frmMain* frmMain::instance()
{
    return g_instance;
}

// ---- The open analysis ------------------------------------------------------------------

void frmMain::SetToolbarState(const QString& action)
{
    m_session->commands().setState(action);
}

bool frmMain::addAnalysisGroup(const AnalysisTreeGroup& group)
{
    return ::addAnalysisGroup(*trvAnalysis, group);
}

qint32 frmMain::highlightedSiteKey() const
{
    return m_session->highlightedSiteKey();
}

int frmMain::curNodeIndex() const
{
    return m_session->curNodeIndex();
}

void frmMain::cmdNew_Click()
{
    m_session->newAnalysis();
}

void frmMain::cmdOpen_Click()
{
    m_session->openHighlighted();
}

void frmMain::cmdSave_Click()
{
    m_session->save();
}

void frmMain::cmdClose_Click()
{
    m_session->closeAsked();
}

void frmMain::cmdCopy_Click()
{
    m_session->copy();
}

void frmMain::cmdDelete_Click()
{
    m_session->remove();
}

void frmMain::trvAnalysis_NodeClick()
{
    m_session->nodeClicked();
}

void frmMain::mnuOpen_Click()
{
    // A number still being typed in the active window must be accepted before the list opens. The
    // modal dialog then opens analyses through the session.
    if (!Forms::acceptTypedInput())
        return;
    frmOpenAnalyses dialog(*m_session);
    dialog.exec();
}

// ---- Load and closing -------------------------------------------------------------------

void frmMain::MDIForm_Load()
{
    // Runs once after construction: the changes notice, the stored settings, the disclosure tick,
    // then the shown window with its tree filled from the SITEINFO record set.
    const MainWindowServices& services = mainWindowServices();
    // The load goes on past a setting it cannot store and reports the first such failure.
    std::optional<Error> settingFailure;
    auto store = [&settingFailure](const QString& key, const QString& value) {
        if (Status s = saveAdminSetting(key, value); !s && !settingFailure)
            settingFailure = s.error();
    };
    // The notice appears only when the setting asks for it and the service exists. Ticking "don't
    // show again" stores ShowChanges as No.
    if (changesNoticeWanted() && services.showChangesNotice) {
        const ChangesNoticeAnswer answer = services.showChangesNotice();
        if (answer.viewChanges && services.showChangesDocument)
            services.showChangesDocument();
        if (answer.dontShowAgain)
            store(QStringLiteral("ShowChanges"), QStringLiteral("No"));
    }
    // A value is stored under Change only while that setting is empty and a scrambling service
    // exists.
    if (adminSetting(QStringLiteral("Change")).isEmpty() && services.scramblePassword)
        store(QStringLiteral("Change"), services.scramblePassword(QStringLiteral("mizo4")));
    mnuDisclosure->setChecked(disclosureTicked());
    if (settingFailure)
        reportSettingFailure(*settingFailure);

    show();
    fillAnalysisTree(*trvAnalysis, m_state.gRsSiteInfo);

    QPalette palette = rtfInstructions->palette();
    palette.setColor(QPalette::Text, colorFromBgr(0xFF0000));
    rtfInstructions->setPalette(palette);
    // No analysis is open yet, so the commands start in their "Close" state.
    SetToolbarState(QStringLiteral("Close"));
    setWindowTitle(programTitle() + QLatin1Char(' '));
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // m_unloaded makes the checks and the unload run only once. A close that arrives after the
    // unload is accepted at once.
    if (!m_unloaded) {
        if (!Forms::acceptTypedInput()) {
            // Ignoring the event keeps the main window open. Each refusal below does the same.
            event->ignore();
            return;
        }
        Forms::unload(windowName::frmPassword);
        // A row of the user's own chemicals kept in edit keeps the program open, as a failed
        // save of the analysis does.
        if (!Forms::mayUnload(windowName::frmCusCOSAndDAF) || !MDIForm_QueryUnload()) {
            event->ignore();
            return;
        }
        m_unloaded = true;
        MDIForm_Unload();
    }
    event->accept();
}

void frmMain::mnuExit_Click()
{
    close();
}

// ---- Administration -----------------------------------------------------------------------

void frmMain::mnuUpdateDB_Click()
{
    if (mainWindowServices().replaceChemicalTable)
        mainWindowServices().replaceChemicalTable();
}

void frmMain::mnuEditDB_Click()
{
    for (QLatin1StringView name : {windowName::frmCOCs, windowName::frmPassword})
        if (FormWindow* form = loadForm(name))
            form->showForm();
}

void frmMain::mnuViewChanges_Click()
{
    if (mainWindowServices().showChangeLog)
        mainWindowServices().showChangeLog();
}

bool frmMain::MDIForm_QueryUnload()
{
    // gAnalysisFormsOpen is cleared only once the session agrees to the exit.
    if (!m_session->readyToExit())
        return false;
    uiState().gAnalysisFormsOpen = false;
    return true;
}

void frmMain::MDIForm_Unload()
{
    // The session ends first, while its windows and the connection still exist. Resetting the
    // connection comes last, after every child window has closed.
    m_session->endAtExit();
    // The other child windows close now, while the connection is still open, and so does the
    // help window beside the main window.
    mdiArea->closeAllSubWindows();
    Forms::unload<frmHelp>();
    m_state.gConn.reset();
}

// ---- Import, Export and Update Analyses -------------------------------------------------

void frmMain::cmdImport_Click()
{
    // The filter is set again on every use because the same dialog serves Export with its own
    // filter.
    cdbOpen.Filter = kImportFilter;
    cdbOpen.ShowOpen();
    const QString file = cdbOpen.FileName;
    // An empty file name means the dialog was cancelled.
    if (file.isEmpty())
        return;
    const MainWindowServices& services = mainWindowServices();
    if (cdbOpen.FilterIndex == 1)
        call(services.importV1File, file);
    else if (cdbOpen.FilterIndex == 2)
        call(services.importV2File, file);
    else if (firstLineOf(file) == QLatin1String("Version 2.0"))
        call(services.importV2File, file);
    else
        call(services.importV1File, file);
}

void frmMain::cmdExport_Click()
{
    cdbOpen.Filter = kExportFilter;
    cdbOpen.ShowSave();
    if (!cdbOpen.FileName.isEmpty())
        call(mainWindowServices().exportV2File, cdbOpen.FileName);
}

void frmMain::cmdUpdateAnalyses_Click()
{
    if (const auto& update = mainWindowServices().updateAnalyses)
        update();
}

// ---- Menu commands ----------------------------------------------------------------------

void frmMain::mnuPrint_Click()
{
    // Printing needs an open analysis, which shows as a positive gCurSiteKey.
    if (m_state.gCurSiteKey <= 0)
        return;
    if (const auto& show = mainWindowServices().showPrintWindow)
        show(this);
}

void frmMain::mnuExportTable_Click()
{
    // The active child window's form can export only if it is an ExportableTable. With no active
    // window, or any other form, the message is shown instead.
    if (auto* table = dynamic_cast<ExportableTable*>(FormWindow::inFrame(mdiArea->activeSubWindow()))) {
        table->ExportToTable();
        return;
    }
    MsgBox(kCannotExportText, vbInformation, QStringLiteral("Unable to Export"));
}

void frmMain::mnuRunAnalysis_Click()
{
    startRiskAnalysis();
}

void frmMain::showInputWindow(const QString& name)
{
    // Only an input window that is already loaded is shown, and only while an analysis is open. It
    // is maximised only when showForm succeeds.
    if (m_state.gCurSiteKey <= 0)
        return;
    if (FormWindow* window = Forms::find(name); window && window->showForm())
        window->setWindowStateCode(FormWindow::vbMaximized);
}

void frmMain::mnuSiteInfo_Click()
{
    showInputWindow(windowName::frmSiteWMU);
}

void frmMain::mnuShowSiteCOCs_Click()
{
    showInputWindow(windowName::frmSiteCOCs);
}

void frmMain::mnuShowCOCs_Click()
{
    // The chemical database window does not depend on an open analysis, so it is loaded on demand.
    if (FormWindow* window = loadForm(windowName::frmCOCs); window && window->showForm())
        window->setWindowStateCode(FormWindow::vbMaximized);
}

void frmMain::mnuEditCOCDAF_Click()
{
    if (FormWindow* window = loadForm(windowName::frmCusCOSAndDAF)) {
        // This window is maximised before it is shown, whatever showForm then returns.
        window->setWindowStateCode(FormWindow::vbMaximized);
        window->showForm();
    }
}
