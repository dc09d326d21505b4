#include "app/gui/dlg_start_up.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using ztx::kSensors;

CDlgStartUp::CDlgStartUp(const QStringList& typeNames, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromLatin1(kTitle));
    browseFolder = [this](const QString& current) {
        return QFileDialog::getExistingDirectory(this, QStringLiteral("Data folder"), current);
    };

    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    auto* table = new QWidget(scroll);
    auto* grid = new QGridLayout(table);
    const QStringList headings = {QString(), QStringLiteral("Use"), QStringLiteral("Sensor type"),
                                  QStringLiteral("Auto start"), QStringLiteral("Data folder")};
    for (int c = 0; c < headings.size(); ++c)
        grid->addWidget(new QLabel(headings[c], table), 0, c);
    for (int n = 1; n <= kSensors; ++n) {
        const QString suffix = QString::number(n);
        grid->addWidget(new QLabel(QStringLiteral("Sensor%1").arg(n), table), n, 0);
        auto* use = new QCheckBox(table);
        use->setObjectName(QStringLiteral("use_") + suffix);
        auto* type = new QComboBox(table);
        type->setObjectName(QStringLiteral("type_") + suffix);
        type->addItems(typeNames);
        auto* start = new QCheckBox(table);
        start->setObjectName(QStringLiteral("start_") + suffix);
        auto* folder = new QLineEdit(table);
        folder->setObjectName(QStringLiteral("folder_") + suffix);
        folder->setMinimumWidth(260);
        auto* browse = new QPushButton(QStringLiteral("..."), table);
        browse->setObjectName(QStringLiteral("browse_") + suffix);
        connect(browse, &QPushButton::clicked, this, [this, n] { OnBrowse(n); });
        grid->addWidget(use, n, 1);
        grid->addWidget(type, n, 2);
        grid->addWidget(start, n, 3);
        grid->addWidget(folder, n, 4);
        grid->addWidget(browse, n, 5);
        use_[size_t(n)] = use;
        type_[size_t(n)] = type;
        start_[size_t(n)] = start;
        folder_[size_t(n)] = folder;
        browse_[size_t(n)] = browse;
    }
    scroll->setWidget(table);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("id_1"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("id_2"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        OnOK();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    outer->addWidget(buttons);
    resize(720, 560);
}

void CDlgStartUp::showValues()
{
    for (int n = 1; n <= kSensors; ++n) {
        use_[size_t(n)]->setChecked(m_use[size_t(n)] != 0);
        QComboBox* type = type_[size_t(n)];
        const int row = m_type[size_t(n)];
        type->setCurrentIndex(row >= 0 && row < type->count() ? row : (type->count() ? 0 : -1));
        start_[size_t(n)]->setChecked(m_start[size_t(n)] != 0);
        folder_[size_t(n)]->setText(m_folder[size_t(n)]);
    }
}

void CDlgStartUp::takeValues()
{
    for (int n = 1; n <= kSensors; ++n) {
        m_use[size_t(n)] = use_[size_t(n)]->isChecked() ? 1 : 0;
        const int row = type_[size_t(n)]->currentIndex();
        if (row >= 0)
            m_type[size_t(n)] = row;
        m_start[size_t(n)] = start_[size_t(n)]->isChecked() ? 1 : 0;
        QString folder = folder_[size_t(n)]->text().trimmed();
        if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        if (!folder.isEmpty())
            m_folder[size_t(n)] = folder;
    }
}

void CDlgStartUp::OnBrowse(int n)
{
    if (n < 1 || n > kSensors || !browseFolder)
        return;
    const QString chosen = browseFolder(folder_[size_t(n)]->text());
    if (!chosen.isEmpty())
        folder_[size_t(n)]->setText(chosen);
}

void CDlgStartUp::OnOK()
{
    takeValues();
}

void CDlgStartUp::showEvent(QShowEvent* event)
{
    showValues();
    QDialog::showEvent(event);
}
