// The display-setting sheets of the sensor windows and the runner the
// program installs behind the Display command. The runner builds the sheet
// of the launcher's record, one page object per page (optional ones too),
// adds the pages the record's conditions admit, runs it modally and, on OK,
// writes the pages' values back into the record for the launcher to store.
// The sheet's Apply writes them back the same way and hands the record to
// the launcher's Apply callback, which stores it at once.
#pragma once

#include "displaysettings/gui/display_pages.h"
#include "platform/gui/property_sheet.h"
#include "view/display_launchers.h"

#include <functional>
#include <vector>

namespace ztx {

struct AppState;

// What the three sheets share: Apply takes the pages' values in the sheet's
// order, the active page first, and stores them only when every page took
// its values; the first page refusing its values comes to the front.
class DisplaySettingSheet : public PropertySheet
{
    Q_OBJECT
public:
    explicit DisplaySettingSheet(const QString& caption) : PropertySheet(caption, nullptr, 0) {}

    // The pages in the order Apply takes their values (pages not added are
    // left out), and what it does with them once all took them.
    void setApply(std::vector<PropertyPage*> order, std::function<void()> store)
    {
        applyOrder_ = std::move(order);
        store_ = std::move(store);
    }

protected:
    bool OnApplyNow() override;
    // Every page made, from the last to the first, without taking its
    // values; the start page is shown afterwards.
    void makeAllPages();

private:
    std::vector<PropertyPage*> applyOrder_;
    std::function<void()> store_;
};

// The Scan sheet makes all its pages as it opens, from the last to the
// first, without taking their values, and shows page 0.
class CPSheetSetDispScan : public DisplaySettingSheet
{
    Q_OBJECT
public:
    using DisplaySettingSheet::DisplaySettingSheet;

protected:
    void OnInitDialog() override;
};

// The Trend sheet (Trend and He leak windows) makes all its pages as it
// opens, as the Scan sheet does, and shows page 0.
class CPSheetSetDispTrend : public DisplaySettingSheet
{
    Q_OBJECT
public:
    using DisplaySettingSheet::DisplaySettingSheet;

protected:
    void OnInitDialog() override { makeAllPages(); }
};

// The Analog and Calibration sheets make their second page when it is first
// shown or when Apply needs it.
class CPSheetSetDispAnalog : public DisplaySettingSheet
{
    Q_OBJECT
public:
    using DisplaySettingSheet::DisplaySettingSheet;
};

class CPSheetSetDispCalib : public DisplaySettingSheet
{
    Q_OBJECT
public:
    using DisplaySettingSheet::DisplaySettingSheet;
};

class DisplaySheets : public DisplaySheetRunner
{
public:
    explicit DisplaySheets(AppState& app) : app_(app) {}

    int RunScan(ScanDisplaySheet& sheet, const DisplayApply<ScanDisplaySheet>& apply) override;
    int RunTrend(TrendDisplaySheet& sheet, const DisplayApply<TrendDisplaySheet>& apply) override;
    int RunAnalog(AnalogDisplaySheet& sheet, const DisplayApply<AnalogDisplaySheet>& apply) override;
    int RunCalib(CalibDisplaySheet& sheet, const DisplayApply<CalibDisplaySheet>& apply) override;

    // Runs the shown sheet in place of its DoModal (tests, the screenshot
    // driver): answers IDOK or IDCANCEL.
    std::function<int(DisplaySettingSheet&)> runModal;

private:
    int run(DisplaySettingSheet& sheet);
    AppState& app_;
};

} // namespace ztx
