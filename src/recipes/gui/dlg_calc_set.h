// The calculated channels and AND alarms of a recipe: the list dialog
// `CDlg_Calc_Set` (template 395), the formula dialog `CDlg_Calc_Set_Sub`
// (template 396) and the AND-alarm dialog `CDlg_CalcAndAlarmSet` (template
// 397). Each works on values of its own, filled by its opener, and hands
// them back only when it ends with IDOK. Controls carry the system's ids as
// object names ("id_<n>").
#pragma once

#include "recipes/calc_channels.h"

#include <QDialog>
#include <QPixmap>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace ztx {

struct GasNameTable;

// Our own pictures of the four alarm bands (bitmaps 399 to 402): the two
// limits as lines, the alarm zone shaded.
QPixmap alarmBandPicture(AlarmBand band, QSize size);

} // namespace ztx

// `CDlg_CalcAndAlarmSet`: one AND alarm, its description and the list of
// calculated channels that must alarm together.
class CDlg_CalcAndAlarmSet : public QDialog
{
    Q_OBJECT
public:
    explicit CDlg_CalcAndAlarmSet(QWidget* parent = nullptr);

    QByteArray description; // in and out, code page 932
    QByteArray list;
    ztx::CalcChannelTable channels{}; // the list dialog's table, for the check
    bool readOnly = false;

    void OnInitDialog();
    void OnOK();

    QLineEdit* descriptionEdit() const { return description_; }
    QLineEdit* listEdit() const { return list_; }

private:
    QLineEdit* description_ = nullptr;
    QLineEdit* list_ = nullptr;
};

// `CDlg_Calc_Set_Sub`: one calculated channel: description, formula, the
// five variables, the two limits with their alarm output and the picture
// of the alarm band.
class CDlg_Calc_Set_Sub : public QDialog
{
    Q_OBJECT
public:
    explicit CDlg_Calc_Set_Sub(QWidget* parent = nullptr);

    static constexpr int kVariableIds[ztx::kCalcVariables] = {2607, 2609, 2610, 2611, 2612};

    ztx::CalcChannelEntry entry{}; // in and out; `defined` is the opener's
    int firstMass = 0;             // the editor's Scan sweep range
    int lastMass = 0;
    bool totalPressureListed = false; // the editor's "T.P." check
    bool hostPressureListed = false;  // the PLC or CC-Link IE link is on
    const ztx::GasNameTable* gasNames = nullptr;
    bool readOnly = false;

    void OnInitDialog();
    void OnOK();
    void OnUpper();
    void OnLower();
    void UpdateBandPicture();

    QLineEdit* edit(int id) const;
    QCheckBox* check(int id) const;
    QComboBox* variable(int index) const { return variables_[size_t(index)]; }
    QLabel* picture(int id) const;
    // The band the picture shows now.
    ztx::AlarmBand band() const { return band_; }

private:
    QLineEdit* description_ = nullptr;
    QLineEdit* formula_ = nullptr;
    QLineEdit* upper_ = nullptr;
    QLineEdit* lower_ = nullptr;
    QCheckBox* upperOn_ = nullptr;
    QCheckBox* lowerOn_ = nullptr;
    QCheckBox* alarmOutput_ = nullptr;
    std::array<QComboBox*, ztx::kCalcVariables> variables_{};
    std::array<QLabel*, 4> pictures_{}; // 2614..2617: bitmaps 399..402
    ztx::AlarmBand band_ = ztx::AlarmBand::None;
    bool opened_ = false;
};

// `CDlg_Calc_Set`: the lists of calculated channels and AND alarms with
// their options.
class CDlg_Calc_Set : public QDialog
{
    Q_OBJECT
public:
    explicit CDlg_Calc_Set(QWidget* parent = nullptr);

    ztx::CalcChannelTable channels{};
    ztx::AndAlarmTable andAlarms{};
    qint32 calcKeepOutput = 0;
    qint32 calcJudgmentCount = 0;
    qint32 andKeepOutput = 0;
    qint32 andJudgmentCount = 0;
    // For the formula dialog.
    int firstMass = 0;
    int lastMass = 0;
    bool totalPressureListed = false;
    bool hostPressureListed = false;
    const ztx::GasNameTable* gasNames = nullptr;
    bool readOnly = false;
    // Runs the formula and AND-alarm dialogs; exec() unless a test scripts it.
    std::function<int(QDialog&)> runModal;

    void OnInitDialog();
    void OnAddCalc();
    void OnDblClkCalc(int row);
    void OnDeleteCalc();
    void OnAddAnd();
    void OnDblClkAnd(int row);
    void OnDeleteAnd();
    void OnOK();

    QTreeWidget* calcList() const { return calcList_; }
    QTreeWidget* andList() const { return andList_; }
    QPushButton* button(int id) const;
    QLineEdit* edit(int id) const;
    QCheckBox* check(int id) const;
    // The table entry a row shows (0-based), -1 for none.
    static int entryOfRow(const QTreeWidget* list, int row);

private:
    void fillCalcList();
    void fillAndList();
    int run(QDialog& dialog);
    bool editCalcEntry(ztx::CalcChannelEntry& entry);
    bool editAndEntry(ztx::AndAlarmEntry& entry);

    QTreeWidget* calcList_ = nullptr;
    QTreeWidget* andList_ = nullptr;
};
