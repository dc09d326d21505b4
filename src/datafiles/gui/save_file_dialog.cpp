#include "datafiles/gui/save_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace ztx {

std::unique_ptr<QFileDialog> makeSaveFileDialog(const QString& caption, const QString& defaultName,
                                                const QString& defaultSuffix, const QStringList& filters)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, caption);
    dialog->setObjectName(QStringLiteral("SaveFileDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        dialog->setOption(QFileDialog::DontUseNativeDialog);
    if (!defaultSuffix.isEmpty())
        dialog->setDefaultSuffix(defaultSuffix);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        dialog->selectNameFilter(filters.constFirst());
    }
    if (!defaultName.isEmpty()) {
        const QFileInfo proposed(defaultName);
        dialog->setDirectory(proposed.absolutePath());
        dialog->selectFile(proposed.fileName());
    }
    return dialog;
}

std::optional<QString> askSaveFilePath(const QString& caption, const QString& defaultName, const QString& defaultSuffix,
                                       const QStringList& filters)
{
    const std::unique_ptr<QFileDialog> dialog = makeSaveFileDialog(caption, defaultName, defaultSuffix, filters);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().constFirst();
}

} // namespace ztx
