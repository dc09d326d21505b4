// `CDlgMassCalib` (389 "Mass Calibration"): the mass numbers the automatic
// mass calibration looks for, at least three. The caller fills the flags
// and the offered range and takes the flags back unless the result is
// Cancel.
#pragma once

#include <QDialog>

#include <array>

class QComboBox;
class QListWidget;

namespace ztx {

class CDlgMassCalib : public QDialog
{
public:
    explicit CDlgMassCalib(QWidget* parent = nullptr);

    std::array<qint32, 400> m_selection{}; // element m - 1: mass m chosen
    qint32 m_firstMass = 1;
    qint32 m_lastMass = 100;

    // The framework's initialisation: the list of chosen masses and the
    // offered masses, the first one selected.
    void showValues();
    void refreshList();
    void onAdd();
    void onDelete();
    void onAllDelete();
    // Starts with three chosen masses or more, else says so and stays.
    void accept() override;

    QComboBox* massCombo() const { return combo_; }
    QListWidget* chosenList() const { return list_; }

private:
    QComboBox* combo_;
    QListWidget* list_;
};

} // namespace ztx
