// The save dialog of Save and Save As, offscreen: caption, default name,
// suffix and filters as the document asks for them, the chosen path or
// nothing, and the picture of it.
#include "datafiles/gui/save_file_dialog.h"

#include "common/temp_home.h"
#include "file_dialog_driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace ztx;

namespace {

const QStringList kScanFilters = {"Scan data (*.zts)", "Trend data (*.ztt)", "Analog data (*.zta)", "All files (*.*)"};

} // namespace

TEST(SaveFileDialog, IsSetUpAsTheDocumentAsksAndAsksBeforeReplacing)
{
    TempHome home;
    const auto dialog =
        makeSaveFileDialog(QStringLiteral("Save  Sensor3"), home.file(QStringLiteral("S3_240131_120000.zts")),
                           QStringLiteral("zts"), kScanFilters);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save  Sensor3"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("zts"));
    EXPECT_EQ(dialog->nameFilters(), kScanFilters);
    EXPECT_EQ(dialog->selectedNameFilter(), kScanFilters[0]);
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_FALSE(dialog->testOption(QFileDialog::ReadOnly));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(home.path()).absolutePath());
    EXPECT_EQ(dialog->selectedFiles().value(0),
              QDir(home.path()).absoluteFilePath(QStringLiteral("S3_240131_120000.zts")));

    if (!qEnvironmentVariableIsEmpty("ZTX_SCREENSHOT_DIR")) {
        dialog->resize(700, 420);
        dialog->show();
        QApplication::processEvents();
        dialog->grab().save(qEnvironmentVariable("ZTX_SCREENSHOT_DIR") + QStringLiteral("/save_file_dialog.png"));
    }
}

TEST(SaveFileDialog, AnswersTheChosenPathWithTheSuffixOrNothingOnCancel)
{
    TempHome home;
    whenDialogOpens([&](QFileDialog* d) {
        d->selectFile(home.file(QStringLiteral("typed")));
        static_cast<QDialog*>(d)->accept();
    });
    const std::optional<QString> chosen = askSaveFilePath(
        QStringLiteral("Save As  Sensor3"), home.file(QStringLiteral("S3_x.ztt")), QStringLiteral("ztt"),
        {QStringLiteral("Trend data (*.ztt)"), QStringLiteral("All files (*.*)")});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QDir(home.path()).absoluteFilePath(QStringLiteral("typed.ztt")));

    whenDialogOpens([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(askSaveFilePath(QStringLiteral("Save  Sensor3"), QString(), QString(), {}));
}

// A data folder that could not be made: the dialog opens in the nearest
// folder above it that exists, never in the process's working folder.
TEST(SaveFileDialog, OpensInTheNearestExistingFolderOfTheDefaultName)
{
    TempHome home;
    home.write("blocked", "a file where a folder should be");
    struct Case
    {
        const char* what;
        QString name;
        QString folder;
    };
    const std::vector<Case> cases = {
        {"two levels missing", home.file(QStringLiteral("S3/sub/S3_x.ztt")), home.path()},
        {"a file in the way", home.file(QStringLiteral("blocked/S3_x.ztt")), home.path()},
        {"below a file", home.file(QStringLiteral("blocked/S3/S3_x.ztt")), home.path()},
    };
    for (const Case& c : cases) {
        const auto dialog = makeSaveFileDialog(QStringLiteral("Save As  Sensor3"), c.name, QStringLiteral("ztt"), {});
        EXPECT_EQ(dialog->directory().absolutePath(), QDir(c.folder).absolutePath()) << c.what;
        EXPECT_EQ(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("S3_x.ztt")) << c.what;
    }
}
