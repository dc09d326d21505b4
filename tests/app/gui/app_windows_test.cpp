#include "app/gui/about_dlg.h"
#include "app/gui/app_printer.h"
#include "settings/gui/graph_pen_set.h"
#include "app/gui/password_dlg.h"
#include "app/gui/pendrix_ztx_app.h"
#include "app/gui/splash_wnd.h"
#include "settings/settings_lock.h"

#include "common/temp_home.h"
#include "platform/app_profile.h"
#include "platform/gui/message_service.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <gtest/gtest.h>

using namespace ztx;

TEST(PasswordDlg, WithoutAStoredPasswordOkSwitchesTheLock)
{
    RecordingMessageService recorder;
    MessageServiceOverride over(recorder);
    for (const quint8 state : {quint8(0), quint8(1)}) {
        CPasswordDlg dialog;
        dialog.m_lock = state;
        dialog.prepare();
        EXPECT_FALSE(dialog.passwordEdit()->isEnabled());
        ASSERT_TRUE(dialog.OnOK());
        EXPECT_EQ(dialog.m_lock, quint8(!state));
        EXPECT_TRUE(dialog.m_newHash.isEmpty());
    }
    EXPECT_TRUE(recorder.calls().empty());
}

TEST(PasswordDlg, AStoredPasswordMustBeGiven)
{
    RecordingMessageService recorder;
    MessageServiceOverride over(recorder);
    CPasswordDlg dialog;
    dialog.m_lock = 1;
    dialog.m_storedHash = makePasswordHash("plant", 10);
    dialog.prepare();
    dialog.passwordEdit()->setText("wrong");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(dialog.m_lock, 1);
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].text, "The password is not correct.");
    EXPECT_TRUE(dialog.passwordEdit()->text().isEmpty());

    dialog.passwordEdit()->setText("plant");
    EXPECT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.m_lock, 0);
}

TEST(PasswordDlg, ANewPasswordIsKeptOnlyAsAHash)
{
    RecordingMessageService recorder;
    MessageServiceOverride over(recorder);
    CPasswordDlg dialog;
    dialog.m_iterations = 10;
    dialog.prepare();
    dialog.newPasswordEdit()->setText("s3cret");
    dialog.confirmEdit()->setText("s3cre");
    EXPECT_FALSE(dialog.OnOK());
    EXPECT_EQ(dialog.m_lock, 0);
    dialog.confirmEdit()->setText("s3cret");
    ASSERT_TRUE(dialog.OnOK());
    EXPECT_EQ(dialog.m_lock, 1);
    EXPECT_FALSE(dialog.m_newHash.contains("s3cret"));
    EXPECT_TRUE(verifyPassword("s3cret", dialog.m_newHash));
}

TEST(PasswordDlg, TheApplicationStoresTheStateWhateverTheResult)
{
    TempHome home;
    AppProfile::instance().setFilePath(home.file("profile.ini"));
    RecordingMessageService recorder;
    MessageServiceOverride over(recorder);
    CPendrixZTXApp app;
    app.hooks.runModal = [](QDialog& d) {
        auto& dialog = dynamic_cast<CPasswordDlg&>(d);
        dialog.m_iterations = 10;
        dialog.newPasswordEdit()->setText("pw");
        dialog.confirmEdit()->setText("pw");
        return dialog.OnOK() ? int(QDialog::Accepted) : int(QDialog::Rejected);
    };
    app.OnPassword();
    EXPECT_EQ(app.SettingsLocked, 1);
    const QByteArray stored = AppProfile::instance().GetProfileString("General", "PasswordHash");
    EXPECT_TRUE(verifyPassword("pw", stored));
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$10$"));

    // Cancel keeps the state.
    app.hooks.runModal = [](QDialog&) { return int(QDialog::Rejected); };
    app.OnPassword();
    EXPECT_EQ(app.SettingsLocked, 1);
    AppProfile::instance().setFilePath(QString());
}

TEST(GraphPenSet, BuiltFromTheColoursAndTheBoldFlags)
{
    ColorTable colors = defaultColorTable();
    colors.Bar = 0xffffff;
    std::array<qint32, 20> bold{};
    bold[2] = 1;
    const GraphPenSet pens = buildGraphPens(colors, bold, QColor(1, 2, 3));
    EXPECT_EQ(pens.BlackPen.color(), QColor(Qt::black));
    EXPECT_EQ(pens.BlackPen.width(), 0);
    EXPECT_EQ(pens.ChannelPens[1].color(), QColor(255, 0, 0)); // 0x0000ff is red
    EXPECT_EQ(pens.ChannelPens[3].width(), 3);
    EXPECT_EQ(pens.ChannelPens[4].width(), 0);
    EXPECT_EQ(pens.ChannelPens[21].color(), toQColor(colors.Total));
    EXPECT_EQ(pens.ChannelDimWidePens[23].width(), 2);
    EXPECT_EQ(pens.ChannelDimPens[1].color(), QColor(191, 0, 0));
    EXPECT_EQ(pens.BarPen.color(), QColor(191, 191, 191));
    EXPECT_EQ(pens.BarBrush.color(), QColor(255, 255, 255));
    EXPECT_EQ(pens.GridPen.style(), Qt::DotLine);
    EXPECT_EQ(pens.MarkDotPen.style(), Qt::DotLine);
    EXPECT_EQ(pens.MarkPen.style(), Qt::SolidLine);
    EXPECT_EQ(pens.WindowTextPen.color(), QColor(1, 2, 3));
    EXPECT_EQ(pens.WindowTextPenWide.width(), 2);
}

