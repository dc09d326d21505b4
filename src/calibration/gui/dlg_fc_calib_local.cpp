#include "calibration/gui/dlg_fc_calib_local.h"

#include "platform/data_exchange.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/message_service.h"
#include "platform/number_text.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace ztx {

namespace {

QLineEdit* edit(QWidget* parent, int id)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("id_%1").arg(id));
    return e;
}

// One float edit of the exchange: a number is stored even when it lies
// outside the limits, which are then refused with the range message.
bool exchangeFloat(QLineEdit* field, double low, double high, float& member)
{
    if (const auto v = parseNumberText(field->text()))
        member = float(*v);
    const Exchanged<double> e = exchangeNumber(field->text(), low, high);
    if (!e.ok()) {
        refuseEntry(field, e.message);
        return false;
    }
    return true;
}

constexpr double kCurrentLow = double(1e-14f), kCurrentHigh = double(1e-5f);
constexpr double kPressureLow = double(std::numeric_limits<float>::min());
constexpr double kPressureHigh = double(std::numeric_limits<float>::max());

} // namespace

CDlgFcCalibLocal::CDlgFcCalibLocal(QWidget* parent)
    : QDialog(parent), pressure_(edit(this, 1562)), current_(edit(this, 1563)), unit_(new QLabel(this))
{
    setObjectName(QStringLiteral("id_262"));
    setWindowTitle(QStringLiteral("Sensitivity Calibration (FC)"));
    unit_->setObjectName(QStringLiteral("id_1550"));
    auto* grid = new QGridLayout(this);
    auto* intro = new QLabel(QStringLiteral("Set the sensitivity calibration value when using the Faraday cup (FC) "
                                            "and send it to the sensor."),
                             this);
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("pressure"), this), 1, 0);
    grid->addWidget(pressure_, 1, 1);
    grid->addWidget(unit_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Ion current"), this), 2, 0);
    grid->addWidget(current_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("A"), this), 2, 2);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id_1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("id_2"));
    grid->addWidget(ok, 1, 3);
    grid->addWidget(cancel, 2, 3);
    connect(ok, &QPushButton::clicked, this, &CDlgFcCalibLocal::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(420);
}

void CDlgFcCalibLocal::OnInitDialog()
{
    unit_->setText(m_pressureUnit == 0   ? QStringLiteral("Pa")
                   : m_pressureUnit == 1 ? QStringLiteral("Torr")
                                         : QStringLiteral("mbar"));
    pressure_->setText(QString::fromLatin1(formatText("%.6g", double(m_fPressure))));
    current_->setText(QString::fromLatin1(formatText("%.6g", double(m_fIonCurrent))));
}

void CDlgFcCalibLocal::accept()
{
    if (!exchangeFloat(current_, kCurrentLow, kCurrentHigh, m_fIonCurrent))
        return;
    // A pressure that fails its range still meets the comparison below.
    const bool pressureTaken = exchangeFloat(pressure_, kPressureLow, kPressureHigh, m_fPressure);
    switch (checkFcEntry(m_fPressure, m_fIonCurrent, m_pressureUnit)) {
    case FcEntryCheck::CurrentOutOfRange: return;
    case FcEntryCheck::Abnormal:
        ztx::MessageBox(QString::fromLatin1(kFcAbnormalText), MB_OK | MB_ICONEXCLAMATION,
                        QStringLiteral("Fault of set value"));
        pressure_->setFocus();
        return;
    case FcEntryCheck::Ok: break;
    }
    if (pressureTaken)
        QDialog::accept();
}

std::optional<FcCalibrationEntry> FcCalibrationDialogBox::run(const FcCalibrationEntry& proposal, int pressureUnit)
{
    // Without a parent: the sensor window may go while it is open.
    CDlgFcCalibLocal dialog;
    dialog.m_fPressure = proposal.pressure;
    dialog.m_fIonCurrent = proposal.ionCurrent;
    dialog.m_pressureUnit = pressureUnit;
    dialog.OnInitDialog();
    const int result = runModal_ ? runModal_(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return std::nullopt;
    return FcCalibrationEntry{dialog.m_fPressure, dialog.m_fIonCurrent};
}

} // namespace ztx
