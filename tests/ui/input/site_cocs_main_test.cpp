/*
 * Runs the constituent window (frmSiteCOCs) inside a real main window, paired with the small
 * frmSiteWMU defined here, which carries only three named buttons. SetUp registers loaders for
 * both windows by name, builds the main window, highlights KEY1 and opens it, so every test begins
 * with analysis 1 open and both windows found through Forms. Tests type into grid cells through
 * the grid's own line editor and check three things: stored rows through the fixture's stored(),
 * the scripted messages, and the Save, Copy and Run commands, each as a menu and toolbar pair.
 * TearDown raises gClosingAnalysis while the main window and its deferred deletions go, then
 * removes the loaders.
 */
#include "site_cocs_fixture.h"

#include "app/startup.h"
#include "platform/ui/form_loaders.h"
#include "platform/ui/forms.h"
#include "ui/common/ui_state.h"
#include "ui/input/constituent_grid.h"
#include "ui/main/frmMain.h"
#include "ui/main/main_window_services.h"
#include "ui/quiet_settings.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

namespace {

// The analysis information window as far as the constituent window deals with it: its buttons.
class frmSiteWMU : public FormWindow {
    Q_OBJECT
public:
    frmSiteWMU()
    {
        // Each button's object name matches its caption, because button() and any code that looks
        // the buttons up do so by object name, not by text.
        for (const char* name : {"cmdUpdateSiteInfo", "cmdCancel", "cmdNext"}) {
            auto* b = new QPushButton(QString::fromLatin1(name), this);
            b->setObjectName(QString::fromLatin1(name));
        }
        // Gives the window a nonzero size so it has room to show once it is made visible.
        resize(300, 200);
    }
    // Gives nullptr for any name other than the three created in the constructor.
    QWidget* button(const char* name) const { return findChild<QWidget*>(QString::fromLatin1(name)); }
};

}   // namespace

