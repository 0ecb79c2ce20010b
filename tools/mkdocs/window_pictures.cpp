/*
 * Renders pictures of the program's windows by running the real program on a stored example
 * analysis. renderWindowPictures points the settings at the program folder, turns off two start-up
 * settings, and installs a message service that answers and records every message. It then stores
 * the example analysis and starts the main window. It drives the main window's handlers in order:
 * select the analysis, open it, run it, click the site window's Command1, and show the changes
 * document, grabbing each window at a fixed size under its window name. Any recorded message or
 * any null picture turns the whole run into an error.
 */
#include "window_pictures.h"

#include "app/program_wiring.h"
#include "app/startup.h"
#include "data/analysis_rows.h"
#include "data/program_state.h"
#include "platform/ui/form_loaders.h"
#include "platform/ui/forms.h"
#include "platform/ui/message_box.h"
#include "platform/ui/settings.h"
#include "ui/common/window_names.h"
#include "ui/input/frmSiteWMU.h"
#include "ui/main/documents.h"
#include "ui/main/frmMain.h"
#include "ui/main/frmViewDocuments.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QThread>

namespace {

// Messages are answered with the first button and remembered: the example must show none.
class RecordedMessages : public MessageService {
public:
    // The low three bits of style pick the button set, so a yes/no style with an icon flag added
    // still gets vbYes, and every other style gets vbOK.
    int show(const QString& text, int style, const QString& title) override
    {
        texts << title + QStringLiteral(": ") + text;
        return (style & 7) == vbYesNo || (style & 7) == vbYesNoCancel ? vbYes : vbOK;
    }
    QStringList texts;
};

// One example constituent: its CAS number, its TCLP and total concentrations, and whether the TCLP
// value is a non-detect, which is stored in DLTCLP.
struct ExampleConstituent {
    const char* cas;
    double tclp;
    double total;
    bool tclpNotDetected;
};

// Every CAS number here must exist in the chemical table, or storeExampleAnalysis fails.
const ExampleConstituent kExampleConstituents[] = {
    {"7440-38-2", 0.05, 12.0, false}, {"7440-39-3", 1.4, 220.0, false}, {"7440-43-9", 0.02, 4.5, false},
    {"71-43-2", 0.005, 0.4, true},    {"108-88-3", 0.25, 3.0, false},   {"7440-66-6", 0.9, 160.0, false},
};

// Fills the site, unit and constituent rows of an AnalysisRows and stores them as one new analysis
// through a connection it opens itself; the first failing step's error is returned.
Status storeExampleAnalysis(const QString& databasePath)
{
    Result<std::unique_ptr<Connection>> conn = Connection::open(databasePath);
    if (!conn)
        return conn.error();
    AnalysisRows rows;
    // Writes a value into the column that columnOf finds by name in the given table.
    const auto set = [](TableRow& row, const TableDef& table, const QString& column, const QVariant& value) {
        row[columnOf(table, column)] = value;
    };
    const QList<std::pair<QString, QVariant>> site = {{"FILENAME", "Example plating sludge"},
                                                      {"PETNAME", "Example Plating Works"},
                                                      {"PETID", "EX-0001"},
                                                      {"FACID1", "100 Example Road"},
                                                      {"CITY", "Sample City"},
                                                      {"STATE", "IL"},
                                                      {"ZIPCODE", "00000"},
                                                      {"ANALDATE", " Mar-02-2026 "},
                                                      {"DLSTDATE", " Jun-30-2026 "},
                                                      {"USERNAME", "Example analyst"},
                                                      {"COMMENTS", "A small example analysis for the user's guide."},
                                                      {"KORRGION", 4},
                                                      {"WSTEDESC", "Dewatered plating sludge"},
                                                      {"WSTECODE", "F006"}};
    for (const auto& [column, value] : site)
        set(rows.site, siteInfoTable(), column, value);
    const QList<std::pair<QString, QVariant>> unit = {{"WMUTYPE", "LF"},  {"WASTEVOL", 1000.0}, {"WVOLUNIT", 0},
                                                      {"ACTVLIFE", 20.0}, {"RISKFACT", 1e-5},   {"HQFACT", 1.0},
                                                      {"FLOWRATE", 0.0},  {"FLWRUNIT", 0}};
    for (const auto& [column, value] : unit)
        set(rows.unit, wmuInfoTable(), column, value);

    // Each constituent takes the chemical table's property fields plus its name and log Kow, so
    // the stored rows carry the same properties as the chemical table.
    QStringList copied = chemicalPropertyFields();
    copied << QStringLiteral("CHEMNAME") << QStringLiteral("LOGKOW");
    for (const ExampleConstituent& c : kExampleConstituents) {
        Result<QueryRows> chemical =
            (*conn)->select(selectSql(cocsTable(), QStringLiteral("WHERE CHEMCAS = ?")), {QString::fromLatin1(c.cas)});
        if (!chemical)
            return chemical.error();
        if (chemical->rows.empty())
            return Error{kErrFormat,
                         QStringLiteral("The example chemical %1 is not in the chemical table.").arg(c.cas)};
        // Starting from emptyRow leaves every column not set below at that row's default.
        TableRow row = emptyRow(siteCocsTable());
        for (const QString& p : copied)
            row[columnOf(siteCocsTable(), p)] = chemical->rows.front()[columnOf(cocsTable(), p)];
        set(row, siteCocsTable(), "CHEMCAS", QString::fromLatin1(c.cas));
        set(row, siteCocsTable(), "TCLPCONC", c.tclp);
        set(row, siteCocsTable(), "DLTCLP", c.tclpNotDetected);
        set(row, siteCocsTable(), "TOTCONC", c.total);
        set(row, siteCocsTable(), "DLTOTAL", false);
        rows.constituents.push_back(row);
    }
    // Only success matters here; the returned tree group is dropped.
    Result<AnalysisTreeGroup> stored = storeNewAnalysis(**conn, rows);
    if (!stored)
        return stored.error();
    return {};
}

// The viewer draws its pages in the background: waits, at most about two seconds, until the
// first page stands in the window.
QImage viewerFrame(int width, int height)
{
    // Returns a null image when no viewer window is open.
    auto* viewer = dynamic_cast<frmViewDocuments*>(Forms::find(windowName::frmViewDocuments));
    if (viewer == nullptr)
        return QImage();
    viewer->showForm();
    viewer->frame()->move(0, 0);
    viewer->frame()->resize(width, height);
    QWidget* page = viewer->WEXTPDF->view()->viewport();
    // 200 tries with a 10 ms sleep each give the roughly two-second limit; if no dark pixel ever
    // shows, the result is a null image.
    for (int attempt = 0; attempt < 200; ++attempt) {
        QCoreApplication::processEvents();
        // The page's dark text shows once it has been drawn.
        const QImage shown = page->grab().toImage();
        // Checks every second pixel in both directions over the top third of the page, where gray
        // below 80 counts as text. When text is found, the whole viewer frame is grabbed, not just
        // the page.
        for (int y = 0; y < shown.height() / 3; y += 2)
            for (int x = 0; x < shown.width(); x += 2)
                if (qGray(shown.pixel(x, y)) < 80)
                    return viewer->frame()->grab().toImage();
        QThread::msleep(10);
    }
    return QImage();
}

QImage frameOf(const QString& name, int width, int height)
{
    // A null window gives a null image, which renderWindowPictures reports by name at the end.
    FormWindow* window = loadForm(name);
    if (window == nullptr)
        return QImage();
    window->showForm();
    // Puts the window in the normal state first, since a minimized or maximized window would not
    // keep the size set below.
    window->setWindowStateCode(FormWindow::vbNormal);
    window->frame()->move(0, 0);
    window->frame()->resize(width, height);
    // Lets the move, resize and painting take effect before the grab.
    QCoreApplication::processEvents();
    return window->frame()->grab().toImage();
}

}   // namespace

