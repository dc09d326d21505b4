// `CDlgCompositionList` ("Set gas name"): the gas names of the mass numbers
// 1..400 in an editable list, on a copy of the whole table; the opener
// takes the copy back on OK.
#pragma once

#include "settings/gas_tables.h"

#include <QDialog>

class QPushButton;

namespace ztx {
class CMyListCtrl;
}

class CDlgCompositionList : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgCompositionList(QWidget* parent = nullptr);

    ztx::GasNameTable m_names; // in and out

    void OnInitDialog();
    // The cells into the table: each padded with blanks to 6 and cut after 7.
    void TakeNames();
    void OnInitialization();
    void OnOK();

    ztx::CMyListCtrl* list() const { return list_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    ztx::CMyListCtrl* list_;
    QPushButton* initialization_;
};

namespace ztx {
struct AppState;
// The openers of 32865 and 32868: the names in, the dialog, on OK the names
// back and GasName.fil saved. True on OK.
bool editGasNames(GasNameTable& names, const std::function<int(QDialog&)>& runModal, QWidget* parent);
} // namespace ztx
