#include "app/gui/about_dlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#ifndef ZTX_VERSION_TEXT
#define ZTX_VERSION_TEXT "1.0"
#endif

QString CAboutDlg::versionText()
{
    return QStringLiteral("PendrixZTX Version " ZTX_VERSION_TEXT);
}

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About PendrixZTX"));
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(versionText(), this);
    name->setObjectName(QStringLiteral("version"));
    layout->addWidget(name);
    layout->addWidget(new QLabel(QStringLiteral("Residual gas analyser workstation"), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("id_1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}