// The main window with the real constituent window, opened on analysis 1.
class SiteCocsMainTest : public SiteCocsTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first; m_settings and the state handed to Main below depend on
        // what it has prepared.
        SiteCocsTest::SetUp();
        ASSERT_TRUE(m_settings.isValid());
        ASSERT_TRUE(useQuietSettings(m_settings.path()));
        // Clears any service hooks an earlier test replaced, so this test starts from the
        // defaults.
        mainWindowServices() = {};
        // The loaders must exist before cmdOpen_Click, since opening an analysis loads both
        // windows by these names; Forms::get makes a window once and reuses it afterwards.
        registerFormLoader("frmSiteCOCs", [] { return Forms::get<frmSiteCOCs>(); });
        registerFormLoader("frmSiteWMU", [] { return Forms::get<frmSiteWMU>(); });
        // With no analysis current, Main starts closed; the Open below makes key 1 current, which
        // the refused-cell test checks stays 1.
        db.state.gCurSiteKey = 0;
        m_main = Main(db.state);
        ASSERT_NE(m_main, nullptr);
        // Exit and close commands in the tests would otherwise delete the window that m_main still
        // points to and TearDown deletes.
        m_main->setAttribute(Qt::WA_DeleteOnClose, false);
        m_main->trvAnalysis->setCurrentItem(m_main->trvAnalysis->node("KEY1"));
        m_main->cmdOpen_Click();
        // The static_casts hold because the loaders above create exactly these two types.
        cocs = static_cast<frmSiteCOCs*>(Forms::find("frmSiteCOCs"));
        site = static_cast<frmSiteWMU*>(Forms::find("frmSiteWMU"));
        ASSERT_NE(cocs, nullptr);
        ASSERT_NE(site, nullptr);
    }

    void TearDown() override
    {
        // The flag stays raised until the deferred deletions have run, so windows closing as part
        // of the teardown see the analysis as closing.
        uiState().gClosingAnalysis = true;
        delete m_main;
        // Child windows released with deleteLater are only destroyed here; this has to run before
        // the loaders are removed and before the base TearDown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        uiState().gClosingAnalysis = false;
        registerFormLoader("frmSiteCOCs", {});
        registerFormLoader("frmSiteWMU", {});
        SiteCocsTest::TearDown();
    }

    frmMain& main() { return *m_main; }
    // Reads the model behind the constituent grid, where dataRowCount counts stored rows without
    // the blank entry row.
    GridModel& cocsGrid() { return cocs->grdSiteCOCs->grid(); }

    // Types into a cell of the constituent window and presses Enter.
    void typeCell(int row, int column, const QString& text)
    {
        // Starts an edit on the given cell so that the editor exists, then replaces its whole text
        // and presses Return to commit it.
        DataGrid* grid = cocs->grdSiteCOCs;
        grid->setCurrentCell(row, column);
        grid->editCurrentCell();
        auto* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
        // The ASSERT only leaves this helper; the calling test carries on after a failure here.
        ASSERT_NE(editor, nullptr);
        // Selecting everything first makes the typed text replace the cell's old value instead of
        // being added to it.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Both the menu command and the toolbar button must agree; a mixed state fails both saveOn and
    // saveOff, so the two are not negations of each other.
    bool saveOn()
    {
        return main().cmdSave->isEnabled() && main().toolbarButton(ToolbarButton::SaveAnalysis)->isEnabled();
    }
    bool saveOff()
    {
        return !main().cmdSave->isEnabled() && !main().toolbarButton(ToolbarButton::SaveAnalysis)->isEnabled();
    }
    bool copyOn()
    {
        return main().cmdCopy->isEnabled() && main().toolbarButton(ToolbarButton::CopyAnalysis)->isEnabled();
    }
    bool copyOff()
    {
        return !main().cmdCopy->isEnabled() && !main().toolbarButton(ToolbarButton::CopyAnalysis)->isEnabled();
    }
    bool runOn()
    {
        return main().mnuRunAnalysis->isEnabled() && main().toolbarButton(ToolbarButton::RunModel)->isEnabled();
    }
    bool runOff()
    {
        return !main().mnuRunAnalysis->isEnabled() && !main().toolbarButton(ToolbarButton::RunModel)->isEnabled();
    }

    // Set by SetUp from Forms::find; the fixture does not delete these windows itself.
    frmSiteCOCs* cocs = nullptr;
    frmSiteWMU* site = nullptr;

private:
    TempSettingsFolder m_settings;
    // Deleted in TearDown; WA_DeleteOnClose is cleared, so closing the window leaves this pointer
    // valid.
    frmMain* m_main = nullptr;
};

TEST_F(SiteCocsMainTest, EditsMarkTheAnalysisChangedAndTheMainSaveStoresTheGrid)
{
    // The fixture's analysis holds two constituent rows, so row index 2 is the blank entry row
    // used below.
    EXPECT_TRUE(cocs->frame()->isVisible());
    EXPECT_EQ(cocsGrid().dataRowCount(), 2);
    EXPECT_TRUE(saveOff());
    EXPECT_TRUE(runOn());
    EXPECT_TRUE(copyOn());   // the constituent window's load ends saved

    // "tol" in the name column of the entry row becomes the stored name "Toluene", as the checks
    // after the Save show.
    typeCell(2, kColChemName, "tol");
    EXPECT_TRUE(saveOn());
    EXPECT_TRUE(copyOff());
    EXPECT_TRUE(runOff());

    main().cmdSave_Click();
    EXPECT_EQ(storedCount(), 3);
    EXPECT_EQ(stored(2, "CHEMNAME"), "Toluene");
    EXPECT_TRUE(saveOff());
    EXPECT_TRUE(runOn());
    // A successful main Save also turns off the constituent window's own update button.
    EXPECT_FALSE(cocs->cmdUpdateSiteCOCs->isEnabled());

    // Duplicates: the main Save stores nothing of the grid and stays enabled.
    typeCell(3, kColChemName, "tol");
    messages.expect("Duplicate");
    main().cmdSave_Click();
    EXPECT_EQ(storedCount(), 3);
    EXPECT_TRUE(saveOn());
    EXPECT_TRUE(cocs->cmdUpdateSiteCOCs->isEnabled());
}

