// The whole program as a user drives it: the composition root's windows and services, the real
// input, result and delisting windows, the engines and the analysis files, on a database of the
// test's own.

#include "app/program_wiring.h"
#include "app/startup.h"
#include "core/constants_fixture.h"
#include "core/temp_database.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_loaders.h"
#include "platform/ui/forms.h"
#include "platform/ui/geometry.h"
#include "ui/chemdb/frmCusCOSAndDAF.h"
#include "ui/command_state.h"
#include "ui/common/ui_state.h"
#include "ui/grid_readback.h"
#include "ui/input/constituent_grid.h"
#include "ui/input/frmSiteCOCs.h"
#include "ui/input/frmSiteWMU.h"
#include "ui/input/site_window_services.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmTitle.h"
#include "ui/printers.h"
#include "ui/quiet_settings.h"
#include "ui/results/frmPrint.h"
#include "ui/scripted_print.h"
#include "ui/scripted_services.h"
#include "ui/title_script.h"
#include "ui/user_input.h"
#include "ui/whole_program.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// ---- The database's own rows ------------------------------------------------------------

// A chemical table row: every property the engines read, with values of the chemical's kind.
QVariantMap chemical(const QString& name, const QString& cas, const QVariantMap& properties)
{
    // The row starts with the name and CAS columns, then takes every property entry.
    // QVariantMap::insert replaces an existing key, so a property named CHEMNAME or CHEMCAS would
    // overwrite the first two values.
    QVariantMap row = {{"CHEMNAME", name}, {"CHEMCAS", cas}};
    for (auto it = properties.begin(); it != properties.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// An organic volatile carcinogen, an inorganic noncarcinogen and lead.
const QVariantMap kBenzene = chemical("Benzene", "71-43-2", {{"MCL", 0.005},     {"CSFO", 0.055},
                                                             {"CSFI", 0.0273},   {"ORDO", 0.004},
                                                             {"ORDI", 0.03},     {"BCF", 4.3},
                                                             {"SOILSAT", 1800},  {"TC", 0.5},
                                                             {"HENRY", 0.00555}, {"DIFFW", 9.8e-6},
                                                             {"DIFFA", 0.088},   {"SOL", 1750},
                                                             {"DAFLF", 20},      {"DAFSI", 20},
                                                             {"TSTAR", 0.7},     {"K", 0.015},
                                                             {"TAU", 0.29},      {"B", 0.051},
                                                             {"ORGANIC", 1},     {"BAF", 4.3},
                                                             {"ECOCHRON", 0.13}, {"CARCNON", "Carcinogen"},
                                                             {"MW", 78.11},      {"VAPORP", 0.125},
                                                             {"KSW", 1.0},       {"LOGKOW", 2.13}});
// Barium has no cancer slope factors. The first test reads its stored CSFO back as 0.0, while an
// updated copy of the analysis reads NULL for the same missing value.
const QVariantMap kBarium = chemical("Barium", "7440-39-3",
                                     {{"MCL", 2},
                                      {"ORDO", 0.2},
                                      {"ORDI", 0.0005},
                                      {"BCF", 8},
                                      {"TC", 100},
                                      {"SOL", 0},
                                      {"DAFLF", 12},
                                      {"DAFSI", 14},
                                      {"TSTAR", 0},
                                      {"K", 0.001},
                                      {"TAU", 0},
                                      {"B", 0},
                                      {"ORGANIC", 0},
                                      {"BAF", 8},
                                      {"ECOCHRON", 0.004},
                                      {"CARCNON", "Noncarcinogen"},
                                      {"MW", 137.33},
                                      {"KSW", 41}});
// Lead carries only ten properties. Every key left out is simply absent from the row handed to the
// database insert.
const QVariantMap kLead = chemical("Lead", "7439-92-1",
                                   {{"MCL", 0.015},
                                    {"TC", 5},
                                    {"K", 0.0001},
                                    {"ORGANIC", 0},
                                    {"BCF", 49},
                                    {"BAF", 49},
                                    {"ECOCHRON", 0.0025},
                                    {"CARCNON", "Noncarcinogen"},
                                    {"MW", 207.2},
                                    {"KSW", 900}});

// A DAF curve: the same factor at three concentrations, so that c/D rises with c.
void addDafCurve(TempDatabase& db, const QString& cas, double daf)
{
    // Each call inserts three DAFs rows for one CAS number, one per concentration, all with the
    // same factor. With a factor of 20, c/D is 0.00005, 0.05 and 50 at 0.001, 1 and 1000. Each
    // lookup concentration therefore falls inside a rising curve.
    for (double conc : {0.001, 1.0, 1000.0})
        db.insert(QStringLiteral("DAFs"), {{"CAS Num", cas},
                                           {"LFconc", conc},
                                           {"DAFLF_CARC", daf},
                                           {"DAFLF_NON", daf},
                                           {"SIconc", conc},
                                           {"DAFSI_CARC", daf},
                                           {"DAFSI_NON", daf}});
}

// ---- What the user types ----------------------------------------------------------------

// The analysis information window's inputs, as typed or chosen.
struct AnalysisInputs {
    // The default values used when a test passes {} or a default-constructed AnalysisInputs.
    // expectedInputs gives the window's shown form of each field.
    QString name = QStringLiteral("Mill Creek Landfill");
    QString petitioner = QStringLiteral("Acme Plating Co.");
    QString petitionId = QStringLiteral("KOR-2009-17");
    QString address1 = QStringLiteral("1 Mill Road");
    QString address2 = QStringLiteral("Building 4");
    QString city = QStringLiteral("Springfield");
    QString state = QStringLiteral("IL");   // typed into the closed state list: "IL - Illinois"
    QString zip = QStringLiteral("62701");
    QString wasteDesc = QStringLiteral("Plating sludge");
    QString wasteCode = QStringLiteral("F006");
    QString userName = QStringLiteral("J. Doe");
    // The typed and shown date fields come in pairs. typeDate types the first form, and after the
    // Tab key's date check the window shows the second form, padding spaces included. The first
    // test compares the box text with the shown form.
    QString delistDateTyped = QStringLiteral("3/4/2009");
    QString delistDate = QStringLiteral(" Mar-04-2009 ");
    QString submitDateTyped = QStringLiteral("2009-02-15");
    QString submitDate = QStringLiteral(" Feb-15-2009 ");
    QString region = QStringLiteral("5");
    QString volume = QStringLiteral("5000");
    // fillAnalysisWindow types only the first character into the closed units list. The full text
    // is what the list shows and what expectedInputs compares against.
    QString volumeUnit = QStringLiteral("ft³");
    QString activeLife = QStringLiteral("30");
    // Typed into an editable list. After a reopen the window shows the stored value in general
    // form as "1E-06", which is why expectedInputs lists that text instead of this field.
    QString risk = QStringLiteral("1E-6");
    QString hq = QStringLiteral("0.1");
    QString comments = QStringLiteral("Three constituents of concern.");
};

// A constituent chosen in the grid: by its name or by its CAS number, with its concentrations
// and detection-limit flags.
struct Constituent {
    // Only this prefix is typed. The grid completes the rest, so name and cas are the values the
    // checks expect the grid to show afterwards, not values that are typed.
    QString typed;   // the prefix typed into the name or the CAS cell
    // Chooses whether the prefix goes into the CAS column or the name column of the grid.
    bool byCas;
    QString name;
    QString cas;
    QString tclp;
    QString total;
    // The detection-limit flags are ticked in the grid's two check columns and stored as 1 or 0 in
    // DLTCLP and DLTOTAL.
    bool tclpLimit;
    bool totalLimit;
};

// The prefixes differ in case ("benz", "LEAD") and in kind (a partial CAS number for barium). The
// first test checks that each one resolves to the full name and CAS in row order, so this order is
// also the stored order the tests read back.
const std::vector<Constituent> kConstituents = {
    {"benz", false, "Benzene", "71-43-2", "0.5", "250", true, false},
    {"7440-39", true, "Barium", "7440-39-3", "2", "40", false, true},
    {"LEAD", false, "Lead", "7439-92-1", "0.1", "300", false, false},
};

// ---- The fixture ------------------------------------------------------------------------

class WholeProgram : public ::testing::Test {
protected:
    // The order matters: settings must be redirected to the temporary folder before the program
    // starts. The database must hold its constants, chemicals and DAF curves before
    // startWholeProgram reads db.state.
    void SetUp() override
    {
        // ASSERT in SetUp stops the test before any program window exists, so TearDown receives a
        // null m_main.
        ASSERT_TRUE(m_settings.isValid());
        ASSERT_TRUE(useQuietSettings(m_settings.path()));

        // One constants row, the three chemicals of the COCS table, and one curve per chemical.
        // These are the only chemicals the delisting run lists; it produces one DelistCOCS row
        // each.
        db.insert(QStringLiteral("CONSTNTS"), constantsRow());
        for (const QVariantMap& row : {kBenzene, kBarium, kLead})
            db.insert(QStringLiteral("COCS"), row);
        addDafCurve(db, QStringLiteral("71-43-2"), 20);
        addDafCurve(db, QStringLiteral("7440-39-3"), 12);
        addDafCurve(db, QStringLiteral("7439-92-1"), 30);

        // The window is enlarged so that the cascaded result windows fit inside the MDI area,
        // which the twip positions checked later depend on.
        m_main = startWholeProgram(db.state);
        ASSERT_TRUE(m_main);
        m_main->resize(1400, 950);
    }

    // m_main is a QPointer, so it reads null once the main window has been destroyed, for example
    // by a test that closes it.
    void TearDown() override { endWholeProgram(m_main); }

    frmMain& main() { return *m_main; }
    // Each call looks the window up again by form name. After an analysis closes and its windows
    // are deleted, this returns null (static_cast of null stays null), and the tests check for
    // exactly that.
    frmSiteWMU* site() { return static_cast<frmSiteWMU*>(Forms::find(QStringLiteral("frmSiteWMU"))); }
    frmSiteCOCs* cocs() { return static_cast<frmSiteCOCs*>(Forms::find(QStringLiteral("frmSiteCOCs"))); }
    // A form can be loaded but hidden, so isShown also requires its MDI frame to be visible.
    static bool isShown(const char* form)
    {
        FormWindow* w = Forms::find(QString::fromLatin1(form));
        return w && w->frame()->isVisible();
    }

    static void click(QWidget* button)
    {
        // A failed ASSERT in a void helper returns only from the helper. The test still records
        // the failure but goes on, so a disabled button shows up as a named failure and is not
        // clicked.
        ASSERT_TRUE(button->isEnabled()) << qPrintable(button->objectName()) << " is disabled";
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static void choose(QAction* menuItem)
    {
        ASSERT_TRUE(menuItem->isEnabled()) << qPrintable(menuItem->objectName()) << " is disabled";
        // trigger() runs the action synchronously, so any modal dialog it opens has to be answered
        // beforehand: scripted messages, files or a queued timer.
        menuItem->trigger();
    }

    // Types a date and leaves the box with the Tab key, which runs the window's date check.
    void typeDate(QLineEdit* box, const QString& text)
    {
        // The analysis window is brought to the front first, because a hidden or minimised window
        // cannot take focus and the date check runs on focus loss.
        site()->showForm();
        box->setFocus(Qt::OtherFocusReason);
        // The events are processed so that the focus change is delivered before typing, and the
        // Tab's focus-out with its reformatting is delivered before the caller reads the box.
        QCoreApplication::processEvents();
        typeInto(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // Picks a list entry with the keyboard, as typing its first letters into the closed list does.
    static void pick(QComboBox* list, const QString& typed) { QTest::keyClicks(list, typed); }

    // Fills the analysis information window.
    void fillAnalysisWindow(const AnalysisInputs& in)
    {
        // Controls are filled in an order in which the dates come after the text fields. Each
        // typeDate shows the window and moves focus, which would otherwise come between keystrokes
        // in another box.
        frmSiteWMU& w = *site();
        pick(w.cmbRegion, in.region);
        typeInto(w.txtPetitionID, in.petitionId);
        typeInto(w.txtFileName, in.name);
        typeInto(w.txtSiteID, in.petitioner);
        typeInto(w.txtFacID1, in.address1);
        typeInto(w.txtFacID2, in.address2);
        typeInto(w.txtCity, in.city);
        pick(w.cmbState, in.state);
        typeInto(w.txtZipCode, in.zip);
        typeInto(w.txtWasteDesc, in.wasteDesc);
        typeInto(w.txtWasteCode, in.wasteCode);
        typeInto(w.txtUserName, in.userName);
        typeDate(w.txtDelistDate, in.delistDateTyped);
        typeDate(w.txtSubmitDate, in.submitDateTyped);
        typeInto(w.rtfComments, in.comments);
        // The option buttons take a raw mouse click instead of click(), so there is no enabled
        // check on them.
        QTest::mouseClick(w.optLandfill, Qt::LeftButton);
        typeInto(w.txtVolume, in.volume);
        pick(w.cmbVolumeUnits, in.volumeUnit.left(1));
        QTest::mouseClick(w.optMultiBatch, Qt::LeftButton);
        typeInto(w.txtActiveLife, in.activeLife);
        typeInto(w.cmbRiskValue, in.risk);
        typeInto(w.cmbHQValue, in.hq);
    }

    // Chooses a chemical in a row of the constituent grid and types its concentrations.
    void chooseChemical(int row, const Constituent& c)
    {
        // Each cell's edit is committed with Enter before the next cell is typed. After a chemical
        // is chosen, the grid fills the other identity column and the DAF columns that the first
        // test reads.
        DataGrid& grid = *cocs()->grdSiteCOCs;
        typeInCell(grid, row, c.byCas ? kColChemCas : kColChemName, c.typed);
        pressEnter(grid);
        typeInCell(grid, row, kColTclpConc, c.tclp);
        pressEnter(grid);
        typeInCell(grid, row, kColTotConc, c.total);
        pressEnter(grid);
        // The flags are set after the concentrations, on the same row, with false leaving a box
        // unticked.
        tickCell(grid, row, kColDlTclp, c.tclpLimit);
        tickCell(grid, row, kColDlTotal, c.totalLimit);
    }

    // New, the analysis information window filled, three constituents chosen, main Save.
    qint32 createAnalysis(const AnalysisInputs& in = {})
    {
        // Returns the key the program assigned at Save. With an empty database the first analysis
        // gets 1, as the first test checks.
        click(main().cmdNew);
        fillAnalysisWindow(in);
        choose(main().mnuShowSiteCOCs);
        for (size_t i = 0; i < kConstituents.size(); ++i)
            chooseChemical(int(i), kConstituents[i]);
        click(main().cmdSave);
        return db.state.gCurSiteKey;
    }

    // Opens an analysis as a double click on one of its tree nodes does.
    void doubleClickNode(const QString& key)
    {
        // clickNode selects the node first. The double click is then sent to the viewport at the
        // centre of the node's visual rectangle, in viewport coordinates as QTest expects, so it
        // lands on that node.
        KeyedTree& tree = *main().trvAnalysis;
        clickNode(tree, key);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.node(key)).center());
    }

    // The analysis information window's controls as shown, in the order of AnalysisInputs.
    static QStringList shownInputs(const frmSiteWMU& w)
    {
        // The order follows AnalysisInputs, except that state, option buttons, risk and hazard
        // quotient are read as shown text. This lets one comparison with expectedInputs check the
        // whole window after a reopen.
        return {w.txtFileName->text(),
                w.txtSiteID->text(),
                w.txtPetitionID->text(),
                w.txtFacID1->text(),
                w.txtFacID2->text(),
                w.txtCity->text(),
                w.cmbState->currentText(),
                w.txtZipCode->text(),
                w.txtWasteDesc->text(),
                w.txtWasteCode->text(),
                w.txtUserName->text(),
                w.txtDelistDate->text(),
                w.txtSubmitDate->text(),
                w.cmbRegion->currentText(),
                w.rtfComments->toPlainText(),
                w.optLandfill->isChecked() ? "Landfill" : "Surface Impoundment",
                w.txtVolume->text(),
                w.cmbVolumeUnits->currentText(),
                w.optMultiBatch->isChecked() ? "Multiple Year Batch" : "One Year Batch",
                w.txtActiveLife->text(),
                w.cmbRiskValue->currentText(),
                w.cmbHQValue->currentText()};
    }
    // What the window shows for stored inputs: the targets in the general text form ("1E-6" is
    // stored as 1E-06).
    static QStringList expectedInputs(const AnalysisInputs& in)
    {
        // Must stay in the same order as shownInputs. The state appears as the list's full entry
        // and the two option groups as their texts, matching the choices fillAnalysisWindow makes.
        return {in.name,       in.petitioner, in.petitionId,         in.address1,
                in.address2,   in.city,       "IL - Illinois",       in.zip,
                in.wasteDesc,  in.wasteCode,  in.userName,           in.delistDate,
                in.submitDate, in.region,     in.comments,           "Landfill",
                in.volume,     in.volumeUnit, "Multiple Year Batch", in.activeLife,
                "1E-06",       in.hq};
    }

    // The main window's Print with the items ticked (none: every item), into a PDF file.
    QString printToPdf(const QString& fileName, const QList<int>& items = {})
    {
        // The file goes into the database's temporary folder, so it is removed with it.
        const QString pdf = QDir(db.folder()).filePath(fileName);
        ScriptedPrintDialogs dialogs(pdf);
        dialogs.answer(true, true);
        // The print window is modal, and choose() blocks inside its event loop. The zero-delay
        // timer queues this lambda so that it runs inside that loop, ticks the items and presses
        // Print. An ASSERT here returns only from the lambda.
        QTimer::singleShot(0, [items] {
            auto* w = qobject_cast<frmPrint*>(QApplication::activeModalWidget());
            ASSERT_NE(w, nullptr);
            // An empty list ticks every entry. Otherwise only the listed row indices are ticked,
            // and unlisted rows keep the state the window gave them.
            for (int i = 0; i < w->lstPrint->count(); ++i)
                if (items.isEmpty() || items.contains(i))
                    w->lstPrint->item(i)->setCheckState(Qt::Checked);
            QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
        });
        choose(main().mnuPrint);
        return pdf;
    }

    // The key of the stored analysis of that name; 0 when there is none.
    qint32 keyNamed(const QString& name)
    {
        // The name is passed as a bound parameter, so quotes or commas in names like "Mill Creek
        // Landfill, imported" need no escaping.
        Result<QVariant> key =
            db.conn().scalar(QStringLiteral("SELECT SITEKEY FROM SITEINFO WHERE FILENAME = ?"), {name});
        EXPECT_TRUE(key.ok());
        // A failed query counts as a test failure and returns 0, which no saved analysis has as
        // its key.
        return key.ok() ? key->toInt() : 0;
    }

    // The stored rows of a table for the key, in stored order, with the given columns.
    QList<QVariantList> storedRows(const QString& table, qint32 key, const QStringList& columns)
    {
        // Each column is double-quoted so that names with spaces, such as "CAS Num", and the table
        // name are taken literally by SQLite.
        QStringList quoted;
        for (const QString& c : columns)
            quoted << '"' + c + '"';
        // ORDER BY rowid returns rows in insertion order, which is the grid's order for
        // constituents. It is what makes column-by-column list comparisons meaningful.
        Result<QueryRows> rows = db.conn().select(
            QStringLiteral("SELECT %1 FROM \"%2\" WHERE SITEKEY = ? ORDER BY rowid").arg(quoted.join(','), table),
            {key});
        EXPECT_TRUE(rows.ok());
        QList<QVariantList> values;
        if (rows.ok())
            for (const QVector<QVariant>& r : rows->rows)
                values << QVariantList(r.begin(), r.end());
        return values;
    }
    static QStringList allColumnsBut(const QString& table, const QStringList& skipped)
    {
        QStringList columns;
        // Columns come from the schema definition, not from the database, so a column added to the
        // definition is compared automatically by the import test.
        for (const ColumnDef& c : findTable(table)->columns)
            if (!skipped.contains(c.name))
                columns << c.name;
        return columns;
    }

    // A grid row as shown.
    static QStringList gridRow(const DataGrid& grid, int row) { return shownRow(grid.grid(), row); }
    // A row, and the first column, of a result window's grid.
    static QStringList rowOf(const FormWindow& window, int row) { return gridRow(*window.findChild<DataGrid*>(), row); }
    static QStringList firstColumnOf(const FormWindow& window)
    {
        // Only data rows are read, and only column 0. An empty window gives an empty list, which
        // is how the tests tell a result window shown without results.
        const GridModel& grid = window.findChild<DataGrid*>()->grid();
        QStringList cells;
        for (int r = 0; r < grid.dataRowCount(); ++r)
            cells << grid.index(r, 0).data().toString();
        return cells;
    }

    // Stored values of one field, in stored order.
    QVariantList column(const QString& table, const QString& field, qint32 key)
    {
        QVariantList values;
        for (const QVariantList& row : storedRows(table, key, {field}))
            values << row.front();
        return values;
    }
    QVariant field(const QString& table, const QString& name, qint32 key)
    {
        // Exactly one row is expected. On none, value(0) gives an invalid QVariant, so the
        // following comparison fails as well as this check.
        const QVariantList values = column(table, name, key);
        EXPECT_EQ(values.size(), 1) << qPrintable(table) << '.' << qPrintable(name);
        return values.value(0);
    }

    // The nine texts of an analysis's tree group, root first.
    QStringList treeGroup(qint32 key)
    {
        QStringList texts;
        // Groups are keyed "KEY<n>", and their detail children follow in tree order. A missing
        // group returns an empty list, so value(0) on it gives an empty string.
        QTreeWidgetItem* root = main().trvAnalysis->node(QStringLiteral("KEY%1").arg(key));
        if (!root)
            return texts;
        texts << root->text(0);
        for (int i = 0; i < root->childCount(); ++i)
            texts << root->child(i)->text(0);
        return texts;
    }

    TempDatabase db;
    ScriptedMessages messages;
    ScriptedFileDialogs files;

private:
    // Declared after db, so db exists before its state is scoped. Members are destroyed in
    // reverse, so m_main, the settings folder and the scope go before the scripted dialogs and the
    // database.
    ScopedProgramState m_scoped{db.state};
    TempSettingsFolder m_settings;
    QPointer<frmMain> m_main;
};

// ---- 1. First start, New, typing and choosing, Save ---------------------------------------

TEST_F(WholeProgram, NewAnalysisTypedAndChosenIsSavedWithItsTreeGroupAndCommandState)
{
    // A fresh database has no tree nodes and every command in its no-analysis state.
    EXPECT_EQ(main().trvAnalysis->nodeCount(), 0);
    EXPECT_EQ(commandState(main()), noAnalysisOpenState());

    // New loads both input windows but shows only the first. The tree gets a group for key 1 whose
    // captions carry empty values until the save.
    click(main().cmdNew);
    ASSERT_NE(site(), nullptr);
    ASSERT_NE(cocs(), nullptr);
    EXPECT_TRUE(isShown("frmSiteWMU"));
    EXPECT_FALSE(isShown("frmSiteCOCs"));
    EXPECT_EQ(treeGroup(1), QStringList({"New Analysis", "Petition ID: ", "Address 1: ", "Address 2: ", "City: ",
                                         "State: ", "Waste date: ", "Delisting date: ", "Performed by: "}));
    EXPECT_EQ(commandState(main()), analysisOpenState());

    const AnalysisInputs in;
    fillAnalysisWindow(in);
    frmSiteWMU& w = *site();
    EXPECT_EQ(w.txtDelistDate->text(), in.delistDate);
    EXPECT_EQ(w.txtSubmitDate->text(), in.submitDate);
    EXPECT_EQ(w.cmbState->currentText(), "IL - Illinois");
    EXPECT_TRUE(main().cmdSave->isEnabled());
    // Next stays off until the analysis has been saved once. After cmdSave it is checked as
    // enabled.
    EXPECT_FALSE(w.cmdNext->isEnabled());

    choose(main().mnuShowSiteCOCs);
    EXPECT_TRUE(isShown("frmSiteCOCs"));
    for (size_t i = 0; i < kConstituents.size(); ++i)
        chooseChemical(int(i), kConstituents[i]);
    const DataGrid& grid = *cocs()->grdSiteCOCs;
    ASSERT_EQ(grid.grid().dataRowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(gridRow(grid, r).mid(0, 2), QStringList({kConstituents[r].name, kConstituents[r].cas}));
    ASSERT_GT(grid.grid().columnCount(), kColDafLf);
    // Benzene and barium show the factors of their curves, 20 and 12 in the grid's exponent form.
    // Lead shows "TCLP dependent" instead of its curve's 30.
    EXPECT_EQ(gridRow(grid, 0)[kColDafLf], "2.00E+01");
    EXPECT_EQ(gridRow(grid, 1)[kColDafLf], "1.20E+01");   // chosen by CAS number: the stored DAFs
    EXPECT_EQ(gridRow(grid, 2)[kColDafLf], "TCLP dependent");
    // With constituents entered and unsaved, Save is on and running is off until a save.
    EXPECT_EQ(commandState(main()),
              with(analysisOpenState(),
                   {{"cmdSave", true}, {"tbSaveAnalysis", true}, {"mnuRunAnalysis", false}, {"tbRunModel", false}}));

    click(main().cmdSave);
    const qint32 key = db.state.gCurSiteKey;
    // The first save in an empty database takes key 1, and the tree group is rewritten with the
    // typed values.
    EXPECT_EQ(key, 1);
    EXPECT_EQ(treeGroup(key), QStringList({in.name, "Petition ID: " + in.petitionId, "Address 1: " + in.address1,
                                           "Address 2: " + in.address2, "City: " + in.city, "State: " + in.state,
                                           "Waste date: " + in.submitDate, "Delisting date: " + in.delistDate,
                                           "Performed by: " + in.userName}));
    EXPECT_TRUE(KeyedTree::isBold(main().trvAnalysis->node("KEY1")));
    // The "Save" column over the edited state; the constituent window's save gives its saved state.
    EXPECT_EQ(commandState(main()), with(analysisOpenState(), {{"cmdCopy", true}, {"tbCopyAnalysis", true}}));
    EXPECT_FALSE(w.cmdUpdateSiteInfo->isEnabled());
    EXPECT_FALSE(w.cmdCancel->isEnabled());
    EXPECT_TRUE(w.cmdNext->isEnabled());
    EXPECT_FALSE(cocs()->cmdUpdateSiteCOCs->isEnabled());
    // A maximised child window adds its own caption to the main window's.
    EXPECT_TRUE(main().windowTitle().startsWith("TOVI v.3.1.35 - RCRA Subtitle D Quarvel Program [" + in.name + "]"))
        << qPrintable(main().windowTitle());

    EXPECT_EQ(field("SITEINFO", "FILENAME", key), in.name);
    EXPECT_EQ(field("SITEINFO", "PETNAME", key), in.petitioner);
    EXPECT_EQ(field("SITEINFO", "STATE", key), in.state);
    // The list showed region "5"; the stored value is 4. Likewise, the units entry chosen with "f"
    // is stored as 1 and the Landfill option as "LF".
    EXPECT_EQ(field("SITEINFO", "KORRGION", key).toInt(), 4);
    EXPECT_EQ(field("SITEINFO", "COMMENTS", key), in.comments);
    EXPECT_EQ(field("WMUINFO", "WMUTYPE", key), "LF");
    EXPECT_EQ(field("WMUINFO", "WASTEVOL", key).toDouble(), 5000.0);
    EXPECT_EQ(field("WMUINFO", "WVOLUNIT", key).toInt(), 1);
    EXPECT_EQ(field("WMUINFO", "ACTVLIFE", key).toDouble(), 30.0);
    EXPECT_EQ(field("WMUINFO", "RISKFACT", key).toDouble(), 1e-6);
    EXPECT_EQ(field("WMUINFO", "HQFACT", key).toDouble(), 0.1);
    EXPECT_EQ(column("SITECOCS", "CHEMNAME", key), QVariantList({"Benzene", "Barium", "Lead"}));
    EXPECT_EQ(column("SITECOCS", "TCLPCONC", key), QVariantList({0.5, 2.0, 0.1}));
    EXPECT_EQ(column("SITECOCS", "TOTCONC", key), QVariantList({250.0, 40.0, 300.0}));
    // The ticked flags come back as 1 and 0 in row order: benzene ticked for TCLP, barium for
    // total.
    EXPECT_EQ(column("SITECOCS", "DLTCLP", key), QVariantList({1, 0, 0}));
    EXPECT_EQ(column("SITECOCS", "DLTOTAL", key), QVariantList({0, 1, 0}));
    // Each constituent row stores its own copy of the chemical's properties at save time. Benzene
    // keeps 0.055; the two chemicals without a CSFO store 0.0.
    EXPECT_EQ(column("SITECOCS", "CSFO", key), QVariantList({0.055, 0.0, 0.0}));
}

// ---- 2. The forward run ------------------------------------------------------------------

const QStringList kForwardWindows = {"frmLimitResults",       "frmTCLPResultsHQ",  "frmTCLPResultsRisk",
                                     "frmTCLPResultsScreen",  "frmTotalResultsHQ", "frmTotalResultsRisk",
                                     "frmTotalResultsScreen", "frmAggResults",     "frmTCSSResults",
                                     "frmExceedResults"};

// The order of the delisting run's windows. The tests place window i at 300 × i twips, so
// frmGWCarc, the seventh, is expected at 1800 and in front.
const QStringList kDelistingWindows = {
    "frmSoilPathwayDelisting", "frmAirNonCarc", "frmAirCarc", "frmSurfaceWaterNonCarc",
    "frmSurfaceCarc",          "frmGWNonCarc",  "frmGWCarc"};

TEST_F(WholeProgram, TwoCopiesEachStoreTheNewAnalysisTheyStartedTogether)
{
    // SECOND_COPY is a second program started on the same database folder. It answers each command
    // line it receives with one line.
    QProcess second;
    second.start(QStringLiteral(SECOND_COPY), {db.folder()});
    ASSERT_TRUE(second.waitForStarted());
    // Writes one command and waits until a whole reply line is available. It gives up when a
    // 30-second wait brings no data, and then returns whatever line there is, possibly empty.
    const auto ask = [&second](const char* line) {
        second.write(QByteArray(line) + '\n');
        while (!second.canReadLine() && second.waitForReadyRead(30000)) {
        }
        return QString::fromUtf8(second.readLine()).trimmed();
    };
    click(main().cmdNew);
    // After this copy's New, the other copy's New also shows key 1, because neither has stored
    // anything yet.
    EXPECT_EQ(ask("new"), "1") << "both show the key that is free";
    typeInto(site()->txtFileName, "First instance test");
    typeInto(site()->txtVolume, "1000");
    click(site()->cmdUpdateSiteInfo);
    // The first copy has already stored key 1 through Update Information. The second copy's save
    // therefore takes 2 without a message, and the query below expects both rows.
    EXPECT_EQ(ask("save Second instance"), "2") << "no message: the save takes the key that is free now";
    // Closing the other copy's input lets it end, so waitForFinished can return.
    second.closeWriteChannel();
    ASSERT_TRUE(second.waitForFinished());
    EXPECT_EQ(db.conn().select("SELECT SITEKEY, FILENAME FROM SITEINFO ORDER BY SITEKEY")->rows,
              (std::vector<QVector<QVariant>>{{1LL, "First instance test"}, {2LL, "Second instance"}}));
    EXPECT_EQ(main().trvAnalysis->node("KEY1")->text(0), "First instance test");
}

TEST_F(WholeProgram, RunAnalysisStoresEveryRowsResultsAndShowsTheTenWindowsCascaded)
{
    // The run goes through the menu on a saved analysis. createAnalysis has already pressed Save,
    // which the run needs because Run is off while edits are unsaved.
    const qint32 key = createAnalysis();
    choose(main().mnuRunAnalysis);

    // Every constituent row holds its results; the groundwater delisting rows are the analysis's.
    const QVariantList cas = {"71-43-2", "7440-39-3", "7439-92-1"};
    EXPECT_EQ(column("SITECOCS", "CHEMCAS", key), cas);
    EXPECT_EQ(column("SITECOCS", "LMTPTHTO", key),
              QVariantList({"Soil Ingestion", "Air Particulate Inhalation", "Soil Ingestion"}));
    // The checks only require a value, not a particular one, for each of the four result columns
    // in every row.
    for (const char* result : {"GWINGh", "SOILINGh", "GWMaxINGsh", "LMTTOTAL"})
        for (const QVariant& v : column("SITECOCS", result, key))
            EXPECT_FALSE(v.isNull()) << result;
    EXPECT_EQ(column("GWDelisting", "ChemCas", key), cas);
    EXPECT_EQ(column("GWDelisting", "GWLimitingPathway", key).size(), 3);

    // The input windows are minimised; the own chemicals at 0 and the altered properties at 330
    // (both empty here) lead the run's cascade, the ten result windows follow, the last in front.
    EXPECT_EQ(site()->windowStateCode(), FormWindow::vbMinimized);
    EXPECT_EQ(cocs()->windowStateCode(), FormWindow::vbMinimized);
    // The two list windows lead the cascade at 0 and 330 twips, with a 15-twip tolerance, and both
    // are empty because the constituents are all table chemicals with unaltered properties.
    for (const auto& [name, place] : {std::pair{"frmCusCOC", 0}, std::pair{"frmChngChems", 330}}) {
        FormWindow* w = Forms::find(name);
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(w->frame()->isVisible());
        EXPECT_NEAR(w->leftTwips(), place, 15);
        EXPECT_NEAR(w->topTwips(), place, 15);
        EXPECT_EQ(firstColumnOf(*w), QStringList());
    }
    const QStringList names = {"Benzene", "Barium", "Lead"};
    const QStringList withTotals = names + QStringList{"All Waste Constituents"};
    // The expected first columns in kForwardWindows order. One window lists benzene, lead, barium;
    // frmTCSSResults is empty; the aggregate window adds two total rows.
    const std::vector<QStringList> firstColumns = {
        names,
        withTotals,
        withTotals,
        {"Benzene", "Lead", "Barium"},
        withTotals,
        withTotals,
        names,
        names
            + QStringList{"All Waste Constituents Excluding Non-detect Risk",
                          "All Waste Constituents Including Non-detect Risk"},
        {},
        names};
    for (int i = 0; i < kForwardWindows.size(); ++i) {
        SCOPED_TRACE(qPrintable(kForwardWindows[i]));
        FormWindow* w = Forms::find(kForwardWindows[i]);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->frame()->isVisible());
        EXPECT_EQ(w->windowStateCode(), FormWindow::vbNormal);
        // The cascade continues after the two lists: window i sits at 660 + 330 × i.
        // frmLimitResults is at 660 and frmExceedResults, the tenth, at 660 + 330 × 9 = 3630.
        EXPECT_NEAR(w->leftTwips(), 660 + 330 * i, 15);
        EXPECT_NEAR(w->topTwips(), 660 + 330 * i, 15);
        EXPECT_EQ(firstColumnOf(*w), firstColumns[size_t(i)]);
    }
    EXPECT_EQ(main().mdiArea->activeSubWindow(), Forms::find("frmExceedResults")->frame());
    // The screenshot goes into the build folder and is only checked for being written, not
    // compared.
    const QString shots = QDir(QStringLiteral(TOVI_BINARY_DIR)).filePath("screenshots");
    ASSERT_TRUE(QDir().mkpath(shots));
    EXPECT_TRUE(main().grab().save(QDir(shots).filePath("whole_program_results.png")));
    EXPECT_EQ(rowOf(*Forms::find("frmLimitResults"), 0),
              QStringList({"Benzene", "71-43-2", "3.28E-02", "GW Inhalation", "1.22E+03", "Soil Ingestion"}));

    // Export to Table writes the active window's table.
    const QString table = QDir(db.folder()).filePath("exceedances.txt");
    // The scripted file dialog answers with this path. The export writes the active window,
    // frmExceedResults, as tab-separated lines ending in CR LF.
    files.answer(table, 2);
    choose(main().mnuExportTable);
    QFile text(table);
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Splitting on CR LF and dropping empty pieces ignores a trailing line end. The second line of
    // the four is benzene's row.
    const QStringList lines = QString::fromLatin1(text.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].startsWith("Benzene\t71-43-2\t5.00E-01\t3.28E-02\tGW Inhalation")) << qPrintable(lines[1]);

    // The run from the menu leaves the constituent window's bar at a third; its own button's run
    // empties it afterwards.
    QProgressBar* bar = cocs()->ProgressBar1;
    // The menu run leaves the bar at 33. A value-changed handler records the highest value of the
    // button run, and setValue(0) first resets it so that only that run's values count.
    EXPECT_EQ(bar->value(), 33);
    choose(main().mnuShowSiteCOCs);
    int highest = 0;
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&highest](int v) { highest = std::max(highest, v); });
    bar->setValue(0);
    click(cocs()->cmdRunTOVI);
    EXPECT_EQ(highest, 33);
    EXPECT_EQ(bar->value(), 0);
    // The repeated run puts frmExceedResults back at 3630 twips, the same cascade place as the
    // first run.
    EXPECT_NEAR(Forms::find("frmExceedResults")->leftTwips(), 3630, 15);

    // A save that keeps the rows keeps the windows; one that deletes a row clears the results and
    // closes them all, an impoundment's surface windows too.
    choose(main().mnuShowSiteCOCs);
    // The analysis becomes an impoundment before the saves, so the closing also has to cover the
    // surface result windows.
    site()->optSurfaceImpoundment->click();
    // The first pass answers No to the delete and saves with the main Save: the rows stay and so
    // do the result windows. The second answers Yes and saves with the constituent window's
    // button: a row is gone and the windows are closed.
    for (const bool deleteRow : {false, true}) {
        cocs()->grdSiteCOCs->selectRow(0);
        messages.expect("Confirm Delete", deleteRow ? vbYes : vbNo);
        click(cocs()->cmdDelete);
        // Renaming the analysis each pass gives both saves an edit to store.
        typeInto(site()->txtFileName, "Renamed");
        click(deleteRow ? cocs()->cmdUpdateSiteCOCs : main().cmdSave);
        for (const char* name : {"frmExceedResults", "frmTotalResultsHQ"})
            EXPECT_EQ(Forms::find(name) != nullptr, !deleteRow) << name;
    }
}

