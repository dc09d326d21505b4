#include "datafiles/gui/save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>

namespace ztx {

namespace {

// A folder that is missing (or a file where it should be) would leave the
// dialog in the process's working folder: the one above it that exists.
QString nearestExistingFolder(const QString& folder)
{
    QString at = QDir::cleanPath(folder);
    while (!QFileInfo(at).isDir()) {
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    return at;
}

std::optional<QString> runFileDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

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
        dialog->setDirectory(nearestExistingFolder(proposed.absolutePath()));
        dialog->selectFile(proposed.fileName());
    }
    return dialog;
}

std::optional<QString> askSaveFilePath(const QString& caption, const QString& defaultName, const QString& defaultSuffix,
                                       const QStringList& filters)
{
    return runFileDialog(*makeSaveFileDialog(caption, defaultName, defaultSuffix, filters));
}

std::unique_ptr<QFileDialog> makeOpenFileDialog(const QString& caption, const QString& defaultName,
                                                const QString& defaultSuffix, const QStringList& filters)
{
    auto dialog = makeSaveFileDialog(caption, defaultName, defaultSuffix, filters);
    dialog->setObjectName(QStringLiteral("OpenFileDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

std::optional<QString> askOpenFilePath(const QString& caption, const QString& defaultName, const QString& defaultSuffix,
                                       const QStringList& filters)
{
    return runFileDialog(*makeOpenFileDialog(caption, defaultName, defaultSuffix, filters));
}

} // namespace ztx
