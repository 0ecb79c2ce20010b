/*
 * Drives the open analysis for the main window: New, Open, Close, Save, Copy and Delete, plus the
 * AnalysisHost calls that the input windows make. An AnalysisSession installs itself as the host
 * when constructed and removes itself when destroyed. It tracks the open key in ProgramState's
 * gCurSiteKey (0 when nothing is open). It keeps the key the tree lists the group under in
 * m_listedKey, and whether this copy started the analysis in m_startedByNew. New and both Open
 * routes pass through saveBeforeDiscarding and then closeAnalysis, so the previous analysis's
 * record sets and windows are gone before the next ones load.
 */
#include "ui/main/analysis_session.h"

#include "data/analysis_inputs.h"
#include "data/analysis_store.h"
#include "data/program_state.h"
#include "data/recordset_helpers.h"
#include "platform/ui/form_loaders.h"
#include "platform/ui/forms.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_box.h"
#include "ui/common/message_texts.h"
#include "ui/common/ui_state.h"
#include "ui/common/window_names.h"
#include "ui/main/analysis_tree.h"

#include <optional>

namespace {

const QString kTitle = QStringLiteral("TOVI v.3.0.%1 - RCRA Subtitle D Quarvel Program").arg(TOVI_REVISION);
const QString kSavedTitle = QStringLiteral("TOVI v.3.1.%1 - RCRA Subtitle D Quarvel Program").arg(TOVI_REVISION);
const QString kConfirmDeleteText =
    QStringLiteral("Are you sure you want to delete the selected analysis?  You won't be able to undo this action.");

// Used by Open, Copy and Delete when no tree node matches the key they were given.
const Error kNothingHighlighted{kErrRecordset, QStringLiteral("No analysis is highlighted in the list of analyses.")};

// The surface pathway windows, positions 6 to 8 of kForwardResultWindows, which Close Results
// Screens keeps for a surface impoundment.
constexpr size_t kFirstSurfaceWindow = 5;
// These are zero-based indices 5 to 7, the sixth to eighth entries; closeResultScreens leaves them
// loaded for a surface impoundment.
constexpr size_t kLastSurfaceWindow = 7;

// A form with no child of that name is left unchanged.
void setChildEnabled(QWidget* form, const char* name, bool enabled)
{
    if (auto* control = form->findChild<QWidget*>(QString::fromLatin1(name)))
        control->setEnabled(enabled);
}

template <class T>
T* inputWindow(QLatin1StringView name)
{
    // Yields nullptr when the window is not loaded or does not implement T; the dynamic_cast
    // performs the cross-cast from the FormWindow.
    return dynamic_cast<T*>(Forms::find(name));
}

}   // namespace

QString programTitle()
{
    return kTitle;
}

AnalysisSession::AnalysisSession(ProgramState& state, QWidget& window, MainWindowControls& controls)
    : m_state(state), m_window(window), m_controls(controls), m_commands(controls)
{
    // The input windows reach this session through analysisHost() from now on.
    setAnalysisHost(this);
}

AnalysisSession::~AnalysisSession()
{
    // The host is cleared only if no other host replaced this one in the meantime.
    if (analysisHost() == this)
        setAnalysisHost(nullptr);
}

// ---- New, Open and Close ----------------------------------------------------------------

void AnalysisSession::failOpening(const Error& error)
{
    // The error is reported first; the close then removes whatever part of the analysis had been
    // opened.
    showGeneralError(error, kUnableToSaveTitle);
    closeAnalysis();
}

void AnalysisSession::newAnalysis()
{
    // Any of these steps can stop New: a refused typed entry, a declined or failed save, or a
    // close that could not drop the previous analysis.
    if (!Forms::acceptTypedInput() || !saveBeforeDiscarding() || !closeAnalysis())
        return;
    // The key only names the tree group until the first save takes the analysis's own.
    if (Status s = openNewAnalysis(m_state); !s) {
        failOpening(s.error());
        return;
    }
    const qint32 key = m_state.gCurSiteKey;
    // This records the key the new group is listed under, so followAnalysisKey can rekey the group
    // when the first save takes a different key.
    m_listedKey = key;
    // Marks the analysis as started by this copy, so closing it may drop it when it was never
    // saved.
    m_startedByNew = true;
    m_controls.txtCurSiteKey->setText(QString::number(key));
    // A group listed under that key showed an analysis that another copy deleted: none has it.
    m_controls.trvAnalysis->removeNode(rootNodeKey(key));
    loadForm(windowName::frmSiteCOCs);
    if (FormWindow* site = loadForm(windowName::frmSiteWMU)) {
        site->showForm();
        // Nothing is stored yet, so step 3's Cancel and Update start disabled.
        setChildEnabled(site, "cmdCancel", false);
        setChildEnabled(site, "cmdUpdateSiteInfo", false);
    }
    m_commands.setState(QStringLiteral("New"));
    // addAnalysisGroup fails when a group with that key is already listed; the analysis is then
    // closed again.
    if (!addAnalysisGroup(*m_controls.trvAnalysis, newAnalysisTreeNodes(key)))
        failOpening(Error{kErrRecordset, QStringLiteral("The analysis key %1 is listed already.").arg(key)});
}