TEST_F(WholeProgram, TheWindowsOwnButtonsLeadThroughTheStepsAndTheMenusRetileAndCloseTheResults)
{
    click(main().cmdNew);
    const AnalysisInputs in;
    fillAnalysisWindow(in);
    frmSiteWMU& w = *site();

    // Update Information stores steps 1 to 3 and rewrites the tree group and the caption.
    click(w.cmdUpdateSiteInfo);
    EXPECT_EQ(treeGroup(1).value(0), in.name);
    EXPECT_EQ(treeGroup(1).value(4), "City: " + in.city);
    EXPECT_TRUE(main().windowTitle().startsWith("TOVI v.3.0 - RCRA Subtitle D Quarvel Program [" + in.name + "]"));
    EXPECT_FALSE(main().cmdSave->isEnabled());
    EXPECT_TRUE(main().cmdCopy->isEnabled());

    // To Steps 4-5, the constituents stored by their own button, the run by its own button.
    click(w.cmdNext);
    EXPECT_FALSE(isShown("frmSiteWMU"));
    EXPECT_TRUE(isShown("frmSiteCOCs"));
    for (size_t i = 0; i < kConstituents.size(); ++i)
        chooseChemical(int(i), kConstituents[i]);
    // The constituent window's own button stores the grid rows under key 1 and leaves Save off.
    click(cocs()->cmdUpdateSiteCOCs);
    EXPECT_EQ(column("SITECOCS", "CHEMNAME", 1), QVariantList({"Benzene", "Barium", "Lead"}));
    EXPECT_FALSE(main().cmdSave->isEnabled());
    click(cocs()->cmdRunTOVI);
    EXPECT_NEAR(Forms::find("frmLimitResults")->leftTwips(), 660, 15);
    // After the run the main window's pointer is back to the arrow.
    EXPECT_EQ(mousePointer(&main()), vbArrow);

    // Show/Retile Results, with the analysis window maximised in front: the altered properties at
    // 0, the ten after it in their cascade, in the size they open with; the own chemicals stay.
    choose(main().mnuSiteInfo);
    // The own-chemicals list is moved away first, so the later check shows that retiling leaves it
    // where the user put it.
    Forms::find("frmCusCOC")->moveTwips(1000, 2000);
    choose(main().mnuResults);
    EXPECT_EQ(Forms::find("frmChngChems")->windowStateCode(), FormWindow::vbNormal);
    EXPECT_EQ(Forms::find("frmChngChems")->leftTwips(), 0);
    EXPECT_NEAR(Forms::find("frmCusCOC")->leftTwips(), 1000, 15);
    for (int i = 0; i < kForwardWindows.size(); ++i) {
        SCOPED_TRACE(qPrintable(kForwardWindows[i]));
        FormWindow* r = Forms::find(kForwardWindows[i]);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->windowStateCode(), FormWindow::vbNormal);
        // After retiling, frmChngChems is at 0 and the ten follow at 330 × (i + 1), from 330 to
        // 3300, each at its opening width of 9255 twips.
        EXPECT_NEAR(r->leftTwips(), 330 * (i + 1), 15);
        EXPECT_NEAR(r->topTwips(), 330 * (i + 1), 15);
        EXPECT_NEAR(r->widthTwips(), 9255, 15);
    }
    // Show Delisting Level Analysis the same way: the seven windows, empty without a delisting run.
    choose(main().mnuSiteInfo);
    choose(main().mnuDelistingLevel);
    for (int i = 0; i < kDelistingWindows.size(); ++i) {
        SCOPED_TRACE(qPrintable(kDelistingWindows[i]));
        FormWindow* r = Forms::find(kDelistingWindows[i]);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->windowStateCode(), FormWindow::vbNormal);
        // The delisting windows are placed at 300 × i, like a delisting run, but are empty because
        // Command1 was never pressed here.
        EXPECT_NEAR(r->leftTwips(), 300 * i, 15);
        EXPECT_EQ(firstColumnOf(*r), QStringList());
    }
    // Close Results Screens of a landfill closes all eleven, not the own chemicals.
    choose(main().mnuCloseResults);
    // The ten forward windows plus frmChngChems make the eleven that Close Results Screens closes.
    for (const QString& name : kForwardWindows + QStringList{"frmChngChems"})
        EXPECT_EQ(Forms::find(name), nullptr) << qPrintable(name);
    EXPECT_NE(Forms::find("frmCusCOC"), nullptr);

    // Back to steps 1 to 3; the window's close box closes the analysis after its question.
    choose(main().mnuShowSiteCOCs);
    click(cocs()->cmdBack);
    EXPECT_TRUE(isShown("frmSiteWMU"));
    EXPECT_FALSE(isShown("frmSiteCOCs"));
    EXPECT_TRUE(w.cmdNext->isEnabled());
    // The scripted box must match this title and text exactly and answers Yes, so the close goes
    // on to close the analysis.
    messages.expect("Close Analysis", vbYes,
                    "Closing this screen will close this analysis.  Do you still want to continue?");
    w.frame()->close();
    // The closed windows are deleted later, so pending deferred deletes are delivered before the
    // lookups that expect null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(db.state.gCurSiteKey, 0);
    EXPECT_EQ(site(), nullptr);
    EXPECT_EQ(cocs(), nullptr);
    // The analysis was stored by Update Information, so its tree group stays after the close.
    EXPECT_EQ(treeGroup(1).value(0), in.name);
    EXPECT_EQ(commandState(main()), noAnalysisOpenState());
}

