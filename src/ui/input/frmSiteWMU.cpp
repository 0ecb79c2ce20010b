/*
 * Edits the inputs of an analysis's steps 1 to 3: petitioner and site details, the waste unit's
 * type, volume, flow rate and active life, and the risk and HQ targets. formLoad fills the
 * controls from programState's site and unit recordsets. Every later edit enables Update and
 * Cancel and disables the way on to Steps 4-5 until the inputs are stored. Number and date boxes
 * are checked when focus moves to another control of the window; m_checking holds these checks off
 * while a message or a returned focus is under way. Update and Calculate store the inputs through
 * saveAnalysisInputs.
 */
#include "ui/input/frmSiteWMU.h"

#include "data/analysis_inputs.h"
#include "data/program_state.h"
#include "data/schema.h"
#include "data/state_list.h"
#include "platform/text/dates.h"
#include "platform/text/number_format.h"
#include "platform/text/number_parse.h"
#include "platform/text/rtf_text.h"
#include "platform/ui/form_loaders.h"
#include "platform/ui/geometry.h"
#include "platform/ui/message_box.h"
#include "ui/common/message_texts.h"
#include "ui/common/ui_state.h"
#include "ui/common/window_names.h"
#include "ui/input/site_window_services.h"
#include "ui/main/analysis_host.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Smallest window size in twips; the layout below is laid out against the width.
constexpr double kMinWidth = 11835;
constexpr double kMinHeight = 9570;

const QString kCaption = QStringLiteral("Analysis Information and Control Settings (Steps 1 - 3)");
const QString kMainCaption = QStringLiteral("TOVI v.3.0 - RCRA Subtitle D Quarvel Program");
const QString kDateErrorText = QStringLiteral(
    "TOVI cannot interpret the date that you input.  Please input the date in an acceptable date format.");
const QString kNeedVolumeText = QStringLiteral("Please enter a waste volume before proceeding to Steps 4 and 5.");
const QString kNeedActiveLifeText = QStringLiteral("Please enter a active life before proceeding to Steps 4 and 5.");
const QString kAnalysisExistsText = QStringLiteral(
    "The 'Analysis Filename' that you entered already exists in the database.  Please choose another name for "
    "this analysis.");
const QString kUpdateErrorText = QStringLiteral(
    "TOVI experienced an error while trying to update and could not update your analysis.  Please verify that "
    "the information is correct and try again.");

// Every caption of the window uses this face and size; headings pass bold.
QFont captionFont(bool bold = false)
{
    QFont f(QStringLiteral("Arial"), 9);
    f.setBold(bold);
    return f;
}

