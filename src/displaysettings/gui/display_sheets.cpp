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

void DisplaySettingSheet::makeAllPages()
{
    for (int i = GetPageCount() - 1; i >= 0; --i)
        makePage(i);
}

void CPSheetSetDispScan::OnInitDialog()
{
    makeAllPages();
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

// The total-pressure and analog pages of the Scan and Trend sheets: all
// three made, added only where the record holds them, in that order.
struct ExtraGraphPages
{
    explicit ExtraGraphPages(const ExtraGraphSheet& s)
        : total(s.total.value_or(TotalPageFields{}), s),
          analog1(s.analog1.value_or(Analog1PageFields{}), s),
          analog2(s.analog2.value_or(Analog2PageFields{}), s)
    {}
    void add(const ExtraGraphSheet& s, const std::function<void(PropertyPage*)>& addPage)
    {
        if (s.total)
            addPage(&total);
        if (s.analog1)
            addPage(&analog1);
        if (s.analog2)
            addPage(&analog2);
    }
    void writeBack(ExtraGraphSheet& s)
    {
        if (s.total)
            *s.total = total.values();
        if (s.analog1)
            *s.analog1 = analog1.values();
        if (s.analog2)
            *s.analog2 = analog2.values();
    }
    CPPageTotal total;
    CPPageAnalog1 analog1;
    CPPageAnalog2 analog2;
};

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
    ExtraGraphPages extra(s);
    CPPageColor1 color(s.color, app_.colorTable.user);
    CPPageDateTime dateTime(s.dateTime);
    CPPageScanTrend scanTrend(s.scanTrend);
    extra.total.scanTrend = extra.analog1.scanTrend = extra.analog2.scanTrend = &scanTrend;

    size_t tab = 0;
    auto add = [&](PropertyPage* page) { sheet.AddPage(page, d.pages[tab++].title); };
    add(&peak);
    extra.add(s, add);
    add(&color);
    add(&dateTime);
    add(&scanTrend);

    return runSheet(
        sheet, [this](DisplaySettingSheet& d) { return run(d); }, s, apply,
        {&peak, &color, &dateTime, &scanTrend, &extra.total, &extra.analog1, &extra.analog2},
        [&] {
            s.peak = peak.values();
            extra.writeBack(s);
            s.color = color.record();
            s.dateTime = dateTime.values();
            s.scanTrend = scanTrend.values();
        });
}

int DisplaySheets::RunTrend(TrendDisplaySheet& s, const DisplayApply<TrendDisplaySheet>& apply)
{
    const SheetDescription d = s.description();
    CPSheetSetDispTrend sheet(d.caption);
    CPPageTrend1 trend1(s.trend1, s);
    ExtraGraphPages extra(s);
    CPPageTrend2 color(s.trend2, s.ratio1 != 0, s.ratio2 != 0);
    CPPageTrendBar bar(s.bar, s.ratio1 != 0, s.ratio2 != 0);
    // The bar page follows the pages the sheet has.
    bar.color = &color;
    if (s.total)
        bar.total = &extra.total;
    if (s.analog1)
        bar.analog1 = &extra.analog1;
    if (s.analog2)
        bar.analog2 = &extra.analog2;

    size_t tab = 0;
    auto add = [&](PropertyPage* page) { sheet.AddPage(page, d.pages[tab++].title); };
    add(&trend1);
    extra.add(s, add);
    add(&color);
    add(&bar);

    return runSheet(
        sheet, [this](DisplaySettingSheet& d) { return run(d); }, s, apply,
        {&trend1, &color, &bar, &extra.total, &extra.analog1, &extra.analog2},
        [&] {
            s.trend1 = trend1.values();
            extra.writeBack(s);
            s.trend2 = color.record();
            s.bar = bar.values();
        });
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
