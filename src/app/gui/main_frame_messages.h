// The main window as a sensor document reaches it: the main message box
// ("Reading" while a data file is read) and the boxes owned by the main
// window, through the message service.
#pragma once

#include "measure/document_neighbours.h"

#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace ztx {

class CsvNoticeBox;

class MainFrameMessages : public MainFrame
{
public:
    // `owner` gives the main window at the moment a box is shown (none
    // before the start-up created it).
    explicit MainFrameMessages(std::function<QWidget*()> owner);
    ~MainFrameMessages() override;
    MainFrameMessages(const MainFrameMessages&) = delete;
    MainFrameMessages& operator=(const MainFrameMessages&) = delete;

    void ShowMainMessage(const QString& text) override;
    void CloseMainMessage() override;
    int MessageBox(const QString& text, const QString& caption, int kind) override;

    // The text of the main message box while it is shown, else empty.
    QString mainMessage() const;

private:
    std::function<QWidget*()> owner_;
    // The main window owns the box too and may destroy it first.
    QPointer<CsvNoticeBox> box_;
};

} // namespace ztx