// Geometry given in twips, relative to the widget's parent, as every coordinate of this window is.
void place(QWidget* w, double left, double top, double width, double height)
{
    w->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

// The default height of 255 fits one line of the caption font.
QLabel* label(QWidget* parent, const QString& text, double left, double top, double width, double height = 255,
              bool bold = false)
{
    auto* l = new QLabel(text, parent);
    l->setFont(captionFont(bold));
    place(l, left, top, width, height);
    return l;
}

// Returns the same widget, so that creation, naming and placing chain in one expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLineEdit* textBox(QWidget* parent, const char* name, double left, double top, double width)
{
    auto* box = named(new QLineEdit(parent), name);
    place(box, left, top, width, 300);
    return box;
}

// With an editable list, typed text stays as the current text without becoming an item, and no
// completion runs. Every list starts with no item selected.
QComboBox* listBox(QWidget* parent, const char* name, const QStringList& items, bool editable)
{
    auto* list = named(new QComboBox(parent), name);
    list->addItems(items);
    list->setEditable(editable);
    if (editable) {
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setCompleter(nullptr);
    }
    list->setCurrentIndex(-1);
    return list;
}

// A sunken horizontal rule spanning the window's smallest width, less 300 twips.
QFrame* line(QWidget* parent, const char* name, double top)
{
    auto* l = named(new QFrame(parent), name);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    place(l, 60, top, kMinWidth - 300, 30);
    return l;
}

// Each required mark takes the same object name; the Label19 array tells them apart.
QLabel* requiredMark(QWidget* parent, double left, double top)
{
    auto* mark = named(new QLabel(QStringLiteral("*"), parent), "Label19");
    mark->setFont(captionFont(true));
    mark->setStyleSheet(QStringLiteral("color: red"));
    place(mark, left, top, 150, 255);
    return mark;
}

// A null field shows as an empty box.
QString textOf(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A stored number shown in the general text form; empty without a value.
QString numberText(const QVariant& v)
{
    return v.isNull() ? QString() : generalText(v.toDouble());
}

// The flow rate, held in single precision; "100" without a value.
QString flowRateText(const QVariant& v)
{
    // Note that a new analysis starts its flow-rate box at "10" elsewhere, while a stored null
    // shows as "100".
    return v.isNull() ? QStringLiteral("100") : generalTextSingle(v.toFloat());
}

// The active life to remember from the box: its leading number, 0 (nothing to remember) where
// single precision cannot hold it.
float rememberedLife(const QString& text)
{
    // Example: "1e39" parses beyond the largest single-precision value and gives 0, which
    // optMultiBatch_Click treats as nothing remembered.
    const double life = leadingNumber(trimmedNumberText(text));
    return std::fabs(life) <= double(std::numeric_limits<float>::max()) ? float(life) : 0;
}

// A number of the waste unit row that loading needs.
Result<double> requiredNumber(const Recordset& unit, const char* field)
{
    // A null field becomes a conversion error naming it. loadUnitRow returns that error, and
    // formLoad then keeps it as the load failure.
    const QVariant v = unit.value(QString::fromLatin1(field));
    if (v.isNull())
        return Error{kErrConversion,
                     QStringLiteral("The waste unit of this analysis has no value for %1.").arg(QLatin1String(field))};
    return v.toDouble();
}

QVariant& valueOf(FieldValues& values, const QString& field)
{
    // Precondition: `field` is one of the pairs in `values`. The reference points into that pair,
    // so assigning through it changes the row.
    return std::find_if(values.begin(), values.end(), [&](const auto& fv) { return fv.first == field; })->second;
}

bool constituentWindowUnsaved()
{
    // The constituent window counts as unsaved only while it is loaded and its update button is
    // enabled; an unloaded window counts as saved.
    FormWindow* cocs = Forms::find(windowName::frmSiteCOCs);
    auto* save = cocs ? cocs->findChild<QWidget*>(QStringLiteral("cmdUpdateSiteCOCs")) : nullptr;
    return save && save->isEnabled();
}

}   // namespace

// ---- Controls ---------------------------------------------------------------------------

frmSiteWMU::frmSiteWMU()
{
    setWindowTitle(kCaption);
    setFont(captionFont());
    buildStep1();
    buildStep2();
    buildStep3();
    // The tracking is connected after the controls are built, so the defaults set while building
    // (flow rate, active life, checked options) mark nothing as changed.
    connectEditTracking();
    // The union of the direct children's rectangles. Its left offset is added again on the right
    // and bottom, so the minimum leaves the same margin on every side.
    QRect controls;
    for (const QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls |= control->geometry();
    setMinimumSize(controls.right() + controls.left(), controls.bottom() + controls.left());
}

void frmSiteWMU::buildStep1()
{
    constexpr double kLabelLeft = 240;
    constexpr double kBoxLeft = 3240;
    // 11835 − 3240 − 420 = 8175 twips, so each full-width box ends 420 twips inside the smallest
    // width.
    constexpr double kBoxWidth = kMinWidth - kBoxLeft - 420;
    // Each row sits 345 twips below the last. Its label is set 30 twips lower, so the caption
    // lines up with the box's text.
    constexpr double kRow = 345;
    double top = 420;

    label(this, QStringLiteral("Step 1 - Delisting Petitioner Information"), 120, 60, 6000, 285, true);
    Line1 = line(this, "Line1", 360);

    label(this, QStringLiteral("KOR Region:"), kLabelLeft, top + 30, 2900);
    // The regions are not typed, only picked; showSiteRow selects them by stored index.
    cmbRegion = listBox(this, "cmbRegion", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, false);
    place(cmbRegion, kBoxLeft, top, 900, 300);
    label(this, QStringLiteral("KOR Delisting Petition Number:"), 5400, top + 30, 2700);
    // This box runs to the same right edge as the full-width boxes: 11835 − 8160 − 420 = 3255
    // twips wide.
    txtPetitionID = textBox(this, "txtPetitionID", 8160, top, kMinWidth - 8160 - 420);

    top += kRow;
    label(this, QStringLiteral("Analysis Filename:"), kLabelLeft, top + 30, 2900);
    Label19[0] = requiredMark(this, kBoxLeft - 180, top + 30);
    txtFileName = textBox(this, "txtFileName", kBoxLeft, top, kBoxWidth);

    top += kRow;
    label(this, QStringLiteral("Petitioner's Name:"), kLabelLeft, top + 30, 2900);
    txtSiteID = textBox(this, "txtSiteID", kBoxLeft, top, kBoxWidth);

    top += kRow;
    label(this, QStringLiteral("Petitioner's Address:"), kLabelLeft, top + 30, 2900);
    txtFacID1 = textBox(this, "txtFacID1", kBoxLeft, top, kBoxWidth);
    top += kRow;
    txtFacID2 = textBox(this, "txtFacID2", kBoxLeft, top, kBoxWidth);

    top += kRow;
    label(this, QStringLiteral("City/State/Zip Code:"), kLabelLeft, top + 30, 2900);
    txtCity = textBox(this, "txtCity", kBoxLeft, top, 3300);
    // One item per state list entry, in list order; selectState and siteInputs rely on that order.
    QStringList states;
    for (qint16 i = 0; i < kStateCount; ++i)
        states << GetStateListItem(i).value();
    cmbState = listBox(this, "cmbState", states, false);
    place(cmbState, kBoxLeft + 3420, top, 3300, 300);
    // The zip box fills what is left of the row: 8175 − 6840 = 1335 twips, ending at the same
    // right edge.
    txtZipCode = textBox(this, "txtZipCode", kBoxLeft + 6840, top, kBoxWidth - 6840);

    top += kRow;
    label(this, QStringLiteral("Waste Description:"), kLabelLeft, top + 30, 2900);
    txtWasteDesc = textBox(this, "txtWasteDesc", kBoxLeft, top, kBoxWidth);

    top += kRow;
    label(this, QStringLiteral("Listed Waste Code(s):"), kLabelLeft, top + 30, 2900);
    txtWasteCode = textBox(this, "txtWasteCode", kBoxLeft, top, kBoxWidth);

    top += kRow;
    label(this, QStringLiteral("TOVI Analysis Performed by:"), kLabelLeft, top + 30, 2900);
    txtUserName = textBox(this, "txtUserName", kBoxLeft, top, 4200);
    label(this, QStringLiteral("Date:"), kBoxLeft + 4440, top + 30, 600);
    txtDelistDate = textBox(this, "txtDelistDate", kBoxLeft + 5100, top, 1800);

    top += kRow;
    label(this, QStringLiteral("Date Petition Submitted to KOR:"), kLabelLeft, top + 30, 2900);
    txtSubmitDate = textBox(this, "txtSubmitDate", kBoxLeft, top, 1800);

    top += kRow;
    label(this, QStringLiteral("User Comments:"), kLabelLeft, top + 30, 2900);
    rtfComments = named(new QTextEdit(this), "rtfComments");
    // Pasted formatting is dropped, so the box only ever holds plain text; stored rich text is
    // converted when shown.
    rtfComments->setAcceptRichText(false);
    // Tab moves on to the next control, as in every other box of the window.
    rtfComments->setTabChangesFocus(true);
    place(rtfComments, kBoxLeft, top, kBoxWidth, 780);
}

void frmSiteWMU::buildStep2()
{
    constexpr double kFramesTop = 5520;
    Line2 = line(this, "Line2", 4860);
    label(this, QStringLiteral("Step 2 - Waste Management Unit and Risk/HQ Information"), 120, 4950, 7000, 285, true);

    pctLF = named(new UnitCrossSection(UnitCrossSection::Unit::Landfill, this), "pctLF");
    pctSI = named(new UnitCrossSection(UnitCrossSection::Unit::SurfaceImpoundment, this), "pctSI");
    place(pctLF, 120, kFramesTop, 4095, 3015);
    // Both pictures take the same rectangle and only one shows at a time. The surface impoundment
    // picture starts hidden to match the landfill option checked below.
    place(pctSI, 120, kFramesTop, 4095, 3015);
    pctSI->hide();

    fraUnitType = named(new QGroupBox(QStringLiteral("Waste Management Unit Type"), this), "fraUnitType");
    place(fraUnitType, 4320, kFramesTop, 3720, 3015);
    optLandfill = named(new QRadioButton(QStringLiteral("Landfill"), fraUnitType), "optLandfill");
    place(optLandfill, 180, 300, 3300, 285);
    optSurfaceImpoundment =
        named(new QRadioButton(QStringLiteral("Surface Impoundment"), fraUnitType), "optSurfaceImpoundment");
    place(optSurfaceImpoundment, 180, 615, 3300, 285);
    label(fraUnitType, QStringLiteral("Waste Volume"), 180, 1080, 1800);
    Label19[1] = requiredMark(fraUnitType, 1500, 1080);
    txtVolume = textBox(fraUnitType, "txtVolume", 180, 1380, 1800);
    cmbVolumeUnits = listBox(fraUnitType, "cmbVolumeUnits",
                             {QStringLiteral("yd³"), QStringLiteral("ft³"), QStringLiteral("m³")}, false);
    place(cmbVolumeUnits, 2100, 1380, 1100, 300);
    label(fraUnitType, QStringLiteral("Flow rate of Liquid"), 180, 1980, 3000);
    txtFlowRate = textBox(fraUnitType, "txtFlowRate", 180, 2280, 1800);
    label(fraUnitType, QStringLiteral("( m³ / yr )"), 2100, 2310, 1300);
    // The flow-rate default for a new analysis, the same as showNewUnitDefaults sets.
    txtFlowRate->setText(QStringLiteral("10"));

    fraActiveLife = named(new QGroupBox(QStringLiteral("Waste Management Unit Active Life"), this), "fraActiveLife");
    place(fraActiveLife, 8160, kFramesTop, 3255, 1455);
    optSingleBatch = named(new QRadioButton(QStringLiteral("One Year Batch"), fraActiveLife), "optSingleBatch");
    place(optSingleBatch, 180, 300, 2900, 285);
    optMultiBatch = named(new QRadioButton(QStringLiteral("Multiple Year Batch"), fraActiveLife), "optMultiBatch");
    place(optMultiBatch, 180, 600, 2900, 285);
    lblActiveLife[0] = named(label(fraActiveLife, QStringLiteral("Active Life"), 180, 990, 1000), "lblActiveLife");
    Label19[2] = requiredMark(fraActiveLife, 1110, 990);
    txtActiveLife = textBox(fraActiveLife, "txtActiveLife", 1320, 960, 900);
    lblActiveLife[1] = named(label(fraActiveLife, QStringLiteral("years"), 2340, 990, 800), "lblActiveLife");
    // A one-year batch has an active life of 1; the box stays disabled until the multiple-year
    // option is checked.
    txtActiveLife->setText(QStringLiteral("1"));
    txtActiveLife->setEnabled(false);
    lblActiveLife[0]->setEnabled(false);
    lblActiveLife[1]->setEnabled(false);

    fraRiskHQ = named(new QGroupBox(QStringLiteral("Risk/HQ Values"), this), "fraRiskHQ");
    // Placed under the active life frame: 5520 + 1560 = 7080, ending at 8535, just above the step
    // 3 rule at 8565.
    place(fraRiskHQ, 8160, kFramesTop + 1560, 3255, 1455);
    label(fraRiskHQ, QStringLiteral("Cancer Risk Level"), 180, 360, 1800);
    Label19[3] = requiredMark(fraRiskHQ, 1980, 360);
    // Editable, so a target other than the three listed can be typed.
    cmbRiskValue = listBox(fraRiskHQ, "cmbRiskValue", {"1E-4", "1E-5", "1E-6"}, true);
    place(cmbRiskValue, 2130, 330, 960, 300);
    label(fraRiskHQ, QStringLiteral("Hazard Quotient (HQ)"), 180, 840, 1800);
    Label19[4] = requiredMark(fraRiskHQ, 1980, 840);
    cmbHQValue = listBox(fraRiskHQ, "cmbHQValue", {"0.1", "1.0", "10.0"}, true);
    place(cmbHQValue, 2130, 810, 960, 300);

    // Two groups of two: the unit type and the batch type.
    auto* unitGroup = new QButtonGroup(this);
    unitGroup->addButton(optLandfill);
    unitGroup->addButton(optSurfaceImpoundment);
    auto* batchGroup = new QButtonGroup(this);
    batchGroup->addButton(optSingleBatch);
    batchGroup->addButton(optMultiBatch);
    // Checked before the toggles are connected, so no click handler runs here.
    optLandfill->setChecked(true);
    optSingleBatch->setChecked(true);
}

void frmSiteWMU::buildStep3()
{
    constexpr double kTop = 8625;
    Line3 = line(this, "Line3", 8565);
    label(this, QStringLiteral("Step 3 - Update Information"), 120, kTop + 15, 2700, 255, true);
    auto* note = label(this, QStringLiteral("* Required Fields"), 120, kTop + 270, 2000, 210);
    note->setFont(QFont(QStringLiteral("Arial"), 8));
    note->setStyleSheet(QStringLiteral("color: red"));

    auto button = [this](const QString& caption, const char* name, double left, double width) {
        auto* b = named(new QPushButton(caption, this), name);
        place(b, left, kTop, width, 360);
        return b;
    };
    cmdUpdateSiteInfo = button(QStringLiteral("Update Information"), "cmdUpdateSiteInfo", 2880, 1980);
    cmdCancel = button(QStringLiteral("Cancel Changes"), "cmdCancel", 4980, 1980);
    Command1 = button(QStringLiteral("Calculate Delisting Levels"), "Command1", 7080, 2400);
    cmdNext = button(QStringLiteral("To Steps 4-5 >>"), "cmdNext", 9600, 1815);
    connect(cmdUpdateSiteInfo, &QPushButton::clicked, this, &frmSiteWMU::cmdUpdateSiteInfo_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSiteWMU::cmdCancel_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSiteWMU::Command1_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmSiteWMU::cmdNext_Click);

    // Above the step 2 frames, beside the heading.
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1");
    // Placed at 5280, so it ends at 5460, just above the step 2 frames at 5520.
    place(ProgressBar1, 4320, 5280, 7095, 180);
    ProgressBar1->setTextVisible(false);
    // Shown only while Command1_Click runs an analysis.
    ProgressBar1->hide();
}

// ---- Edit tracking and input checks -----------------------------------------------------

void frmSiteWMU::connectEditTracking()
{
    for (QLineEdit* box : {txtFileName, txtSiteID, txtFacID1, txtFacID2, txtCity, txtZipCode, txtDelistDate,
                           txtSubmitDate, txtPetitionID, txtWasteDesc, txtWasteCode, txtVolume, txtFlowRate})
        connect(box, &QLineEdit::textChanged, this, [this] { markChanged(); });
    // The user name marks only the window's buttons as edited, not the toolbar.
    connect(txtUserName, &QLineEdit::textChanged, this, [this] { markChanged(false); });
    // Goes through activeLifeChanged, which also remembers a multiple-year life.
    connect(txtActiveLife, &QLineEdit::textChanged, this, &frmSiteWMU::activeLifeChanged);
    connect(rtfComments, &QTextEdit::textChanged, this, [this] { markChanged(); });
    for (QComboBox* list : {cmbState, cmbRegion, cmbVolumeUnits, cmbRiskValue, cmbHQValue})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { markChanged(); });
    // Typing a target marks the inputs as picking one does.
    for (QComboBox* list : {cmbRiskValue, cmbHQValue})
        connect(list, &QComboBox::editTextChanged, this, [this] { markChanged(); });

    // toggled fires for both buttons of a group; acting only on the one turning on makes each
    // switch run one handler once.
    connect(optLandfill, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optLandfill_Click();
    });
    connect(optSurfaceImpoundment, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optSurfaceImpoundment_Click();
    });
    connect(optSingleBatch, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optSingleBatch_Click();
    });
    connect(optMultiBatch, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optMultiBatch_Click();
    });

    // The checks watch focus leaving each checked box.
    for (QWidget* box : checkedBoxes())
        box->installEventFilter(this);
    // Focus in an editable list sits in its line edit, so that widget is watched too; checkedBoxOf
    // maps it back to the list.
    cmbRiskValue->lineEdit()->installEventFilter(this);
    cmbHQValue->lineEdit()->installEventFilter(this);
}

