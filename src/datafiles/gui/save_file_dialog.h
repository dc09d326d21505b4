// The save dialog of a sensor window: Save and Save As of a data file, and
// Save As Text. It asks before an existing file is replaced and has no
// read-only box; without a desktop (the offscreen platform of the tests)
// it is the program's own dialog, never a native one.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QFileDialog;

namespace ztx {

// Set up and not yet shown: caption, the default name (folder included; the
// dialog opens in its folder), the suffix added to a name typed without one,
// and the filters in the dialog's terms, the first one selected.
std::unique_ptr<QFileDialog> makeSaveFileDialog(const QString& caption, const QString& defaultName,
                                                const QString& defaultSuffix, const QStringList& filters);

// Runs that dialog modally: the chosen path, or nothing when cancelled.
// This is what a sensor window's `AskSavePath` does.
std::optional<QString> askSaveFilePath(const QString& caption, const QString& defaultName, const QString& defaultSuffix,
                                       const QStringList& filters);

// The open counterpart: an existing file only, the same rules otherwise.
std::unique_ptr<QFileDialog> makeOpenFileDialog(const QString& caption, const QString& defaultName,
                                                const QString& defaultSuffix, const QStringList& filters);
std::optional<QString> askOpenFilePath(const QString& caption, const QString& defaultName, const QString& defaultSuffix,
                                       const QStringList& filters);

} // namespace ztx