void AnalysisSession::openHighlighted()
{
    if (!Forms::acceptTypedInput())
        return;
    PointerGuard pointer({&m_window});
    // Taken before Close, which removes the group of a never-saved analysis.
    openAfterClosing(highlightedRootKey(*m_controls.trvAnalysis), OpenRoute::MainWindow);
}

void AnalysisSession::openFromList(const QString& rootKey)
{
    openAfterClosing(rootKey, OpenRoute::List);
}

void AnalysisSession::openAfterClosing(QString rootKey, OpenRoute route)
{
    // The open analysis's group follows the key that a save asked for here may take.
    const bool ofOpenAnalysis = m_state.gCurSiteKey > 0 && rootKey == rootNodeKey(m_listedKey);
    // The save may move m_listedKey. For example, a new analysis listed under 12 whose save takes
    // 15 reopens the group that is now keyed by 15.
    if (!saveBeforeDiscarding())
        return;
    if (ofOpenAnalysis)
        rootKey = rootNodeKey(m_listedKey);
    if (closeAnalysis())
        openAnalysis(rootKey, route);
}

void AnalysisSession::openAnalysis(const QString& rootKey, OpenRoute route)
{
    QTreeWidgetItem* root = m_controls.trvAnalysis->node(rootKey);
    // An empty key, or a node no longer in the tree, counts as nothing highlighted.
    if (rootKey.isEmpty() || !root) {
        failOpening(kNothingHighlighted);
        return;
    }
    const qint32 key = siteKeyOfRootNode(rootKey);
    m_state.gCurSiteKey = key;
    // An opened analysis has a stored key: it is neither provisional nor started by New, so
    // closing never drops it.
    m_state.provisionalKey = false;
    m_listedKey = key;
    m_startedByNew = false;
    m_state.gCurFileName = root->text(0);
    m_controls.txtCurSiteKey->setText(QString::number(key));
    // The record sets open before any window loads, because each window reads them during its
    // load.
    if (Status s = openAnalysisRecordsets(m_state, key); !s) {
        failOpening(s.error());
        return;
    }
    // The analysis the list shows may be gone, or another, since another copy changed it.
    const Recordset& stored = m_state.gRsSiteInfo;
    // The stored FILENAME (nullopt when no SITEINFO row exists) is compared with the name the tree
    // lists; a mismatch reported as an error closes the analysis again.
    if (Status s = compareListedName(stored.recordCount() > 0
                                         ? std::optional(stored.value(QStringLiteral("FILENAME")).toString())
                                         : std::nullopt,
                                     listedName(*m_controls.trvAnalysis, rootKey));
        !s) {
        failOpening(s.error());
        return;
    }
    // The window is always loaded and shown; on the list route it is hidden again, so only the
    // constituent window stays in view.
    if (FormWindow* site = loadForm(windowName::frmSiteWMU)) {
        site->showForm();
        setChildEnabled(site, "cmdUpdateSiteInfo", false);
        setChildEnabled(site, "cmdCancel", false);
        setChildEnabled(site, "cmdNext", true);
        if (route == OpenRoute::List)
            site->hideForm();
    }
    m_commands.setState(QStringLiteral("Open"));
    if (FormWindow* cocs = loadForm(windowName::frmSiteCOCs)) {
        cocs->showForm();
        // On the list route the constituent window's save and cancel start disabled, and Run
        // Analysis is enabled at once.
        if (route == OpenRoute::List) {
            setChildEnabled(cocs, "cmdUpdateSiteCOCs", false);
            setChildEnabled(cocs, "cmdCancel", false);
            m_controls.mnuRunAnalysis->setEnabled(true);
        }
    }
    m_window.setWindowTitle(kTitle + QStringLiteral(" [") + m_state.gCurFileName + QLatin1Char(']'));
}

