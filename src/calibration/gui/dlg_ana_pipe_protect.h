// `CDlgAnaPipeProtect` (270): the analyser protection table of one sensor
// document, 20 rows of a mass number with its two current warning levels,
// its integral off limit and its measurement integral, and the four switches
// of the watch. The dialog edits copies; the caller takes them on OK.
#pragma once

#include "datafiles/data_file_document.h"
#include "measure/analyser_protection.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ztx {

class CMyListCtrl;
struct GasNameTable;

class CDlgAnaPipeProtect : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgAnaPipeProtect(QWidget* parent = nullptr);

    std::array<AnalyserProtectionRow, kProtectionRows> m_rows{};
    AnalyserProtectionSwitches m_switches;
    int m_copyToOthers = 0; // 1624
    int m_sensorNo = 0;
    const GasNameTable* m_gasNames = nullptr;

    // The members into the caption, the list and the boxes.
    void OnInitDialog();
    // "Reset Integral Value" (1029).
    void OnResetIntegral();
    // The list and the boxes back into the members, then the dialog ends.
    void accept() override;

    CMyListCtrl* list() const { return list_; }
    QCheckBox* box(int id) const;
    // The list's width: its columns plus 5 pixels.
    void fitListWidth();

protected:
    void showEvent(QShowEvent* event) override;

private:
    CMyListCtrl* list_;
    std::array<QLabel*, 7> headings_{};
    QCheckBox* scan_;
    QCheckBox* trend_;
    QCheckBox* warning_;
    QCheckBox* off_;
    QCheckBox* copy_;
    QPushButton* reset_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// The m/z of a protection cell as typed: the leading integer, 0 without one.
qint32 readProtectionMass(const QString& text);
// The gas name a protection row shows: empty outside 0..400.
QString protectionGasName(const GasNameTable* names, int mass);

} // namespace ztx
