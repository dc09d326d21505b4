// The one way the main frame reaches an open sensor window: whoever opens
// sensor windows registers each with the main frame under its sensor number
// and removes it before the window goes.
#pragma once

class QWidget;

namespace ztx {

class CommandTarget;
class RunControl;

class SensorWindowHandle
{
public:
    virtual ~SensorWindowHandle() = default;

    // The run control of the window: the target of the workers' messages.
    virtual RunControl* runControl() = 0;
    // The window itself (its MDI sub-window when it has one).
    virtual QWidget* windowWidget() { return nullptr; }

    // `CChildFrame::HideAllBars` / `ShowAllBars`.
    virtual void HideAllBars() {}
    virtual void ShowAllBars() {}
    // `CChildFrame::UpdateViewSysColors`, after a palette change.
    virtual void UpdateViewSysColors() {}
    // Redrawn at once with erasing (after the pens were rebuilt).
    virtual void RedrawNow() {}
    // Redrawn in full once the events queued now are done, unless it has
    // been by then: a window that was moved and resized meanwhile has drawn
    // itself for its new size, and drawing it twice is what a layout of many
    // windows must not cost.
    virtual void RedrawInFullSoon() {}
    // The smallest size the window may take now (the graph-only layout
    // lets it shrink further); the main frame asks when it switches.
    virtual void UpdateMinimumSize() {}
    // The common settings of the graph-only layout: the channel the
    // window's channel lists had selected is forgotten, so that the next
    // choice in them moves the cursor even onto the same row.
    virtual void ClearSelectedTrendChannel() {}
    // The alarm list's Reset Error closes the window's sensor error report.
    virtual void DestroySensorErrorReport() {}

    // The window's part of the command chain (view, document, child frame).
    virtual CommandTarget* viewCommands() { return nullptr; }
    virtual CommandTarget* documentCommands() { return nullptr; }
    virtual CommandTarget* frameCommands() { return nullptr; }
};

} // namespace ztx
