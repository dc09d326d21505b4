#include "calibration/gui/dlg_ana_pipe_protect_msg.h"

#include "calibration/gui/dlg_ana_pipe_protect.h"
#include "platform/gui/gdi_rules.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>

namespace ztx {

namespace {

const QString kTitle = QStringLiteral("The detection of specification gas");
const QString kWidest = QStringLiteral("The deterioration of the ion source and the detector");
const std::array<QString, 3> kWarningLines = {QStringLiteral("The current Ion value reaches higher limit."), kWidest,
                                              QStringLiteral("may advance when you continue measuring it.")};
const std::array<QString, 3> kStopLines = {QStringLiteral("The measurement integal value(A*sec) reaches higher limit."),
                                           QStringLiteral("Measurement was interrupted for the analyser protection."),
                                           QString()};

} // namespace

CDlgAnaPipeProtectMsg::CDlgAnaPipeProtectMsg(QWidget* parent)
    : QDialog(parent), font_(QApplication::font()), ok_(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("id_271"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    // The texts are measured in the interface font at a height of 13 pixels.
    font_.setPixelSize(13);
    ok_->setObjectName(QStringLiteral("id_1"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(this, &QDialog::finished, this, [this] { close(); });
    layOut();
}

int CDlgAnaPipeProtectMsg::lineHeight() const
{
    return QFontMetrics(font_).height();
}

void CDlgAnaPipeProtectMsg::setRows(const std::vector<int>& rows, bool stop,
                                    const std::array<AnalyserProtectionRow, 20>& table, const GasNameTable* names,
                                    int sensorNo)
{
    setWindowTitle(QStringLiteral("Sensor%1").arg(sensorNo));
    stop_ = stop;
    rowBits_ = 0;
    for (const int r : rows)
        if (r >= 1 && r <= 20)
            rowBits_ |= qint32(1) << (r - 1);
    massLines_.clear();
    // Ascending rows, whatever order they came in.
    for (int i = 0; i < 20; ++i) {
        if (!(rowBits_ & (qint32(1) << i)))
            continue;
        const AnalyserProtectionRow& row = table[size_t(i)];
        massLines_ << QString::asprintf("m/z=%02d(", row.mass) + protectionGasName(names, row.mass).trimmed()
                          + QLatin1Char(')');
    }
    layOut();
    update();
}

void CDlgAnaPipeProtectMsg::layOut()
{
    const QFontMetrics fm(font_);
    const int lh = fm.height();
    const int n = int(massLines_.size());
    const int width = fm.horizontalAdvance(kWidest) * 3 / 2;
    setFixedSize(width, (n + 13) * lh);
    ok_->adjustSize();
    ok_->move((width - ok_->width()) / 2, (n + 7) * lh);
}

void CDlgAnaPipeProtectMsg::centreOver(const QWidget* over)
{
    if (!over)
        return;
    const QRect r = over->frameGeometry();
    move(r.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void CDlgAnaPipeProtectMsg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    GdiPainter p(this);
    p.setFont(font_);
    p.setBackgroundMode(TextBackground::Transparent);
    p.setTextColor(syscolor::windowText());
    const int lh = p.textHeight();
    const int w = width();
    p.textOut((w - p.textWidth(kTitle)) / 2, lh, kTitle);
    if (!massLines_.isEmpty()) {
        const int left = (w - p.textWidth(massLines_.front())) / 2;
        for (int i = 0; i < massLines_.size(); ++i)
            p.textOut(left, (2 + i) * lh, massLines_[i]);
    }
    const std::array<QString, 3>& lines = stop_ ? kStopLines : kWarningLines;
    const int top = (int(massLines_.size()) + 3) * lh;
    const int left = (w - p.textWidth(lines[1])) / 2;
    for (int k = 0; k < 3; ++k)
        p.textOut(left, top + k * lh, lines[size_t(k)]);
}

} // namespace ztx