// ---- 2a. The user's own chemical and DAF curve -------------------------------------------

TEST_F(WholeProgram, AnOwnChemicalAndCurveEnteredInTheEditorAreChosenRunAndListed)
{
    choose(main().mnuEditCOCDAF);
    // The editor is held by reference. The check at the end shows the run leaves that same window
    // loaded.
    const auto& editor = *static_cast<frmCusCOSAndDAF*>(Forms::find("frmCusCOSAndDAF"));
    QVariantMap own = kBarium;
    own["CHEMNAME"] = "Widgetane";
    own["CHEMCAS"] = "999-01-1";
    // Every property of the barium row, with a new name and CAS, is typed as text into row 0 at
    // the column index the Cus_COCS table gives for the key.
    for (auto it = own.begin(); it != own.end(); ++it)
        typeInCell(*editor.SSDBGrid1, 0, cusCocsTable().columnIndex(it.key()), it.value().toString());
    // Moving the current cell to the next row leaves the typed row. The counts below expect one
    // stored chemical, so each row is stored by this point.
    editor.SSDBGrid1->setCurrentCell(1, 0);
    // Entered with falling concentrations: the lookups read a curve in concentration order.
    const QStringList dafs = {"1000", "1", "0.001"};
    for (int r = 0; r < dafs.size(); ++r) {
        const QStringList typed = {"999-01-1", dafs[r], "37", "37", dafs[r], "37", "37"};
        for (int c = 0; c < typed.size(); ++c)
            typeInCell(*editor.SSDBGrid2, r, c, typed[c]);
        editor.SSDBGrid2->setCurrentCell(r + 1, 0);
    }
    EXPECT_EQ(db.count("Cus_COCS"), 1);
    EXPECT_EQ(db.count("Cus_DAFs"), 3);

    click(main().cmdNew);
    fillAnalysisWindow({});
    choose(main().mnuShowSiteCOCs);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices. The signal is
    // emitted by hand so that the window switches its chemical source as a user pick would.
    cocs()->cmbDataSource->setCurrentIndex(1);
    emit cocs()->cmbDataSource->activated(1);
    // The grid now lists the own chemicals, so "Widg" completes to Widgetane and its CAS number.
    chooseChemical(0, {"Widg", false, "Widgetane", "999-01-1", "2", "40", false, false});
    click(main().cmdSave);
    choose(main().mnuRunAnalysis);

    const FormWindow& list = *Forms::find("frmCusCOC");
    EXPECT_EQ(gridRow(*list.findChild<DataGrid*>("SSOleDBGrid1"), 0).mid(0, 3),
              QStringList({"Widgetane", "999-01-1", "2.00E+00"}));
    EXPECT_EQ(list.findChild<DataGrid*>("SSOleDBGrid2")->grid().dataRowCount(), 3);
    const QStringList screen = rowOf(*Forms::find("frmTCLPResultsScreen"), 0);
    EXPECT_EQ(screen.value(0), "Widgetane");
    // The DAF column of the screening window shows 37, the factor typed on the own curve.
    EXPECT_EQ(screen.value(3), "3.70E+01") << "the delisting level's DAF comes from the own curve";
    EXPECT_GT(field("SITECOCS", "GWINGh", db.state.gCurSiteKey).toDouble(), 0) << "a well concentration from it";
    // frmChngChems lists altered table properties. The own chemical is not in the COCS table, so
    // the list stays empty.
    EXPECT_EQ(firstColumnOf(*Forms::find("frmChngChems")), QStringList()) << "not in the chemical table";
    EXPECT_EQ(Forms::find("frmCusCOSAndDAF"), &editor) << "the run leaves the editor open";

    // The list has no export of its own.
    main().mdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(list.frame()));
    messages.expect("Unable to Export");
    choose(main().mnuExportTable);
    // done() confirms that every expected message was shown.
    EXPECT_TRUE(messages.done());
}