void frmSiteWMU::markChanged(bool toolbarToo)
{
    cmdUpdateSiteInfo->setEnabled(true);
    cmdCancel->setEnabled(true);
    // Steps 4-5 stay closed until Update stores the edited inputs again.
    cmdNext->setEnabled(false);
    if (AnalysisHost* host = analysisHost())
        host->markEdited(toolbarToo ? CommandReach::ButtonsAndToolbar : CommandReach::Buttons);
}

void frmSiteWMU::activeLifeChanged()
{
    markChanged();
    // Only a multiple-year life is remembered. The "1" that the one-year option writes leaves
    // m_activeLife alone, because by then the multiple-year option is no longer checked.
    if (optMultiBatch->isChecked() && !txtActiveLife->text().isEmpty())
        m_activeLife = rememberedLife(txtActiveLife->text());
}

void frmSiteWMU::optLandfill_Click()
{
    markChanged();
    showUnitPicture(true);
    // The pending unit row is given the unit type that the current inputs produce.
    showUnitTypeInPendingRow();
}

void frmSiteWMU::optSurfaceImpoundment_Click()
{
    markChanged();
    showUnitPicture(false);
    showUnitTypeInPendingRow();
}

void frmSiteWMU::showUnitTypeInPendingRow()
{
    ProgramState& st = programState();
    // The unit row is built from the window's current inputs, for the analysis of gCurSiteKey.
    FieldValues unitRow = unitRowValues(st.gCurSiteKey, siteInputs());
    setPendingUnitType(st, valueOf(unitRow, QStringLiteral("WMUTYPE")));
}