// Tells whether the group must leave the tree: true for a provisional key, the store's answer for
// this copy's new analysis, and false for anything else. It returns nullopt when the discard
// failed, after showing the error.
std::optional<bool> AnalysisSession::discardIfNeverSaved(qint32 siteKey)
{
    // Nothing is stored under a key still provisional: it may be another copy's by now. An analysis
    // that this copy did not start is never dropped here, even when it is not stored (any more).
    if (m_state.provisionalKey || !m_startedByNew)
        return m_state.provisionalKey;
    Result<bool> dropped = discardUnsavedAnalysis(*m_state.gConn, siteKey, m_state.gRsSiteInfo, m_state.gRsSiteCocs);
    if (!dropped) {
        showGeneralError(dropped.error(), kUnableToSaveTitle);
        return std::nullopt;
    }
    return *dropped;
}

void AnalysisSession::closeRecordsets()
{
    for (Recordset* rs : {&m_state.gRsSiteInfo, &m_state.gRsWmuInfo, &m_state.gRsSiteCocs}) {
        CancelRecordsetUpdate(*rs);
        CloseRecordset(*rs);
    }
}

void AnalysisSession::closeAsked()
{
    if (Forms::acceptTypedInput() && saveBeforeDiscarding())
        closeAnalysis();
}

bool AnalysisSession::closeAnalysis()
{
    // The delisting record set is closed even when no analysis is open.
    CloseRecordset(m_state.gRsGwDelisting);
    const qint32 key = m_state.gCurSiteKey;
    if (key > 0) {
        // A failed discard leaves everything open and returns false, which stops New and Open.
        const std::optional<bool> dropped = discardIfNeverSaved(key);
        if (!dropped)
            return false;
        closeRecordsets();
        // Only a dropped analysis loses its group; a stored analysis stays listed.
        if (*dropped)
            m_controls.trvAnalysis->removeNode(rootNodeKey(key));
    }
    m_state.gCurSiteKey = 0;
    m_state.provisionalKey = false;
    for (QLatin1StringView name : kForwardResultWindows)
        Forms::unload(name);
    // The input windows unload with gClosingAnalysis set, so their close requests reach
    // askToCloseAnalysis and pass without a question.
    uiState().gClosingAnalysis = true;
    for (QLatin1StringView name : {windowName::frmSiteWMU, windowName::frmSiteCOCs, windowName::frmCusCOC})
        Forms::unload(name);
    uiState().gClosingAnalysis = false;
    m_commands.setState(QStringLiteral("Close"));
    m_window.setWindowTitle(kTitle);
    return true;
}

bool AnalysisSession::readyToExit()
{
    // A never-saved analysis leaves nothing behind that a later analysis of its key would find.
    return saveBeforeDiscarding() && (m_state.gCurSiteKey <= 0 || discardIfNeverSaved(m_state.gCurSiteKey).has_value());
}

void AnalysisSession::endAtExit()
{
    if (m_state.gCurSiteKey <= 0)
        return;
    closeRecordsets();
    CloseRecordset(m_state.gRsGwDelisting);
    for (QLatin1StringView name : kDelistingUnloadOrder)
        Forms::unload(name);
}

bool AnalysisSession::askToCloseAnalysis()
{
    UiState& ui = uiState();
    // Outside the open analysis's windows, or during closeAnalysis's own unloads, the window
    // simply closes.
    if (!ui.gAnalysisFormsOpen || ui.gClosingAnalysis)
        return true;
    if (!Forms::acceptTypedInput()
        || MsgBox(QStringLiteral("Closing this screen will close this analysis.  Do you still want to continue?"),
                  vbYesNo, QStringLiteral("Close Analysis"))
               != vbYes)
        return false;
    // While the save question runs, a nested close request passes without a second question; the
    // flag is restored if the user keeps the analysis.
    ui.gAnalysisFormsOpen = false;
    if (!saveBeforeDiscarding()) {
        ui.gAnalysisFormsOpen = true;
        return false;
    }
    closeAnalysis();
    return true;
}

// ---- Save -------------------------------------------------------------------------------

bool AnalysisSession::saveBeforeDiscarding()
{
    // A save asked for and failed (already reported) keeps the analysis open to be mended.
    return !m_commands.saveOn()
           || MsgBox(QStringLiteral("Do you want to save your changes?"), vbYesNo, QStringLiteral("Save Changes"))
                  != vbYes
           || save();
}

