/*
 * Keeps the main window's AnalysisHost in one file-scope pointer that setAnalysisHost installs and
 * clears. It starts the forward run through the main window services once typed input is accepted.
 * It also turns the analysis information window's inputs into the SITEINFO and WMUINFO field lists
 * that the Save stores.
 */
#include "ui/main/analysis_host.h"

#include "platform/text/number_parse.h"
#include "platform/ui/forms.h"
#include "ui/main/main_window_services.h"

namespace {
// The single installed host, nullptr until setAnalysisHost runs; AnalysisSession's destructor sets
// it back to nullptr only while it is still the one installed.
AnalysisHost* g_host = nullptr;
}   // namespace

AnalysisHost* analysisHost()
{
    return g_host;
}

void setAnalysisHost(AnalysisHost* host)
{
    g_host = host;
}

void startRiskAnalysis()
{
    // A typed entry that its check refuses stops the run before it starts.
    if (!Forms::acceptTypedInput())
        return;
    // runRiskAnalysis may be left unset, in which case nothing runs.
    if (const auto& run = mainWindowServices().runRiskAnalysis)
        run();
}

FieldValues siteRowValues(qint32 siteKey, const SiteWindowInputs& in)
{
    // No state chosen is stored as an empty text, not as NULL.
    const QString state = in.stateEntry.isEmpty() ? QStringLiteral("") : in.stateEntry.left(2);
    return {
        {QStringLiteral("SITEKEY"), siteKey},        {QStringLiteral("FILENAME"), in.fileName},
        {QStringLiteral("PETNAME"), in.siteId},      {QStringLiteral("PETID"), in.petitionId},
        {QStringLiteral("FACID1"), in.facId1},       {QStringLiteral("FACID2"), in.facId2},
        {QStringLiteral("CITY"), in.city},           {QStringLiteral("STATE"), state},
        {QStringLiteral("ZIPCODE"), in.zipCode},     {QStringLiteral("ANALDATE"), in.submitDate},
        {QStringLiteral("DLSTDATE"), in.delistDate}, {QStringLiteral("USERNAME"), in.userName},
        {QStringLiteral("COMMENTS"), in.comments},   {QStringLiteral("KORRGION"), in.regionIndex},
        {QStringLiteral("WSTEDESC"), in.wasteDesc},  {QStringLiteral("WSTECODE"), in.wasteCode},
    };
}

FieldValues unitRowValues(qint32 siteKey, const SiteWindowInputs& in)
{
    // WMUTYPE is "LF" for a landfill and "SI" for anything else; every number is the leading
    // number of its text, and FLOWRATE alone is narrowed to float.
    return {
        {QStringLiteral("SITEKEY"), siteKey},
        {QStringLiteral("WMUTYPE"), in.landfill ? QStringLiteral("LF") : QStringLiteral("SI")},
        {QStringLiteral("WASTEVOL"), leadingNumber(in.volume)},
        {QStringLiteral("ACTVLIFE"), leadingNumber(in.activeLife)},
        {QStringLiteral("RISKFACT"), leadingNumber(in.riskValue)},
        {QStringLiteral("HQFACT"), leadingNumber(in.hqValue)},
        {QStringLiteral("WVOLUNIT"), in.volumeUnitIndex},
        {QStringLiteral("FLOWRATE"), float(leadingNumber(in.flowRate))},
    };
}
