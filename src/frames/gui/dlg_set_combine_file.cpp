#include "frames/gui/dlg_set_combine_file.h"

#include "platform/gui/message_service.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ztx {

QString combineEntryName(const QString& path)
{
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QString checkCombineEntries(const QStringList& entries)
{
    if (entries.isEmpty())
        return QStringLiteral("Select at least one file.");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString name = combineEntryName(entries[i]);
        for (qsizetype j = i + 1; j < entries.size(); ++j)
            if (combineEntryName(entries[j]) == name)
                return QStringLiteral("Same file name is NG. [") + name + QStringLiteral("]");
    }
    return {};
}

CDlgSetCombineFile::CDlgSetCombineFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("id_398"));
    setWindowTitle(QStringLiteral("Setting File Combine"));
    auto* layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("id_2611"));
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    auto* select = new QPushButton(QStringLiteral("Select File"), this);
    select->setObjectName(QStringLiteral("id_1029"));
    auto* clear = new QPushButton(QStringLiteral("All Delete"), this);
    clear->setObjectName(QStringLiteral("id_1030"));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id_1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("id_2"));
    for (QPushButton* b : {select, clear, cancel})
        b->setAutoDefault(false);
    row->addWidget(select);
    row->addWidget(clear);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    resize(520, 300);
    connect(select, &QPushButton::clicked, this, [this] { OnSelectFile(); });
    connect(clear, &QPushButton::clicked, this, [this] { OnAllDelete(); });
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    chooseFiles = [](QWidget* owner) {
        QFileDialog dialog(owner);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setOption(QFileDialog::ReadOnly, true);
        dialog.setNameFilter(QString::fromUtf8("すべてのファイル(*.*) (*)"));
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    };
    OnInitDialog();
}

void CDlgSetCombineFile::OnInitDialog()
{
    m_files.clear();
}

void CDlgSetCombineFile::OnSelectFile()
{
    if (!chooseFiles)
        return;
    for (const QString& path : chooseFiles(this))
        list_->addItem(path);
}

void CDlgSetCombineFile::OnAllDelete()
{
    list_->clear();
}

QStringList CDlgSetCombineFile::entries() const
{
    QStringList out;
    for (int i = 0; i < list_->count(); ++i)
        out << list_->item(i)->text();
    return out;
}

void CDlgSetCombineFile::OnOK()
{
    const QStringList files = entries();
    const QString problem = checkCombineEntries(files);
    if (!problem.isEmpty()) {
        MessageBox(problem);
        return;
    }
    m_files = files;
    accept();
}

} // namespace ztx
