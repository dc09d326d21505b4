#include "recipes/gui/dlg_composition_list.h"

#include "platform/codepage.h"
#include "platform/gui/my_list_ctrl.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ztx;

CDlgCompositionList::CDlgCompositionList(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_102"));
    setWindowTitle(QStringLiteral("Set gas name"));
    auto* layout = new QVBoxLayout(this);
    list_ = new CMyListCtrl(this);
    list_->mode = 0;
    list_->setColumnCount(2);
    list_->setHeaderLabels({QStringLiteral("Mass No."), QStringLiteral("Gas Name")});
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    initialization_ = new QPushButton(QStringLiteral("Initialization"), this);
    initialization_->setObjectName(QStringLiteral("id_1556"));
    initialization_->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id_1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("id_2"));
    cancel->setAutoDefault(false);
    buttons->addWidget(initialization_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(260, 420);
    connect(initialization_, &QPushButton::clicked, this, [this] { OnInitialization(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CDlgCompositionList::OnInitDialog()
{
    const int t = list_->viewport()->width() / 3;
    list_->setColumnWidth(0, t - t / 10);
    list_->setColumnWidth(1, 2 * t - t / 10);
    list_->clear();
    QList<QTreeWidgetItem*> rows;
    for (int mass = 1; mass <= 400; ++mass) {
        auto* item = new QTreeWidgetItem;
        item->setData(0, Qt::UserRole, mass);
        item->setText(0, QString::number(mass));
        item->setText(1, fromCp932(m_names.rawName(mass)));
        rows.append(item);
    }
    list_->addTopLevelItems(rows);
}

void CDlgCompositionList::TakeNames()
{
    for (int mass = 1; mass <= 400; ++mass) {
        QTreeWidgetItem* item = list_->topLevelItem(mass - 1);
        if (!item)
            continue;
        QByteArray name = toCp932(item->text(1));
        if (name.size() < 6)
            name.append(QByteArray(6 - name.size(), ' '));
        m_names.setName(mass, name.left(7));
    }
}

void CDlgCompositionList::OnInitialization()
{
    m_names.setDefaultNames();
    for (int mass = 1; mass <= 400; ++mass)
        if (QTreeWidgetItem* item = list_->topLevelItem(mass - 1))
            item->setText(1, fromCp932(m_names.rawName(mass)));
}

void CDlgCompositionList::OnOK()
{
    // The names shown are the names taken, whether or not the focus left
    // the dialog before OK.
    TakeNames();
    accept();
}

void CDlgCompositionList::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        TakeNames();
    QDialog::changeEvent(event);
}

namespace ztx {

bool editGasNames(GasNameTable& names, const std::function<int(QDialog&)>& runModal, QWidget* parent)
{
    CDlgCompositionList dialog(parent);
    dialog.m_names = names;
    dialog.OnInitDialog();
    const int result = runModal ? runModal(dialog) : dialog.exec();
    if (result != QDialog::Accepted)
        return false;
    names = dialog.m_names;
    return true;
}

} // namespace ztx
