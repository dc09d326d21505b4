#include "app/gui/main_frame_messages.h"

#include "datafiles/gui/csv_save_as_text_ui.h"
#include "platform/gui/message_service.h"

#include <QWidget>

namespace ztx {

MainFrameMessages::MainFrameMessages(std::function<QWidget*()> owner) : owner_(std::move(owner)) {}

MainFrameMessages::~MainFrameMessages()
{
    delete box_;
}

void MainFrameMessages::ShowMainMessage(const QString& text)
{
    delete box_;
    box_ = new CsvNoticeBox(text);
    if (QWidget* owner = owner_ ? owner_() : nullptr)
        box_->setParent(owner, box_->windowFlags());
    box_->setObjectName(QStringLiteral("MainMessageBox"));
    box_->show();
    // Painted at once: what it announces runs before the event loop does.
    box_->repaint();
}

void MainFrameMessages::CloseMainMessage()
{
    if (!box_)
        return;
    delete box_;
    if (QWidget* owner = owner_ ? owner_() : nullptr)
        owner->update();
}

int MainFrameMessages::MessageBox(const QString& text, const QString& caption, int kind)
{
    return ztx::MessageBox(text, unsigned(kind), caption);
}

QString MainFrameMessages::mainMessage() const
{
    return box_ && box_->isVisible() ? box_->text() : QString();
}

} // namespace ztx
