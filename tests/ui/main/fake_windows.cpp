#include "fake_windows.h"

#include "data/program_state.h"
#include "data/schema.h"
#include "platform/ui/form_loaders.h"
#include "platform/ui/forms.h"
#include "platform/ui/message_box.h"
#include "ui/common/table_operations.h"
#include "ui/common/ui_state.h"
#include "ui/main/analysis_host.h"

#include <QPushButton>

namespace {

// Text and object name are both the given name, so later code can find the button with findChild
// by that name; the parent widget owns it.
QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(QString::fromLatin1(name), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

class frmSiteWMU : public FormWindow, public SiteInputWindow {
    Q_OBJECT
public:
    frmSiteWMU()
    {
        setWindowTitle(QStringLiteral("Analysis Information and Control Settings (Steps 1 - 3)"));
        // editSiteWindow and markSaved look these names up with findChild and use the result
        // directly, so each of them must exist here.
        for (const char* name : {"cmdUpdateSiteInfo", "cmdCancel", "cmdNext"})
            button(this, name);
    }
    SiteWindowInputs siteInputs() const override { return fakeSite().inputs; }
    // Shows the same message box the real check shows, but only when the test sets numbersPass to
    // false, then returns that chosen answer.
    bool checkNumericInputs() override
    {
        if (!fakeSite().numbersPass)
            MsgBox(QStringLiteral("You have entered an invalid character into this input field.  Please ensure that "
                                  "you have entered only numbers."),
                   vbCritical, QStringLiteral("Invalid Input"));
        return fakeSite().numbersPass;
    }
    void focusFileName() override {}

protected:
    // With a current site key (above zero), an empty site or WMU recordset gets a new record so
    // the window has a row to edit; then the analysis windows are flagged open and the load is
    // counted.
    void formLoad() override
    {
        ProgramState& st = programState();
        if (st.gCurSiteKey > 0 && st.gRsSiteInfo.recordCount() == 0)
            st.gRsSiteInfo.addNew();
        if (st.gCurSiteKey > 0 && st.gRsWmuInfo.recordCount() == 0)
            st.gRsWmuInfo.addNew();
        uiState().gAnalysisFormsOpen = true;
        ++fakeSite().loads;
    }
    // With no analysis host installed the window always closes; otherwise the host's
    // askToCloseAnalysis decides.
    bool queryUnload() override { return !analysisHost() || analysisHost()->askToCloseAnalysis(); }
};

class frmSiteCOCs : public FormWindow, public ConstituentInputWindow {
    Q_OBJECT
public:
    frmSiteCOCs()
    {
        setWindowTitle(QStringLiteral("Select Chemicals of Concern to be Modeled (Steps 4 & 5)"));
        for (const char* name : {"cmdUpdateSiteCOCs", "cmdCancel"})
            button(this, name);
    }
    // The window's save shows it in every outcome; duplicates put it in its edited state.
    bool checkConstituentRows() override
    {
        showForm();
        if (fakeConstituents().unique)
            return true;
        MsgBox(QStringLiteral("This record already exists.  Please ensure that all COCs have at least one unique "
                              "field.  You won't be allowed to Update the Site COCs until each chemical is unique."),
               vbInformation, QStringLiteral("Duplicate"));
        // On a duplicate, Update and Cancel are enabled again and the main window is marked edited
        // with its run commands off, before false is returned.
        editConstituentWindow();
        return false;
    }
    // A set storeFailure takes precedence over the rows; otherwise the rows come from casNumbers
    // through fakeConstituentRows.
    Result<ConstituentRows> constituentRows() const override
    {
        if (fakeConstituents().storeFailure)
            return *fakeConstituents().storeFailure;
        return fakeConstituentRows();
    }
    // Counts the save so a test can see the store got this far, then returns both windows to the
    // saved state.
    void constituentRowsSaved() override
    {
        ++fakeConstituents().savedCalls;
        markSaved();
    }

protected:
    // Ends with the window's save, as the real window's load does: in the saved state.
    void formLoad() override
    {
        markSaved();
        uiState().gAnalysisFormsOpen = true;
        ++fakeConstituents().loads;
    }
    bool queryUnload() override { return !analysisHost() || analysisHost()->askToCloseAnalysis(); }

private:
    // The saved state on the main window: Save off and Copy on unless the analysis information
    // window holds unsaved edits; the run commands on when rows are stored.
    void markSaved()
    {
        for (const char* name : {"cmdUpdateSiteCOCs", "cmdCancel"})
            findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(false);
        // Save turns off only if the site window is not loaded or its Update button is already
        // disabled; after editSiteWindow enables cmdUpdateSiteInfo, a constituent save leaves the
        // main window edited.
        FormWindow* site = Forms::find(QStringLiteral("frmSiteWMU"));
        if (!site || !site->findChild<QWidget*>(QStringLiteral("cmdUpdateSiteInfo"))->isEnabled())
            analysisHost()->markSaved(CommandReach::ButtonsAndToolbar);
        // An empty constituent recordset leaves the run commands as they were rather than turning
        // them off.
        if (programState().gRsSiteCocs.recordCount() > 0)
            analysisHost()->setRunEnabled(true);
    }
};

// A result window: fills itself on load and offers its table for export.
class FakeResultWindow : public FormWindow, public ExportableTable {
    Q_OBJECT
public:
    // Logs "export:" plus the object name, e.g. "export:frmAggResults".
    void ExportToTable() override { resultWindowLog() << QStringLiteral("export:") + objectName(); }

protected:
    // Each load sizes the window, titles it with its object name and logs "load:" plus that name,
    // so tests can check which windows loaded and in what order.
    void formLoad() override
    {
        resize(300, 200);
        setWindowTitle(objectName());
        resultWindowLog() << QStringLiteral("load:") + objectName();
    }
};

// The administrator window: a window of its own, whose unload still needs the database.
class frmPassword : public FormWindow {
    Q_OBJECT
public:
    // Returning false keeps this window out of the main window's child-window area.
    bool isMdiChild() const override { return false; }

protected:
    void formUnload() override
    {
        // Records whether programState().gConn is still set at unload, so a test can check the
        // unload happens before the connection goes.
        resultWindowLog() << (programState().gConn ? QStringLiteral("unload:frmPassword with the database")
                                                   : QStringLiteral("unload:frmPassword without the database"));
    }
};

class frmChngChems : public FakeResultWindow {
    Q_OBJECT
};
class frmLimitResults : public FakeResultWindow {
    Q_OBJECT
};
class frmTCLPResultsHQ : public FakeResultWindow {
    Q_OBJECT
};
class frmTCLPResultsRisk : public FakeResultWindow {
    Q_OBJECT
};
class frmTCLPResultsScreen : public FakeResultWindow {
    Q_OBJECT
};
class frmTotalResultsHQ : public FakeResultWindow {
    Q_OBJECT
};
class frmTotalResultsRisk : public FakeResultWindow {
    Q_OBJECT
};
class frmTotalResultsScreen : public FakeResultWindow {
    Q_OBJECT
};
class frmAggResults : public FakeResultWindow {
    Q_OBJECT
};
class frmTCSSResults : public FakeResultWindow {
    Q_OBJECT
};
class frmExceedResults : public FakeResultWindow {
    Q_OBJECT
};
class frmSoilPathwayDelisting : public FakeResultWindow {
    Q_OBJECT
};
class frmAirNonCarc : public FakeResultWindow {
    Q_OBJECT
};
class frmAirCarc : public FakeResultWindow {
    Q_OBJECT
};
class frmSurfaceWaterNonCarc : public FakeResultWindow {
    Q_OBJECT
};
class frmSurfaceCarc : public FakeResultWindow {
    Q_OBJECT
};
class frmGWNonCarc : public FakeResultWindow {
    Q_OBJECT
};
class frmGWCarc : public FakeResultWindow {
    Q_OBJECT
};

template <class T>
void add()
{
    // The key is the class name from Qt's meta-object, e.g. "frmGWCarc", so each class name here
    // is also the name the program loads the window by; creation waits until the loader is called.
    registerFormLoader(QString::fromLatin1(T::staticMetaObject.className()), [] { return Forms::get<T>(); });
}

// Constituent edits also turn the run commands off, until frmSiteCOCs's markSaved turns them on
// again.
void markMainWindowEdited(bool constituents)
{
    analysisHost()->markEdited(CommandReach::ButtonsAndToolbar);
    if (constituents)
        analysisHost()->setRunEnabled(false);
}

}   // namespace

FakeSiteWindow& fakeSite()
{
    static FakeSiteWindow state;
    return state;
}

ConstituentRows fakeConstituentRows()
{
    // Headers CHEMCAS and CHEMNAME, then one row per CAS number in order: casNumbers {"71-43-2"}
    // gives the row ("71-43-2", "Chemical 71-43-2"); an empty list gives only the headers.
    ConstituentRows rows{{QStringLiteral("CHEMCAS"), QStringLiteral("CHEMNAME")}, {}};
    for (const QString& cas : fakeConstituents().casNumbers)
        rows.rows.push_back({cas, QStringLiteral("Chemical ") + cas});
    return rows;
}

FakeConstituentWindow& fakeConstituents()
{
    static FakeConstituentWindow state;
    return state;
}

QStringList& resultWindowLog()
{
    static QStringList log;
    return log;
}

void installFakeWindows()
{
    // All three shared states are reset before registering, so nothing from an earlier test
    // carries over.
    fakeSite() = {};
    fakeConstituents() = {};
    resultWindowLog().clear();
    add<frmSiteWMU>();
    add<frmSiteCOCs>();
    add<frmPassword>();
    add<frmChngChems>();
    add<frmLimitResults>();
    add<frmTCLPResultsHQ>();
    add<frmTCLPResultsRisk>();
    add<frmTCLPResultsScreen>();
    add<frmTotalResultsHQ>();
    add<frmTotalResultsRisk>();
    add<frmTotalResultsScreen>();
    add<frmAggResults>();
    add<frmTCSSResults>();
    add<frmExceedResults>();
    add<frmSoilPathwayDelisting>();
    add<frmAirNonCarc>();
    add<frmAirCarc>();
    add<frmSurfaceWaterNonCarc>();
    add<frmSurfaceCarc>();
    add<frmGWNonCarc>();
    add<frmGWCarc>();
}

void editSiteWindow()
{
    // When the site window is not loaded no buttons change, but the main window is still marked
    // edited.
    if (FormWindow* site = Forms::find(QStringLiteral("frmSiteWMU"))) {
        site->findChild<QWidget*>(QStringLiteral("cmdUpdateSiteInfo"))->setEnabled(true);
        site->findChild<QWidget*>(QStringLiteral("cmdCancel"))->setEnabled(true);
        site->findChild<QWidget*>(QStringLiteral("cmdNext"))->setEnabled(false);
    }
    markMainWindowEdited(false);
}

void editConstituentWindow()
{
    if (FormWindow* cocs = Forms::find(QStringLiteral("frmSiteCOCs")))
        for (const char* name : {"cmdUpdateSiteCOCs", "cmdCancel"})
            cocs->findChild<QWidget*>(QString::fromLatin1(name))->setEnabled(true);
    markMainWindowEdited(true);
}

#include "fake_windows.moc"