void frmSiteWMU::showUnitPicture(bool landfill)
{
    pctLF->setVisible(landfill);
    pctSI->setVisible(!landfill);
}

void frmSiteWMU::optSingleBatch_Click()
{
    // The box still holds the multiple-year life at this point. Example: 30 typed, then One Year:
    // m_activeLife becomes 30 and the box shows 1; switching back shows 30.
    if (!txtActiveLife->text().isEmpty())
        m_activeLife = rememberedLife(txtActiveLife->text());
    lblActiveLife[0]->setEnabled(false);
    lblActiveLife[1]->setEnabled(false);
    txtActiveLife->setText(QStringLiteral("1"));
    txtActiveLife->setEnabled(false);
    markChanged();
}

void frmSiteWMU::optMultiBatch_Click()
{
    lblActiveLife[0]->setEnabled(true);
    lblActiveLife[1]->setEnabled(true);
    const QVariant stored = programState().gRsWmuInfo.value(QStringLiteral("ACTVLIFE"));
    // Precedence: a remembered life above 0, then a stored life above 1, then 50. Setting the text
    // runs activeLifeChanged, which remembers the value shown.
    if (m_activeLife > 0)
        txtActiveLife->setText(generalTextSingle(m_activeLife));
    else if (!stored.isNull() && stored.toDouble() > 1)
        txtActiveLife->setText(generalText(stored.toDouble()));
    else
        txtActiveLife->setText(QStringLiteral("50"));
    txtActiveLife->setEnabled(true);
    markChanged();
}