// ---- 3. The delisting-level run -----------------------------------------------------------

TEST_F(WholeProgram, CalculateDelistingLevelsFillsOneRowPerChemicalAndShowsTheSevenWindows)
{
    const qint32 key = createAnalysis();
    choose(main().mnuSiteInfo);
    frmSiteWMU& w = *site();
    // The tree texts and command state are taken before Command1, to show afterwards that the
    // delisting run changed neither.
    const QStringList tree = treeGroup(key);
    const CommandState commands = commandState(main());
    click(w.Command1);

    // One row per chemical of the chemical table, in name order, whatever the constituents are.
    EXPECT_EQ(db.count("DelistCOCS"), 3);
    // Rows follow the chemical table in name order, so barium comes before benzene. Each row is
    // computed at a TCLP concentration of 1.0, not at the analysis's own concentrations.
    EXPECT_EQ(column("DelistCOCS", "CHEMNAME", key), QVariantList({"Barium", "Benzene", "Lead"}));
    EXPECT_EQ(column("DelistCOCS", "TCLPCONC", key), QVariantList({1.0, 1.0, 1.0}));
    // The sizes are asserted before indexing, so that a short result fails instead of reading past
    // the list.
    ASSERT_GT(column("DelistCOCS", "GWINGsr", key).size(), 1);
    ASSERT_FALSE(column("DelistCOCS", "GWINGsh", key).isEmpty());
    EXPECT_FALSE(column("DelistCOCS", "GWINGsr", key)[1].isNull());
    EXPECT_FALSE(column("DelistCOCS", "GWINGsh", key)[0].isNull());

    // The seven windows in the run's order, 300 twips apart, the last in front; the input
    // windows minimised; the button changed no command, tree text or caption.
    const std::vector<QStringList> firstColumns = {{"Barium", "Benzene", "Lead"},
                                                   {"Barium", "Lead"},
                                                   {"Benzene"},
                                                   {"Barium", "Lead"},
                                                   {"Benzene"},
                                                   {"Barium", "Lead"},
                                                   {"Benzene"}};
    for (int i = 0; i < kDelistingWindows.size(); ++i) {
        SCOPED_TRACE(qPrintable(kDelistingWindows[i]));
        FormWindow* window = Forms::find(kDelistingWindows[i]);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->frame()->isVisible());
        EXPECT_EQ(window->windowStateCode(), FormWindow::vbNormal);
        EXPECT_NEAR(window->leftTwips(), 300 * i, 15);
        EXPECT_NEAR(window->topTwips(), 300 * i, 15);
        EXPECT_EQ(firstColumnOf(*window), firstColumns[size_t(i)]);
    }
    EXPECT_EQ(main().mdiArea->activeSubWindow(), Forms::find("frmGWCarc")->frame());
    EXPECT_EQ(w.windowStateCode(), FormWindow::vbMinimized);
    EXPECT_EQ(cocs()->windowStateCode(), FormWindow::vbMinimized);
    // The analysis window's progress bar is hidden again when the run ends.
    EXPECT_FALSE(w.ProgressBar1->isVisible());
    EXPECT_EQ(treeGroup(key), tree);
    EXPECT_EQ(commandState(main()), commands);
}

