#include "calibration/gui/dlg_sem_adj_stat.h"

#include "calibration/he_conditions.h"
#include "measure/pendrix_doc.h"
#include "platform/clock.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_units.h"

#include <QLabel>

namespace ztx {

CDlgSemAdjStat::CDlgSemAdjStat(const CPendrixZTXDoc& doc, QWidget* parent) : QDialog(parent), doc_(doc)
{
    setObjectName(controlName(241));
    setModal(false);
    setWindowTitle(QStringLiteral("State of He sensitivity proofreading  Sensor %1").arg(doc.sensorNo));
    setFixedSize(dlu(230, 86));
    now_ = placeText(this, QString(), 10, 7, 210, 10, 1452);
    placeText(this, QStringLiteral("Targeted ion current"), 10, 22, 130, 10);
    target_ = placeText(this, QString(), 145, 22, 75, 10, 1453);
    placeText(this, QStringLiteral("Calibration mass number"), 10, 36, 130, 10);
    mass_ = placeText(this, QString(), 145, 36, 75, 10, 1454);
    placeText(this, QStringLiteral("SEM voltage"), 10, 50, 130, 10);
    voltage_ = placeText(this, QString(), 145, 50, 75, 10, 1455);
    placeText(this, QStringLiteral("Actually measured ion current"), 10, 64, 130, 10);
    measured_ = placeText(this, QString(), 145, 64, 75, 10, 1456);
    UpdateState();
}

void CDlgSemAdjStat::UpdateState()
{
    const CTime now = CTime::GetCurrentTime();
    now_->setText(QString::asprintf("%4d/%02d/%02d %02d:%02d:%02d", now.GetYear(), now.GetMonth(), now.GetDay(),
                                    now.GetHour(), now.GetMinute(), now.GetSecond()));
    target_->setText(heCurrentText(doc_.HeTargetCurrent));
    mass_->setText(QStringLiteral("4"));
    // The voltage of the setting in force, in kilovolts.
    voltage_->setText(QString::asprintf("%5.3f", double(doc_.GetSemVoltage()) / 1000.0));
    QString measured;
    const int at = doc_.TrendValuePosition(doc_.HeChannelIndex + 1);
    const size_t count = size_t(doc_.RecordCount());
    if (doc_.Measuring && count > 0 && count <= doc_.records.size() && at >= 0
        && size_t(at) < doc_.records[count - 1].values.size())
        measured = heCurrentText(doc_.records[count - 1].values[size_t(at)]);
    measured_->setText(measured);
}

QLabel* CDlgSemAdjStat::text(int id) const
{
    return findChild<QLabel*>(controlName(id));
}

void CDlgSemAdjStat::reject()
{
    QDialog::reject();
    // The window frees its own object once it is closed.
    deleteLater();
}

} // namespace ztx
