// The equipment map: icon files byte for byte, the list of states, the edit
// mode with its lock, the picture's scroll bars and the click that raises a
// sensor's window.
#include "frames/gui/eqp_map_dlg.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/message_service.h"
#include "platform/private_profile.h"
#include "settings/app_state.h"

#include "common/temp_home.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace ztx;

namespace {

constexpr int SB_LINEDOWN = 1, SB_PAGEUP = 2, SB_PAGEDOWN = 3, SB_THUMBPOSITION = 4;

struct MapFixture
{
    TempHome home;
    RecordingMessageService boxes;
    MessageServiceOverride useBoxes{boxes};
    std::unique_ptr<AppState> app = std::make_unique<AppState>();
    std::array<int, 33> alarms{};
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
    std::unique_ptr<CEqpMapDlg> dialog;

    explicit MapFixture(QSize picture = {1600, 400}, const QByteArray& extra = {})
    {
        main.setCentralWidget(area);
        main.resize(800, 600);
        QImage plant(picture, QImage::Format_RGB32);
        plant.fill(QColor(200, 220, 255));
        EXPECT_TRUE(plant.save(home.file("plant.png")));
        home.write("EQPMAP.INI", "[EQPMAP]\r\nFILENAME=plant.png\r\n" + extra);
    }
    CEqpMapDlg& open()
    {
        dialog = std::make_unique<CEqpMapDlg>(*app, home.file("EQPMAP.INI"), [this](int n) { return alarms[size_t(n)]; },
                                              &main);
        dialog->setWindowFlag(Qt::Window);
        dialog->show();
        dialog->PaintMap();
        return *dialog;
    }
    QPoint inFrame(int x, int y) const { return dialog->frameWidget()->mapToGlobal(QPoint(x, y)); }
    QByteArray icon(int n) const { return home.read(QStringLiteral("RGA%1.bmp").arg(n, 2, 10, QLatin1Char('0'))); }
    void setEditMode(bool on)
    {
        auto* box = dialog->findChild<QCheckBox*>("id_2452");
        box->setChecked(on);
        dialog->OnEditMode();
    }
};

bool iconBit(const QByteArray& file, int x, int y)
{
    const int row = 63 - y; // bottom row first
    return (quint8(file[62 + row * 8 + x / 8]) >> (7 - x % 8)) & 1;
}

} // namespace

TEST(EqpMap, IconFilesAreExactAndFollowTheState)
{
    MapFixture f;
    f.app->SensorConnected[7] = 1; // connected, no document: green
    CEqpMapDlg& d = f.open();
    const QByteArray file = f.icon(7);
    ASSERT_EQ(file.size(), 4158);
    EXPECT_EQ(file.left(2), "BM");
    EXPECT_EQ(file.mid(54, 8), QByteArray("\x00\xFF\x00\x00\xFF\xFF\xFF\x00", 8));
    EXPECT_EQ(f.icon(8).mid(54, 4), QByteArray("\x57\x57\x59\x00", 4));
    EXPECT_EQ(file.mid(62 + 512), QByteArray(4096 - 512, '\0'));
    // Frame, field and the sensor head's outline, as drawn.
    struct Pixel
    {
        int x, y;
        bool white;
    };
    const Pixel pixels[] = {{0, 0, false},  {62, 0, false},  {0, 62, false}, {63, 63, false}, {63, 10, false},
                            {1, 1, true},   {61, 2, true},   {5, 15, false}, {2, 12, false},  {2, 20, false},
                            {10, 11, false}, {10, 22, false}, {1, 12, true},  {10, 9, true},   {10, 23, true},
                            {30, 3, false},  {59, 29, false}, {60, 15, true}, {30, 2, true},   {15, 25, true},
                            {21, 30, true},  {40, 15, false}};
    for (const Pixel& p : pixels)
        EXPECT_EQ(iconBit(file, p.x, p.y), p.white) << p.x << "," << p.y;
    // The list: three lines per sensor, the state on the second.
    ASSERT_EQ(d.list()->count(), 96);
    EXPECT_EQ(d.list()->item(18)->text(), "RGA07    ");
    EXPECT_EQ(d.list()->item(19)->text(), "Connecting");
    EXPECT_EQ(d.list()->item(22)->text(), "");

    // A tick without a change writes nothing and paints nothing.
    const int writes = d.iconWrites();
    d.timers().fire(CEqpMapDlg::kRefreshTimerId);
    EXPECT_EQ(d.iconWrites(), writes);
    EXPECT_EQ(d.paintsPosted(), 0);
    // A device alarm: "Error" and red in the file, even while measuring.
    CPendrixZTXDoc doc(*f.app);
    doc.Measuring = 1;
    f.app->SensorDocument[7] = &doc;
    f.alarms[7] = 1;
    d.timers().fire(CEqpMapDlg::kRefreshTimerId);
    EXPECT_EQ(d.iconWrites(), writes + 1);
    EXPECT_EQ(d.paintsPosted(), 1);
    EXPECT_EQ(d.list()->item(19)->text(), "Error");
    EXPECT_EQ(f.icon(7).mid(54, 4), QByteArray("\x00\x00\xFF\x00", 4));
    f.alarms[7] = 0;
    d.timers().fire(CEqpMapDlg::kRefreshTimerId);
    EXPECT_EQ(d.list()->item(19)->text(), "Measuring");
    EXPECT_EQ(f.icon(7).mid(54, 4), QByteArray("\xFF\x00\x00\x00", 4));
    EXPECT_EQ(d.list()->count(), 96);
    f.app->SensorDocument[7] = nullptr;
}

