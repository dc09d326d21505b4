#include "displaysettings/gui/display_sheets.h"

#include "platform/gui/message_service.h"
#include "settings/app_state.h"

namespace ztx {

bool DisplaySettingSheet::OnApplyNow()
{
    if (!store_)
        return false;
    // The page in front first: its refusal keeps it there.
    PropertyPage* active = GetActiveIndex() >= 0 ? GetPage(GetActiveIndex()) : nullptr;
    if (active && !active->OnKillActive())
        return false;
    for (PropertyPage* page : applyOrder_) {
        const int index = indexOfPage(page);
        if (index < 0 || page == active)
            continue;
        makePage(index);
        if (!page->OnKillActive()) {
            bringToFront(index);
            return false;
        }
    }
    store_();
    return true;
}

void CPSheetSetDispScan::OnInitDialog()
{
    for (int i = GetPageCount() - 1; i >= 0; --i)
        makePage(i);
}

int DisplaySheets::run(DisplaySettingSheet& sheet)
{
    return runModal ? runModal(sheet) : sheet.DoModal();
}

namespace {

// The end every sheet shares: Apply takes the pages' values in `order`,
// writes them into the record and hands it to the launcher; OK writes them
// back for the launcher to store.
template <typename Record>
int runSheet(DisplaySettingSheet& sheet, const std::function<int(DisplaySettingSheet&)>& run, Record& record,
             const DisplayApply<Record>& apply, std::vector<PropertyPage*> order,
             const std::function<void()>& writeBack)
{
    sheet.setApply(std::move(order), [&] {
        writeBack();
        if (apply)
            apply(record);
    });
    if (run(sheet) != IDOK)
        return kSheetCancel;
    writeBack();
    return kSheetOk;
}

// The Analog and Calibration sheets: an axis page, then a colour page.
template <typename Sheet, typename AxisPage, typename ColourPage, typename Record, typename AxisFields,
          typename ColourFields>
int runAxisAndColour(const std::function<int(DisplaySettingSheet&)>& run, Record& s, const DisplayApply<Record>& apply,
                     AxisFields& axis, ColourFields& colour)
{
    const SheetDescription d = s.description();
    Sheet sheet(d.caption);
    AxisPage axisPage(axis, s);
    ColourPage colourPage(colour);
    sheet.AddPage(&axisPage, d.pages[0].title);
    sheet.AddPage(&colourPage, d.pages[1].title);
    return runSheet(sheet, run, s, apply, {&axisPage, &colourPage}, [&] {
        axis = axisPage.values();
        colour = colourPage.record();
    });
}

} // namespace

int DisplaySheets::RunScan(ScanDisplaySheet& s, const DisplayApply<ScanDisplaySheet>& apply)
{
    const SheetDescription d = s.description();
    CPSheetSetDispScan sheet(d.caption);
    // Every page is made, the optional ones too; only those the record
    // holds are added.
    CPPagePeak peak(s.peak, s);
    CPPageTotal total(s.total.value_or(TotalPageFields{}), s);
    CPPageAnalog1 analog1(s.analog1.value_or(Analog1PageFields{}), s);
    CPPageAnalog2 analog2(s.analog2.value_or(Analog2PageFields{}), s);
    CPPageColor1 color(s.color, app_.colorTable.user);
    CPPageDateTime dateTime(s.dateTime);
    CPPageScanTrend scanTrend(s.scanTrend);
    total.scanTrend = analog1.scanTrend = analog2.scanTrend = &scanTrend;

    size_t tab = 0;
    auto add = [&](PropertyPage* page) { sheet.AddPage(page, d.pages[tab++].title); };
    add(&peak);
    if (s.total)
        add(&total);
    if (s.analog1)
        add(&analog1);
    if (s.analog2)
        add(&analog2);
    add(&color);
    add(&dateTime);
    add(&scanTrend);

    return runSheet(
        sheet, [this](DisplaySettingSheet& d) { return run(d); }, s, apply,
        {&peak, &color, &dateTime, &scanTrend, &total, &analog1, &analog2},
        [&] {
            s.peak = peak.values();
            if (s.total)
                *s.total = total.values();
            if (s.analog1)
                *s.analog1 = analog1.values();
            if (s.analog2)
                *s.analog2 = analog2.values();
            s.color = color.record();
            s.dateTime = dateTime.values();
            s.scanTrend = scanTrend.values();
        });
}

int DisplaySheets::RunTrend(TrendDisplaySheet&, const DisplayApply<TrendDisplaySheet>&)
{
    return kSheetCancel;
}

int DisplaySheets::RunAnalog(AnalogDisplaySheet& s, const DisplayApply<AnalogDisplaySheet>& apply)
{
    return runAxisAndColour<CPSheetSetDispAnalog, CPPagePeak2, CPPageColor2>(
        [this](DisplaySettingSheet& d) { return run(d); }, s, apply, s.peak, s.color);
}

int DisplaySheets::RunCalib(CalibDisplaySheet& s, const DisplayApply<CalibDisplaySheet>& apply)
{
    return runAxisAndColour<CPSheetSetDispCalib, CPPageCalib, CPPageColor3>(
        [this](DisplaySettingSheet& d) { return run(d); }, s, apply, s.calib, s.color);
}

} // namespace ztx
