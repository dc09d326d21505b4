#include "frames/gui/owned_windows.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ztx {

OwnedWindowStandIn::OwnedWindowStandIn(OwnedWindowKind kind, const QString& title, QWidget* parent)
    : QDialog(parent), kind_(kind), text_(new QLabel(this))
{
    setWindowTitle(title);
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("id_2"));
    layout->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(300, 120);
}

void OwnedWindowStandIn::setLines(const QStringList& lines)
{
    lines_ = lines;
    text_->setText(lines.join(QLatin1Char('\n')));
}

void OwnedWindowStandIn::reject()
{
    QDialog::reject();
    // The window frees its own object once it is closed.
    deleteLater();
}

OwnedWindowStandIn* makeOwnedWindow(OwnedWindowKind kind, const QString& title, QWidget* parent)
{
    return new OwnedWindowStandIn(kind, title, parent);
}

} // namespace ztx
