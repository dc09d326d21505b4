// `CDlgCaliEnd` (174): the end of a SEM sensitivity calibration on the
// operator's side, successful or not.
#pragma once

#include <QDialog>

class QLabel;

namespace ztx {

class CDlgCaliEnd : public QDialog
{
public:
    explicit CDlgCaliEnd(QWidget* parent = nullptr);

    int m_success = 0;
    // The text of static 1049 from the success flag.
    void OnInitDialog();
    QString text() const;

private:
    QLabel* text_;
};

} // namespace ztx
