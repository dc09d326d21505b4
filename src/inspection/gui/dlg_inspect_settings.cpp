#include "inspection/gui/dlg_inspect_settings.h"

#include "inspection/inspect_dialog_rules.h"
#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "platform/data_exchange.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_font.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/message_service.h"
#include "recipes/gui/dlg_rcp_select.h"
#include "recipes/gui/recipe_openers.h"
#include "settings/app_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace ztx {

namespace {

// The control ids of each kind, step by step (0: none).
struct ControlIds
{
    std::array<int, kInspectMaxSteps> text;
    std::array<int, kInspectMaxSteps> wait;
    std::array<int, kInspectMaxSteps> enable;
    std::array<int, kInspectMaxSteps> meas;
    std::array<int, kInspectMaxSteps> name;
    std::array<int, kInspectMaxSteps> select;
    int analogMeas = 0;
    int mz = 0;
    int vs = 0;
};

const ControlIds kSensIds{{2623, 2624, 2630, 2635},
                          {2627, 2628, 2631, 2636},
                          {2617, 2618, 2625, 2632},
                          {},
                          {2621, 2622, 2629, 2634},
                          {1029, 1030, 1031, 1032}};
const ControlIds kOneTrendIds{{2623}, {}, {}, {}, {2621}, {1029}};
const ControlIds kAnalogOneIds{{2656}, {2644}, {}, {2642}, {2655}, {2626}};

ControlIds idsOf(InspectDialogKind kind)
{
    using K = InspectDialogKind;
    switch (kind) {
    case K::Base: return {{2623, 2624}, {2627, 2628}, {2617, 2618}, {2625, 2626}, {2621, 2622}, {1029, 1030}};
    case K::Degas: return {{}, {}, {}, {}, {2621}, {2626}};
    case K::Inspect:
        return {{2623, 2624, 2630, 2635, 2640},
                {2627, 2628, 2631, 2636, 2641},
                {2617, 2618, 2625, 2646, 2637},
                {},
                {2621, 2622, 2629, 2634, 2639},
                {1029, 1030, 1031, 1032, 1033},
                2642};
    case K::LeakTest:
    case K::Linearity:
    case K::Local: return kOneTrendIds;
    case K::Sens:
    case K::SensPDW: return kSensIds;
    case K::SensKDW:
        return {{2623, 2624, 2630, 2635, 2640, 2645},
                {2627, 2628, 2631, 2636, 2641, 2646},
                {2617, 2618, 2625, 2632, 2637, 2642},
                {},
                {2621, 2622, 2629, 2634, 2639, 2644},
                {1029, 1030, 1031, 1032, 1033, 1034}};
    case K::SensTDW: return {{2623, 2624}, {2627, 2628}, {2617, 2618}, {}, {2621, 2622}, {1029, 1030}};
    case K::TpCalib: return {{2623, 2624}, {2627, 2628}, {}, {}, {2621, 2622}, {1029, 1030}};
    case K::ZB: return {{}, {}, {}, {}, {}, {}, 0, 2652, 2651};
    case K::Parameter: return {{2649}, {}, {}, {}, {}, {}};
    case K::Resolution:
    case K::Mass: return kAnalogOneIds;
    case K::Count: break;
    }
    return {};
}

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

const char* const kTitles[] = {"Background", "Degas", "Residual gas", "Leak test", "Linearity", "Sensitivity",
                               "T.P. correction", "Sensitivity", "Sensitivity", "Sensitivity", "Local check",
                               "ZB command", "Parameter", "Resolution", "Mass calibration"};

} // namespace

CDlgInspectSettings::CDlgInspectSettings(InspectDialogKind kind, AppState& app, RecipeDialogHost* recipes,
                                         QWidget* parent)
    : QDialog(parent), kind_(kind), app_(app), recipes_(recipes)
{
    m_values = inspectDefaults(kind);
    setObjectName(idName(inspectSectionLayout(kind).templateId));
    setWindowTitle(QString::fromLatin1(kTitles[size_t(kind)]));
    setFont(dialogFont());
    build();
}

