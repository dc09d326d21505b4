// Save As Text on the desktop: the save dialog, the "Writing" box while the
// file is written, and the box that reports a file that cannot be written.
#include "../csv_test_documents.h"
// The widget tests form their own program; the documents of the file tests
// are built into it from their source.
#include "../csv_test_documents.cpp"

#include "common/temp_home.h"
#include "datafiles/gui/csv_save_as_text_ui.h"
#include "file_dialog_driver.h"
#include "platform/gui/message_service.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using namespace ztx;

namespace {

std::vector<CsvNoticeBox*> visibleNoticeBoxes()
{
    std::vector<CsvNoticeBox*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* box = dynamic_cast<CsvNoticeBox*>(w); box && box->isVisible())
            out.push_back(box);
    }
    return out;
}

// The desktop UI with the dialog answered directly, and a look at the
// screen just before the "Writing" box is taken away.
class ObservedUi : public QtCsvSaveUi
{
public:
    QString answer;
    std::vector<QString> noticesWhileWriting;

    std::optional<QString> askPath(const QString&, const QString&) override { return answer; }
    void closeWriting() override
    {
        for (CsvNoticeBox* box : visibleNoticeBoxes())
            noticesWhileWriting.push_back(box->text());
        QtCsvSaveUi::closeWriting();
    }
};

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(CsvSaveAsTextDialog, IsASaveDialogWithTheSystemsFiltersAndTheProposedName)
{
    TempHome home;
    const auto dialog = makeSaveAsTextDialog(QStringLiteral("Save As Text.  Sensor 3"),
                                             home.file(QStringLiteral("S3_260105_081500.CSV")));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save As Text.  Sensor 3"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("CSV"));
    EXPECT_EQ(dialog->nameFilters(), QStringList({"Text file (*.CSV)", "All files (*.*)"}));
    EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_EQ(dialog->parentWidget(), nullptr);
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(home.path()).absolutePath());
    EXPECT_EQ(dialog->selectedFiles().value(0),
              QDir(home.path()).absoluteFilePath(QStringLiteral("S3_260105_081500.CSV")));
}

TEST(CsvSaveAsTextDialog, AnswersTheChosenPathWithTheDefaultExtensionOrNothingOnCancel)
{
    TempHome home;
    QtCsvSaveUi ui;
    QString seenTitle;
    whenDialogOpens([&](QFileDialog* d) {
        seenTitle = d->windowTitle();
        d->selectFile(home.file(QStringLiteral("typed")));
        static_cast<QDialog*>(d)->accept(); // QFileDialog::accept, as the Save button
    });
    const std::optional<QString> chosen =
        ui.askPath(QStringLiteral("Save As Text.  Sensor12"), home.file(QStringLiteral("S12_x.CSV")));
    EXPECT_EQ(seenTitle, QStringLiteral("Save As Text.  Sensor12"));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, QDir(home.path()).absoluteFilePath(QStringLiteral("typed.CSV")));

    whenDialogOpens([](QFileDialog* d) { d->reject(); });
    EXPECT_FALSE(ui.askPath(QStringLiteral("Save As Text.  Sensor12"), home.file(QStringLiteral("S12_x.CSV"))));
}

TEST(CsvSaveAsTextUi, ShowsWritingWhileTheFileIsWrittenAndRemovesItAfterwards)
{
    TempHome home;
    const auto doc = csvdoc::scanDocument();
    const CsvContext ctx = csvdoc::scanContext();
    CsvSaveSource src(*doc, ctx, QStringLiteral("/data/S3_260105_081500.zts"));
    CsvExportState state;
    ObservedUi ui;
    ui.answer = home.file(QStringLiteral("out.CSV"));
    ASSERT_EQ(OnSaveAsText(src, state, ui), CsvSaveResult::Written);
    EXPECT_EQ(ui.noticesWhileWriting, std::vector<QString>({QStringLiteral("Writing")}));
    EXPECT_TRUE(visibleNoticeBoxes().empty());
    EXPECT_TRUE(readFile(ui.answer).startsWith("\"Data File Name          : \",\"/data/S3_260105_081500.zts\"\r\n"));
}

TEST(CsvSaveAsTextUi, UsesTheSensorWindowsMessageBoxWhenOneIsGiven)
{
    TempHome home;
    const auto doc = csvdoc::trendDocument();
    const CsvContext ctx = csvdoc::trendContext();
    CsvSaveSource src(*doc, ctx);
    src.csvFolder = home.path() + QLatin1Char('/');
    CsvExportState state;
    QtCsvSaveUi ui;
    QStringList childMessages;
    ui.showChildMessage = [&](const QString& text) {
        childMessages << text;
        EXPECT_TRUE(visibleNoticeBoxes().empty());
    };
    ui.closeChildMessage = [&] { childMessages << QStringLiteral("closed"); };
    ASSERT_EQ(saveAsTextAutomatic(src, state, ui), CsvSaveResult::Written);
    EXPECT_EQ(childMessages, QStringList({"Writing", "closed"}));
}

TEST(CsvSaveAsTextUi, ReportsAFileThatCannotBeCreated)
{
    TempHome home;
    RecordingMessageService recorder;
    MessageServiceOverride use(recorder);
    const auto doc = csvdoc::scanDocument();
    const CsvContext ctx = csvdoc::scanContext();
    CsvSaveSource src(*doc, ctx, QStringLiteral("/data/S3.zts"));
    CsvExportState state;
    ObservedUi ui;
    ui.answer = home.file(QStringLiteral("missing/out.CSV"));
    EXPECT_EQ(OnSaveAsText(src, state, ui), CsvSaveResult::Failed);
    const auto calls = recorder.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].text.contains(QStringLiteral("missing/out.CSV"))) << calls[0].text.toStdString();
    EXPECT_EQ(calls[0].type, MB_OK | MB_ICONEXCLAMATION);
    EXPECT_TRUE(ui.noticesWhileWriting.empty());
    EXPECT_EQ(state.scanCsvName, ui.answer);
}
