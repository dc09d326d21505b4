// The threshold dialogs as the recipe editor starts them: one call per
// dialog with its hand-over, the editor as parent, the dialog's result.
#pragma once

#include "recipes/threshold_handover.h"

#include <functional>

class QDialog;
class QWidget;

namespace ztx {

struct ProgramSettings;

class ThresholdDialogs
{
public:
    virtual ~ThresholdDialogs() = default;
    virtual int editChannelThresholds(ChannelThresholdHandover& handover, QWidget* parent) = 0;
    virtual int editScanThresholds(ScanThresholdHandover& handover, QWidget* parent) = 0;
    virtual int editThresholdSheet(ThresholdSheetHandover& handover, QWidget* parent) = 0;
};

// Every dialog cancelled at once, for a caller that wants none of them
// (the editor's tests of its other Setting buttons).
class CancellingThresholdDialogs : public ThresholdDialogs
{
public:
    int editChannelThresholds(ChannelThresholdHandover&, QWidget*) override { return 2; }
    int editScanThresholds(ScanThresholdHandover&, QWidget*) override { return 2; }
    int editThresholdSheet(ThresholdSheetHandover&, QWidget*) override { return 2; }
};

// The dialogs themselves: each fills its dialog from the hand-over, runs it
// and writes the dialog's results into the hand-over only when it ends with
// IDOK; any other end leaves the hand-over as it came.
class ThresholdDialogWindows : public ThresholdDialogs
{
public:
    // The program's settings are read when a dialog opens.
    explicit ThresholdDialogWindows(const ProgramSettings& settings) : settings_(settings) {}

    // Runs a dialog; exec() unless a test scripts it.
    std::function<int(QDialog&)> runModal;

    int editChannelThresholds(ChannelThresholdHandover& handover, QWidget* parent) override;
    int editScanThresholds(ScanThresholdHandover& handover, QWidget* parent) override;
    int editThresholdSheet(ThresholdSheetHandover& handover, QWidget* parent) override;

private:
    int run(QDialog& dialog);

    const ProgramSettings& settings_;
};

} // namespace ztx