void CDlgInspectSettings::build()
{
    const ControlIds ids = idsOf(kind_);
    const InspectSectionLayout& layout = inspectSectionLayout(kind_);
    const int rows = layout.steps;
    int y = 20;
    const bool any = rows > 0 && kind_ != InspectDialogKind::Parameter;
    if (any) {
        placeControl(new QLabel(QStringLiteral("Text")), this, QString(), 7, 7, 70, 9);
        placeControl(new QLabel(QStringLiteral("Recipe")), this, QString(), 82, 7, 120, 9);
        if (ids.wait[0])
            placeControl(new QLabel(QStringLiteral("Wait [s]")), this, QString(), 250, 7, 34, 9);
        if (ids.enable[0])
            placeControl(new QLabel(QStringLiteral("Run")), this, QString(), 288, 7, 30, 9);
        if (ids.meas[0])
            placeControl(new QLabel(QStringLiteral("Meas. [s]")), this, QString(), 322, 7, 36, 9);
    }
    for (int i = 0; i < rows && any; ++i, y += 16) {
        const size_t k = size_t(i);
        if (ids.text[k])
            text_[k] = placeControl(new QLineEdit, this, idName(ids.text[k]), 7, y, 70, 12);
        if (ids.name[k]) {
            name_[k] = placeControl(new QLabel(QStringLiteral("(no recipe)")), this, idName(ids.name[k]), 82, y + 2, 120, 9);
        }
        if (ids.select[k]) {
            select_[k] = placeControl(new QPushButton(QStringLiteral("Select...")), this, idName(ids.select[k]), 205, y,
                                      40, 12);
            connect(select_[k], &QPushButton::clicked, this, [this, i] { OnSelect(i); });
        }
        if (ids.wait[k])
            wait_[k] = placeControl(new QLineEdit, this, idName(ids.wait[k]), 250, y, 30, 12);
        if (ids.enable[k])
            enable_[k] = placeControl(new QCheckBox(QStringLiteral("On")), this, idName(ids.enable[k]), 288, y, 30, 12);
        if (ids.meas[k])
            meas_[k] = placeControl(new QLineEdit, this, idName(ids.meas[k]), 322, y, 30, 12);
    }
    if (kind_ == InspectDialogKind::Parameter) {
        placeControl(new QLabel(QStringLiteral("Text")), this, QString(), 7, 9, 40, 9);
        text_[0] = placeControl(new QLineEdit, this, idName(ids.text[0]), 50, 7, 100, 12);
        y = 26;
    }
    if (ids.analogMeas) {
        placeControl(new QLabel(QStringLiteral("Analog measuring time [s]")), this, QString(), 7, y + 2, 100, 9);
        analogMeas_ = placeControl(new QLineEdit, this, idName(ids.analogMeas), 110, y, 30, 12);
        y += 16;
    }
    if (ids.mz) {
        placeControl(new QLabel(QStringLiteral("m/z")), this, QString(), 7, 9, 30, 9);
        mz_ = placeControl(new QLineEdit, this, idName(ids.mz), 40, 7, 40, 12);
        placeControl(new QLabel(QStringLiteral("VS")), this, QString(), 7, 25, 30, 9);
        vs_ = placeControl(new QLineEdit, this, idName(ids.vs), 40, 23, 40, 12);
        y = 42;
    }
    y += 4;
    int x = 7;
    const int right = std::max(any ? (ids.meas[0] ? 358 : ids.enable[0] ? 322 : ids.wait[0] ? 286 : 250) : 160, 160);
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK")), this, idName(1), right - 100, y, 45, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgInspectSettings::OnOK);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel")), this, idName(2), right - 50, y, 45, 14);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    const bool hasSelect = ids.select[0] != 0;
    if (hasSelect) {
        auto* saveOnly = placeControl(new QPushButton(QStringLiteral("Save only")), this, idName(IDC_SAVE_ONLY), x, y,
                                      50, 14);
        connect(saveOnly, &QPushButton::clicked, this, &CDlgInspectSettings::OnSaveOnly);
    }
    setFixedSize(dluRect(0, 0, right + 5, y + 21).size());
}

void CDlgInspectSettings::showRecipeName(int step)
{
    if (!name_[size_t(step)])
        return;
    const QString label = inspectRecipeLabel(kind_, step, app_.recipes, m_values.recipe[size_t(step)]);
    if (!label.isEmpty())
        name_[size_t(step)]->setText(label);
}

void CDlgInspectSettings::toControls()
{
    for (size_t k = 0; k < size_t(kInspectMaxSteps); ++k) {
        if (text_[k]) {
            shownText_[k] = fromCp932(m_values.text[k]);
            text_[k]->setText(shownText_[k]);
        }
        if (wait_[k])
            wait_[k]->setText(QString::number(m_values.waitTime[k]));
        if (meas_[k])
            meas_[k]->setText(QString::number(m_values.measTime[k]));
        if (enable_[k])
            enable_[k]->setChecked(m_values.enable[k] != 0);
    }
    if (analogMeas_)
        analogMeas_->setText(QString::number(m_values.analogMeasTime));
    if (mz_)
        mz_->setText(fromCp932(m_values.mz));
    if (vs_)
        vs_->setText(fromCp932(m_values.vs));
}

