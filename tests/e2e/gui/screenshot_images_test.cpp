// The screenshot program as scripts/screenshots.sh runs it, in a program
// folder of its own, and what its images show: the live trend of sensor 1,
// the spectrum of sensor 2, the idle Trend window of sensor 3, the main
// window holding all three, and the dialogs of the recipe, alarm and save
// windows, each in a frame of its own and no two alike. The checks read only the colours of curves,
// bars, backgrounds and grids, never glyph pixels.
#include "common/temp_home.h"

#include "settings/gui/graph_pen_set.h"
#include "settings/profile_settings.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QImage>
#include <QPalette>
#include <QProcess>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#ifdef ZTX_SCREENSHOTS_PATH

using namespace ztx;

namespace {

QRgb rgbOf(COLORREF c)
{
    return toQColor(c).rgb() & 0xFFFFFF;
}

bool is(const QImage& img, int x, int y, QRgb colour)
{
    return (img.pixel(x, y) & 0xFFFFFF) == colour;
}

// The bounding box of the pixels of one colour inside `within`.
QRect boxOf(const QImage& img, QRgb colour, QRect within = {})
{
    if (within.isNull())
        within = img.rect();
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (is(img, x, y, colour)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return left > right ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

int countOf(const QImage& img, QRgb colour, const QRect& within)
{
    int n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            n += is(img, x, y, colour);
    return n;
}

// The columns of `within` that hold the colour.
std::vector<int> columnsOf(const QImage& img, QRgb colour, const QRect& within)
{
    std::vector<int> columns;
    for (int x = within.left(); x <= within.right(); ++x)
        for (int y = within.top(); y <= within.bottom(); ++y)
            if (is(img, x, y, colour)) {
                columns.push_back(x);
                break;
            }
    return columns;
}

// The program's default colours, which the screenshot program draws with.
struct Colours
{
    ColorTable table = defaultColorTable();
    QRgb back = rgbOf(table.Back);
    QRgb bar = rgbOf(table.Bar);
    QRgb cursor = rgbOf(table.Cursor);
    QRgb grid = rgbOf(table.Grid);
    QRgb mark = rgbOf(table.Mark);
    QRgb channel(int k) const { return rgbOf(graphChannelColor(table, k)); }
    // A colour no shown curve, grid, cursor line or background has: a
    // curve that should not be there.
    bool stranger(QRgb c, int shownChannels) const
    {
        for (int k = 1; k <= shownChannels; ++k)
            if (c == channel(k))
                return false;
        return c != back && c != grid && c != mark;
    }
};

// The blocks of columns that hold the background: one per graph.
std::vector<std::pair<int, int>> backgroundColumns(const QImage& img, QRgb back)
{
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; x < img.width(); ++x) {
        bool holds = false;
        for (int y = 0; y < img.height() && !holds; ++y)
            holds = is(img, x, y, back);
        if (!holds)
            continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

// Sensor 1 shows a Trend run of 45 records of five channels.
constexpr int kTrendChannels = 5;

class ScreenshotImages : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home_ = new TempHome;
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZTX_HOME"), home_->path());
        env.insert(QStringLiteral("ZTX_PROFILE"), home_->file(QStringLiteral("profile.ini")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        run.setProcessEnvironment(env);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral(ZTX_SCREENSHOTS_PATH), {home_->file(QStringLiteral("shots"))});
        const bool finished = run.waitForFinished(120000);
        output_ = new QByteArray(run.readAll());
        exitCode_ = finished && run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    }
    static void TearDownTestSuite()
    {
        delete home_;
        delete output_;
        home_ = nullptr;
        output_ = nullptr;
    }

    QImage image(const char* name) const
    {
        const QImage img(home_->file(QStringLiteral("shots/%1.png").arg(QLatin1String(name))));
        EXPECT_FALSE(img.isNull()) << name << "\n" << output_->toStdString();
        return img.convertToFormat(QImage::Format_RGB32);
    }

    // A window's image and its graph: the block of the background colour,
    // large enough to hold a picture.
    std::pair<QImage, QRect> graphOf(const char* name) const
    {
        const QImage img = image(name);
        const QRect graph = img.isNull() ? QRect() : boxOf(img, colours.back);
        EXPECT_GT(graph.width(), 300) << name;
        EXPECT_GT(graph.height(), 200) << name;
        return {img, graph.width() > 300 && graph.height() > 200 ? graph : QRect()};
    }

    static TempHome* home_;
    static QByteArray* output_;
    static int exitCode_;
    Colours colours;
};

TempHome* ScreenshotImages::home_ = nullptr;
QByteArray* ScreenshotImages::output_ = nullptr;
int ScreenshotImages::exitCode_ = -1;

TEST_F(ScreenshotImages, TheProgramWritesEveryImage)
{
    EXPECT_EQ(exitCode_, 0) << output_->toStdString();
}

TEST_F(ScreenshotImages, TheScanSheetsColourPageShowsEachSlotInsideItsSunkenEdge)
{
    const QImage img(QDir(home_->file(QStringLiteral("shots"))).filePath(QStringLiteral("display-scan-color.png")));
    ASSERT_FALSE(img.isNull());
    const Colours c;
    const COLORREF rows[] = {c.table.Bar,   c.table.Cursor,  c.table.Back,    c.table.Grid,
                             c.table.Total, c.table.analog1, c.table.analog2, c.table.Mark};
    // The Bar swatch's inside (two pixels within its edge) places the page.
    const QRect bar = boxOf(img, rgbOf(c.table.Bar));
    ASSERT_EQ(bar.size(), QSize(26, 13));
    const int left = bar.left() - 2;
    const int pageTop = bar.top() - 2 - 16;
    const QRgb shadow = img.pixel(left, bar.top() + 4) & 0xFFFFFF;
    const QRgb highlight = img.pixel(left + 29, bar.top() + 4) & 0xFFFFFF;
    EXPECT_NE(shadow, highlight);
    for (int i = 0; i < 8; ++i) {
        const int top = pageTop + int(16 + 29.5 * i);
        const QRgb colour = rgbOf(rows[i]);
        EXPECT_EQ(countOf(img, colour, QRect(left + 2, top + 2, 26, 13)), 26 * 13) << i;
        EXPECT_TRUE(is(img, left, top + 8, shadow)) << i;
        EXPECT_TRUE(is(img, left + 29, top + 8, highlight)) << i;
        EXPECT_TRUE(is(img, left + 10, top, shadow)) << i;
        EXPECT_TRUE(is(img, left + 10, top + 16, highlight)) << i;
    }
}

TEST_F(ScreenshotImages, TheTrendSheetsColourPageShowsItsTwentySixSwatchesAtTheirPixels)
{
    const QImage img = image("display-trend-color");
    ASSERT_FALSE(img.isNull());
    const Colours c;
    std::vector<QRgb> colours;
    for (int k = 1; k <= 20; ++k)
        colours.push_back(rgbOf(c.table.ch[size_t(k)]));
    for (COLORREF r : {c.table.Total, c.table.analog1, c.table.analog2, c.table.Back, c.table.Grid, c.table.Mark})
        colours.push_back(rgbOf(r));
    // Ch1's inside, the first full 26 x 13 block of its colour, places the page.
    QPoint ch1(-1, -1);
    for (int y = 0; y + 13 <= img.height() && ch1.x() < 0; ++y)
        for (int x = 0; x + 26 <= img.width(); ++x)
            if ((img.pixel(x, y) & 0xFFFFFF) == colours[0]
                && countOf(img, colours[0], QRect(x, y, 26, 13)) == 26 * 13) {
                ch1 = QPoint(x, y);
                break;
            }
    ASSERT_GE(ch1.x(), 0);
    const QPoint page = ch1 - QPoint(82, 16);
    const int tops[10] = {14, 43, 73, 102, 132, 161, 191, 220, 250, 279};
    for (int i = 0; i < 26; ++i) {
        const int left = i < 10 ? 80 : i < 20 ? 226 : 372;
        const int top = tops[i < 20 ? i % 10 : i - 20];
        EXPECT_EQ(countOf(img, colours[size_t(i)], QRect(page.x() + left + 2, page.y() + top + 2, 26, 13)), 26 * 13)
            << i;
        // The sunken edge around it is not the swatch's colour.
        EXPECT_FALSE(is(img, page.x() + left, page.y() + top + 8, colours[size_t(i)])) << i;
    }
}

TEST_F(ScreenshotImages, TheTrendWindowDrawsEachChannelFromTheLeftEdgeToTheNewestSample)
{
    const auto [img, graph] = graphOf("sensor1-trend");
    ASSERT_FALSE(graph.isNull());
    std::vector<int> ends;
    for (int k = 1; k <= kTrendChannels; ++k) {
        const std::vector<int> columns = columnsOf(img, colours.channel(k), graph);
        ASSERT_FALSE(columns.empty()) << "channel " << k;
        // From the left edge of the graph ...
        EXPECT_LE(columns.front(), graph.left() + 2) << "channel " << k;
        // ... as one line: no column without the channel's colour, but where
        // a later channel crosses it.
        const int spanned = columns.back() - columns.front() + 1;
        EXPECT_GE(double(columns.size()), 0.95 * spanned) << "channel " << k;
        ends.push_back(columns.back());
    }
    // ... to the newest sample, the same column for every channel; the data
    // (44 s of a 60 s span) leave the right part of the graph empty.
    const auto [lo, hi] = std::minmax_element(ends.begin(), ends.end());
    EXPECT_LE(*hi - *lo, 1);
    EXPECT_LT(*hi, graph.right() - graph.width() / 8);
    EXPECT_GT(*hi, graph.left() + graph.width() / 2);
    // The shown channels are the only curves.
    for (int k = kTrendChannels + 1; k <= 20; ++k)
        if (colours.stranger(colours.channel(k), kTrendChannels))
            EXPECT_EQ(countOf(img, colours.channel(k), graph), 0) << "channel " << k;
}

TEST_F(ScreenshotImages, TheSpectrumRisesFromTheBottomLineAtTheLargestResidualGases)
{
    const auto [img, graph] = graphOf("sensor2-scan");
    ASSERT_FALSE(graph.isNull());
    // Per column: the top of its bar and where the bar ends below.
    struct Column
    {
        int top = INT_MAX;
        int bottom = INT_MIN;
    };
    std::map<int, Column> bars;
    for (int x = graph.left(); x <= graph.right(); ++x)
        for (int y = graph.top(); y <= graph.bottom(); ++y)
            if (is(img, x, y, colours.bar)) {
                Column& c = bars[x];
                c.top = std::min(c.top, y);
                c.bottom = std::max(c.bottom, y);
            }
    ASSERT_FALSE(bars.empty());
    int floor = INT_MIN, highest = INT_MAX;
    for (const auto& [x, c] : bars) {
        floor = std::max(floor, c.bottom);
        highest = std::min(highest, c.top);
    }
    // Every bar stands on the same bottom line, just above the frame.
    for (const auto& [x, c] : bars)
        EXPECT_EQ(c.bottom, floor) << "column " << x;
    EXPECT_GE(floor, graph.bottom() - 3);

    // The tall bars: runs of columns above a third of the tallest.
    const int tall = floor - (floor - highest) / 3;
    struct Peak
    {
        double centre = 0;
        int top = 0;
    };
    std::vector<Peak> peaks;
    int runStart = -1, runTop = INT_MAX, previous = -10;
    const auto close = [&] {
        if (runStart >= 0)
            peaks.push_back({(runStart + previous) / 2.0, runTop});
    };
    for (const auto& [x, c] : bars) {
        if (c.top > tall)
            continue;
        if (x > previous + 1) {
            close();
            runStart = x;
            runTop = INT_MAX;
        }
        runTop = std::min(runTop, c.top);
        previous = x;
    }
    close();
    // The simulated gas: masses 2, 18, 32 and 44 in the bar colour, from the
    // largest to the smallest; the cursor stands on 28.
    ASSERT_EQ(peaks.size(), 4u);
    EXPECT_LT(peaks[0].top, peaks[1].top);
    EXPECT_LT(peaks[1].top, peaks[2].top);
    EXPECT_LT(peaks[2].top, peaks[3].top);
    const QRect cursor = boxOf(img, colours.cursor, graph);
    ASSERT_FALSE(cursor.isNull());
    EXPECT_EQ(cursor.bottom(), floor);
    EXPECT_LT(cursor.top(), tall);
    // One m/z per the same number of pixels: 18, 28 and 32 between 2 and 44.
    const double perMass = (peaks[3].centre - peaks[0].centre) / (44 - 2);
    const auto xOf = [&](int mass) { return peaks[0].centre + (mass - 2) * perMass; };
    EXPECT_NEAR(peaks[1].centre, xOf(18), perMass / 2);
    EXPECT_NEAR(peaks[2].centre, xOf(32), perMass / 2);
    EXPECT_NEAR((cursor.left() + cursor.right()) / 2.0, xOf(28), perMass / 2);
}

TEST_F(ScreenshotImages, TheIdleTrendWindowShowsBackgroundAndGridOnly)
{
    const auto [img, graph] = graphOf("sensor3-idle");
    ASSERT_FALSE(graph.isNull());
    const int all = graph.width() * graph.height();
    EXPECT_GT(countOf(img, colours.back, graph), all * 9 / 10);
    EXPECT_GT(countOf(img, colours.grid, graph), graph.width());
    for (int k = 1; k <= 20; ++k)
        if (colours.stranger(colours.channel(k), 0))
            EXPECT_EQ(countOf(img, colours.channel(k), graph), 0) << "channel " << k;
    EXPECT_EQ(countOf(img, colours.bar, graph), 0);
    EXPECT_EQ(countOf(img, colours.cursor, graph), 0);
    // No cursor line either: there is no record to stand on.
    EXPECT_EQ(countOf(img, colours.mark, graph), 0);
}

TEST_F(ScreenshotImages, TheMainWindowHoldsAllThreeWindows)
{
    const QImage img = image("main_frame");
    ASSERT_FALSE(img.isNull());
    // Three graphs side by side, told apart by what they show: the curves
    // of sensor 1, the spectrum of sensor 2, the empty graph of sensor 3.
    const std::vector<std::pair<int, int>> runs = backgroundColumns(img, colours.back);
    ASSERT_EQ(runs.size(), 3u);
    int trend = 0, scan = 0, idle = 0;
    for (const auto& [left, right] : runs) {
        const QRect graph = boxOf(img, colours.back, QRect(left, 0, right - left + 1, img.height()));
        ASSERT_GT(graph.width(), 100);
        ASSERT_GT(graph.height(), 200);
        int channels = 0;
        for (int k = 1; k <= kTrendChannels; ++k)
            channels += countOf(img, colours.channel(k), graph) > graph.width() / 2;
        const bool bars = countOf(img, colours.bar, graph) > 0 && countOf(img, colours.cursor, graph) > 0;
        const bool grid = countOf(img, colours.grid, graph) > graph.width();
        if (channels == kTrendChannels && !bars)
            ++trend;
        else if (bars && channels < kTrendChannels)
            ++scan;
        else if (channels == 0 && !bars && grid)
            ++idle;
    }
    EXPECT_EQ(trend, 1);
    EXPECT_EQ(scan, 1);
    EXPECT_EQ(idle, 1);
}

// The windows of the recipes, the alarms and the data files, as their
// commands open them on the started program.
constexpr const char* kDialogs[] = {
    "dlg_rcp_select", "dlg_rcp_edit_scan", "dlg_rcp_edit_trend", "dlg_rcp_edit_analog",
    "dlg_rcp_edit_calibration", "dlg_rcp_edit_degas", "dlg_rcp_edit_he_leak", "dlg_rcp_edit_default",
    "dlg_pres_err_set", "dlg_pres_err_set_scan", "property_sheet_pres_err_set_idle",
    "property_sheet_pres_err_set_process", "dlg_gas_define_for_recipe", "dlg_calc_set", "dlg_calc_set_sub",
    "dlg_calc_and_alarm_set", "dlg_composition_list",
    "dlg_gas_define", "dlg_alm_disp", "dlg_pres_err_disp", "dlg_pres_err_disp1", "dlg_pres_err_disp_scan",
    "dlg_es_error", "dlg_es_error_modeless", "disk_error_msg_dlg", "dlg_plc_err", "save_file_dialog_save",
    "save_file_dialog_save_as", "save_file_dialog_text", "dlg_child_msg",
    "analyser-protection", "analyser-warning", "analyser-stop", "unit-maintenance", "maint-confirm",
    "maint-progress", "maint-wait", "maint-result", "status-check",
};

TEST_F(ScreenshotImages, EveryDialogIsDrawnInsideAFrameWithItsTitleBar)
{
    for (const char* name : kDialogs) {
        const QImage img = image(name);
        if (img.isNull())
            continue;
        // The frame: the outermost rows and columns in the palette's dark
        // frame colour, never the dialog's own background ...
        const QRgb frame = img.pixel(0, 0) & 0xFFFFFF;
        ASSERT_EQ(frame, QApplication::palette().color(QPalette::Dark).rgb() & 0xFFFFFF) << name;
        for (int x = 0; x < img.width(); ++x) {
            ASSERT_TRUE(is(img, x, 0, frame)) << name << " top at " << x;
            ASSERT_TRUE(is(img, x, img.height() - 1, frame)) << name << " bottom at " << x;
        }
        for (int y = 0; y < img.height(); ++y) {
            ASSERT_TRUE(is(img, 0, y, frame)) << name << " left at " << y;
            ASSERT_TRUE(is(img, img.width() - 1, y, frame)) << name << " right at " << y;
        }
        // ... and under it a title bar, whose shading runs from top to
        // bottom: a row through its caption holds the caption's colour too.
        const int captionRow = 10;
        QSet<QRgb> colours;
        for (int x = 1; x < img.width() - 1; ++x)
            colours.insert(img.pixel(x, captionRow) & 0xFFFFFF);
        EXPECT_GE(colours.size(), 2) << name;
    }
}

TEST_F(ScreenshotImages, NoTwoPicturesAreAlike)
{
    const QDir shots(home_->file(QStringLiteral("shots")));
    QHash<QByteArray, QString> seen;
    const QStringList files = shots.entryList({QStringLiteral("*.png")}, QDir::Files);
    EXPECT_GE(files.size(), 45);
    for (const QString& file : files) {
        QFile f(shots.filePath(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
        EXPECT_FALSE(seen.contains(hash)) << file.toStdString() << " = " << seen.value(hash).toStdString();
        seen.insert(hash, file);
    }
}

} // namespace

#endif // ZTX_SCREENSHOTS_PATH

#ifdef ZTX_SCREENSHOTS_PATH
namespace {

// The warning window for three rows: 16 line heights of the interface font
// at 13 pixels, under the title bar the screenshot program draws.
TEST_F(ScreenshotImages, TheWarningWindowForThreeRowsIsSixteenLinesHigh)
{
    const QImage img = image("analyser-warning");
    ASSERT_FALSE(img.isNull());
    QFont font = QApplication::font();
    font.setPixelSize(13);
    const QFontMetrics fm(font);
    QWidget probe;
    QStyleOptionTitleBar bar;
    bar.initFrom(&probe);
    const int titleBar = probe.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, nullptr) + 4;
    EXPECT_EQ(img.height() - 2 - titleBar, 16 * fm.height());
    EXPECT_EQ(img.width() - 2, fm.horizontalAdvance("The deterioration of the ion source and the detector") * 3 / 2);
}

} // namespace
#endif
