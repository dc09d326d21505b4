#include "calibration/gui/dlg_cali_end.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ztx {

CDlgCaliEnd::CDlgCaliEnd(QWidget* parent)
    : QDialog(parent), text_(new QLabel(QStringLiteral("The calibration ended normally."), this))
{
    setObjectName(QStringLiteral("id_174"));
    setWindowTitle(QStringLiteral("Calibration"));
    text_->setObjectName(QStringLiteral("id_1049"));
    text_->setAlignment(Qt::AlignCenter);
    text_->setMinimumWidth(260);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id_1"));
    ok->setDefault(true);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CDlgCaliEnd::OnInitDialog()
{
    text_->setText(m_success ? QStringLiteral("The calibration ended successfully.")
                             : QStringLiteral("The calibration did not end normally."));
}

QString CDlgCaliEnd::text() const
{
    return text_->text();
}

} // namespace ztx
