#include "interfaces/gui/dlg_edpms_set.h"

#include "interfaces/edpms_client.h"
#include "interfaces/edpms_settings.h"
#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/message_service.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ztx {

namespace {

template <typename W>
W* place(W* w, int id, int x, int y, int width, int height)
{
    w->setObjectName(QStringLiteral("id_%1").arg(id));
    w->setGeometry(dluRect(x, y, width, height));
    return w;
}

} // namespace

CDlgEdpmsSet::CDlgEdpmsSet(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_%1").arg(IDD));
    setWindowTitle(QStringLiteral("EDPMS Comunication Setting"));
    setFixedSize(dlu(150, 90));
    auto* text = place(new QLabel(QStringLiteral("The number of the transmission of  a  measurement data"), this), 1551,
                       7, 7, 136, 18);
    text->setWordWrap(true);
    place(new QLabel(QStringLiteral("(1 - 99)"), this), 1552, 7, 33, 34, 8);
    edit_ = place(new QLineEdit(this), IDC_EDIT_COUNT, 44, 30, 40, 13);
    place(new QLabel(QStringLiteral("data"), this), 1588, 90, 33, 30, 8);
    auto* ok = place(new QPushButton(QStringLiteral("OK"), this), 1, 16, 66, 50, 14);
    auto* cancel = place(new QPushButton(QStringLiteral("Cancel"), this), 2, 84, 66, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool CDlgEdpmsSet::OnInitDialog()
{
    setWindowTitle(QStringLiteral("EDPMS Communication setting Sensor %1").arg(m_SensorNo));
    edit_->setText(m_Count);
    return true;
}

void CDlgEdpmsSet::accept()
{
    m_Count = edit_->text();
    QDialog::accept();
}

bool EdpmsSettingEnabled(const CPendrixZTXDoc& doc)
{
    return !doc.Measuring && !doc.fromFile;
}

void OnEdpmsSetting(CPendrixZTXDoc& doc, CEdpmsTcp* client, QWidget* parent,
                    const std::function<int(QDialog&)>& runModal)
{
    if (!doc.app().EdpmsFlag || !client)
        return;
    const int n = doc.SensorNo();
    CDlgEdpmsSet dlg(parent);
    dlg.m_Count = QString::number(client->SampleCnt(n));
    dlg.m_SensorNo = n;
    dlg.OnInitDialog();
    const int answer = runModal ? runModal(dlg) : dlg.exec();
    if (answer != QDialog::Accepted)
        return;
    if ((n >= 1 && n <= kSensors && doc.app().sensorState[size_t(n)].measuring) || doc.Measuring) {
        MessageBox(QString::fromLatin1(kEdpmsSettingRefused), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL,
                   QString::fromLatin1(kEdpmsSettingCaption));
        return;
    }
    client->SetSampleCnt(n, heldSampleCount(dlg.m_Count));
    if (doc.measureMode == MeasureTrend)
        client->BuildResultHeader(&doc);
}

} // namespace ztx
