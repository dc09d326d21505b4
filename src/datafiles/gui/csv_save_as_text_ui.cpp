#include "datafiles/gui/csv_save_as_text_ui.h"

#include "datafiles/csv_texts.h"
#include "datafiles/gui/save_file_dialog.h"
#include "platform/gui/message_service.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace ztx {

std::unique_ptr<QFileDialog> makeSaveAsTextDialog(const QString& title, const QString& proposedName)
{
    auto dialog =
        makeSaveFileDialog(title, proposedName, QString::fromLatin1(csv_text::DefaultSuffix),
                           {QString::fromLatin1(csv_text::FilterCsv), QString::fromLatin1(csv_text::FilterAll)});
    dialog->setObjectName(QStringLiteral("CsvSaveAsTextDialog"));
    return dialog;
}

CsvNoticeBox::CsvNoticeBox(const QString& text) : label_(new QLabel(text, this))
{
    setObjectName(QStringLiteral("CsvNoticeBox"));
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setMinimumWidth(200);
    layout->addWidget(label_);
}

QString CsvNoticeBox::text() const
{
    return label_->text();
}

QtCsvSaveUi::QtCsvSaveUi() = default;
QtCsvSaveUi::~QtCsvSaveUi() = default;

std::optional<QString> QtCsvSaveUi::askPath(const QString& title, const QString& proposedName)
{
    const std::unique_ptr<QFileDialog> dialog = makeSaveAsTextDialog(title, proposedName);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

void QtCsvSaveUi::showWriting()
{
    const QString text = QString::fromLatin1(csv_text::Writing);
    if (showChildMessage) {
        showChildMessage(text);
        return;
    }
    notice_ = std::make_unique<CsvNoticeBox>(text);
    notice_->show();
    // Painted at once: the file is written before the event loop runs again,
    // and pumping events here would let the next sensor reply change the
    // records being written.
    notice_->repaint();
}

void QtCsvSaveUi::closeWriting()
{
    if (closeChildMessage) {
        closeChildMessage();
        return;
    }
    notice_.reset();
}

void QtCsvSaveUi::reportFileError(const QString& text)
{
    MessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace ztx
