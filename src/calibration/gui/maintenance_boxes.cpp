#include "calibration/gui/maintenance_boxes.h"

#include "calibration/gui/dlg_sens_unit_maint.h"
#include "platform/gui/dialog_controls.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace ztx {

namespace {

QPushButton* button(QWidget* parent, int id, const QString& text, int x, int y)
{
    auto* b = placeControl(new QPushButton(text, parent), parent, QStringLiteral("id_%1").arg(id), x, y, 50, 14);
    b->setAutoDefault(false);
    return b;
}

} // namespace

MaintBox::MaintBox(int templateId, QWidget* parent) : QDialog(parent), text_(new QLabel(this))
{
    setObjectName(QStringLiteral("id_%1").arg(templateId));
    setWindowTitle(QStringLiteral("Sensor Unit Maintenance"));
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setPointSize(9);
    setFont(f);
    setFixedSize(dlu(235, 81));
    placeControl(text_, this, QStringLiteral("id_-1"), 7, 10, 221, 40);
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(false);
}

void MaintBox::setMessage(const QString& caption, const QString& text)
{
    setWindowTitle(caption);
    text_->setText(text);
}

QString MaintBox::text() const
{
    return text_->text();
}

CDlgFsmMaintOc::CDlgFsmMaintOc(QWidget* parent) : MaintBox(354, parent)
{
    QPushButton* ok = button(this, 1, QStringLiteral("OK"), 62, 58);
    QPushButton* cancel = button(this, 2, QStringLiteral("Cancel"), 123, 58);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CDlgFsmMaintO::CDlgFsmMaintO(QWidget* parent) : MaintBox(355, parent)
{
    QPushButton* ok = button(this, 1, QStringLiteral("OK"), 92, 58);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

CDlgFsmMaintC::CDlgFsmMaintC(CDlgSensUnitMaint* window, QWidget* parent) : MaintBox(356, parent), window_(window)
{
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* cancel = button(this, 2, QStringLiteral("Cancel"), 92, 58);
    connect(cancel, &QPushButton::clicked, this, &CDlgFsmMaintC::reject);
}

void CDlgFsmMaintC::SetMessage(const QString& caption, const QString& text, int timerId, int sensorNo)
{
    setMessage(caption, text);
    timerId_ = timerId;
    sensorNo_ = sensorNo;
}

void CDlgFsmMaintC::reject()
{
    // The window may have gone (closed with its sensor window) while the
    // box still stood.
    if (window_)
        window_->RequestFinishMaintStep(timerId_, sensorNo_);
}

CDlgFsmMaint::CDlgFsmMaint(QWidget* parent) : MaintBox(358, parent)
{
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
}

void CDlgFsmMaint::closeEvent(QCloseEvent* event)
{
    // Only its owner ends it (by deleting it).
    event->ignore();
}

CDlgStateConf::CDlgStateConf(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_357"));
    setWindowTitle(QStringLiteral("Status Check"));
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setPointSize(10);
    setFont(f);
    setFixedSize(dlu(393, 143));
    for (int k = 0; k < 16; ++k) {
        const int column = k / 4, row = k % 4;
        const int x = 5 + column * 97, y = 12 + row * 24;
        auto* label = placeControl(new QLabel(QString::asprintf("AD%02d=", k), this), this, {}, x, y, 27, 10);
        labels_[size_t(k)] = label;
        label->resize(label->sizeHint().width(), label->height());
        // The value starts where its label ends, in whatever font is found.
        values_[size_t(k)] = placeControl(new QLabel(this), this, QStringLiteral("id_%1").arg(1761 + k), x + 27, y, 68, 10);
        values_[size_t(k)]->setGeometry(label->geometry().right() + 1, values_[size_t(k)]->y(),
                                        dluX(x + 97) - label->geometry().right() - 2, values_[size_t(k)]->height());
    }
    QPushButton* ok = placeControl(new QPushButton(QStringLiteral("OK"), this), this, QStringLiteral("id_1"), 171, 118,
                                   50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void CDlgStateConf::OnInitDialog()
{
    setWindowTitle(QStringLiteral("Status Check Sensor %1").arg(m_sensorNo));
    int wider = 0;
    for (int k = 0; k < 16; ++k) {
        QLabel* v = values_[size_t(k)];
        v->setText(m_values[size_t(k)]);
        wider = std::max(wider, v->sizeHint().width() - v->width());
    }
    // A reading wider than its place (the placeholder in a wide font)
    // widens every column, so none is cut.
    if (wider <= 0)
        return;
    for (int k = 0; k < 16; ++k) {
        QLabel* v = values_[size_t(k)];
        const int column = k / 4;
        v->setGeometry(v->x() + column * wider, v->y(), v->width() + wider, v->height());
        if (QWidget* label = labels_[size_t(k)])
            label->move(label->x() + column * wider, label->y());
    }
    setFixedSize(width() + 4 * wider, height());
    if (QWidget* ok = findChild<QWidget*>(QStringLiteral("id_1")))
        ok->move(ok->x() + 2 * wider, ok->y());
}

QString CDlgStateConf::valueText(int k) const
{
    return k >= 0 && k < 16 ? values_[size_t(k)]->text() : QString();
}

} // namespace ztx