TEST(EqpMap, EditModePlacesAndRemovesAndTheFileIsWrittenAtTheEnd)
{
    MapFixture f({1600, 400}, "[SENSOR4]\r\nACTIVE=2\r\nX=5\r\nY=5\r\n[SENSOR9]\r\nACTIVE=1\r\nX=-500\r\nY=99999\r\n");
    CEqpMapDlg& d = f.open();
    EXPECT_FALSE(d.settings().sensor[4].active);
    EXPECT_TRUE(d.settings().sensor[9].active); // far outside: drawn clipped
    d.grab();
    f.setEditMode(true);
    EXPECT_TRUE(d.editMode());
    EXPECT_TRUE(d.findChild<QComboBox*>("id_2453")->isEnabled());
    d.findChild<QComboBox*>("id_2453")->setCurrentIndex(6);
    EXPECT_EQ(d.selectedSensor(), 7);
    d.OnHScroll(SB_THUMBPOSITION, 100);
    EXPECT_EQ(d.horizontalPosition(), 100);
    d.OnLButtonUp(f.inFrame(30, 40));
    EXPECT_TRUE(d.settings().sensor[7].active);
    EXPECT_EQ(d.settings().sensor[7].x, 130);
    EXPECT_EQ(d.settings().sensor[7].y, 40);
    // A right click removes the selected sensor's icon wherever it is.
    d.findChild<QComboBox*>("id_2453")->setCurrentIndex(8);
    d.OnRButtonUp(f.inFrame(500, 200));
    EXPECT_FALSE(d.settings().sensor[9].active);
    EXPECT_EQ(d.settings().sensor[9].x, 0);
    const QImage picture = d.grab().toImage();
    const QString out = QStringLiteral(ZTX_BIN_DIR "/screens");
    QDir().mkpath(out);
    EXPECT_TRUE(picture.save(out + QStringLiteral("/eqp_map.png")));
    f.dialog.reset();
    const PrivateProfileFile ini = PrivateProfileFile::load(f.home.file("EQPMAP.INI"));
    EXPECT_EQ(ini.getString("SENSOR7", "ACTIVE", ""), "1");
    EXPECT_EQ(ini.getString("SENSOR7", "X", ""), "130");
    EXPECT_EQ(ini.getString("SENSOR7", "Y", ""), "40");
    EXPECT_EQ(ini.getString("SENSOR9", "ACTIVE", ""), "0");
    EXPECT_EQ(ini.getString("SENSOR9", "X", ""), "0");
    EXPECT_EQ(ini.getString("SENSOR9", "Y", ""), "0");
    EXPECT_EQ(ini.getString("SENSOR4", "ACTIVE", ""), "0");
    EXPECT_EQ(ini.getString("EQPMAP", "FILENAME", ""), "plant.png");
    EXPECT_TRUE(f.boxes.calls().empty());
}

