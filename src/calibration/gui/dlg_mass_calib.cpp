#include "calibration/gui/dlg_mass_calib.h"

#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/message_service.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace ztx {

CDlgMassCalib::CDlgMassCalib(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_389"));
    setWindowTitle(QStringLiteral("Mass Calibration"));
    setFixedSize(dlu(176, 140));
    placeControl(new QLabel(QStringLiteral("Set amu"), this), this, QString(), 8, 8, 50, 10);
    combo_ = placeControl(new QComboBox(this), this, QStringLiteral("id_2545"), 8, 20, 50, 14);
    combo_->setMaxVisibleItems(12);
    auto* add = placeControl(new QPushButton(QStringLiteral("Add -->"), this), this, QStringLiteral("id_1029"), 64, 20,
                             44, 14);
    auto* del = placeControl(new QPushButton(QStringLiteral("Delete"), this), this, QStringLiteral("id_1030"), 64, 42,
                             44, 14);
    auto* all = placeControl(new QPushButton(QStringLiteral("All Delete"), this), this, QStringLiteral("id_1031"), 64,
                             60, 44, 14);
    list_ = placeControl(new QListWidget(this), this, QStringLiteral("id_2544"), 116, 8, 52, 96);
    auto* start =
        placeControl(new QPushButton(QStringLiteral("Start"), this), this, QStringLiteral("id_1"), 40, 116, 50, 14);
    auto* cancel =
        placeControl(new QPushButton(QStringLiteral("Cancel"), this), this, QStringLiteral("id_2"), 100, 116, 50, 14);
    start->setDefault(true);
    connect(add, &QPushButton::clicked, this, &CDlgMassCalib::onAdd);
    connect(del, &QPushButton::clicked, this, &CDlgMassCalib::onDelete);
    connect(all, &QPushButton::clicked, this, &CDlgMassCalib::onAllDelete);
    connect(start, &QPushButton::clicked, this, &CDlgMassCalib::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CDlgMassCalib::showValues()
{
    refreshList();
    combo_->clear();
    for (int m = m_firstMass; m <= m_lastMass; ++m)
        combo_->addItem(QString::number(m));
    if (combo_->count() > 0)
        combo_->setCurrentIndex(0);
}

void CDlgMassCalib::refreshList()
{
    list_->clear();
    for (int m = std::max(1, m_firstMass); m <= std::min(400, m_lastMass); ++m)
        if (m_selection[size_t(m - 1)] == 1)
            list_->addItem(QString::number(m));
}

void CDlgMassCalib::onAdd()
{
    const int index = combo_->currentIndex();
    const int m = m_firstMass + index;
    if (index >= 0 && m >= 1 && m <= 400)
        m_selection[size_t(m - 1)] = 1;
    refreshList();
}

void CDlgMassCalib::onDelete()
{
    if (QListWidgetItem* item = list_->currentItem(); item && item->isSelected()) {
        const int m = item->text().toInt();
        if (m >= 1 && m <= 400)
            m_selection[size_t(m - 1)] = 0;
    }
    refreshList();
}

void CDlgMassCalib::onAllDelete()
{
    m_selection.fill(0);
    refreshList();
}

void CDlgMassCalib::accept()
{
    if (list_->count() > 2) {
        QDialog::accept();
        return;
    }
    ztx::MessageBox(QStringLiteral("Set 3 or more Mass."));
}

} // namespace ztx
