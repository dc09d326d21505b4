// The threshold dialogs as the recipe editor starts them: one call per
// dialog with its hand-over, the editor as parent, the dialog's result.
#pragma once

#include "recipes/threshold_handover.h"

class QWidget;

namespace ztx {

class ThresholdDialogs
{
public:
    virtual ~ThresholdDialogs() = default;
    virtual int editChannelThresholds(ChannelThresholdHandover& handover, QWidget* parent) = 0;
    virtual int editScanThresholds(ScanThresholdHandover& handover, QWidget* parent) = 0;
    virtual int editThresholdSheet(ThresholdSheetHandover& handover, QWidget* parent) = 0;
};

// Until the dialogs exist every one is cancelled.
class CancellingThresholdDialogs : public ThresholdDialogs
{
public:
    int editChannelThresholds(ChannelThresholdHandover&, QWidget*) override { return 2; }
    int editScanThresholds(ScanThresholdHandover&, QWidget*) override { return 2; }
    int editThresholdSheet(ThresholdSheetHandover&, QWidget*) override { return 2; }
};

} // namespace ztx
