#include "platform/gui/dlg_list_test.h"

#include "platform/gui/my_list_ctrl.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace ztx {

CDlgListTest::CDlgListTest(int mode, int rows, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("List Test"));
    auto* layout = new QVBoxLayout(this);
    list_ = new CMyListCtrl(this);
    list_->mode = mode;
    const QStringList headers = mode == 1 ? QStringList{QStringLiteral("No."), QStringLiteral("Mass"),
                                                        QStringLiteral("Unit"), QStringLiteral("FC"),
                                                        QStringLiteral("SEM"), QStringLiteral("Limit"),
                                                        QStringLiteral("State")}
                                          : QStringList{QStringLiteral("No."), QStringLiteral("Name")};
    list_->setColumnCount(int(headers.size()));
    list_->setHeaderLabels(headers);
    list_->header()->setStretchLastSection(false);
    for (int c = 0; c < headers.size(); ++c)
        list_->setColumnWidth(c, mode == 1 ? 70 : 110);
    QList<QTreeWidgetItem*> items;
    for (int r = 0; r < rows; ++r) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::number(r + 1));
        for (int c = 1; c < headers.size(); ++c)
            item->setText(c, mode == 1 && (c == 2 || c == 6) ? QStringLiteral("-") : QString());
        items.append(item);
    }
    list_->addTopLevelItems(items);
    layout->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id_1"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("id_2"));
    cancel->setAutoDefault(false);
    ok->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    resize(mode == 1 ? 520 : 260, 300);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CDlgListTest::OnOK()
{
    // An open edit ends first, so its text is judged before the cells are taken.
    list_->setFocus();
    if (list_->entryRefused())
        return;
    m_rows.clear();
    for (int r = 0; r < list_->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list_->columnCount(); ++c)
            cells << list_->topLevelItem(r)->text(c);
        m_rows.push_back(cells);
    }
    accept();
}

} // namespace ztx
