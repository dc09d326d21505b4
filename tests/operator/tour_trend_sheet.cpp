// The trend-sheet tour: sensor 1 connects with the Trend recipe 61 and
// measures; its window's Display sheet ("Trend display setting") opens by
// the menu item's command and by Ctrl+D. On "Color" Ch2 is unticked and
// Apply removes its curve at once; "B" of Ch1 and a new Ch3 colour from the
// colour dialog, then "Show" on "Bar" and OK: the window draws the bar graph
// beside the trend graph with the new pens. After File > Exit run-tour.sh
// finds the bar settings and the colour in the profile.
#include "tour.h"
#include "tour_program.h"
#include "tour_steps.h"

#include "app/gui/pendrix_ztx_app.h"
#include "displaysettings/gui/display_pages.h"
#include "displaysettings/gui/display_sheets.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace tour {

namespace {

const QString kCaption = QStringLiteral("Trend display setting");
// The colour the operator picks for Ch3 (run-tour.sh looks for it).
const QColor kCh3Colour(0x12, 0x34, 0x56);

ztx::DisplaySettingSheet* trendSheet()
{
    auto* sheet = qobject_cast<ztx::DisplaySettingSheet*>(modalWindow());
    return sheet != nullptr && sheet->isVisible() && sheet->windowTitle() == kCaption ? sheet : nullptr;
}

template <typename P>
P* sheetPage()
{
    ztx::DisplaySettingSheet* s = trendSheet();
    for (int i = 0; s != nullptr && i < s->GetPageCount(); ++i)
        if (auto* p = dynamic_cast<P*>(s->GetPage(i)))
            return p;
    return nullptr;
}

// A click on the sheet's tab `text`, as the operator chooses a page.
bool clickTab(const QString& text)
{
    ztx::DisplaySettingSheet* s = trendSheet();
    if (s == nullptr)
        return false;
    for (int i = 0; i < s->tabBar()->count(); ++i)
        if (s->tabBar()->tabText(i) == text) {
            QTest::mouseClick(s->tabBar(), Qt::LeftButton, {}, s->tabBar()->tabRect(i).center());
            return s->GetActiveIndex() == i;
        }
    return false;
}

bool clickBox(QCheckBox* box)
{
    if (box == nullptr || !box->isEnabled() || !box->isVisible())
        return false;
    box->click();
    return true;
}

QImage viewPicture()
{
    ztx::CChildFrame* w = sensorWindow(1);
    return w != nullptr && w->view() != nullptr ? w->view()->grab().toImage() : QImage();
}

QString modalTitle()
{
    return QStringLiteral("the modal window is \"%1\"").arg(modalWindow() ? modalWindow()->windowTitle() : QString());
}

void waitForSheet(Tour& t, const QString& how)
{
    t.waitFor(
        QStringLiteral("\"Trend display setting\" opens (%1)").arg(how), [] { return trendSheet() != nullptr; }, 20000,
        [] { return modalTitle(); });
}

void pressSheetButton(Tour& t, const QString& what, QPushButton* (ztx::PropertySheet::*button)() const)
{
    t.act(what, [&t, what, button] {
        ztx::DisplaySettingSheet* s = trendSheet();
        QPushButton* b = s != nullptr ? (s->*button)() : nullptr;
        if (b == nullptr || !b->isEnabled())
            t.record(false, QStringLiteral("%1 can be pressed").arg(what));
        else
            b->click();
    });
}

struct Seen
{
    QImage before, applied;
};

} // namespace

