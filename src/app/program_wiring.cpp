/*
 * Connects menu commands and windows to the rest of the program. installProgramWiring first puts
 * the command functions into the main-window and site-window service tables, then registers a
 * loader for each window under a name. registerWindows keys each loader by the class name from the
 * type's Qt meta-object and builds the window through Forms::get. registerTableWindows does the
 * same, but only compiles for types derived from PrintableTable. main calls installProgramWiring
 * once, after the dialog services are installed and before start-up opens the database and shows
 * the main window.
 */
#include "app/program_wiring.h"

#include "data/admin_password.h"
#include "platform/ui/form_loaders.h"
#include "platform/ui/forms.h"
#include "ui/chemdb/chemical_table_commands.h"
#include "ui/chemdb/frmCOCs.h"
#include "ui/chemdb/frmChngChems.h"
#include "ui/chemdb/frmChngDBProps.h"
#include "ui/chemdb/frmCusCOC.h"
#include "ui/chemdb/frmCusCOSAndDAF.h"
#include "ui/chemdb/frmPassword.h"
#include "ui/common/table_operations.h"
#include "ui/common/window_names.h"
#include "ui/delisting/delisting_run_command.h"
#include "ui/delisting/frmAirCarc.h"
#include "ui/delisting/frmAirExposureDelisting.h"
#include "ui/delisting/frmAirNonCarc.h"
#include "ui/delisting/frmGWCarc.h"
#include "ui/delisting/frmGWNonCarc.h"
#include "ui/delisting/frmGroundwaterDelistingLevel.h"
#include "ui/delisting/frmSoilPathwayDelisting.h"
#include "ui/delisting/frmSurfaceCarc.h"
#include "ui/delisting/frmSurfaceWaterNonCarc.h"
#include "ui/delisting/frmSurfacewaterPathwayDelisting.h"
#include "ui/input/frmPrintSiteWMU.h"
#include "ui/input/frmSiteCOCs.h"
#include "ui/input/frmSiteWMU.h"
#include "ui/input/site_window_services.h"
#include "ui/main/documents.h"
#include "ui/main/file_commands.h"
#include "ui/main/frmTOVIchanges.h"
#include "ui/main/main_window_services.h"
#include "ui/main/run_commands.h"
#include "ui/results/frmAggResults.h"
#include "ui/results/frmExceedResults.h"
#include "ui/results/frmLimitResults.h"
#include "ui/results/frmPrint.h"
#include "ui/results/frmTCLPResultsHQ.h"
#include "ui/results/frmTCLPResultsRisk.h"
#include "ui/results/frmTCLPResultsScreen.h"
#include "ui/results/frmTCSSResults.h"
#include "ui/results/frmTotalResultsHQ.h"
#include "ui/results/frmTotalResultsRisk.h"
#include "ui/results/frmTotalResultsScreen.h"

#include <concepts>

namespace {

// A fold over the pack makes one registerFormLoader call per type, in the order given. The key is
// the meta-object's class name, so renaming a class changes the name its window loads under. An
// empty pack registers nothing.
template <class... T>
void registerWindows()
{
    (registerFormLoader(QString::fromLatin1(T::staticMetaObject.className()), [] { return Forms::get<T>(); }), ...);
}

// Windows that the print window prints.
template <std::derived_from<PrintableTable>... T>
void registerTableWindows()
{
    // The constraint is the only difference from registerWindows: a type not derived from
    // PrintableTable stops the build here instead of being registered.
    registerWindows<T...>();
}

}   // namespace

void installProgramWiring()
{
    MainWindowServices& services = mainWindowServices();
    services.runRiskAnalysis = runRiskAnalysisCommand;
    services.importV1File = importV1FileCommand;
    services.importV2File = importV2FileCommand;
    services.exportV2File = exportV2FileCommand;
    services.updateAnalyses = updateAnalysesCommand;
    services.showChangesNotice = showChangesNoticeDialog;
    services.showChangesDocument = showChangesDocument;
    services.showPrintWindow = showPrintWindow;
    // ScramblePassword gives an optional; when it has no value, callers of the service get an
    // empty text instead.
    services.scramblePassword = [](const QString& password) { return ScramblePassword(password).value_or(QString()); };
    services.showChangeLog = showChangeLog;
    services.replaceChemicalTable = replaceChemicalTableCommand;
    siteWindowServices().runDelistingAnalysis = runDelistingAnalysisCommand;

    // These two are registered without the PrintableTable constraint.
    registerWindows<frmSiteWMU, frmPassword>();
    registerTableWindows<frmSiteCOCs, frmPrintSiteWMU, frmChngDBProps, frmCusCOC, frmChngChems>();
    // These two are not keyed by class name: they use loadReadable under names from windowName,
    // instead of the Forms::get loader.
    registerFormLoader(windowName::frmCOCs, loadReadable<frmCOCs>);
    registerFormLoader(windowName::frmCusCOSAndDAF, loadReadable<frmCusCOSAndDAF>);
    // Ten result windows, all registered as printable tables.
    registerTableWindows<frmLimitResults, frmTCLPResultsHQ, frmTCLPResultsRisk, frmTCLPResultsScreen, frmTotalResultsHQ,
                         frmTotalResultsRisk, frmTotalResultsScreen, frmAggResults, frmTCSSResults, frmExceedResults>();
    // Seven windows from the delisting set, also registered as printable tables.
    registerTableWindows<frmSoilPathwayDelisting, frmAirNonCarc, frmAirCarc, frmSurfaceWaterNonCarc, frmSurfaceCarc,
                         frmGWNonCarc, frmGWCarc>();
    // Loadable by name, as every window is, although no command shows them.
    registerTableWindows<frmGroundwaterDelistingLevel, frmSurfacewaterPathwayDelisting, frmAirExposureDelisting>();
}