// The boxes checked on leaving them: five numbers and two dates.
std::array<QWidget*, 7> frmSiteWMU::checkedBoxes() const
{
    return {txtVolume, txtFlowRate, txtActiveLife, cmbRiskValue, cmbHQValue, txtDelistDate, txtSubmitDate};
}

QWidget* frmSiteWMU::checkedBoxOf(QObject* object) const
{
    // The editable lists are reached through their line edits.
    for (QComboBox* list : {cmbRiskValue, cmbHQValue})
        if (object == list->lineEdit())
            return list;
    const std::array<QWidget*, 7> boxes = checkedBoxes();
    const auto box = std::find(boxes.begin(), boxes.end(), object);
    return box == boxes.end() ? nullptr : *box;
}

bool frmSiteWMU::acceptTypedInput()
{
    // Checks the focused box as if it were being left, keeping the focus there on failure. The
    // result is true when focus is in no checked box.
    QWidget* box = checkedBoxOf(focusWidget());
    return !box || leaveBox(box, true);
}

bool frmSiteWMU::eventFilter(QObject* watched, QEvent* event)
{
    // The frame is watched only for its size rule; all its events still go on.
    if (watched == frame()) {
        // Once the frame has taken its new size: while it resizes, a maximised frame shows as
        // restored.
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(this, &frmSiteWMU::keepSmallestSize, Qt::QueuedConnection);
        return FormWindow::eventFilter(watched, event);
    }
    QWidget* box = checkedBoxOf(watched);
    // No check runs while a message is open, while focus is being returned, or while the window is
    // hidden.
    if (box && event->type() == QEvent::FocusOut && !m_checking && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QWidget* next = QApplication::focusWidget();
        // Only a move to another control of this window leaves a box: not opening its list, a
        // menu, a message or another window.
        const bool leaving = reason != Qt::PopupFocusReason && next && next != box && isAncestorOf(next)
                             && !box->isAncestorOf(next);
        if (leaving)
            leaveBox(box);
    }
    return FormWindow::eventFilter(watched, event);
}

bool frmSiteWMU::leaveBox(QWidget* box, bool staying)
{
    // A bad delisting date takes the focus back even when the box is left. A bad submit date does
    // so only when the check comes from acceptTypedInput.
    if (box == txtDelistDate || box == txtSubmitDate)
        return checkDate(static_cast<QLineEdit*>(box), staying || box == txtDelistDate);
    if (passesNumberCheck(box))
        return true;
    // m_checking keeps the focus moving into the message from checking this box again.
    m_checking = true;
    MsgBox(kInvalidInputText, vbCritical, kInvalidInputTitle);
    m_checking = false;
    // Queued, so the focus comes back after the current focus change has finished.
    returnFocus(box);
    return false;
}

bool frmSiteWMU::passesNumberCheck(QWidget* box)
{
    const auto* list = qobject_cast<QComboBox*>(box);
    const QString text = list ? list->currentText() : static_cast<QLineEdit*>(box)->text();
    // An empty box passes here; cmdNext separately requires a volume and a multiple-year life.
    if (text.isEmpty())
        return true;
    // A run holds every number of these boxes in single precision.
    return toSingleStrict(text).has_value();
}

bool frmSiteWMU::checkDate(QLineEdit* box, bool keepFocus)
{
    // A date that parses is rewritten in the checked form and counts as an edit.
    if (const std::optional<QDate> date = parseDate(box->text())) {
        box->setText(formatDateChecked(*date));
        markChanged();
        return true;
    }
    if (box->text().isEmpty())
        return true;
    m_checking = true;
    MsgBox(kDateErrorText, vbCritical, QStringLiteral("Date Format Error"));
    m_checking = false;
    // When the focus is not kept, the bad text stays and the user is free to move on.
    if (keepFocus)
        returnFocus(box);
    return false;
}

void frmSiteWMU::returnFocus(QWidget* box)
{
    // The QPointer guards against the box being deleted before the queued call runs.
    QMetaObject::invokeMethod(
        this,
        [this, target = QPointer<QWidget>(box)] {
            if (target)
                focusRejected(target);
        },
        Qt::QueuedConnection);
}

void frmSiteWMU::focusRejected(QWidget* box)
{
    // What the user types next replaces the rejected text.
    m_checking = true;
    bringForwardToCorrect(box);
    m_checking = false;
}

void frmSiteWMU::focusFileName()
{
    // Lets other windows put the cursor into the filename box, in the same way a rejected entry is
    // returned.
    focusRejected(txtFileName);
}

bool frmSiteWMU::checkNumericInputs()
{
    // After a failed load, nothing may be stored or continued; the load's own error is shown
    // again.
    if (m_loadFailure) {
        showGeneralError(*m_loadFailure, kUnableToSaveTitle);
        return false;
    }
    // The first box that fails, in this order, gets the message and the cursor; the rest are not
    // checked.
    for (QWidget* box :
         std::initializer_list<QWidget*>{txtVolume, txtFlowRate, txtActiveLife, cmbRiskValue, cmbHQValue}) {
        if (passesNumberCheck(box))
            continue;
        m_checking = true;
        MsgBox(kInvalidInputText, vbCritical, kInvalidInputTitle);
        m_checking = false;
        // Called directly, because no focus event is in progress here.
        focusRejected(box);
        return false;
    }
    return true;
}

