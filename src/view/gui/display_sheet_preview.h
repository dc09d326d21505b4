// A display-setting sheet that shows what a launcher filled, on the shared
// property sheet: the caption, the pages in their order with their tabs,
// and each page's values, read only. It stores nothing: whatever the
// operator presses it answers Cancel. It stands where the editable sheets
// of the display settings will stand, behind the same runner port.
#pragma once

#include "view/display_launchers.h"

#include <functional>

namespace ztx {

class PropertySheet;

class DisplaySheetPreview : public DisplaySheetRunner
{
public:
    int RunScan(ScanDisplaySheet& sheet) override;
    int RunTrend(TrendDisplaySheet& sheet) override;
    int RunAnalog(AnalogDisplaySheet& sheet) override;
    int RunCalib(CalibDisplaySheet& sheet) override;

    // Runs the sheet; tests and the screenshot program look at it instead.
    std::function<int(PropertySheet& sheet)> runModal;

private:
    int run(const SheetDescription& description, const std::vector<std::vector<std::pair<QString, QString>>>& rows);
};

} // namespace ztx