TEST(AppWindows, AboutBoxAndSplash)
{
    CAboutDlg about;
    EXPECT_EQ(about.findChild<QLabel*>("version")->text(), "PendrixZTX Version 1.0");

    QWidget parent;
    CSplashWnd::EnableSplashScreen(false);
    CSplashWnd::ShowSplashScreen(&parent);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    CSplashWnd::EnableSplashScreen(true);
    CSplashWnd::ShowSplashScreen(&parent);
    ASSERT_NE(CSplashWnd::current(), nullptr);
    EXPECT_TRUE(CSplashWnd::current()->isVisible());
    CSplashWnd::current()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
}

TEST(AppPrinter, PaperCodesAndMargins)
{
    EXPECT_EQ(paperCodeOf(QPageSize::A4), 9);
    EXPECT_EQ(paperCodeOf(QPageSize::Letter), 1);
    EXPECT_EQ(paperCodeOf(QPageSize::A0), 9);
    EXPECT_EQ(pageSizeOfPaperCode(8), QPageSize::A3);
    EXPECT_EQ(pageSizeOfPaperCode(999), QPageSize::A4);
    const PrintMargins m{1000, 500, 250, 2000};
    const PrintMargins back = marginsFromMillimetres(marginsInMillimetres(m));
    EXPECT_EQ(back.left, 1000);
    EXPECT_EQ(back.top, 500);
    EXPECT_EQ(back.right, 250);
    EXPECT_EQ(back.bottom, 2000);
    EXPECT_DOUBLE_EQ(marginsInMillimetres(m).left(), 25.4);
}

TEST(AppPrinter, PageSetupStoresTheMarginsOnOkOnly)
{
    TempHome home;
    AppProfile::instance().setFilePath(home.file("profile.ini"));
    RecordingMessageService recorder;
    MessageServiceOverride over(recorder);
    CPendrixZTXApp app;
    app.hooks.runModal = [](QDialog&) { return int(QDialog::Rejected); };
    app.OnPageSetup();
    EXPECT_EQ(app.print.MarginLeft, 1000);
    EXPECT_EQ(app.print.Orient, 1);

    app.hooks.runModal = [](QDialog& d) {
        QPrinter* printer = dynamic_cast<QPageSetupDialog&>(d).printer();
        printer->setPageOrientation(QPageLayout::Landscape);
        printer->setPageSize(QPageSize(QPageSize::Letter));
        printer->setPageMargins(QMarginsF(12.7, 25.4, 25.4, 25.4), QPageLayout::Millimeter);
        return int(QDialog::Accepted);
    };
    app.OnPageSetup();
    EXPECT_EQ(app.print.MarginLeft, 500);
    EXPECT_EQ(app.print.MarginTop, 1000);
    EXPECT_EQ(app.print.Orient, 2);
    EXPECT_EQ(app.print.PaperSize, 1);
    EXPECT_EQ(app.printer().pageLayout().orientation(), QPageLayout::Landscape);
    AppProfile::instance().setFilePath(QString());
}

// Print Setup changes the printer and its paper on OK only; the margins of
// Page Setup stay either way.
TEST(AppPrinter, PrintSetupTakesPrinterAndPaperOnOkAndKeepsTheMargins)
{
    TempHome home;
    AppProfile::instance().setFilePath(home.file("profile.ini"));
    RecordingMessageService recorder;
    MessageServiceOverride over(recorder);
    CPendrixZTXApp app;
    app.print.MarginLeft = 500;
    app.hooks.runModal = [](QDialog& d) {
        QPrinter* printer = dynamic_cast<QPrintDialog&>(d).printer();
        printer->setPageOrientation(QPageLayout::Landscape);
        return int(QDialog::Rejected);
    };
    app.OnFilePrintSetup();
    EXPECT_EQ(app.print.Orient, 1);
    EXPECT_EQ(app.printer().pageLayout().orientation(), QPageLayout::Portrait);

    app.hooks.runModal = [](QDialog& d) {
        QPrinter* printer = dynamic_cast<QPrintDialog&>(d).printer();
        printer->setPageOrientation(QPageLayout::Landscape);
        printer->setPageSize(QPageSize(QPageSize::Letter));
        printer->setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Millimeter);
        return int(QDialog::Accepted);
    };
    app.OnFilePrintSetup();
    EXPECT_EQ(app.print.Orient, 2);
    EXPECT_EQ(app.print.PaperSize, 1);
    EXPECT_EQ(app.print.MarginLeft, 500);
    EXPECT_EQ(app.print.MarginTop, 1000);
    EXPECT_EQ(app.printer().pageLayout().orientation(), QPageLayout::Landscape);
    AppProfile::instance().setFilePath(QString());
}