TEST_F(SiteCocsMainTest, TheWindowsOwnSaveLeavesTheMainSaveOnWhileTheSiteWindowHoldsEdits)
{
    // An enabled update button on the information window counts as unsaved edits there, so saving
    // the constituent window on its own must leave the main Save on.
    site->button("cmdUpdateSiteInfo")->setEnabled(true);
    typeCell(0, kColTclpConc, "3");
    cocs->cmdUpdateSiteCOCs->click();
    EXPECT_EQ(stored(0, "TCLPCONC").toDouble(), 3.0);
    EXPECT_FALSE(cocs->cmdUpdateSiteCOCs->isEnabled());
    EXPECT_TRUE(saveOn());
    EXPECT_TRUE(copyOff());
    EXPECT_TRUE(runOn());

    // Once the information window holds nothing unsaved, the constituent window's own save leaves
    // the analysis fully saved, turning Save off and Copy on.
    site->button("cmdUpdateSiteInfo")->setEnabled(false);
    typeCell(0, kColTclpConc, "4");
    cocs->cmdUpdateSiteCOCs->click();
    EXPECT_TRUE(saveOff());
    EXPECT_TRUE(copyOn());
}

TEST_F(SiteCocsMainTest, ClosingTheWindowAsksAndClosesTheAnalysisThroughTheMainWindow)
{
    // Answering No cancels the close: close() returns false and the analysis stays open.
    messages.expect("Close Analysis", vbNo,
                    "Closing this screen will close this analysis.  Do you still want to continue?");
    EXPECT_FALSE(cocs->frame()->close());
    EXPECT_TRUE(Forms::isLoaded("frmSiteCOCs"));
    EXPECT_TRUE(uiState().gAnalysisFormsOpen);

    typeCell(0, kColTotConc, "99");
    // With an unsaved edit, Yes to closing is followed by the save question; Yes there stores
    // TOTCONC 99 before the analysis closes.
    messages.expect("Close Analysis", vbYes).expect("Save Changes", vbYes, "Do you want to save your changes?");
    EXPECT_TRUE(cocs->frame()->close());
    // The window is released through deleteLater, so it is only unloaded after the deferred
    // deletions are delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::isLoaded("frmSiteCOCs"));
    EXPECT_EQ(db.state.gCurSiteKey, 0);
    EXPECT_EQ(stored(0, "TOTCONC").toDouble(), 99.0);
}

TEST_F(SiteCocsMainTest, ACommandThatLeavesARefusedCellSaysItOnceAndStopsBeforeAnyQuestion)
{
    typeCell(0, kColTotConc, "99");   // unsaved: Close, New, Open and Exit would ask to save first
    // Each command would reach a save question first; only "Invalid Input" is scripted, so any
    // later question fails the test.
    const std::pair<const char*, std::function<void()>> commands[] = {
        {"Close", [this] { main().cmdClose_Click(); }},  {"New", [this] { main().cmdNew_Click(); }},
        {"Open", [this] { main().mnuOpen_Click(); }},    {"Exit", [this] { main().close(); }},
        {"Ctrl+F4", [this] { cocs->frame()->close(); }}, {"Run", [this] { main().mnuRunAnalysis_Click(); }}};
    for (const auto& [name, command] : commands) {
        DataGrid* grid = cocs->grdSiteCOCs;
        grid->setCurrentCell(0, kColTclpConc);
        grid->editCurrentCell();
        // "abc" is not a number for the TCLP column, so leaving the cell refuses it.
        QTest::keyClicks(grid->cellEditor(), "abc");
        messages.expect("Invalid Input");
        command();
        // The refused cell reopens through a queued event; after that the editor still holds
        // "abc", selected, and analysis 1 is still open.
        QCoreApplication::processEvents();   // the refused cell opens again
        const auto* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
        EXPECT_TRUE(db.state.gCurSiteKey == 1 && editor && editor->selectedText() == "abc") << name;
        // Drops the refused text so that the next command starts from a cell that is not being
        // edited.
        grid->cancelPendingEdit();
    }
}