bool AnalysisSession::save()
{
    // Either window may be missing; only the windows that are loaded contribute rows.
    auto* site = inputWindow<SiteInputWindow>(windowName::frmSiteWMU);
    auto* cocs = inputWindow<ConstituentInputWindow>(windowName::frmSiteCOCs);
    AnalysisInputs inputs;
    if (site) {
        const SiteWindowInputs in = site->siteInputs();
        // An empty file name stops the save before anything is stored.
        if (in.fileName.isEmpty()) {
            MsgBox(kNeedSiteIdText, vbExclamation, kNeedSiteIdTitle);
            site->focusFileName();
            return false;
        }
        if (!site->checkNumericInputs())
            return false;
        // Both rows carry gCurSiteKey, which may still be provisional; saveAnalysisInputs may
        // store the analysis under another key.
        inputs.site = siteRowValues(m_state.gCurSiteKey, in);
        inputs.unit = unitRowValues(m_state.gCurSiteKey, in);
    }
    // When the grid has duplicates, the save still stores the site and unit rows but leaves the
    // constituents out, and it returns false.
    const bool storeConstituents = cocs && cocs->checkConstituentRows();
    // Taking the rows and storing the inputs share one Status, so a failure of either is reported
    // once.
    const Status saved = [&]() -> Status {
        if (storeConstituents) {
            Result<ConstituentRows> rows = cocs->constituentRows();
            if (!rows)
                return rows.error();
            inputs.constituents = std::move(*rows);
        }
        return saveAnalysisInputs(m_state, inputs);
    }();
    if (!saved) {
        showGeneralError(saved.error(), kUnableToSaveTitle);
        return false;
    }
    // Runs before the nodes are rewritten, so the tree group already carries the key the save
    // took.
    followAnalysisKey();

    if (site) {
        m_state.gCurFileName = m_state.gRsSiteInfo.value(QStringLiteral("FILENAME")).toString();
        setChildEnabled(Forms::find(windowName::frmSiteWMU), "cmdUpdateSiteInfo", false);
        rewriteOpenAnalysisNodes();
    }
    if (storeConstituents)
        cocs->constituentRowsSaved();
    // The Save command state is set only when every loaded window was stored; after duplicates the
    // constituent window keeps its edited state.
    if (!cocs || storeConstituents)
        m_commands.setState(QStringLiteral("Save"));
    m_window.setWindowTitle(kSavedTitle + QStringLiteral(" [") + m_state.gCurFileName + QLatin1Char(']'));
    return !cocs || storeConstituents;
}

// ---- Copy and Delete --------------------------------------------------------------------

void AnalysisSession::copy()
{
    // Copies the open analysis when there is one, otherwise the highlighted one; a key of 0 means
    // neither exists.
    const qint32 key = m_state.gCurSiteKey >= 1 ? m_state.gCurSiteKey : highlightedSiteKey();
    const QString title = QStringLiteral("Unable to Copy");
    if (key == 0) {
        showGeneralError(kNothingHighlighted, title);
        return;
    }
    // The rows copied are the ones this copy of the program shows.
    const QString name = listedName(*m_controls.trvAnalysis, rootNodeKey(key));
    Result<CopiedAnalysis> copy =
        copyAnalysis(*m_state.gConn, key, [&] { return checkShownAnalysis(m_state, key, name); });
    if (!copy) {
        showGeneralError(copy.error(), title);
        return;
    }
    // The copy's group is listed from the nodes that copyAnalysis returns.
    addAnalysisGroup(*m_controls.trvAnalysis, copy->nodes);
}

void AnalysisSession::remove()
{
    // Offered only while no analysis is open; the open analysis is never deleted under its windows.
    if (m_state.gCurSiteKey > 0)
        return;
    if (MsgBox(kConfirmDeleteText, vbYesNo, kConfirmDeleteTitle) != vbYes)
        return;
    // Read after the confirmation; 0 when nothing is highlighted.
    const qint32 key = highlightedSiteKey();
    if (key == 0) {
        showGeneralError(kNothingHighlighted, kUnableToSaveTitle);
        return;
    }
    if (Status s = deleteAnalysis(*m_state.gConn, key, listedName(*m_controls.trvAnalysis, rootNodeKey(key))); !s) {
        showGeneralError(s.error(), kUnableToSaveTitle);
        return;
    }
    KeyedTree& tree = *m_controls.trvAnalysis;
    // The group leaves the tree only after the delete succeeded.
    tree.removeNode(rootNodeKey(key));
    // Every command that needs a highlighted analysis is off, so nothing stays highlighted.
    tree.setCurrentItem(nullptr);
    tree.clearSelection();
    m_commands.setState(QStringLiteral("Delete"));
    m_state.gCurSiteKey = 0;
}

