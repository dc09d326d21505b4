#include "frames/gui/window_connection_services.h"

#include "frames/gui/main_frame.h"
#include "interfaces/gui/plant_links.h"
#include "measure/pendrix_doc.h"
#include "measure/run_control.h"
#include "platform/gui/message_service.h"

#include <QMdiArea>

namespace ztx {

WindowConnectionServices::WindowConnectionServices(std::function<CMainFrame*()> mainFrame)
    : mainFrame_(std::move(mainFrame))
{
}

WindowConnectionServices::~WindowConnectionServices()
{
    for (QPointer<CChildFrame>& f : frames_)
        delete f;
}

void WindowConnectionServices::ShowConnectingMessage(int n)
{
    if (CMainFrame* f = mainFrame())
        f->ShowConnectingMessage(n);
}

void WindowConnectionServices::CloseConnectingMessage()
{
    if (CMainFrame* f = mainFrame())
        f->CloseConnectingMessage();
}

int WindowConnectionServices::MessageBox(const QString& text, const QString& caption, int kind)
{
    if (CMainFrame* f = mainFrame())
        return f->MessageBox(text, caption, kind);
    return ztx::MessageBox(text, unsigned(kind), caption);
}

void WindowConnectionServices::LayoutOnlyGraph()
{
    if (CMainFrame* f = mainFrame())
        f->LayoutOnlyGraph();
}

CChildFrame::Links WindowConnectionServices::windowLinks() const
{
    CChildFrame::Links links;
    links.link = link_;
    links.connections = connections_;
    links.recipes = recipes_;
    links.plant = plant_;
    links.close = close_;
    return links;
}

bool WindowConnectionServices::OpenSensorWindow(CPendrixZTXDoc& doc, DocumentNeighbours& neighbours)
{
    const int n = doc.SensorNo();
    CMainFrame* main = mainFrame();
    if (n < 1 || n > 32 || !main)
        return false;
    delete frames_[size_t(n)];
    auto* frame = new CChildFrame(doc, *main, windowLinks());
    frames_[size_t(n)] = frame;
    main->mdiArea()->addSubWindow(frame);
    neighbours.window = frame;
    neighbours.view = frame->view();
    // The run control arms its timers through the document's window: the
    // document must know the window first, or they go to no window at all.
    doc.setNeighbours(neighbours);
    frame->show();
    return true;
}

void WindowConnectionServices::ActivateSensorWindow(CPendrixZTXDoc& doc)
{
    CChildFrame* frame = sensorFrame(doc.SensorNo());
    if (!frame)
        return;
    frame->showNormal();
    if (CMainFrame* main = mainFrame())
        main->mdiArea()->setActiveSubWindow(frame);
}

void WindowConnectionServices::CloseSensorWindow(CPendrixZTXDoc& doc)
{
    const int n = doc.SensorNo();
    CChildFrame* frame = sensorFrame(n);
    if (!frame)
        return;
    // The document goes right after: no tick may reach its run control.
    frame->detach();
    frame->hide();
    // It may be closing itself from its own close event.
    if (CMainFrame* main = mainFrame()) {
        main->mdiArea()->removeSubWindow(frame);
        frame->setParent(main);
    }
    frame->deleteLater();
    frames_[size_t(n)] = nullptr;
}

void WindowConnectionServices::SetYScaleButtons(CPendrixZTXDoc& doc)
{
    if (CChildFrame* frame = sensorFrame(doc.SensorNo()))
        frame->SetYScaleButtons(doc.logScale[0]);
}

DocumentNeighbours WindowConnectionServices::PlantNeighbours(int n)
{
    DocumentNeighbours nb = plant_ ? plant_->PlantNeighbours(n) : DocumentNeighbours{};
    // The document reaches the main window from its first step on (the
    // recipe it is given saves the sensor's settings through it).
    nb.mainFrame = documentMainFrame_ ? documentMainFrame_() : nullptr;
    return nb;
}

void WindowConnectionServices::StartPlcInitThread()
{
    if (plant_)
        plant_->StartPlcInitThread();
}

int WindowConnectionServices::OpenHostPort(int port, int baudRate, int mode)
{
    return plant_ ? plant_->OpenHostPort(port, baudRate, mode) : 0;
}

void WindowConnectionServices::HostSetSensorUnit(int n, int code)
{
    if (plant_)
        plant_->HostSetSensorUnit(n, code);
}

void WindowConnectionServices::HostSetSensorMasses(int n, const std::array<int, 20>& masses)
{
    if (plant_)
        plant_->HostSetSensorMasses(n, masses);
}

void WindowConnectionServices::SetAnalogOut2(bool zeroChannels, bool do0Active, bool do1Active, int statusLevel)
{
    if (plant_)
        plant_->SetAnalogOut2(zeroChannels, do0Active, do1Active, statusLevel);
}

bool WindowConnectionServices::CheckAnalogOutputStart(CPendrixZTXDoc& doc)
{
    return plant_ ? plant_->CheckAnalogOutputStart(doc) : true;
}

} // namespace ztx
