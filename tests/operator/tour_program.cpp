#include "tour_program.h"

#include "app/gui/pendrix_ztx_app.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/command_table.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace tour {

using ztx::CChildFrame;

CPendrixZTXApp* startedApp()
{
    CPendrixZTXApp* app = CPendrixZTXApp::instance();
    return app != nullptr && app->StartupCompleted != 0 ? app : nullptr;
}

ztx::CMainFrame* mainFrame()
{
    CPendrixZTXApp* app = CPendrixZTXApp::instance();
    return app != nullptr ? app->cMainFrame() : nullptr;
}

namespace {

std::vector<CChildFrame*> childFrames()
{
    std::vector<CChildFrame*> out;
    ztx::CMainFrame* frame = mainFrame();
    if (frame == nullptr)
        return out;
    for (QMdiSubWindow* w : frame->mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (auto* child = qobject_cast<CChildFrame*>(w))
            out.push_back(child);
    return out;
}

bool isFileDocument(CChildFrame* window)
{
    CPendrixZTXApp* app = CPendrixZTXApp::instance();
    if (app == nullptr)
        return false;
    for (CPendrixZTXDoc* doc : app->fileDocuments())
        if (&window->document() == doc)
            return true;
    return false;
}

} // namespace

CChildFrame* sensorWindow(int n)
{
    for (CChildFrame* w : childFrames())
        if (!isFileDocument(w) && w->document().SensorNo() == n)
            return w;
    return nullptr;
}

std::vector<CChildFrame*> fileWindows()
{
    std::vector<CChildFrame*> out;
    for (CChildFrame* w : childFrames())
        if (isFileDocument(w))
            out.push_back(w);
    return out;
}

QPushButton* windowButton(QWidget* window, int id)
{
    return window != nullptr ? window->findChild<QPushButton*>(QStringLiteral("id_%1").arg(id)) : nullptr;
}

bool clickButton(QWidget* window, int id)
{
    // A push button of a bar's or dialog's own, or a tool bar's button.
    QAbstractButton* button =
        window != nullptr ? window->findChild<QAbstractButton*>(QStringLiteral("id_%1").arg(id)) : nullptr;
    if (button == nullptr || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

bool commandEnabled(int id)
{
    CPendrixZTXApp* app = CPendrixZTXApp::instance();
    return app != nullptr && app->commandRouter().query(id).enabled;
}

bool commandHandled(int id)
{
    CPendrixZTXApp* app = CPendrixZTXApp::instance();
    if (app == nullptr)
        return false;
    for (ztx::CommandTarget* target : app->commandRouter().chain().ordered())
        if (target->hasCommand(id))
            return true;
    return false;
}

bool sendCommand(int id)
{
    CPendrixZTXApp* app = CPendrixZTXApp::instance();
    if (app == nullptr || !commandEnabled(id))
        return false;
    QAction* action = app->commandRouter().findAction(id);
    if (action == nullptr)
        return app->commandRouter().execute(id);
    // The update pass may not have run since the state changed.
    action->setEnabled(true);
    action->trigger();
    return true;
}

void activate(CChildFrame* window)
{
    if (window != nullptr && mainFrame() != nullptr)
        mainFrame()->mdiArea()->setActiveSubWindow(window);
}

QString titleOf(QWidget* window)
{
    return window != nullptr ? window->windowTitle() : QString();
}

} // namespace tour

#include "platform/program_folder.h"
#include "settings/gui/graph_pen_set.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QDir>
#include <QImage>

#include <set>

namespace tour {

bool recordsDrawn(CChildFrame* window, QString* why)
{
    ztx::CPendrixZTXView* view = window != nullptr ? window->view() : nullptr;
    CPendrixZTXApp* app = CPendrixZTXApp::instance();
    if (view == nullptr || app == nullptr) {
        *why = QStringLiteral("no view");
        return false;
    }
    const ztx::ColorTable& colours = app->colorTable;
    std::set<QRgb> pens;
    const auto pen = [&pens](ztx::COLORREF c) { pens.insert(ztx::toQColor(c).rgb() | 0xFF000000u); };
    for (ztx::COLORREF c : {colours.Bar, colours.Total, colours.analog1, colours.analog2})
        pen(c);
    for (int k = 1; k <= 20; ++k)
        pen(ztx::graphChannelColor(colours, k));
    pens.erase(ztx::toQColor(colours.Back).rgb() | 0xFF000000u);
    pens.erase(ztx::toQColor(colours.Grid).rgb() | 0xFF000000u);

    if (view->m_graphWidth < 8 || view->m_graphHeight < 8) {
        *why = QStringLiteral("the view of \"%1\" has laid out no graph (its graph area is %2 x %3) with %4 records")
                   .arg(titleOf(window))
                   .arg(view->m_graphWidth)
                   .arg(view->m_graphHeight)
                   .arg(window->document().RecordCount());
        return false;
    }
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area =
        QRect(view->m_graphLeft + 2, view->m_graphTop + 2, view->m_graphWidth - 3, view->m_graphHeight - 3)
            .intersected(shown.rect());
    std::set<QRgb> seen;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (pens.count(row[x] | 0xFF000000u))
                return true;
            if (seen.size() < 8)
                seen.insert(row[x]);
        }
    }
    QStringList colourNames;
    for (QRgb c : seen)
        colourNames << QColor(c).name();
    *why = QStringLiteral("the graph area (%1,%2 %3 x %4) of \"%5\" shows no records' colour with %6 records, only %7")
               .arg(area.x())
               .arg(area.y())
               .arg(area.width())
               .arg(area.height())
               .arg(titleOf(window))
               .arg(window->document().RecordCount())
               .arg(colourNames.join(QLatin1Char(' ')));
    return false;
}

QStringList dataFilesOf(int n)
{
    const QDir folder(ztx::programFolder() + QStringLiteral("/S%1").arg(n));
    QStringList out;
    for (const QString& name :
         folder.entryList({QStringLiteral("S%1_*.zts").arg(n), QStringLiteral("S%1_*.ztt").arg(n)}, QDir::Files))
        out << folder.filePath(name);
    return out;
}

} // namespace tour

#include "tour.h"

namespace tour {

bool showsItsFullDraw(Tour& t, CChildFrame* window, const QString& picture, QString* why)
{
    ztx::CPendrixZTXView* view = window != nullptr ? window->view() : nullptr;
    if (view == nullptr) {
        *why = QStringLiteral("no view");
        return false;
    }
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    view->OnDraw();
    const QImage full = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != full.size()) {
        *why = QStringLiteral("the view changed its size");
        return false;
    }
    QRect differing;
    for (int y = 0; y < shown.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(full.constScanLine(y));
        for (int x = 0; x < shown.width(); ++x)
            if (a[x] != b[x])
                differing |= QRect(x, y, 1, 1);
    }
    if (differing.isNull())
        return true;
    const QString folder = t.outputFolder() + '/';
    shown.save(folder + picture + QStringLiteral("-shown.png"));
    full.save(folder + picture + QStringLiteral("-full.png"));
    *why = QStringLiteral("\"%1\" (%2, recipe %3) shows a picture other than its full draw in the box %4,%5 %6 x %7 "
                          "(see %8-shown.png and %8-full.png)")
               .arg(titleOf(window))
               .arg(window->document().measureMode == 2 ? QStringLiteral("Trend") : QStringLiteral("kind %1").arg(window->document().measureMode))
               .arg(window->document().recipeNo)
               .arg(differing.x())
               .arg(differing.y())
               .arg(differing.width())
               .arg(differing.height())
               .arg(picture);
    return false;
}

} // namespace tour