// ---- The tree and the host ----------------------------------------------------------------

void AnalysisSession::nodeClicked()
{
    // Passes true when no analysis is open.
    m_commands.nodeClicked(m_state.gCurSiteKey <= 0);
}

void AnalysisSession::closeResultScreens()
{
    if (m_state.gCurSiteKey <= 0)
        return;
    // Without a stored unit row (a never-saved analysis) every window closes.
    const Recordset& unit = m_state.gRsWmuInfo;
    // closeSurface holds when there is no unit row or the unit is a landfill. For any other type,
    // indices 5 to 7 stay loaded: index 4 unloads, 5 to 7 remain, and 8 unloads.
    const bool closeSurface = unit.recordCount() == 0
                              || unit.value(QStringLiteral("WMUTYPE")).toString() == QLatin1String("LF");
    for (size_t i = 0; i < kForwardResultWindows.size(); ++i)
        if (closeSurface || i < kFirstSurfaceWindow || i > kLastSurfaceWindow)
            Forms::unload(kForwardResultWindows[i]);
}

qint32 AnalysisSession::highlightedSiteKey() const
{
    return siteKeyOfRootNode(highlightedRootKey(*m_controls.trvAnalysis));
}

int AnalysisSession::curNodeIndex() const
{
    // Returns 0 when nothing is open; otherwise the open group's position in the list.
    return m_state.gCurSiteKey > 0 ? m_controls.trvAnalysis->positionOf(rootNodeKey(m_state.gCurSiteKey)) : 0;
}

void AnalysisSession::followAnalysisKey()
{
    if (m_state.gCurSiteKey <= 0)
        return;
    KeyedTree& tree = *m_controls.trvAnalysis;
    const QString rootKey = rootNodeKey(m_state.gCurSiteKey);
    // Only a changed key moves the group. For example, listed as 12 and saved as 15: the stale
    // group 15 is removed, group 12 is rekeyed to 15, and the shown key reads 15.
    if (m_state.gCurSiteKey != m_listedKey) {
        // A group listed under the key just taken showed an analysis that is gone: nothing was
        // stored under it.
        tree.removeNode(rootKey);
        tree.rekeyGroup(rootNodeKey(m_listedKey), rootKey);
        m_controls.txtCurSiteKey->setText(QString::number(m_state.gCurSiteKey));
        m_listedKey = m_state.gCurSiteKey;
    }
    // The listed name follows the stored FILENAME whenever a SITEINFO row exists.
    if (m_state.gRsSiteInfo.recordCount() > 0)
        setListedName(tree, rootKey, m_state.gRsSiteInfo.value(QStringLiteral("FILENAME")).toString());
}

void AnalysisSession::rewriteOpenAnalysisNodes()
{
    rewriteAnalysisNodes(*m_controls.trvAnalysis, m_state.gRsSiteInfo);
}

void AnalysisSession::markEdited(CommandReach reach)
{
    m_commands.markEdited(reach);
}

void AnalysisSession::markSaved(CommandReach reach)
{
    m_commands.markSaved(reach);
}

void AnalysisSession::markEditsCancelled()
{
    m_commands.markEditsCancelled();
}

void AnalysisSession::setRunEnabled(bool enabled)
{
    m_commands.setRunEnabled(enabled);
}

void AnalysisSession::constituentRowsStored()
{
    // A run gives every row its limiting surface pathway; a save that changes the rows stores
    // them without it.
    Recordset& rows = m_state.gRsSiteCocs;
    // The position is saved and restored so that the scan leaves the current row where the windows
    // expect it.
    const int at = rows.position();
    bool results = false;
    // The scan stops at the first row whose LMTPTHTO is not NULL.
    for (rows.moveFirst(); !rows.eof() && !results; rows.moveNext())
        results = !rows.value(QStringLiteral("LMTPTHTO")).isNull();
    rows.setPosition(at);
    // Every forward window goes, the surface pathway windows of an impoundment too: all read the
    // results just cleared.
    if (!results)
        for (const QLatin1String name : kForwardResultWindows)
            Forms::unload(name);
}

void AnalysisSession::setCaption(const QString& caption)
{
    m_window.setWindowTitle(caption);
}

// The qualified name calls the free function on the main window rather than this member again.
void AnalysisSession::setMousePointer(int pointer)
{
    ::setMousePointer(&m_window, pointer);
}

QPoint AnalysisSession::paneOrigin() const
{
    // Picture1's position within its parent serves as the pane's top left corner.
    return m_controls.Picture1->pos();
}