// ---- Printing ----------------------------------------------------------------------------

TEST_F(WholeProgram, PrintingEveryTableOfARunAnalysisMakesOnePdfWithTheHeadingsInListOrder)
{
    createAnalysis();
    choose(main().mnuRunAnalysis);
    choose(main().mnuSiteInfo);
    click(site()->Command1);
    // Results are closed before printing, so the print has to load each result table itself,
    // hidden.
    choose(main().mnuCloseResults);

    const QString pdf = QDir(db.folder()).filePath("analysis.pdf");
    ScriptedPrintDialogs dialogs(pdf);
    dialogs.answer(true, true);
    // Runs inside the print window's modal loop, as in printToPdf. Besides the select-all box,
    // entry 2 is ticked explicitly. A screenshot of the window is saved before Print.
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<frmPrint*>(QApplication::activeModalWidget());
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w->chkSelectAll, Qt::LeftButton);
        w->lstPrint->item(2)->setCheckState(Qt::Checked);
        const QString shots = QDir(QStringLiteral(TOVI_BINARY_DIR)).filePath("screenshots");
        EXPECT_TRUE(QDir().mkpath(shots) && w->grab().save(QDir(shots).filePath("print_window.png")));
        QTest::mouseClick(w->cmdPrint, Qt::LeftButton);
    });
    QMdiSubWindow* front = main().mdiArea->activeSubWindow();
    choose(main().mnuPrint);
    // No modal window is left open, and the MDI front window is unchanged by the tables loaded and
    // closed for printing.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(main().mdiArea->activeSubWindow(), front)
        << "the windows closed after printing change no window in front";
    // The scripted print answers two dialogs, as set by answer(true, true).
    EXPECT_EQ(dialogs.dialogsShown(), 2);

    // Every table this program has, each heading the first text of its pages, in list order.
    QStringList headings = {"Site and WMU Information"};
    // Entry 0 is the site heading already in the list. Each window is loaded to read its title and
    // unloaded again when it was not loaded before, so the loop leaves the window set as printing
    // left it.
    for (int i = 1; i < printItems().size(); ++i) {
        const QString& name = printItems()[i].window;
        const bool loaded = Forms::isLoaded(name);
        if (FormWindow* w = loadForm(name)) {
            headings << w->windowTitle();
            // Printing must leave each table window loaded as it found it; only frmCOCs is allowed
            // to be unloaded by the printing.
            EXPECT_TRUE(loaded || name == "frmCOCs") << qPrintable(name) << " stays loaded after printing";
            if (!loaded)
                w->unload();
        }
    }
    EXPECT_GE(headings.size(), 19);
    // pdfTableHeadings must return the headings in this same order, which is the print list's
    // order.
    EXPECT_EQ(pdfTableHeadings(pdf, headings), headings);
    EXPECT_FALSE(Forms::isLoaded("frmPrintSiteWMU"));
    EXPECT_TRUE(Forms::find("frmLimitResults")->frame()->isHidden()) << "a table loaded to print stays hidden";
}