void frmSiteWMU::cmdNext_Click()
{
    if (!checkNumericInputs())
        return;
    if (txtVolume->text().isEmpty()) {
        MsgBox(kNeedVolumeText, vbCritical, QStringLiteral("Necessary Data"));
        txtVolume->setFocus();
        return;
    }
    // An empty active life matters only for a multiple-year batch; a one-year batch always holds
    // 1.
    if (txtActiveLife->text().isEmpty() && optMultiBatch->isChecked()) {
        MsgBox(kNeedActiveLifeText, vbCritical, QStringLiteral("Necessary Data"));
        txtActiveLife->setFocus();
        return;
    }
    if (txtFileName->text().isEmpty()) {
        MsgBox(kNeedSiteIdText, vbExclamation, kNeedSiteIdTitle);
        txtFileName->setFocus();
        return;
    }
    hideForm();
    // loadForm may give no window; then this window just stays hidden.
    if (FormWindow* cocs = loadForm(windowName::frmSiteCOCs)) {
        cocs->showForm();
        cocs->setWindowStateCode(vbMaximized);
    }
}

bool frmSiteWMU::queryUnload()
{
    AnalysisHost* host = analysisHost();
    // With no host the window closes without asking.
    return !host || host->askToCloseAnalysis();
}

// ---- Loading ----------------------------------------------------------------------------

void frmSiteWMU::formLoad()
{
    // The size rule is the frame's, which can be smaller than the window while it scrolls.
    frame()->installEventFilter(this);
    // After a failure, the window is neither shown nor counted as an open analysis form.
    if (Status s = loadInputs(); !s) {
        m_loadFailure = s.error();
        showGeneralError(s.error(), kUnableToSaveTitle);
        return;
    }
    uiState().gAnalysisFormsOpen = true;
    showForm();
    setWindowStateCode(vbMaximized);
}

Status frmSiteWMU::loadInputs()
{
    // Each text box's maximum length is the width of its field in the site table.
    const std::pair<QLineEdit*, const char*> lengths[] = {
        {txtFileName, "FILENAME"},   {txtSiteID, "PETNAME"},   {txtFacID1, "FACID1"},      {txtFacID2, "FACID2"},
        {txtCity, "CITY"},           {txtZipCode, "ZIPCODE"},  {txtUserName, "USERNAME"},  {txtDelistDate, "DLSTDATE"},
        {txtSubmitDate, "ANALDATE"}, {txtPetitionID, "PETID"}, {txtWasteDesc, "WSTEDESC"}, {txtWasteCode, "WSTECODE"}};
    for (const auto& [box, field] : lengths)
        box->setMaxLength(siteInfoTable().column(QString::fromLatin1(field))->width);

    resizeTwips(kMinWidth, kMinHeight);
    // The rules are stacked above their sibling controls.
    Line1->raise();
    Line2->raise();
    // The starting picks: the first volume unit, and the middle risk and HQ items ("1E-5" and
    // "1.0").
    cmbVolumeUnits->setCurrentIndex(0);
    cmbRiskValue->setCurrentIndex(1);
    cmbHQValue->setCurrentIndex(1);
    // The main window's side pane lies beside the area of its child windows.
    moveTwips(0, 0);

    ProgramState& st = programState();
    // No analysis key means a new analysis: the defaults stay, and no pending rows are started.
    if (st.gCurSiteKey <= 0)
        return {};
    Recordset& site = st.gRsSiteInfo;
    if (site.recordCount() > 0) {
        site.moveFirst();
        showSiteRow(site, true);
    }
    // The pending rows must exist before the unit type below is written into them.
    startPendingAnalysisRows(st);
    showUnitTypeInPendingRow();
    Recordset& unit = st.gRsWmuInfo;
    // Having no unit row is not a failure; the step 2 defaults stay.
    return unit.recordCount() > 0 ? loadUnitRow(unit) : Status{};
}

void frmSiteWMU::selectState(const QVariant& code)
{
    const QString wanted = textOf(code);
    int index = -1;
    // The stored code is matched against the first two characters of each item. An empty code, or
    // one with no match, leaves no state selected.
    for (int i = 0; i < cmbState->count() && !wanted.isEmpty(); ++i) {
        if (cmbState->itemText(i).left(2) == wanted) {
            index = i;
            break;
        }
    }
    cmbState->setCurrentIndex(index);
}

// The site row into the controls; loading shows an empty delisting date as today's date.
void frmSiteWMU::showSiteRow(const Recordset& site, bool delistDateDefault)
{
    auto field = [&site](const char* name) { return site.value(QString::fromLatin1(name)); };
    selectState(field("STATE"));
    txtFileName->setText(textOf(field("FILENAME")));
    txtSiteID->setText(textOf(field("PETNAME")));
    txtFacID1->setText(textOf(field("FACID1")));
    txtFacID2->setText(textOf(field("FACID2")));
    txtCity->setText(textOf(field("CITY")));
    txtZipCode->setText(textOf(field("ZIPCODE")));
    txtUserName->setText(textOf(field("USERNAME")));
    const QVariant delistDate = field("DLSTDATE");
    // Only a stored empty text becomes today's date; a null date stays empty.
    if (delistDateDefault && !delistDate.isNull() && delistDate.toString().isEmpty())
        txtDelistDate->setText(formatDatePlain(QDate::currentDate()));
    else
        txtDelistDate->setText(textOf(delistDate));
    txtSubmitDate->setText(textOf(field("ANALDATE")));
    txtPetitionID->setText(textOf(field("PETID")));
    const QString comments = textOf(field("COMMENTS"));
    rtfComments->setPlainText(isRichText(comments) ? rtfToPlainText(comments) : comments);
    const QVariant region = field("KORRGION");
    // The stored region is the list index itself: 0 selects the first item, "1".
    cmbRegion->setCurrentIndex(region.isNull() ? -1 : region.toInt());
    txtWasteDesc->setText(textOf(field("WSTEDESC")));
    txtWasteCode->setText(textOf(field("WSTECODE")));
}

