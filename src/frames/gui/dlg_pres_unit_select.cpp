#include "frames/gui/dlg_pres_unit_select.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ztx {

CDlgPresUnitSelect::CDlgPresUnitSelect(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_256"));
    setWindowTitle(QStringLiteral("Select press. unit"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QButtonGroup(this);
    const struct
    {
        int id;
        const char* text;
    } units[3] = {{1043, "[ &Pa ]"}, {1556, "[ &Torr ]"}, {1557, "[ &mbar ]"}};
    for (int i = 0; i < 3; ++i) {
        radios_[i] = new QRadioButton(QString::fromLatin1(units[i].text), this);
        radios_[i]->setObjectName(QStringLiteral("id_%1").arg(units[i].id));
        group->addButton(radios_[i], i);
        layout->addWidget(radios_[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("id_1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id_2"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        takeValues();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CDlgPresUnitSelect::showValues()
{
    if (m_unit >= 0 && m_unit < 3)
        radios_[m_unit]->setChecked(true);
}

void CDlgPresUnitSelect::takeValues()
{
    for (int i = 0; i < 3; ++i)
        if (radios_[i]->isChecked())
            m_unit = i;
}

} // namespace ztx