TEST_F(WholeProgram, ANeverSavedAnalysisPrintsItsInputsAndTheTargetsOfItsResultTables)
{
    // Only New has been pressed, so the analysis has no key in SITEINFO. The print must still
    // produce the inputs page and the two screening tables.
    click(main().cmdNew);
    const QString pdf = printToPdf("new.pdf");
    QStringList headings = {"Site and WMU Information"};
    for (const char* name : {"frmTCLPResultsScreen", "frmTotalResultsScreen"})
        headings << loadForm(name)->windowTitle();
    const QStringList printed = pdfTableHeadings(pdf, headings);
    for (const QString& heading : headings)
        EXPECT_TRUE(printed.contains(heading)) << qPrintable(heading);
}

TEST_F(WholeProgram, ANeverSavedAnalysisPrintsTheUnitTypeItsWindowShows)
{
    click(main().cmdNew);
    typeInto(site()->txtFileName, "Slag pile");
    typeInto(site()->txtVolume, "1200");
    // New keeps Landfill; then the other option.
    for (QRadioButton* option : {site()->optLandfill, site()->optSurfaceImpoundment}) {
        click(option);
        // Only entry 0, the inputs page, is printed. After each option is clicked, the PDF text
        // must show the option's label after "WMU Type:", bounded by whitespace.
        const QString text = pdfPageTexts(printToPdf(option->objectName() + ".pdf", {0})).join('\n');
        EXPECT_TRUE(text.contains(QRegularExpression("WMU Type:\\s+" + option->text() + "\\s"))) << qPrintable(text);
    }
}

TEST_F(WholeProgram, ADelistingTableOfAnotherAnalysisPrintsUnderThatAnalysissName)
{
    // The first analysis gets a delisting run and is closed. The second, open while printing,
    // never runs one.
    createAnalysis();
    choose(main().mnuSiteInfo);
    click(site()->Command1);
    click(main().cmdClose);
    AnalysisInputs second;
    second.name = QStringLiteral("Second Site");
    createAnalysis(second);
    // The printed delisting table carries the first analysis's rows and name, not the open
    // analysis's.
    const QString text = pdfPageTexts(printToPdf("levels.pdf", {14})).join('\n');
    EXPECT_TRUE(text.contains("Benzene"));
    EXPECT_TRUE(text.contains("Results for Analysis: Mill Creek Landfill"));
    EXPECT_FALSE(text.contains("Second Site"));
}

