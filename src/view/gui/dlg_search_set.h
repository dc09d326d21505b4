// `CDlg_Search_Set` (360 "Dialog"): the choice of the graph view's Search
// button, one lot (optionally one glass of it) or one day among the record
// spans of a combined measurement. It only edits the choice; the view
// searches.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class CPendrixZTXDoc;
class QComboBox;
class QLabel;
class QRadioButton;

namespace ztx {

class CDlg_Search_Set : public QDialog
{
public:
    // The document whose lot list and records give the glass ids; without
    // one a lot offers "All" alone.
    explicit CDlg_Search_Set(const CPendrixZTXDoc* doc = nullptr, QWidget* parent = nullptr);

    // In the order of the template's members.
    QComboBox* m_comboLot;    // 1849
    QStringList m_lotList;    // filled by the caller
    QString m_lotId;
    QString m_glassId;
    QComboBox* m_comboDate;   // 1847
    QStringList m_dateList;   // "%Y/%m/%d", filled by the caller
    QString m_date;
    QComboBox* m_comboGlass;  // 1850
    QRadioButton* m_radioLot;  // 1846 "Search Lot ID"
    QRadioButton* m_radioDate; // 1845 "Search Date"
    QLabel* m_staticGlass;     // 1848 "Glass ID"
    int m_lotSearch = 0;
    int m_dateSearch = 0;
    int m_glassFilter = 0;
    int m_noLot = 0;

    // Runs once before the dialog shows (exec calls it when the caller has not).
    void OnInitDialog();
    void FillGlassIds(const QString& lotId);
    void OnSearchDate();
    void OnSearchLot();
    void OnLotSelChange();
    void OnClear();
    void OnOK();

    int exec() override;

private:
    void chooseLot(bool on);
    const CPendrixZTXDoc* doc_;
    bool initialised_ = false;
};

} // namespace ztx