void buildTrendSheetTour(Tour& t)
{
    auto seen = std::make_shared<Seen>();
    waitForSensors(t, {1});
    t.check(
        QStringLiteral("sensor 1's window is a Trend window"), [] { return liveDocument(1)->measureMode == 2; },
        [] { return QStringLiteral("its kind is %1").arg(liveDocument(1)->measureMode); });
    startRuns(t, {1});
    t.now(QStringLiteral("the window is active"), [] { activate(sensorWindow(1)); });
    t.waitFor(
        QStringLiteral("the run has a few records"), [] { return liveDocument(1)->RecordCount() >= 4; }, 30000,
        [] { return QStringLiteral("%1 records").arg(liveDocument(1)->RecordCount()); });

    // Ctrl+D opens the sheet; Cancel closes it.
    t.act(QStringLiteral("Ctrl+D on the Trend window"),
          [] { QTest::keyClick(mainFrame(), Qt::Key_D, Qt::ControlModifier); });
    waitForSheet(t, QStringLiteral("Ctrl+D"));
    t.check(
        QStringLiteral("the sheet's tabs are \"X && Y axis\", \"Color\", \"Bar\""),
        [] {
            QStringList tabs;
            for (int i = 0; i < trendSheet()->tabBar()->count(); ++i)
                tabs << trendSheet()->tabBar()->tabText(i);
            return tabs == QStringList({"X && Y axis", "Color", "Bar"});
        },
        [] {
            QStringList tabs;
            for (int i = 0; i < trendSheet()->tabBar()->count(); ++i)
                tabs << trendSheet()->tabBar()->tabText(i);
            return tabs.join(QStringLiteral(", "));
        });
    t.now(QStringLiteral("picture of the sheet"),
          [&t] { t.savePicture(trendSheet(), QStringLiteral("01-trend-axis")); });
    pressSheetButton(t, QStringLiteral("Cancel of the sheet"), &ztx::PropertySheet::cancelButton);
    t.waitFor(
        QStringLiteral("the sheet closes"), [] { return modalWindow() == nullptr; }, 20000,
        [] { return modalTitle(); });

    // The Setting menu's "&Display...\tCtrl+D".
    t.now(QStringLiteral("the window's picture before"), [&t, seen] {
        seen->before = viewPicture();
        t.savePicture(sensorWindow(1), QStringLiteral("02-window-before"));
    });
    t.act(QStringLiteral("Setting > Display... of the Trend window"), [&t] {
        if (!sendCommand(ztx::ID_DISPLAY_SETTING))
            t.record(false, QStringLiteral("\"&Display...\" is enabled"));
    });
    waitForSheet(t, QStringLiteral("the menu item"));
    t.check(
        QStringLiteral("the \"Color\" tab comes to the front"), [] { return clickTab(QStringLiteral("Color")); },
        [] { return QStringLiteral("the active page is %1").arg(trendSheet()->GetActiveIndex()); });
    t.check(
        QStringLiteral("Ch2 is shown and can be unticked"),
        [] {
            auto* p = sheetPage<ztx::CPPageTrend2>();
            return p != nullptr && p->channelBox(1)->isChecked() && clickBox(p->channelBox(1))
                   && !p->channelBox(1)->isChecked() && !p->boldBox(1)->isEnabled();
        },
        [] { return QStringLiteral("Ch2's box was unticked already, disabled or kept its tick"); });
    t.now(QStringLiteral("picture of the Color page"),
          [&t] { t.savePicture(trendSheet(), QStringLiteral("03-trend-color-ch2-off")); });
    pressSheetButton(t, QStringLiteral("Apply"), &ztx::PropertySheet::applyButton);
    t.waitFor(
        QStringLiteral("Apply hides Ch2 in the window's document"),
        [] { return liveDocument(1)->TrendChannelShownFlags[1] == 0; }, 10000,
        [] { return QStringLiteral("Ch2's shown flag is still set"); });
    t.pause(QStringLiteral("the window redrawn"), 500);
    t.now(QStringLiteral("the window's picture after Apply"), [&t, seen] {
        seen->applied = viewPicture();
        t.savePicture(sensorWindow(1), QStringLiteral("04-window-ch2-applied"));
    });
    t.check(
        QStringLiteral("Apply removes Ch2's curve at once (no pixel of its pen is left in the graph)"),
        [seen] {
            const QRgb ch2 = ztx::toQColor(startedApp()->appState().colorTable.ch[2]).rgb() & 0xFFFFFF;
            const ztx::CPendrixZTXView* v = sensorWindow(1)->view();
            auto has = [ch2, v](const QImage& img) {
                for (int y = v->m_graphTop; y < v->m_graphBottom && y < img.height(); ++y)
                    for (int x = v->m_graphLeft; x < v->m_graphRight && x < img.width(); ++x)
                        if ((img.pixel(x, y) & 0xFFFFFF) == ch2)
                            return true;
                return false;
            };
            return has(seen->before) && !has(seen->applied);
        },
        [] { return QStringLiteral("Ch2's colour was not drawn in the graph before or is still drawn"); });
    t.check(
        QStringLiteral("Apply leaves the sheet open with Apply disabled"),
        [] { return trendSheet() != nullptr && !trendSheet()->applyButton()->isEnabled(); },
        [] { return QStringLiteral("the sheet closed or Apply stayed enabled"); });

    // "B" of Ch1 and a new colour for Ch3 through the colour dialog.
    t.check(
        QStringLiteral("\"B\" of Ch1 can be ticked"),
        [] {
            auto* p = sheetPage<ztx::CPPageTrend2>();
            return p != nullptr && !p->boldBox(0)->isChecked() && clickBox(p->boldBox(0)) && p->boldBox(0)->isChecked();
        },
        [] { return QStringLiteral("Ch1's \"B\" was ticked already or is disabled"); });
    t.act(QStringLiteral("a double click on Ch3's swatch"), [] {
        auto* p = sheetPage<ztx::CPPageTrend2>();
        if (p != nullptr && p->swatches().size() > 2)
            QTest::mouseDClick(p, Qt::LeftButton, {}, p->swatches()[2].painted().center());
    });
    t.waitFor(
        QStringLiteral("the colour dialog opens"), [] { return qobject_cast<QColorDialog*>(modalWindow()) != nullptr; },
        10000, [] { return modalTitle(); });
    t.now(QStringLiteral("picture of the colour dialog"),
          [&t] { t.savePicture(modalWindow(), QStringLiteral("05-colour-dialog")); });
    t.act(QStringLiteral("a colour chosen and OK"), [] {
        if (auto* d = qobject_cast<QColorDialog*>(modalWindow())) {
            d->setCurrentColor(kCh3Colour);
            d->accept();
        }
    });
    t.waitFor(
        QStringLiteral("the colour dialog closes"), [] { return trendSheet() != nullptr; }, 10000,
        [] { return modalTitle(); });
    t.check(
        QStringLiteral("the \"Bar\" tab comes to the front"), [] { return clickTab(QStringLiteral("Bar")); },
        [] { return QStringLiteral("the active page is %1").arg(trendSheet()->GetActiveIndex()); });
    t.check(
        QStringLiteral("\"Show\" on \"Bar\" can be ticked, which enables Ch1's bar"),
        [] {
            auto* p = sheetPage<ztx::CPPageTrendBar>();
            return p != nullptr && !p->showBox()->isChecked() && clickBox(p->showBox()) && p->channelBox(0)->isEnabled()
                   && !p->channelBox(1)->isEnabled();
        },
        [] { return QStringLiteral("Show was ticked already, or Ch1 disabled, or Ch2 enabled though hidden"); });
    t.check(
        QStringLiteral("Ch1 and Ch3 get their bars"),
        [] {
            auto* p = sheetPage<ztx::CPPageTrendBar>();
            auto tick = [](QCheckBox* b) { return b->isChecked() || clickBox(b); };
            return p != nullptr && tick(p->channelBox(0)) && tick(p->channelBox(2));
        },
        [] { return QStringLiteral("a bar box is disabled"); });
    t.now(QStringLiteral("picture of the Bar page"),
          [&t] { t.savePicture(trendSheet(), QStringLiteral("06-trend-bar")); });
    pressSheetButton(t, QStringLiteral("OK of the sheet"), &ztx::PropertySheet::okButton);
    t.waitFor(
        QStringLiteral("the sheet closes"), [] { return modalWindow() == nullptr; }, 20000,
        [] { return modalTitle(); });
    t.pause(QStringLiteral("the window drawn"), 1000);
    t.now(QStringLiteral("picture of the window after OK"),
          [&t] { t.savePicture(sensorWindow(1), QStringLiteral("07-window-bold-bars")); });
    t.check(
        QStringLiteral("OK keeps Ch1 bold, Ch3's colour and the bar graph"),
        [] {
            const ztx::AppState& app = startedApp()->appState();
            const CPendrixZTXDoc& doc = *liveDocument(1);
            return app.TrendChannelBoldFlags[0] == 1 && app.colorTable.ch[3] == ztx::toColorRef(kCh3Colour)
                   && doc.BarGraph.bar[0] == 1 && doc.BarGraph.bar[1] == 1 && doc.BarGraph.bar[3] == 1
                   && doc.TrendChannelShownFlags[1] == 0;
        },
        [] {
            const ztx::AppState& app = startedApp()->appState();
            const CPendrixZTXDoc& doc = *liveDocument(1);
            return QStringLiteral("bold %1, ch3 0x%2, bar show %3 ch1 %4 ch3 %5")
                .arg(app.TrendChannelBoldFlags[0])
                .arg(app.colorTable.ch[3], 6, 16, QLatin1Char('0'))
                .arg(doc.BarGraph.bar[0])
                .arg(doc.BarGraph.bar[1])
                .arg(doc.BarGraph.bar[3]);
        });
    t.check(
        QStringLiteral("the window's pens follow: Ch1's pen 3 pixels wide, Ch3's in the new colour"),
        [] {
            const ztx::GraphPenSet& pens = startedApp()->graphPens();
            return pens.ChannelPens[1].width() == 3 && pens.ChannelPens[3].color() == kCh3Colour;
        },
        [] {
            const ztx::GraphPenSet& pens = startedApp()->graphPens();
            return QStringLiteral("Ch1's pen %1 px, Ch3's %2")
                .arg(pens.ChannelPens[1].width())
                .arg(pens.ChannelPens[3].color().name());
        });
    t.check(
        QStringLiteral("the window draws the bar graph beside the trend graph"),
        [] {
            const QImage img = viewPicture();
            const QRgb ch3 = kCh3Colour.rgb() & 0xFFFFFF;
            int right = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = img.width() * 2 / 3; x < img.width(); ++x)
                    right += (img.pixel(x, y) & 0xFFFFFF) == ch3 ? 1 : 0;
            return right > 50;
        },
        [] { return QStringLiteral("no bar in Ch3's colour in the window's right third"); });
    closeTour(t, {1});
}

} // namespace tour