// The constituent table and the whole chemical table, each wider than a page: every caption and
// cell is printed, and no text is smaller than 7 pt (the heading is 12 pt).
TEST_F(WholeProgram, TheWideTablesPrintEveryRowAndColumnInLegibleText)
{
    createAnalysis();
    // Whitespace is removed from both sides, so captions and cells wrapped across lines in the PDF
    // still match.
    const auto squeezed = [](QString text) { return text.remove(QRegularExpression("\\s")); };
    for (const auto& [item, name] : {std::pair{1, "frmSiteCOCs"}, std::pair{2, "frmCOCs"}}) {
        SCOPED_TRACE(name);
        const QString pdf = printToPdf(QStringLiteral("%1.pdf").arg(item), {item});
        // The smallest text must reach 7 pt, with a small margin for rounding in the reported
        // size. The 12 is passed as the heading size.
        EXPECT_GT(pdfSmallestTextPoints(pdf, 12), 6.95);
        const QString printed = squeezed(pdfPageTexts(pdf).join(QString()));
        // Every caption and every shown cell of the window's grid must appear somewhere in the
        // printed text.
        const GridModel& grid = loadForm(name)->findChild<DataGrid*>()->grid();
        for (int c = 0; c < grid.columnCount(); ++c) {
            EXPECT_TRUE(printed.contains(squeezed(grid.columns()[c].caption))) << c;
            for (int r = 0; r < grid.dataRowCount(); ++r)
                EXPECT_TRUE(printed.contains(squeezed(grid.displayText(r, c)))) << r << ',' << c;
        }
    }
}

// ---- 4. Close, Open, Copy, Export, Delete, Import, Update Analyses ------------------------

TEST_F(WholeProgram, ClosedAnalysisOpensWithItsValuesAndIsCopiedExportedDeletedAndImported)
{
    const AnalysisInputs in;
    const qint32 key = createAnalysis(in);
    choose(main().mnuRunAnalysis);

    // Close with nothing unsaved asks nothing.
    click(main().cmdClose);
    EXPECT_EQ(db.state.gCurSiteKey, 0);
    EXPECT_EQ(site(), nullptr);
    EXPECT_EQ(cocs(), nullptr);
    EXPECT_EQ(Forms::find("frmLimitResults"), nullptr);
    EXPECT_EQ(commandState(main()), noAnalysisOpenState());
    EXPECT_EQ(treeGroup(key).value(0), in.name);

    // A double click on a detail node opens its analysis: both windows show what was typed.
    doubleClickNode(QStringLiteral("KEY%1d").arg(key));
    ASSERT_NE(site(), nullptr);
    ASSERT_NE(cocs(), nullptr);
    EXPECT_EQ(db.state.gCurSiteKey, key);
    EXPECT_TRUE(isShown("frmSiteWMU"));
    EXPECT_TRUE(isShown("frmSiteCOCs"));
    // Opening shows both input windows, with the constituent window in front.
    EXPECT_EQ(main().mdiArea->activeSubWindow(), cocs()->frame());
    EXPECT_TRUE(main().windowTitle().startsWith("TOVI v.3.0.35 - RCRA Subtitle D Quarvel Program [" + in.name + "]"));
    EXPECT_EQ(shownInputs(*site()), expectedInputs(in));
    const GridModel& grid = cocs()->grdSiteCOCs->grid();
    ASSERT_EQ(grid.dataRowCount(), 3);
    for (int r = 0; r < 3; ++r) {
        const Constituent& c = kConstituents[size_t(r)];
        SCOPED_TRACE(qPrintable(c.name));
        EXPECT_EQ(grid.index(r, kColChemName).data().toString(), c.name);
        EXPECT_EQ(grid.index(r, kColChemCas).data().toString(), c.cas);
        // Concentrations are compared as raw values, not as the grid's formatted text, so "2" and
        // 2.0 match.
        EXPECT_EQ(grid.index(r, kColTclpConc).data(RawValueRole).toDouble(), c.tclp.toDouble());
        EXPECT_EQ(grid.index(r, kColTotConc).data(RawValueRole).toDouble(), c.total.toDouble());
        EXPECT_EQ(grid.index(r, kColDlTclp).data(Qt::CheckStateRole).toInt() == Qt::Checked, c.tclpLimit);
        EXPECT_EQ(grid.index(r, kColDlTotal).data(Qt::CheckStateRole).toInt() == Qt::Checked, c.totalLimit);
    }
    // The constituent window ends its load with a save: the analysis is open and saved, so it can
    // be copied.
    EXPECT_EQ(commandState(main()), analysisOpenedState());

    // Copy of the open analysis, whichever node is highlighted.
    click(main().cmdCopy);
    // The copy takes the next key, key + 1 (2 here), and "Copy of " plus the name. The open
    // analysis stays the one opened.
    const qint32 copyKey = keyNamed("Copy of " + in.name);
    EXPECT_EQ(copyKey, key + 1);
    EXPECT_EQ(treeGroup(copyKey).value(0), "Copy of " + in.name);
    EXPECT_EQ(column("SITECOCS", "CHEMNAME", copyKey), column("SITECOCS", "CHEMNAME", key));
    EXPECT_EQ(db.state.gCurSiteKey, key);

    // Export of the open analysis.
    const QString file = QDir(db.folder()).filePath("mill creek.TVN");
    files.answer(file);
    click(main().cmdExport);
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    // Only the file's first 11 bytes are checked, the header text.
    EXPECT_TRUE(exported.read(11) == "Version 2.0");
    exported.close();

    // Delete the copy: only with no analysis open.
    click(main().cmdClose);
    clickNode(*main().trvAnalysis, QStringLiteral("KEY%1").arg(copyKey));
    messages.expect("Confirm Delete", vbYes);
    click(main().cmdDelete);
    EXPECT_EQ(main().trvAnalysis->node(QStringLiteral("KEY%1").arg(copyKey)), nullptr);
    EXPECT_EQ(column("SITEINFO", "FILENAME", copyKey), QVariantList());
    EXPECT_EQ(column("SITECOCS", "CHEMNAME", copyKey), QVariantList());
    EXPECT_EQ(commandState(main()), noAnalysisOpenState());

    // Import of the exported file: its name is taken, so the title prompt asks for another.
    files.answer(file, 2);
    // The scripted title prompt answers with a new name, since the file's name is already taken by
    // the stored analysis.
    TitleScript title({[](frmTitle* prompt) {
        EXPECT_EQ(prompt->windowTitle(), "Title for Imported v.2.0 Analysis");
        finishTitle(prompt, "Mill Creek Landfill, imported");
    }});
    click(main().cmdImport);
    const qint32 importKey = keyNamed("Mill Creek Landfill, imported");
    // After the copy with key 2 was deleted, the largest key is 1, so the import takes 1 + 1 = 2,
    // the copy's former key.
    EXPECT_EQ(importKey, copyKey) << "the largest key plus one";
    EXPECT_EQ(treeGroup(importKey).value(0), "Mill Creek Landfill, imported");
    EXPECT_EQ(treeGroup(importKey).mid(1), treeGroup(key).mid(1));
    // Every column apart from the key and the name must equal the exported analysis's.
    for (const char* table : {"SITEINFO", "WMUINFO"})
        EXPECT_EQ(storedRows(table, importKey, allColumnsBut(table, {"SITEKEY", "FILENAME"})),
                  storedRows(table, key, allColumnsBut(table, {"SITEKEY", "FILENAME"})))
            << table;
    // The file carries the constituents' inputs; imported rows hold zero results until a run.
    EXPECT_EQ(storedRows("SITECOCS", importKey, constituentGridFields()),
              storedRows("SITECOCS", key, constituentGridFields()));
    // The file holds no results, so each imported row holds 0.0 until the analysis is run.
    EXPECT_EQ(column("SITECOCS", "GWINGh", importKey), QVariantList({0.0, 0.0, 0.0}));
}

