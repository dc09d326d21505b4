// The settings dialogs of the inspection procedures, one family on one
// table: each step's text, recipe (its name and Select button), waiting
// time, enable and measuring time, with the family's OK check, save-only
// (2437) and the recipe choice through the recipe list. The fifteen
// classes differ only in their kind.
#pragma once

#include "inspection/inspect_settings.h"

#include <QDialog>

#include <array>
#include <functional>

class CDlgRcpSelect;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ztx {

struct AppState;
struct RecipeDialogHost;

class CDlgInspectSettings : public QDialog
{
    Q_OBJECT
public:
    static constexpr int IDC_SAVE_ONLY = 2437;

    // `recipes` opens the recipe list of Select (none: Select does nothing).
    CDlgInspectSettings(InspectDialogKind kind, AppState& app, RecipeDialogHost* recipes, QWidget* parent = nullptr);

    InspectDialogKind kind() const { return kind_; }
    // The members; set before OnInitDialog, read after an OK.
    InspectDialogValues m_values;

    // The names of the shown recipes, the members into the controls, the
    // save-only flag cleared.
    void OnInitDialog();
    int DoModal();
    // The buttons, public so that tests press them as the operator would.
    void OnOK();
    void OnSaveOnly();
    void OnSelect(int step);

    QLineEdit* textEdit(int step) const { return text_[size_t(step)]; }
    QLineEdit* waitEdit(int step) const { return wait_[size_t(step)]; }
    QLineEdit* measEdit(int step) const { return meas_[size_t(step)]; }
    QCheckBox* enableBox(int step) const { return enable_[size_t(step)]; }
    QLabel* recipeName(int step) const { return name_[size_t(step)]; }
    QLineEdit* analogMeasEdit() const { return analogMeas_; }
    QLineEdit* mzEdit() const { return mz_; }
    QLineEdit* vsEdit() const { return vs_; }

    // The recipe list of Select; tests answer it. Default: the list's own modal run.
    std::function<int(CDlgRcpSelect&)> runRecipeList;

private:
    void build();
    void toControls();
    // The controls into the members; false after the refusal of a time.
    bool fromControls();
    void showRecipeName(int step);

    InspectDialogKind kind_;
    AppState& app_;
    RecipeDialogHost* recipes_;
    std::array<QLineEdit*, kInspectMaxSteps> text_{};
    std::array<QLineEdit*, kInspectMaxSteps> wait_{};
    std::array<QLineEdit*, kInspectMaxSteps> meas_{};
    std::array<QCheckBox*, kInspectMaxSteps> enable_{};
    std::array<QLabel*, kInspectMaxSteps> name_{};
    std::array<QPushButton*, kInspectMaxSteps> select_{};
    // The texts as shown, so an untouched text keeps its bytes.
    std::array<QString, kInspectMaxSteps> shownText_;
    QLineEdit* analogMeas_ = nullptr;
    QLineEdit* mz_ = nullptr;
    QLineEdit* vs_ = nullptr;
};

#define ZTX_INSPECT_DIALOG(Name, Kind)                                                                                 \
    class Name : public CDlgInspectSettings                                                                            \
    {                                                                                                                  \
    public:                                                                                                            \
        Name(AppState& app, RecipeDialogHost* recipes, QWidget* parent = nullptr)                                      \
            : CDlgInspectSettings(InspectDialogKind::Kind, app, recipes, parent)                                       \
        {}                                                                                                             \
    };

ZTX_INSPECT_DIALOG(CDlgInspectBase, Base)
ZTX_INSPECT_DIALOG(CDlgInspectDegas, Degas)
ZTX_INSPECT_DIALOG(CDlgInspectInspect, Inspect)
ZTX_INSPECT_DIALOG(CDlgInspectLeakTest, LeakTest)
ZTX_INSPECT_DIALOG(CDlgInspectLinearity, Linearity)
ZTX_INSPECT_DIALOG(CDlgInspectSens, Sens)
ZTX_INSPECT_DIALOG(CDlgInspectTpCalib, TpCalib)
ZTX_INSPECT_DIALOG(CDlgInspectSensPDW, SensPDW)
ZTX_INSPECT_DIALOG(CDlgInspectSensKDW, SensKDW)
ZTX_INSPECT_DIALOG(CDlgInspectSensTDW, SensTDW)
ZTX_INSPECT_DIALOG(CDlgInspectLocal, Local)
ZTX_INSPECT_DIALOG(CDlgInspectZB, ZB)
ZTX_INSPECT_DIALOG(CDlgInspectParameter, Parameter)
ZTX_INSPECT_DIALOG(CDlgInspectResolution, Resolution)
ZTX_INSPECT_DIALOG(CDlgInspectMass, Mass)
#undef ZTX_INSPECT_DIALOG

} // namespace ztx
