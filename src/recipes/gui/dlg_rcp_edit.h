// `CDlgRcpEdit`: the recipe editor, one recipe of every mode. It works on
// its values (`RecipeEditorValues`), which its opener fills from a record
// and reads back when it ends with 1 (Save) or 3 (Apply); 2 is Cancel. The
// controls carry the system's ids as object names ("id_<n>").
#pragma once

#include "recipes/gui/recipe_editor_context.h"
#include "recipes/gui/recipe_editor_sub_dialogs.h"
#include "recipes/recipe_editor_checks.h"
#include "recipes/recipe_editor_values.h"

#include <QDialog>
#include <QString>

#include <map>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace ztx {
class SpinButton;

// The labels of the ionization scale and where they stand, in slider
// positions: six labels 20..70 for a 20..70 or fixed type, else the minimum
// and the maximum at the slider's ends.
struct ScaleLabel
{
    QString text;
    int value;
};
std::vector<ScaleLabel> ionizationScaleLabels(int minVoltage, int maxVoltage);
} // namespace ztx

class CDlgRcpEdit : public QDialog
{
    Q_OBJECT
public:
    static constexpr int ID_APPLY = 1029;
    static constexpr int kResultSave = 1;
    static constexpr int kResultCancel = 2;
    static constexpr int kResultApply = 3;

    explicit CDlgRcpEdit(QWidget* parent = nullptr);
    ~CDlgRcpEdit() override;

    // Filled by the opener before OnInitDialog.
    ztx::RecipeEditorValues values;
    ztx::RecipeEditorInputs inputs;
    ztx::RecipeEditorContext context;
    ztx::RecipeEditorSubDialogs* subDialogs = nullptr;

    int DoModal();
    void OnInitDialog();
    // The exchange: true controls to values (limits, then the checks, then
    // the late values), false values to controls. False when refused.
    bool UpdateData(bool save);

    void ApplySensorType();
    void OnSelchangeSensorType();
    void OnModeScan();
    void OnModeTrend();
    void OnModeAnalog();
    void OnModeCalibration();
    void OnModeDegas();
    void OnModeHeLeak();
    void SaveModeState();

    // Condition controls.
    void OnUnitA();
    void OnUnitPa();
    void OnUnitPpm();
    void OnTrendUnitA();
    void OnTrendUnitPa();
    void OnTrendUnitPpm();
    void OnReference(int set, int reference);
    void UpdateRatioControls();
    void OnRatioSelected(int list);
    void FillRatioCombos();
    void OnChannelCheck(int channel);
    void OnNameKillFocus();
    void OnIonVoltageKillFocus();
    void OnSelchangeSweepSpeed();
    void OnSliderMoved();
    void OnSpinScrolled(int id);
    void OnAutoCheck(bool scan);
    void OnRunKind(bool scan);
    void OnDegasMode();
    void OnCalibByRefGas();
    void OnCalibBySemGain();
    void OnActiveCheck(int checkId);
    void ApplyBackgroundChannel();

    void OnOK();
    void OnApply();
    void OnCancel();
    void OnPressureWarningSetting();
    void OnGasAlarmSetting();
    void OnCalcSetting();

    void ShowRecipeMessage(const QString& text);

    // The controls by the system's ids.
    QWidget* control(int id) const;
    QLineEdit* edit(int id) const;
    QCheckBox* check(int id) const;
    QRadioButton* radio(int id) const;
    ztx::SpinButton* spin(int id) const;
    QSlider* slider() const { return slider_; }
    QComboBox* combo(int id) const;
    QPushButton* button(int id) const;
    QString toolTipOf(int id) const;
    bool readOnly() const { return (inputs.accessKind & 1) != 0; }
    // The ids of channel ch's check box, mass edit and spin (ch 1..20).
    int channelCheckId(int ch) const;
    int channelEditId(int ch) const;
    int channelSpinId(int ch) const;
    // Whether the SEM-gain controls belong to the editor's sensor type.
    bool semGainShown() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

private:
    // Construction, one group at a time.
    void buildControls();
    QLabel* addLabel(int id, const QString& text, const QRect& r);
    QLineEdit* addEdit(int id, const QRect& r);
    QCheckBox* addCheck(int id, const QString& text, const QRect& r);
    QRadioButton* addRadio(int firstId, int id, const QString& text, const QRect& r);
    ztx::SpinButton* addSpin(int id, int buddyId, const QRect& r);
    QGroupBox* addGroup(int id, const QString& title, const QRect& r);
    void connectHandlers();

    // Radio groups by their first id: the value is the checked button's
    // position, -1 none.
    int radioValue(int firstId) const;
    void setRadioValue(int firstId, int value);
    const std::vector<int>& radioIds(int firstId) const;

    void showIds(std::initializer_list<int> ids, bool on);
    void enableIds(std::initializer_list<int> ids, bool on);
    void setReadOnlyEdit(int id, bool readOnly);
    void showScanGroup(bool on);
    void showChannelGroup(bool on);
    void showAnalogRangeGroup(bool on);
    void showCalibrationGroup(bool on);
    void showDegasGroup(bool on);
    void showDataSaveGroup(bool on);
    void showTrendInputChecks(bool on);
    void showLinearityGroup(bool on);
    void showPressureWarningGroup(bool on);
    void showGasAlarmGroup(bool on);
    void showCalcGroup(bool on);
    void showUnitGroups();
    void showRatioGroup();
    void applyMode(int modeIndex);
    void runUnitHandler(bool trend);
    void unitWithoutReference(bool trend, int unit);
    void lockReferenceInput(int unit, int reference);
    void applyReadOnly();
    void applyButtonCaptions();
    void reserveCh20(bool reserve);
    bool failExchange(const QString& message, int id);
    void keepTrendSet();
    void showKeptTrendSet();
    void keepHeLeakSet();
    void showKeptHeLeakSet();
    void enableChannelRows(bool on);

    const ztx::SensorTypeRecord* typeRow() const;
    ztx::EditorTypeLimits typeLimits() const;
    bool hasTotalPressure() const;

    std::map<int, QWidget*> controls_;
    std::map<int, QButtonGroup*> groups_;
    std::map<int, std::vector<int>> groupIds_;
    QSlider* slider_ = nullptr;
    QWidget* scaleArea_ = nullptr;
    bool initialised_ = false;
    bool filling_ = false;
};