TEST_F(WholeProgram, UpdateAnalysesCopiesEveryAnalysisWithTheCurrentProperties)
{
    AnalysisInputs second;
    second.name = QStringLiteral("Second site");
    // Only the first analysis is run, so only it has GWDelisting rows for its updated copy to
    // carry.
    const qint32 first = createAnalysis();
    choose(main().mnuRunAnalysis);
    click(main().cmdClose);
    const qint32 other = createAnalysis(second);
    click(main().cmdClose);
    EXPECT_TRUE(main().cmdUpdateAnalyses->isEnabled());

    // The chemical table changes; the stored analyses keep their copy of the properties.
    ASSERT_TRUE(db.conn().exec("UPDATE COCS SET CSFO = 0.1 WHERE CHEMCAS = '71-43-2'").ok());
    click(main().cmdUpdateAnalyses);

    const qint32 firstUpdated = keyNamed("Mill Creek Landfill_U");
    const qint32 otherUpdated = keyNamed("Second site_U");
    // Both copies get keys after the largest existing key and the name plus "_U".
    ASSERT_GT(firstUpdated, other);
    ASSERT_GT(otherUpdated, other);
    EXPECT_EQ(column("SITECOCS", "CSFO", first), QVariantList({0.055, 0.0, 0.0}));
    // The copies take the table's values as they are, NULL included.
    EXPECT_EQ(column("SITECOCS", "CSFO", firstUpdated), QVariantList({0.1, QVariant(), QVariant()}));
    EXPECT_EQ(column("SITECOCS", "TCLPCONC", firstUpdated), column("SITECOCS", "TCLPCONC", first));
    // Two analyses and their two copies give four groups of nine nodes, 36 in all.
    EXPECT_EQ(main().trvAnalysis->nodeCount(), 4 * 9);
    EXPECT_EQ(treeGroup(otherUpdated).value(0), "Second site_U");
    EXPECT_EQ(treeGroup(otherUpdated).mid(1), treeGroup(other).mid(1));
    EXPECT_EQ(commandState(main()), noAnalysisOpenState());

    // Opening the copy, whose empty properties the grid shows as 0, keeps the results it copied.
    ASSERT_FALSE(column("GWDelisting", "GWDL", firstUpdated).isEmpty());
    // A checksum of the database before opening, compared afterwards, shows that opening the copy
    // writes nothing, even though its grid shows NULL properties as 0.
    const QByteArray copied = db.checksum();
    doubleClickNode(QStringLiteral("KEY%1").arg(firstUpdated));
    ASSERT_EQ(db.state.gCurSiteKey, firstUpdated);
    EXPECT_EQ(db.checksum(), copied);
}

TEST_F(WholeProgram, RefusedRunLeavesTheEarlierResults)
{
    const qint32 key = createAnalysis();
    choose(main().mnuRunAnalysis);
    // The results and delisting values of the successful run are kept for comparison after the
    // refused run.
    const QList<QVariantList> results = storedRows("SITECOCS", key, forwardResultFields());
    const QVariantList gwDelisting = column("GWDelisting", "GWDL", key);
    ASSERT_FALSE(gwDelisting.isEmpty());

    // The waste volume becomes 0 through the analysis window's own save; the run refuses.
    choose(main().mnuSiteInfo);
    typeInto(site()->txtVolume, "0");
    // The zero volume is stored through the window's own button, so the run reads it from the
    // database.
    click(site()->cmdUpdateSiteInfo);
    EXPECT_EQ(field("WMUINFO", "WASTEVOL", key).toDouble(), 0.0);
    // Set up before the run, so the scripted box answers the refusal with OK.
    messages.expect("Insufficient Data", vbOK, "There is a zero value for the waste volume.");
    choose(main().mnuRunAnalysis);

    // The refused run writes nothing, shows no result window and leaves the analysis window shown
    // with the arrow cursor.
    EXPECT_EQ(storedRows("SITECOCS", key, forwardResultFields()), results);
    EXPECT_EQ(column("GWDelisting", "GWDL", key), gwDelisting);
    for (const QString& name : kForwardWindows)
        EXPECT_EQ(Forms::find(name), nullptr) << qPrintable(name);
    EXPECT_TRUE(isShown("frmSiteWMU"));
    EXPECT_EQ(site()->cursor().shape(), Qt::ArrowCursor);
}

// ---- 5. Closing the program -----------------------------------------------------------------

TEST_F(WholeProgram, ClosingTheMainWindowWithUnsavedEditsOffersToSaveThem)
{
    const qint32 key = createAnalysis();
    choose(main().mnuSiteInfo);
    typeInto(site()->txtCity, "Shelbyville");
    choose(main().mnuShowSiteCOCs);
    // Row 2, lead, gets a new TCLP concentration, so both input windows hold unsaved edits.
    typeInCell(*cocs()->grdSiteCOCs, 2, kColTclpConc, "0.25");
    EXPECT_TRUE(main().cmdSave->isEnabled());

    messages.expect("Save Changes", vbYes, "Do you want to save your changes?");
    // The Yes answer saves both windows' edits before the program closes its connection.
    main().close();
    EXPECT_EQ(db.state.gConn, nullptr) << "the connection closes with the main window";

    // The test opens a new connection and puts it into the shared state, so the fixture's queries
    // can read what the closing save stored.
    Result<std::unique_ptr<Connection>> reopened = Connection::open(db.path());
    ASSERT_TRUE(reopened.ok());
    db.state.gConn = std::move(*reopened);
    EXPECT_EQ(field("SITEINFO", "CITY", key), "Shelbyville");
    EXPECT_EQ(column("SITECOCS", "TCLPCONC", key), QVariantList({0.5, 2.0, 0.25}));
}

TEST_F(WholeProgram, ClosingTheMainWindowAndRefusingTheSaveKeepsTheStoredAnalysis)
{
    const qint32 key = createAnalysis();
    choose(main().mnuSiteInfo);
    typeInto(site()->txtCity, "Shelbyville");

    // Answering No keeps the stored city from createAnalysis and drops the typed one.
    messages.expect("Save Changes", vbNo, "Do you want to save your changes?");
    main().close();

    Result<std::unique_ptr<Connection>> reopened = Connection::open(db.path());
    ASSERT_TRUE(reopened.ok());
    db.state.gConn = std::move(*reopened);
    EXPECT_EQ(field("SITEINFO", "CITY", key), "Springfield");
}

// Constituents saved in a never-saved analysis are not the analysis saved: Save stays on, and
// closing asks; a save that cannot be done (no name yet) keeps the analysis open with its rows.
TEST_F(WholeProgram, ANeverSavedAnalysisStaysUnsavedAfterItsConstituentSaveAndItsCloseAsks)
{
    click(main().cmdNew);
    const qint32 key = db.state.gCurSiteKey;
    choose(main().mnuShowSiteCOCs);
    chooseChemical(0, kConstituents[0]);
    // The constituent window stores its row although the analysis itself has no SITEINFO save.
    // Save stays on and Copy off.
    click(cocs()->cmdUpdateSiteCOCs);
    EXPECT_EQ(column("SITECOCS", "CHEMNAME", key).size(), 1);
    EXPECT_TRUE(main().cmdSave->isEnabled());
    EXPECT_FALSE(main().cmdCopy->isEnabled());

    // The three answers are consumed in order: yes to closing, yes to saving, then the message
    // that the save cannot be done without a name.
    messages.expect("Close Analysis", vbYes).expect("Save Changes", vbYes).expect("Need Site ID");
    cocs()->frame()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(messages.done());
    // The failed save keeps the same key, the analysis windows and the stored constituent row.
    EXPECT_EQ(db.state.gCurSiteKey, key);
    EXPECT_TRUE(uiState().gAnalysisFormsOpen);
    ASSERT_NE(cocs(), nullptr);
    EXPECT_EQ(column("SITECOCS", "CHEMNAME", key).size(), 1);

    // An exit that another copy's write keeps from dropping it keeps the program open.
    std::unique_ptr<Connection> other = std::move(Connection::open(db.path()).value());
    ASSERT_TRUE(other->exec("BEGIN IMMEDIATE") && db.conn().select("PRAGMA busy_timeout = 0"));
    // Refusing the save at exit still needs a write to drop the never-saved analysis. The lock
    // makes it fail, so close() returns false.
    messages.expect("Save Changes", vbNo).expect("Unable to Save");
    EXPECT_FALSE(main().close());
    // Closing the other connection releases its lock before the next close.
    other.reset();
    EXPECT_EQ(column("SITECOCS", "CHEMNAME", key).size(), 1);

    // Refusing the save drops the never-saved analysis, as its close always did.
    messages.expect("Close Analysis", vbYes).expect("Save Changes", vbNo);
    cocs()->frame()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(db.state.gCurSiteKey, 0);
    EXPECT_TRUE(column("SITECOCS", "CHEMNAME", key).isEmpty());
}

// A save asked for at a close question that fails keeps the analysis, or the program, open.
TEST_F(WholeProgram, AFailedSaveAtACloseQuestionClosesNothing)
{
    createAnalysis();
    click(main().cmdClose);
    click(main().cmdNew);
    // The default name equals the stored analysis's name. The new analysis's save then fails at
    // each close question, as the "Unable to Save" answers show.
    AnalysisInputs in;   // the stored analysis's name again
    in.city = QStringLiteral("Shelbyville");
    fillAnalysisWindow(in);
    ASSERT_TRUE(main().cmdSave->isEnabled());
    const qint32 key = db.state.gCurSiteKey;

    messages.expect("Close Analysis", vbYes).expect("Save Changes", vbYes).expect("Unable to Save");
    // After the failed save, the close of the analysis window is not carried out: the window, its
    // key and the typed city remain.
    site()->frame()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(messages.done());
    EXPECT_EQ(db.state.gCurSiteKey, key);
    ASSERT_NE(site(), nullptr);
    EXPECT_EQ(site()->txtCity->text(), "Shelbyville");

    messages.expect("Save Changes", vbYes).expect("Unable to Save");
    // The main window's close also stops on the failed save and leaves the connection open.
    EXPECT_FALSE(main().close());
    ASSERT_TRUE(messages.done());
    EXPECT_NE(db.state.gConn, nullptr);
    EXPECT_EQ(db.state.gCurSiteKey, key);

    messages.expect("Save Changes", vbNo);
    // Refusing the save lets the program close and release its connection.
    EXPECT_TRUE(main().close());
    EXPECT_EQ(db.state.gConn, nullptr);
}

}   // namespace
