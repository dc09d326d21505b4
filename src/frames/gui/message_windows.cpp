#include "frames/gui/message_windows.h"

#include "platform/gui/dialog_units.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ztx {

namespace {
constexpr const char* kProductCaption = "VEXMIRA";
}

FixedTextBox::FixedTextBox(int templateId, int width, int height, int textWidth, int textHeight, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), text_(new QLabel(this))
{
    setObjectName(QStringLiteral("id_%1").arg(templateId));
    setWindowTitle(QString::fromLatin1(kProductCaption));
    setModal(false);
    setFixedSize(dlu(width, height));
    text_->setObjectName(QStringLiteral("id_1049"));
    text_->setAlignment(Qt::AlignCenter);
    text_->setWordWrap(true);
    const QSize textSize = dlu(textWidth, textHeight);
    text_->setGeometry((dluX(width) - textSize.width()) / 2, (dluY(height) - textSize.height()) / 2,
                       textSize.width(), textSize.height());
}

void FixedTextBox::SetMessage(const QString& text)
{
    text_->setText(text);
}

QString FixedTextBox::message() const
{
    return text_->text();
}

void FixedTextBox::keyPressEvent(QKeyEvent* event)
{
    // Enter and Esc would end a dialog; this one waits for its owner.
    event->accept();
}

void FixedTextBox::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

CDlgMainMsg::CDlgMainMsg(QWidget* parent) : FixedTextBox(178, 304, 55, 290, 30, parent)
{
    if (parent) {
        const QRect owner = parent->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
}

CDlgCommOpen::CDlgCommOpen(QWidget* parent) : FixedTextBox(143, 131, 61, 110, 32, parent) {}

CDlgMessage::CDlgMessage(QWidget* parent) : QDialog(parent), text_(new QLabel(this))
{
    setObjectName(QStringLiteral("id_376"));
    setModal(false);
    setFixedSize(dlu(316, 125));
    text_->setObjectName(QStringLiteral("id_2439"));
    text_->setWordWrap(true);
    text_->setGeometry(dluRect(7, 7, 302, 85));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("id_1"));
    ok->setDefault(true);
    ok->setGeometry(dluRect(133, 100, 50, 14));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("id_2"));
    cancel->hide();
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void CDlgMessage::OnInitDialog()
{
    text_->setText(m_message);
    setWindowTitle(m_caption);
}

void CDlgMessage::Create()
{
    OnInitDialog();
    show();
}

void CDlgMessage::closeEvent(QCloseEvent* event)
{
    // The system menu's Close is Cancel: acknowledged, the window stays.
    reject();
    event->ignore();
}

PlainTextWindow::PlainTextWindow(const QString& objectName, const QString& title, QWidget* parent)
    : QDialog(parent), text_(new QLabel(this))
{
    setObjectName(objectName);
    setWindowTitle(title);
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    text_->setObjectName(QStringLiteral("message"));
    text_->setWordWrap(true);
    layout->addWidget(text_);
    auto* close = new QPushButton(QStringLiteral("OK"), this);
    close->setObjectName(QStringLiteral("id_1"));
    layout->addWidget(close, 0, Qt::AlignHCenter);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    resize(dlu(200, 60));
}

void PlainTextWindow::SetMessage(const QString& text)
{
    text_->setText(text);
}

QString PlainTextWindow::message() const
{
    return text_->text();
}

} // namespace ztx
