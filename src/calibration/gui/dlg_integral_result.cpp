#include "calibration/gui/dlg_integral_result.h"

#include "measure/pendrix_doc.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/message_service.h"

#include <QLabel>
#include <QPushButton>

namespace ztx {

namespace {

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

// The static of row k (CH1..CH10, T.P., An1, An2, CH11..CH20).
int rowId(int row)
{
    return 1573 + row;
}

} // namespace

CDlgIntegralResult::CDlgIntegralResult(QWidget* parent) : QDialog(parent)
{
    setObjectName(idName(260));
    setWindowTitle(QStringLiteral("Display of integral result"));
    setFixedSize(dlu(386, 250));
    placeControl(new QLabel(QStringLiteral("FILE NAME"), this), this, idName(1557), 10, 8, 366, 8);
    placeControl(new QLabel(QStringLiteral("Start time  :  "), this), this, QString(), 10, 22, 50, 8);
    placeControl(new QLabel(QString(), this), this, idName(1558), 62, 22, 80, 8);
    placeControl(new QLabel(QStringLiteral("End time  :  "), this), this, QString(), 150, 22, 50, 8);
    placeControl(new QLabel(QString(), this), this, idName(1559), 202, 22, 80, 8);
    // Two columns: CH1..CH10 with T.P., An1, An2 under them, CH11..CH20.
    for (int row = 0; row < kIntegralRows; ++row) {
        const bool right = row >= 13;
        const int line = right ? row - 13 : row;
        const int x = right ? 196 : 10;
        const int y = 38 + line * 14;
        placeControl(new QLabel(integralRowLabel(row), this), this, QString(), x, y, 88, 8);
        placeControl(new QLabel(QString(), this), this, idName(rowId(row)), x + 90, y, 90, 8);
    }
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK"), this), this, idName(1), 266, 228, 52, 14);
    ok->setDefault(true);
    auto* save = placeControl(new QPushButton(QStringLiteral("Save"), this), this, idName(1560), 326, 228, 52, 14);
    save->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(save, &QPushButton::clicked, this, [this] { OnSave(); });
}

QLabel* CDlgIntegralResult::text(int id) const
{
    return findChild<QLabel*>(idName(id));
}

void CDlgIntegralResult::showValues()
{
    text(1557)->setText(m_texts.fileName);
    text(1558)->setText(m_texts.startTime);
    text(1559)->setText(m_texts.endTime);
    for (int row = 0; row < kIntegralRows; ++row)
        text(rowId(row))->setText(m_texts.values[size_t(row)]);
}

void ShowIntegralResult(CPendrixZTXDoc& doc, QWidget* parent, int first, int last, const std::vector<double>& values,
                        const std::function<int(QDialog&)>& run)
{
    CDlgIntegralResult dlg(parent);
    dlg.m_texts = integralResultTexts(doc, first, last, values);
    dlg.showValues();
    if ((run ? run(dlg) : dlg.exec()) != CDlgIntegralResult::kSaved)
        return;
    QString error;
    if (!SaveIntegralResult(doc, dlg.m_texts, &error))
        ztx::MessageBox(QStringLiteral("%1 could not be written.\n%2").arg(integralResultPath(doc.PathName), error),
                        MB_OK | MB_ICONEXCLAMATION);
}

} // namespace ztx