Result<QHash<QString, QImage>> renderWindowPictures(const QString& programFolder)
{
    // The settings folder must be set before the SaveSetting calls below write to it.
    setSettingsFolder(QDir(programFolder).filePath(QStringLiteral("settings")));
    // No changes notice at start-up and no disclosure before the runs.
    for (const auto& [key, value] : {std::pair{"ShowChanges", "No"}, std::pair{"Disclosure", "0"}})
        if (Status s = SaveSetting(QStringLiteral("TOVI"), QStringLiteral("Admin"), QString::fromLatin1(key),
                                   QString::fromLatin1(value));
            !s)
            return s.error();
    RecordedMessages messages;
    setMessageService(&messages);

    ProgramState& state = programState();
    state.programFolder = programFolder;
    // The analysis is stored before the main window starts, so the analysis tree lists it.
    if (Status s = storeExampleAnalysis(state.databasePath()); !s)
        return s.error();
    installProgramWiring();

    QHash<QString, QImage> pictures;
    QPointer<frmMain> main = Main(state);
    if (!main)
        return Error{kErrFile, QStringLiteral("The program did not start: ") + messages.texts.join(QLatin1Char('\n'))};
    main->resize(1120, 760);
    main->trvAnalysis->expandAll();
    main->trvAnalysis->setCurrentItem(main->trvAnalysis->topLevelItem(0));
    // setCurrentItem alone does not run the handler, so the click is called directly to make the
    // main window show the selected analysis.
    main->trvAnalysis_NodeClick();
    QCoreApplication::processEvents();
    pictures.insert(windowName::frmMain, main->grab().toImage());

    // Opening the analysis brings up the input windows that are grabbed next.
    main->cmdOpen_Click();
    pictures.insert(windowName::frmSiteWMU, frameOf(windowName::frmSiteWMU, 900, 690));
    pictures.insert(windowName::frmSiteCOCs, frameOf(windowName::frmSiteCOCs, 1060, 520));

    main->mnuRunAnalysis_Click();
    for (QLatin1StringView name : kForwardResultTables)
        pictures.insert(name, frameOf(name, 1060, 330));

    // If the site window cannot be loaded as a frmSiteWMU, the delisting windows are still
    // grabbed, and any null picture among them fails the check at the end.
    if (auto* site = dynamic_cast<frmSiteWMU*>(loadForm(windowName::frmSiteWMU)))
        site->Command1_Click();
    for (QLatin1StringView name : kDelistingResultWindows)
        pictures.insert(name, frameOf(name, 1060, 420));

    showChangesDocument();
    pictures.insert(windowName::frmViewDocuments, viewerFrame(900, 620));

    main->close();
    // Deleting after close makes sure the main window is destroyed before the message service is
    // removed.
    delete main.data();
    setMessageService(nullptr);
    // The example must run without any message, so even one recorded message fails the whole run.
    if (!messages.texts.isEmpty())
        return Error{kErrFormat, QStringLiteral("The example analysis showed messages:\n")
                                     + messages.texts.join(QLatin1Char('\n'))};
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it)
        if (it.value().isNull())
            return Error{kErrFormat, QStringLiteral("No picture of ") + it.key()};
    return pictures;
}