TEST(EqpMap, TheLockDisablesEditing)
{
    MapFixture f;
    CEqpMapDlg& d = f.open();
    f.setEditMode(true);
    f.app->SettingsLocked = 1;
    d.timers().fire(CEqpMapDlg::kRefreshTimerId);
    EXPECT_FALSE(d.editMode());
    auto* box = d.findChild<QCheckBox*>("id_2452");
    EXPECT_FALSE(box->isEnabled());
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(d.findChild<QComboBox*>("id_2453")->isEnabled());
    EXPECT_FALSE(d.findChild<QLabel*>("id_2454")->isVisible());
    box->setChecked(true);
    d.OnEditMode();
    EXPECT_FALSE(d.editMode());
}

TEST(EqpMap, ScrollBarsFollowThePictureSize)
{
    {
        MapFixture f({200, 100});
        CEqpMapDlg& d = f.open();
        EXPECT_FALSE(d.findChild<QScrollBar*>("id_1072")->isVisible());
        EXPECT_FALSE(d.findChild<QScrollBar*>("id_1074")->isVisible());
        EXPECT_EQ(d.frameWidget()->size(), QSize(200, 100));
        EXPECT_EQ(d.frameWidget()->pos(), QPoint(d.list()->width() + 40, 50));
    }
    MapFixture f({3000, 2000});
    CEqpMapDlg& d = f.open();
    const QRect area = d.areaRect();
    auto* h = d.findChild<QScrollBar*>("id_1072");
    auto* v = d.findChild<QScrollBar*>("id_1074");
    EXPECT_TRUE(h->isVisible());
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(h->maximum(), 3000 - area.width());
    EXPECT_EQ(v->maximum(), 2000 - area.height());
    EXPECT_EQ(h->geometry(), QRect(area.left(), area.top() + area.height(), area.width(), 20));
    EXPECT_EQ(v->geometry(), QRect(area.left() + area.width(), area.top(), 20, area.height()));
    d.OnVScroll(SB_PAGEDOWN);
    EXPECT_EQ(d.verticalPosition(), 5);
    d.OnVScroll(SB_LINEDOWN);
    EXPECT_EQ(d.verticalPosition(), 6);
    d.OnVScroll(SB_PAGEUP);
    EXPECT_EQ(d.verticalPosition(), 1);
    d.OnVScroll(SB_PAGEUP);
    EXPECT_EQ(d.verticalPosition(), 0);
    d.OnHScroll(SB_THUMBPOSITION, h->maximum());
    d.OnHScroll(SB_PAGEDOWN);
    EXPECT_EQ(d.horizontalPosition(), h->maximum());
}

TEST(EqpMap, AClickOnAnIconMaximisesThatSensorsWindowOnly)
{
    MapFixture f({1600, 400}, "[SENSOR7]\r\nACTIVE=1\r\nX=130\r\nY=40\r\n");
    QMdiSubWindow* seven = f.area->addSubWindow(new QWidget);
    seven->setWindowTitle(QStringLiteral("Sensor 7  Chamber A -measuring-"));
    QMdiSubWindow* seventeen = f.area->addSubWindow(new QWidget);
    seventeen->setWindowTitle(QStringLiteral("Sensor 17  Chamber B -measuring-"));
    f.main.show();
    seven->show();
    seventeen->show();
    CEqpMapDlg& d = f.open();
    d.OnHScroll(SB_THUMBPOSITION, 100);
    d.OnLButtonUp(f.inFrame(60, 80)); // inside the icon at (30, 40)..(94, 104)
    EXPECT_TRUE(seven->isMaximized());
    EXPECT_FALSE(seventeen->isMaximized());
    seven->showNormal();
    d.OnLButtonUp(f.inFrame(200, 200)); // beside the icon
    EXPECT_FALSE(seven->isMaximized());
}

TEST(EqpMap, UnwritableIconsAreDrawnFromMemoryAndReportedOnce)
{
    MapFixture f;
    // Folders in the icons' places: no file can replace them.
    for (int n = 1; n <= 3; ++n)
        QDir(f.home.path()).mkpath(QStringLiteral("RGA%1.bmp").arg(n, 2, 10, QLatin1Char('0')));
    CEqpMapDlg& d = f.open();
    ASSERT_EQ(f.boxes.calls().size(), 1u);
    EXPECT_TRUE(f.boxes.calls()[0].text.contains("RGA01.bmp"));
    (void)d;
}
