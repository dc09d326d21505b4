// The windows of Save As Text on the desktop: the save dialog, the sensor
// window's "Writing" box and the box that reports a file that cannot be
// written.
#pragma once

#include "datafiles/csv_save_as_text.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QFileDialog;
class QLabel;

namespace ztx {

// The save dialog of Save As Text, set up and not yet shown: title, proposed
// name, the CSV and all-files filters, default extension "CSV", a question
// before an existing file is replaced; no owner window.
std::unique_ptr<QFileDialog> makeSaveAsTextDialog(const QString& title, const QString& proposedName);

// The small modeless box that says what a sensor window is busy with, for as
// long as no sensor window offers its own.
class CsvNoticeBox : public QDialog
{
public:
    explicit CsvNoticeBox(const QString& text);
    QString text() const;

private:
    QLabel* label_;
};

class QtCsvSaveUi : public CsvSaveUi
{
public:
    // The active sensor window's message box (CChildFrame::ShowChildMessage
    // and CloseChildMessage). Unset, the UI shows a CsvNoticeBox of its own.
    std::function<void(const QString& text)> showChildMessage;
    std::function<void()> closeChildMessage;

    QtCsvSaveUi();
    ~QtCsvSaveUi() override;

    std::optional<QString> askPath(const QString& title, const QString& proposedName) override;
    void showWriting() override;
    void closeWriting() override;
    // Through the message service: the text with the exclamation icon.
    void reportFileError(const QString& text) override;

private:
    std::unique_ptr<CsvNoticeBox> notice_;
};

} // namespace ztx
