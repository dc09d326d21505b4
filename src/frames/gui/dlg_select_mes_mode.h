// `CDlgSelectMesMode` (template 263 "Select Measurement mode"): Local or
// Remote operation of a sensor, and whether the other sensors change with it.
// The caller sets the sensor's mode and the allowed choices (0 none, 1 Local
// only, 2 Local and Remote), runs the dialog and, on OK, reads the mode and
// the other-sensors flag.
#pragma once

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace ztx {

class CDlgSelectMesMode : public QDialog
{
public:
    explicit CDlgSelectMesMode(QWidget* parent = nullptr);

    int m_mode = -1;    // 0 Local, 1 Remote
    int m_allowed = 0;  // 0 none, 1 Local only, 2 Local and Remote
    int m_others = 0;   // change the other sensors too

    // The controls from the members, the other-sensors flag cleared.
    void OnInitDialog();
    void takeValues();
    void OnLocalMode();
    void OnOthers();

    QRadioButton* localRadio() const { return local_; }
    QRadioButton* remoteRadio() const { return remote_; }
    QCheckBox* othersCheck() const { return others_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QRadioButton* local_;
    QRadioButton* remote_;
    QCheckBox* others_;
};

} // namespace ztx
