// `CDlgRcpSelect`: the recipe table of the application as a list, with New,
// Edit, Copy, Paste, Delete and Select. It works on the table in memory and
// raises a changed flag; whoever opened it saves the recipe file.
#pragma once

#include "recipes/gui/recipe_editor_runner.h"
#include "recipes/recipe_edit_access.h"
#include "settings/app_state.h"

#include <QDialog>
#include <QString>

#include <optional>
#include <vector>

class CPendrixZTXDoc;
class QAction;
class QCheckBox;
class QMenuBar;
class QPushButton;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ztx {
class RecipeListView;
}

class CDlgRcpSelect : public QDialog
{
    Q_OBJECT
public:
    // Command ids of the menu bar 136 and the tool bar 129.
    static constexpr int ID_RCP_NEW = 32835;
    static constexpr int ID_RCP_SELECT = 32778;
    static constexpr int ID_RCP_EDIT = 32776;
    static constexpr int ID_RCP_COPY = 32779;
    static constexpr int ID_RCP_PASTE = 32780;
    static constexpr int ID_RCP_DELETE = 32777;
    static constexpr const char* kCaption = "Recipe select";

    CDlgRcpSelect(ztx::AppState& app, ztx::RecipeEditorRunner& editor, QWidget* parent = nullptr);
    ~CDlgRcpSelect() override;

    // The opener's fields, set before DoModal and read after it.
    int m_currentRecipe = 0;
    int m_sensorNo = 0;
    int m_selectKind = 0;
    int m_sensorType = 0;
    int m_sensorBusy = 0;
    bool m_filter = false;
    bool m_otherSensorsEnabled = false;
    int m_familyCode = 0;
    bool m_changed = false;     // out
    bool m_otherSensors = false; // out

    // OnInitDialog, then the modal loop: IDOK after Select or the editor's
    // Apply, IDCANCEL after Close.
    int DoModal();
    void OnInitDialog();

    // Handlers, public so that tests drive them as the operator would.
    void OnOK();
    void OnCancel();
    void OnRecipeSelect();
    void OnNewRecipe();
    void OnEditRecipe();
    void OnCopyRecipe();
    void OnPasteRecipe();
    void OnDeleteRecipe();
    void OnFilterCheck();
    void OnOtherSensorsCheck();
    void OnClickRecipeList();
    void OnDblclkRecipeList();

    int GetSelectedRecipe() const;
    void FillRecipeList();
    void UpdateListRow(int slot);
    void ClearListRow(int slot);
    int ShowMessage(int kind, const QString& text);
    void EditRecipe(int slot, int accessKind, const QString& caption);
    int EditRecipeChecked(int slot, int accessKind, const QString& caption);

    // The list as the operator sees it: rows, the slot of each row, the
    // focused row (-1 none).
    QTreeWidget* list() const;
    int rowCount() const;
    int slotOfRow(int row) const;
    int lastRecipeRow() const { return lastRecipeRow_; }
    void setFocusedRow(int row);
    QPushButton* selectButton() const { return selectButton_; }
    QCheckBox* filterCheck() const { return filterCheck_; }
    QCheckBox* otherSensorsCheck() const { return otherCheck_; }
    QAction* action(int id) const;
    int copiedSlot() const { return copiedSlot_; }

    // Mode texts of the list, indexed by the mode byte.
    static QString modeText(int mode);

protected:
    void reject() override;

private:
    void fill(bool initial);
    void addRow(std::vector<QTreeWidgetItem*>& rows, int slot) const;
    void scrollToCurrent();
    void storeColumnWidths();
    CPendrixZTXDoc* sensorDocument() const;
    // The sensor type the filter and a new recipe follow: the sensor's
    // document's, else the dialog's own.
    int documentSensorType() const;
    bool sensorMeasuring() const;
    bool sensorUses(int sensor, int slot) const;
    // The first connected sensor (1..32) using slot, 0 for none.
    int firstSensorUsing(int slot) const;
    ztx::RecipeUse useOf(int slot) const;
    int firstEmptySlot() const;
    int listedSlots() const { return app_.recipes.listedSlots(); }
    ztx::RecipeRecord newRecipe() const;
    // Puts a new recipe into slot, remembering what the slot held.
    void placeNewRecipe(int slot);
    void restoreNewSlot(int slot);
    // The refusals of Select and of the editor's Apply for a recipe of mode.
    bool refusedForSensor(int mode);
    int runEditor(int slot, int accessKind, const QString& caption, ztx::RecipeRecord& candidate, bool checked);
    void storeCandidate(int slot, const ztx::RecipeRecord& candidate);
    void newRecipeWithCaption(int slot, bool fromDoubleClick);

    ztx::AppState& app_;
    ztx::RecipeEditorRunner& editor_;
    bool initialised_ = false;
    std::vector<int> rowMap_;
    int lastRecipeRow_ = -1;
    int copiedSlot_ = -1;
    std::optional<std::pair<int, ztx::RecipeRecord>> newSlotBefore_;

    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    ztx::RecipeListView* list_ = nullptr;
    QPushButton* selectButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QCheckBox* filterCheck_ = nullptr;
    QCheckBox* otherCheck_ = nullptr;
    QAction* selectAction_ = nullptr;
    std::vector<QAction*> actions_;
};
