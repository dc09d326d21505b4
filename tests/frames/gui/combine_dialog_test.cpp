// The file combine dialog: the chosen files in order, OK's two refusals.
#include "frames/gui/dlg_set_combine_file.h"
#include "platform/gui/message_service.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct CombineDialogFixture
{
    RecordingMessageService boxes;
    MessageServiceOverride useBoxes{boxes};
    CDlgSetCombineFile dialog;
    QStringList picked;

    CombineDialogFixture()
    {
        dialog.chooseFiles = [this](QWidget*) { return picked; };
    }
    void select(QStringList files)
    {
        picked = std::move(files);
        dialog.findChild<QPushButton*>(QStringLiteral("id_1029"))->click();
    }
    void press(const char* id) { dialog.findChild<QPushButton*>(QString::fromLatin1(id))->click(); }
    QStringList texts() const
    {
        std::vector<RecordingMessageService::Call> calls = boxes.calls();
        QStringList out;
        for (const auto& c : calls)
            out << c.text;
        return out;
    }
};

} // namespace

TEST(CombineDialog, OkGivesTheFilesInListOrderAndRefusesTheSameName)
{
    CombineDialogFixture f;
    f.select({"/data/a/S1_0101.ztt", "/data/b/S1_0102.ztt"});
    f.select({"/data/c/s1_0101.ztt"}); // differs only in case: accepted
    EXPECT_EQ(f.dialog.entries().size(), 3);
    f.press("id_1");
    EXPECT_TRUE(f.texts().isEmpty());
    EXPECT_EQ(f.dialog.result(), QDialog::Accepted);
    EXPECT_EQ(f.dialog.m_files,
              (QStringList{"/data/a/S1_0101.ztt", "/data/b/S1_0102.ztt", "/data/c/s1_0101.ztt"}));
}

TEST(CombineDialog, RefusalsKeepTheDialogOpen)
{
    struct Case
    {
        QStringList files;
        QString message;
    };
    const Case cases[] = {
        {{"/data/a/S1.ztt", "/data/b/x.ztt", "C:\\data\\S1.ztt"}, "Same file name is NG. [S1.ztt]"},
        {{"/data/a/x.ztt", "/data/a/x.ztt"}, "Same file name is NG. [x.ztt]"},
        {{}, "Select at least one file."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkCombineEntries(c.files), c.message);
        CombineDialogFixture f;
        f.dialog.open();
        f.select(c.files);
        f.press("id_1");
        EXPECT_EQ(f.texts(), QStringList{c.message});
        EXPECT_TRUE(f.dialog.isVisible());
        EXPECT_TRUE(f.dialog.m_files.isEmpty());
    }
    // "All Delete" then OK.
    CombineDialogFixture f;
    f.select({"/data/a/x.ztt"});
    f.press("id_1030");
    EXPECT_EQ(f.dialog.entries().size(), 0);
    f.press("id_1");
    EXPECT_EQ(f.texts(), QStringList{"Select at least one file."});
    // Cancel leaves the result empty.
    f.select({"/data/a/x.ztt"});
    f.press("id_2");
    EXPECT_TRUE(f.dialog.m_files.isEmpty());
    EXPECT_EQ(combineEntryName("C:\\a\\b/c.ztt"), "c.ztt");
    EXPECT_EQ(combineEntryName("plain.ztt"), "plain.ztt");
}

TEST(CombineDialog, Picture)
{
    CombineDialogFixture f;
    f.select({"/data/a/S1_0101.ztt", "/data/b/S1_0102.ztt"});
    f.dialog.show();
    const QString out = QStringLiteral(ZTX_BIN_DIR "/screens");
    QDir().mkpath(out);
    EXPECT_TRUE(f.dialog.grab().toImage().save(out + QStringLiteral("/combine_dialog.png")));
}
