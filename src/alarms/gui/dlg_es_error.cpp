#include "alarms/gui/dlg_es_error.h"

#include "alarms/gui/dialog_template.h"
#include "alarms/gui/lamp_images.h"
#include "platform/gui/dialog_units.h"

#include <QLabel>
#include <QPushButton>

namespace ztx {

namespace {

constexpr std::array<int, 5> kLabelIds = {1313, 1314, 1315, 1316, 1318};
constexpr std::array<const char*, 5> kLabelTexts = {"Filament", "SEM", "RF", "T.P.", "External"};
constexpr std::array<int, 5> kLabelY = {11, 26, 42, 58, 74};
constexpr std::array<int, 5> kLampY = {9, 25, 41, 57, 73};

// No system menu; the report stays above every other window.
constexpr Qt::WindowFlags kReportFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint;

QString captionOf(int sensorNo)
{
    return QStringLiteral("Error Status Sensor%1").arg(sensorNo);
}

} // namespace

std::array<QLabel*, 5> buildSensorErrorTemplate(QDialog* dialog)
{
    setTemplate(dialog, 199, 93, QStringLiteral("Error Report"), dialogFont());
    std::array<QLabel*, 5> lamps{};
    const QPixmap normal = lampBitmap(kNormalLampBitmap);
    for (size_t i = 0; i < lamps.size(); ++i) {
        addStatic(dialog, kLabelIds[i], QString::fromLatin1(kLabelTexts[i]), 12, kLabelY[i], 30, 8);
        // A bitmap static of the image's real size inside a sunken border.
        auto* lamp = new QLabel(dialog);
        lamp->setObjectName(QStringLiteral("id_%1").arg(kSensorErrorLampIds[i]));
        lamp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        lamp->setLineWidth(1);
        lamp->setPixmap(normal);
        lamp->setGeometry(dluX(45), dluY(kLampY[i]), normal.width() + 2, normal.height() + 2);
        lamps[i] = lamp;
    }
    addStatic(dialog, 0, QStringLiteral("The error occurs in the sensor.\nPlease confirm the status"), 84, 13, 105, 22);
    QPushButton* ok = addButton(dialog, 1, QStringLiteral("OK"), 104, 72, 50, 14, true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    return lamps;
}

} // namespace ztx

using namespace ztx;

CDlgEsError::CDlgEsError(QWidget* owner) : QDialog(owner, kReportFlags)
{
    lamps_ = buildSensorErrorTemplate(this);
}

void CDlgEsError::OnInitDialog()
{
    ErrorLampBitmap = lampBitmap(kErrorLampBitmap);
    for (size_t i = 0; i < lamps_.size(); ++i)
        if (ErrorBits & kSensorErrorBits[i])
            lamps_[i]->setPixmap(ErrorLampBitmap);
    setWindowTitle(captionOf(SensorNo));
}

void CDlgEsError::OnOK()
{
    Acknowledged = 1;
}

CDlgEsErrorModeless::CDlgEsErrorModeless(QWidget* owner) : QDialog(owner, kReportFlags)
{
    lamps_ = buildSensorErrorTemplate(this);
    OnInitDialog();
}

void CDlgEsErrorModeless::OnInitDialog()
{
    ErrorLampBitmap = lampBitmap(kErrorLampBitmap);
    NormalLampBitmap = lampBitmap(kNormalLampBitmap);
    // Centred over the main window (which owns the sensor windows' windows),
    // then a quarter of its own size right and down. Placed once shown, when
    // the frame is known.
    show();
    centreOver(this, parentWidget());
    const QSize own = frameGeometry().size();
    move(pos() + QPoint(own.width() / 4, own.height() / 4));
    raise();
}

void CDlgEsErrorModeless::UpdateStatus()
{
    for (size_t i = 0; i < lamps_.size(); ++i)
        lamps_[i]->setPixmap(ErrorBits & kSensorErrorBits[i] ? ErrorLampBitmap : NormalLampBitmap);
    setWindowTitle(captionOf(SensorNo));
}
