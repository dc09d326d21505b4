// "Setting Layout" (`CDlgSetGraphLayout`, 392): the graph-only grid of the
// sensor windows on a preview of 32 cells that can be dragged, the list of
// the sensors with their cells, and the common graph settings (time span,
// sub data, the four Y axes, the channels and their colours). Its OK checks
// the axes and writes Graph_Layout.INI; a failed write keeps it open.
// "Layout Set" (`CDlgSetGraphLayoutSub`, 393) places one sensor by hand.
#pragma once

#include "settings/graph_layout_settings.h"

#include <QColor>
#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ztx {

struct GasNameTable;
class CDlgScanTrendSetLine;
class SpinButton;

class CDlgSetGraphLayoutSub : public QDialog
{
public:
    explicit CDlgSetGraphLayoutSub(QWidget* parent = nullptr);

    int m_x = 1;
    int m_y = 1;
    int m_enable = 1;
    // The grid the entries must lie in.
    int m_columns = 8;
    int m_rows = 4;

    void OnInitDialog();
    void accept() override;

    QLineEdit* xEdit() const { return x_; }
    QLineEdit* yEdit() const { return y_; }
    QCheckBox* enableBox() const { return enable_; }

private:
    QLineEdit* x_;
    QLineEdit* y_;
    QCheckBox* enable_;
};

class CDlgSetGraphLayout : public QDialog
{
public:
    explicit CDlgSetGraphLayout(QWidget* parent = nullptr);

    // What the dialog edits and shows; set before OnInitDialog.
    GraphLayoutSettings m_layout;
    std::array<int, kSensorSlots> m_connected{};
    std::array<QByteArray, kSensorSlots> m_chamberNames{};
    const GasNameTable* m_gasNames = nullptr;
    std::array<QColor, 16> m_customColors{};
    // Where OK writes the layout.
    QString m_filePath;

    // Tests answer the two dialogs it opens here.
    std::function<int(CDlgSetGraphLayoutSub&)> runSubDialog;
    std::function<int(CDlgScanTrendSetLine&)> runSetLine;

    void OnInitDialog();
    void OnSet();
    void OnCommonSetting();
    // Tab 0 "Partial pressure", 1 "Sub data".
    void OnTabChange(int tab);
    // 0 Non, 1 TP, 2 Ana1, 3 Ana2.
    void OnSubDataRadio(int choice);
    void OnListDoubleClick(int sensor);
    void OnChannelDoubleClick(int row);
    void OnChannelChecked(int row, bool on);
    // Clicking either list's header shows the other one.
    void OnListHeaderClick();
    void accept() override;

    // The drag of a preview cell: pressed on the cell of `sensor`, released
    // at `at` in the preview frame's coordinates.
    void BeginCellDrag(int sensor, const QPoint& grab);
    void DragCellTo(const QPoint& at);
    void DropCellAt(const QPoint& at);

    int activeTab() const { return tab_; }
    int subDataChoice() const { return subChoice_; }
    QFrame* previewFrame() const { return preview_; }
    QLabel* previewCell(int sensor) const { return cells_[size_t(sensor)]; }
    QListWidget* sensorList() const { return sensors_; }
    QTreeWidget* allChannels() const { return allList_; }
    QTreeWidget* shownChannels() const { return shownList_; }
    QLineEdit* edit(int id) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillSensorList();
    void placePreview();
    void fitCellText(QLabel* cell, int sensor, const QString& chamber);
    static void fitFirstColumn(QTreeWidget* list);
    void fillChannelLists();
    void rebuildShownList();
    void paintChannelItem(QTreeWidgetItem* item, int row);
    // The graph the Y-axis controls stand for now; -1 for "Non".
    int shownGraph() const;
    void showGraph(int graph);
    void storeGraph(int graph);
    void enableControls();

    QLineEdit* xEdit_;
    QLineEdit* yEdit_;
    QListWidget* sensors_;
    QFrame* preview_;
    std::array<QLabel*, kSensorSlots> cells_{};
    QCheckBox* common_;
    QTabBar* tabs_;
    std::array<QRadioButton*, 4> subRadio_{};
    QLineEdit* topMantissa_;
    QLineEdit* topExponent_;
    QLineEdit* bottomMantissa_;
    QLineEdit* bottomExponent_;
    std::array<SpinButton*, 4> spins_{};
    QRadioButton* log_;
    QRadioButton* linear_;
    QComboBox* span_;
    QTreeWidget* allList_;
    QTreeWidget* shownList_;
    std::vector<QWidget*> yControls_;
    int tab_ = 0;
    int subChoice_ = 0;
    bool filling_ = false;
    // The cell being dragged and where on it the mouse took it.
    int dragSensor_ = 0;
    QPoint dragGrab_;
};

} // namespace ztx