Status frmSiteWMU::loadUnitRow(Recordset& unit)
{
    unit.moveFirst();
    // Any type other than "LF" shows a surface impoundment. Checking an option runs its click
    // handler, which marks the inputs changed.
    const bool landfill = unit.value(QStringLiteral("WMUTYPE")).toString() == QLatin1String("LF");
    (landfill ? optLandfill : optSurfaceImpoundment)->setChecked(true);
    showUnitPicture(landfill);

    // An active life without a value is no multiple-year batch; showing it fails further on.
    const QVariant storedLife = unit.value(QStringLiteral("ACTVLIFE"));
    (!storedLife.isNull() && storedLife.toDouble() > 1 ? optMultiBatch : optSingleBatch)->setChecked(true);
    // The fields are read in this order. The first one without a value stops the load, leaving the
    // controls after it as they were.
    const Result<double> volumeUnit = requiredNumber(unit, "WVOLUNIT");
    if (!volumeUnit)
        return volumeUnit.error();
    // The stored number is taken as the list index, with any fraction dropped.
    cmbVolumeUnits->setCurrentIndex(int(*volumeUnit));
    const Result<double> life = requiredNumber(unit, "ACTVLIFE");
    if (!life)
        return life.error();
    txtActiveLife->setText(generalText(*life));
    const Result<double> volume = requiredNumber(unit, "WASTEVOL");
    if (!volume)
        return volume.error();
    txtVolume->setText(generalText(*volume));
    txtFlowRate->setText(flowRateText(unit.value(QStringLiteral("FLOWRATE"))));
    for (const auto& [list, field] : {std::pair{cmbHQValue, "HQFACT"}, std::pair{cmbRiskValue, "RISKFACT"}}) {
        const Result<double> target = requiredNumber(unit, field);
        if (!target)
            return target.error();
        // The targets are set as edit text, not as picks, so a stored value that is not among the
        // items still shows.
        list->setEditText(generalText(*target));
    }
    return {};
}

// ---- Saving and cancelling --------------------------------------------------------------

SiteWindowInputs frmSiteWMU::siteInputs() const
{
    SiteWindowInputs in;
    in.fileName = txtFileName->text();
    in.siteId = txtSiteID->text();
    in.petitionId = txtPetitionID->text();
    in.facId1 = txtFacID1->text();
    in.facId2 = txtFacID2->text();
    in.city = txtCity->text();
    // The current index selects the state list entry, in the order the list was filled.
    in.stateEntry = GetStateListItem(qint16(cmbState->currentIndex())).value();
    in.zipCode = txtZipCode->text();
    in.submitDate = txtSubmitDate->text();
    in.delistDate = txtDelistDate->text();
    in.userName = txtUserName->text();
    in.comments = rtfComments->toPlainText();
    in.regionIndex = cmbRegion->currentIndex();
    in.wasteDesc = txtWasteDesc->text();
    in.wasteCode = txtWasteCode->text();
    in.landfill = optLandfill->isChecked();
    // The number boxes are trimmed before they are stored or parsed.
    in.volume = trimmedNumberText(txtVolume->text());
    in.volumeUnitIndex = cmbVolumeUnits->currentIndex();
    in.flowRate = trimmedNumberText(txtFlowRate->text());
    in.activeLife = trimmedNumberText(txtActiveLife->text());
    in.riskValue = trimmedNumberText(cmbRiskValue->currentText());
    in.hqValue = trimmedNumberText(cmbHQValue->currentText());
    return in;
}

bool frmSiteWMU::storeSteps1To3()
{
    ProgramState& st = programState();
    const SiteWindowInputs in = siteInputs();
    const Status saved = [&]() -> Status {
        // Both numbers must parse strictly. Volume and flow rate then replace the values that
        // unitRowValues made, with the flow rate narrowed to single precision.
        const std::optional<double> volume = toNumberStrict(in.volume);
        if (!volume)
            return Error{kErrConversion, QStringLiteral("The waste volume is not a number.")};
        const std::optional<double> flowRate = toNumberStrict(in.flowRate);
        if (!flowRate)
            return Error{kErrConversion, QStringLiteral("The flow rate is not a number.")};
        FieldValues unitRow = unitRowValues(st.gCurSiteKey, in);
        valueOf(unitRow, QStringLiteral("WASTEVOL")) = *volume;
        valueOf(unitRow, QStringLiteral("FLOWRATE")) = float(*flowRate);
        return saveAnalysisInputs(st, {.site = siteRowValues(st.gCurSiteKey, in), .unit = unitRow});
    }();
    if (saved) {
        // The file name is taken from the site recordset after the save, not from the box.
        st.gCurFileName = st.gRsSiteInfo.value(QStringLiteral("FILENAME")).toString();
        if (AnalysisHost* host = analysisHost())
            host->followAnalysisKey();
        return true;
    }
    // A taken name, and a row changed or removed elsewhere, get their own messages; any other
    // failure gets the general update text.
    switch (saved.error().number) {
    case kErrNameTaken:
        MsgBox(kAnalysisExistsText, vbInformation, QStringLiteral("Analysis Exists"));
        break;
    case kErrRowChanged:
    case kErrRowGone:
        showGeneralError(saved.error(), QStringLiteral("Update Error"));
        break;
    default:
        MsgBox(failureText(saved.error(), kUpdateErrorText), vbCritical, QStringLiteral("Update Error"));
    }
    return false;
}