bool CDlgInspectSettings::fromControls()
{
    const auto number = [](QLineEdit* edit, int& value) {
        const Exchanged<int> e = exchangeInteger(edit->text());
        if (!e.ok()) {
            refuseEntry(edit, e.message);
            return false;
        }
        value = *e.value;
        return true;
    };
    InspectDialogValues v = m_values;
    for (size_t k = 0; k < size_t(kInspectMaxSteps); ++k) {
        // An untouched text keeps its bytes, also those that do not convert.
        if (text_[k] && text_[k]->text() != shownText_[k])
            v.text[k] = toCp932(text_[k]->text());
        if (wait_[k] && !number(wait_[k], v.waitTime[k]))
            return false;
        if (meas_[k] && !number(meas_[k], v.measTime[k]))
            return false;
        if (enable_[k])
            v.enable[k] = enable_[k]->isChecked() ? 1 : 0;
    }
    if (analogMeas_ && !number(analogMeas_, v.analogMeasTime))
        return false;
    if (mz_)
        v.mz = toCp932(mz_->text());
    if (vs_)
        v.vs = toCp932(vs_->text());
    m_values = v;
    return true;
}

void CDlgInspectSettings::OnInitDialog()
{
    toControls();
    for (int i = 0; i < kInspectMaxSteps; ++i)
        showRecipeName(i);
    m_values.saveOnly = 0;
}

int CDlgInspectSettings::DoModal()
{
    OnInitDialog();
    return exec();
}

void CDlgInspectSettings::OnOK()
{
    // The enables and the ZB texts take part in the check: read them first.
    if (!fromControls()) {
        m_values.saveOnly = 0;
        return;
    }
    std::optional<QString> failure;
    if (kind_ == InspectDialogKind::ZB)
        failure = inspectZbCheck(mz_->text(), vs_->text());
    else if (kind_ != InspectDialogKind::Parameter)
        failure = inspectOkCheck(kind_, m_values, app_.recipes);
    if (failure) {
        ztx::MessageBox(*failure, MB_OK);
        m_values.saveOnly = 0;
        return;
    }
    accept();
}

void CDlgInspectSettings::OnSaveOnly()
{
    m_values.saveOnly = 1;
    OnOK();
}

void CDlgInspectSettings::OnSelect(int step)
{
    if (!recipes_ || !recipes_->editor)
        return;
    // The list belongs to this dialog: when the sensor window closes
    // meanwhile, both go, and nothing of them is touched afterwards.
    RecipeDialogHost& host = *recipes_;
    const QPointer<CDlgRcpSelect> list = new CDlgRcpSelect(host.app, *host.editor, this);
    const QPointer<CDlgInspectSettings> alive(this);
    const int sensor = m_values.sensorNo;
    CPendrixZTXDoc* doc = sensor >= 1 && sensor < int(kSensorSlots) ? host.app.SensorDocument[size_t(sensor)] : nullptr;
    list->m_selectKind = 1;
    list->m_sensorNo = sensor;
    list->m_filter = host.app.general.RecipeSelect != 0;
    if (doc) {
        list->m_currentRecipe = doc->recipeNo;
        list->m_sensorType = doc->SensorType;
        list->m_sensorBusy = doc->Measuring || doc->fromFile;
        list->m_familyCode = doc->HeadFamily;
    }
    list->OnInitDialog();
    const int result = runRecipeList ? runRecipeList(*list) : (host.runModal ? host.runModal(*list) : list->exec());
    if (!alive || !list) {
        // What the list changed before it went is not known: the table is
        // saved as it stands.
        saveRecipesAfterDialog(host, true);
        return;
    }
    const bool changed = list->m_changed;
    const int chosen = list->m_currentRecipe;
    delete list.data();
    saveRecipesAfterDialog(host, changed);
    if (!alive || result != QDialog::Accepted || chosen < 0)
        return;
    const RecipeRecord* rec = inspectRecipe(app_.recipes, chosen);
    if (!rec || !inspectModeShown(kind_, step, rec->mode)) {
        ztx::MessageBox(inspectSelectMessage(kind_, step), MB_OK);
        return;
    }
    m_values.recipe[size_t(step)] = chosen;
    showRecipeName(step);
}

} // namespace ztx
