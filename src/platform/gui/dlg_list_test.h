// A small dialog around the editable list, control 1000, in either mode: the
// short-name form (mode 0: a number column and a name column) or the wide
// form (mode 1: seven columns, 2 and 6 shown but never edited). It lets the
// list be tried and looked at on its own; OK keeps the cells' texts.
#pragma once

#include <QDialog>
#include <QStringList>

#include <vector>

namespace ztx {

class CMyListCtrl;

class CDlgListTest : public QDialog
{
    Q_OBJECT
public:
    CDlgListTest(int mode, int rows, QWidget* parent = nullptr);

    CMyListCtrl* list() const { return list_; }
    // The cells after OK, row by row (empty after Cancel).
    std::vector<QStringList> m_rows;

    void OnOK();

private:
    CMyListCtrl* list_;
};

} // namespace ztx