void frmSiteWMU::cmdUpdateSiteInfo_Click()
{
    // The filename is required before any number is checked.
    if (txtFileName->text().isEmpty()) {
        MsgBox(kNeedSiteIdText, vbExclamation, kNeedSiteIdTitle);
        return;
    }
    if (!checkNumericInputs() || !storeSteps1To3())
        return;
    // Only a successful store returns the buttons to the saved state.
    cmdUpdateSiteInfo->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdNext->setEnabled(true);
    AnalysisHost* host = analysisHost();
    if (!host)
        return;
    // Unsaved constituent edits keep the analysis marked as changed.
    if (!constituentWindowUnsaved())
        host->markSaved(CommandReach::Buttons);
    // Example caption after saving: the main caption followed by " [" + file name + "]".
    host->rewriteOpenAnalysisNodes();
    host->setCaption(kMainCaption + QStringLiteral(" [") + programState().gCurFileName + QLatin1Char(']'));
}

void frmSiteWMU::cmdCancel_Click()
{
    if (MsgBox(QStringLiteral("Are you sure you want to Cancel all changes?"), vbYesNo,
               QStringLiteral("Cancel Changes?"))
        != vbYes)
        return;
    ProgramState& st = programState();
    // A row never saved goes back to the window's defaults for a new analysis.
    if (st.gRsSiteInfo.recordCount() > 0)
        showSiteRow(st.gRsSiteInfo, false);
    else
        showNewSiteDefaults();
    // As with the site row, a unit row never saved falls back to the defaults for a new analysis.
    if (st.gRsWmuInfo.recordCount() > 0)
        showUnitRow(st.gRsWmuInfo);
    else
        showNewUnitDefaults();
    // This comes after the restore, because setting the controls' text runs markChanged, which
    // would enable Update and Cancel again.
    cmdUpdateSiteInfo->setEnabled(false);
    cmdCancel->setEnabled(false);
    cmdNext->setEnabled(true);
    if (AnalysisHost* host = analysisHost())
        host->markEditsCancelled();
}

void frmSiteWMU::showNewSiteDefaults()
{
    // Every site box is emptied, including both dates; the delisting date is not defaulted to
    // today here.
    for (QLineEdit* box : {txtSiteID, txtFileName, txtPetitionID, txtFacID1, txtFacID2, txtCity, txtZipCode,
                           txtSubmitDate, txtDelistDate, txtUserName, txtWasteDesc, txtWasteCode})
        box->clear();
    cmbState->setCurrentIndex(-1);
    rtfComments->clear();
    cmbRegion->setCurrentIndex(-1);
}

void frmSiteWMU::showUnitRow(const Recordset& unit)
{
    // Unlike loadUnitRow, null fields show empty boxes instead of failing, and the batch option is
    // left as it is.
    const bool landfill = unit.value(QStringLiteral("WMUTYPE")).toString() == QLatin1String("LF");
    (landfill ? optLandfill : optSurfaceImpoundment)->setChecked(true);
    txtVolume->setText(numberText(unit.value(QStringLiteral("WASTEVOL"))));
    txtFlowRate->setText(flowRateText(unit.value(QStringLiteral("FLOWRATE"))));
    txtActiveLife->setText(numberText(unit.value(QStringLiteral("ACTVLIFE"))));
    cmbRiskValue->setEditText(numberText(unit.value(QStringLiteral("RISKFACT"))));
    cmbHQValue->setEditText(numberText(unit.value(QStringLiteral("HQFACT"))));
    const QVariant volumeUnit = unit.value(QStringLiteral("WVOLUNIT"));
    // A null unit leaves no unit selected; otherwise the stored number is the list index.
    cmbVolumeUnits->setCurrentIndex(volumeUnit.isNull() ? -1 : volumeUnit.toInt());
}

void frmSiteWMU::showNewUnitDefaults()
{
    // When these options change, their click handlers run: the picture follows, and the active
    // life goes back to 1.
    optLandfill->setChecked(true);
    optSingleBatch->setChecked(true);
    txtVolume->clear();
    txtFlowRate->setText(QStringLiteral("10"));
    cmbRiskValue->setCurrentIndex(1);
    cmbHQValue->setCurrentIndex(1);
    cmbVolumeUnits->setCurrentIndex(0);
}

// ---- Calculate Delisting Levels ---------------------------------------------------------

void frmSiteWMU::Command1_Click()
{
    if (txtFileName->text().isEmpty()) {
        MsgBox(kNeedSiteIdText, vbExclamation, kNeedSiteIdTitle);
        return;
    }
    if (!checkNumericInputs())
        return;
    // A surface impoundment needs a flow rate above 0. A value of 0 or less stops the run with the
    // cursor in the box and no message.
    if (optSurfaceImpoundment->isChecked()) {
        const std::optional<double> flowRate = toNumberStrict(txtFlowRate->text());
        if (flowRate && *flowRate <= 0) {
            txtFlowRate->setFocus();
            return;
        }
    }
    // The inputs are stored before the run, so the analysis works from what the window shows.
    if (!storeSteps1To3())
        return;
    setMousePointer(this, vbHourglass);
    ProgressBar1->show();
    // The run may close this window, so members are touched after it only while the pointer still
    // holds the window.
    const QPointer<frmSiteWMU> self(this);
    // Without a run service, the progress bar is only shown and hidden again.
    if (const auto& run = siteWindowServices().runDelistingAnalysis)
        run(*ProgressBar1);
    if (!self)
        return;
    ProgressBar1->hide();
    setMousePointer(this, vbDefault);
}

// ---- Size rule --------------------------------------------------------------------------

void frmSiteWMU::keepSmallestSize()
{
    // A maximised or minimised window, or a frame that is not shown, is left as it is.
    if (windowStateCode() != vbNormal || !frame()->isVisible())
        return;
    const int width = widthTwips();
    const int height = heightTwips();
    // Only the dimension below its minimum grows. Example: 10000 × 9000 twips becomes 11835 ×
    // 9570, and 12000 × 9000 becomes 12000 × 9570.
    if (width < kMinWidth || height < kMinHeight)
        resizeTwips(std::max<double>(width, kMinWidth), std::max<double>(height, kMinHeight));
}