TEST_F(SiteCocsMainTest, BackShowsTheAnalysisInformationWindow)
{
    cocs->cmdBack->click();
    EXPECT_FALSE(cocs->frame()->isVisible());
    EXPECT_TRUE(site->frame()->isVisible());
    // Back shows the information window maximised, with its Next button enabled.
    EXPECT_EQ(site->windowStateCode(), FormWindow::vbMaximized);
    EXPECT_TRUE(site->button("cmdNext")->isEnabled());

    // A save from the main window brings the constituent window back.
    typeCell(0, kColTotConc, "5");
    // The constituent window is hidden by hand here, so the check below shows that the main Save
    // is what shows it again.
    cocs->hideForm();
    main().cmdSave_Click();
    EXPECT_TRUE(cocs->frame()->isVisible());
}

TEST_F(SiteCocsMainTest, ComingBackToTheWindowRebuildsTheChemicalLists)
{
    cocs->cmbDataSource->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which is a signal for user choices, so the
    // test emits it to run the window's handler.
    emit cocs->cmbDataSource->activated(1);
    ASSERT_EQ(cocs->drdChemName->listRowCount(), 1);
    db.insert("Cus_COCS", chemicalRow("Added solvent", "999-00-2", 1, 1, 1));
    // Showing the other window leaves the constituent window's list as it was; the new Cus_COCS
    // row only appears once the constituent window is shown again.
    site->showForm();
    EXPECT_EQ(cocs->drdChemName->listRowCount(), 1);
    cocs->showForm();
    EXPECT_EQ(cocs->drdChemName->listRowCount(), 2);
    EXPECT_EQ(cocs->drdChemName->valueText(0), "Added solvent");
}

TEST_F(SiteCocsMainTest, TheKeysBringTheCurrentCellIntoViewInTheScrollingWindow)
{
    // 640 by 420 is below the window's smallest size, so the window, still maximised, scrolls its
    // content.
    main().resize(640, 420);   // the window, maximised, below its smallest size: its content scrolls
    DataGrid& grid = *cocs->grdSiteCOCs;
    for (const auto& [column, key] :
         {std::pair{int(kColTclpConc), Qt::Key_Right}, {int(kColTotConc), Qt::Key_Return}}) {
        grid.setCurrentCell(0, column);
        QTest::keyClick(&grid, key);
        EXPECT_TRUE(grid.viewport()->visibleRegion().boundingRect().contains(grid.visualRect(grid.currentIndex())));
    }
}

TEST_F(SiteCocsMainTest, Screenshot)
{
    main().resize(1280, 760);
    typeCell(2, kColChemName, "Toluene");
    typeCell(2, kColTclpConc, "0.25");
    cocs->cmdUpdateSiteCOCs->click();
    DataGrid* grid = cocs->grdSiteCOCs;
    // Typing "Me" into row 3's name cell is meant to open the chemical drop-down, which the next
    // check expects to be visible.
    grid->setCurrentCell(3, kColChemName);
    auto* editor = qobject_cast<QLineEdit*>(grid->cellEditor());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "Me");
    EXPECT_TRUE(cocs->drdChemName->isVisible());
    // Layout checks: the progress bar starts right of the run button, the grid ends above Label2,
    // and the update button's bottom edge lies on the window's bottom edge.
    EXPECT_GE(cocs->ProgressBar1->x(), cocs->cmdRunTOVI->x() + cocs->cmdRunTOVI->width());
    EXPECT_LT(grid->y() + grid->height(), cocs->Label2->y());
    EXPECT_EQ(cocs->cmdUpdateSiteCOCs->y() + cocs->cmdUpdateSiteCOCs->height(), cocs->height());
    // The image goes to the build directory given by TOVI_BINARY_DIR; the test fails if the file
    // cannot be written.
    const QString path = QDir(QStringLiteral(TOVI_BINARY_DIR)).filePath(QStringLiteral("frmSiteCOCs.png"));
    EXPECT_TRUE(main().grab().save(path));
}

#include "site_cocs_main_test.moc"
