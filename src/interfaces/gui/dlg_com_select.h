// "Select COM IP Address": `CDlgComSelect5` (template 292), the fixed and the
// variable address of every sensor (read-only) and which of them is used, in
// two pages of 16 sensors; `CDlgComSelect6` (293) adds the "Host COM Port"
// combo of the COM ports present.
#pragma once

#include "interfaces/address_settings.h"

#include <QDialog>
#include <QString>

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ztx {

class CDlgComSelect5 : public QDialog
{
public:
    static constexpr int IDD = 292;
    static constexpr int IDC_PAGE_PREVIOUS = 2437;
    static constexpr int IDC_PAGE_NEXT = 2438;
    // The control ids of row i (0..15): group box, fixed and variable edit,
    // "Fixed" radio (its "Variable" twin is named "id_<fixed radio>_variable").
    struct RowIds
    {
        int group, fixedEdit, variableEdit, fixedRadio;
    };
    static const std::array<RowIds, 16> kRows;

    explicit CDlgComSelect5(QWidget* parent = nullptr) : CDlgComSelect5(IDD, parent) {}

    // The caller's tables, read at initialisation and written on OK.
    AddressTables m_In;
    // The working tables and the page shown (0: sensors 1..16, 1: 17..32).
    AddressTables m_Work;
    int m_Page = 0;
    // The texts and the type of the rows shown.
    std::array<QString, 16> m_FixedText, m_VariableText;
    std::array<int, 16> m_Type{};

    virtual bool OnInitDialog();
    void ShowPage();
    void OnPagePrevious();
    void OnPageNext();
    virtual void OnOK();
    void accept() override { OnOK(); }

    QRadioButton* typeRadio(int row, bool variable) const;
    QGroupBox* rowGroup(int row) const { return rows_[size_t(row)].group; }

protected:
    CDlgComSelect5(int templateId, QWidget* parent);
    // Controls to members, each text back into the working tables (a text
    // that is no address keeps the working value), the radios into the types.
    void StorePage();
    // Where the page buttons and OK sit, below the rows.
    static constexpr int kBottom = 262;

private:
    struct Row
    {
        QGroupBox* group;
        QLineEdit* fixed;
        QLineEdit* variable;
        QRadioButton* fixedRadio;
        QRadioButton* variableRadio;
    };
    std::array<Row, 16> rows_{};
    QPushButton* previous_ = nullptr;
    QPushButton* next_ = nullptr;
};

class CDlgComSelect6 : public CDlgComSelect5
{
public:
    static constexpr int IDD = 293;
    static constexpr int IDC_HOST_PORT = 1756;

    explicit CDlgComSelect6(QWidget* parent = nullptr);

    // The host COM port: in, and out after OK (kept when no entry is chosen).
    int m_HostPort = 0;
    // The ports the combo lists, set before the initialisation.
    std::vector<int> m_Ports;

    bool OnInitDialog() override;
    void OnOK() override;
    QComboBox* portCombo() const { return combo_; }

private:
    QComboBox* combo_;
};

} // namespace ztx
