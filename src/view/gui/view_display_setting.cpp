// The Display command of the graph view: the display-setting sheet of the
// window's kind, filled from the document, stored back on OK and on the
// sheet's Apply.
#include "view/gui/pendrix_ztx_view.h"

#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QPointer>
#include <QScrollBar>

namespace ztx {

namespace {

DisplaySheetRunner* g_defaultRunner = nullptr;

} // namespace

void CPendrixZTXView::setDefaultDisplaySheetRunner(DisplaySheetRunner* runner)
{
    g_defaultRunner = runner;
}

DisplaySheetRunner* CPendrixZTXView::defaultDisplaySheetRunner()
{
    return g_defaultRunner;
}

DisplaySheetRunner* CPendrixZTXView::sheetRunner() const
{
    return sheetRunner_ ? sheetRunner_ : g_defaultRunner;
}

bool CPendrixZTXView::DisplaySettingEnabled(int kind, bool settingsLocked)
{
    if (settingsLocked)
        return false;
    return kind == KindScan || kind == KindTrend || kind == KindAnalog || kind == KindCalibration ||
           kind == KindHeLeak;
}

void CPendrixZTXView::OnDisplaySetting()
{
    if (closing_)
        return;
    QPointer<CPendrixZTXView> self(this);
    switch (doc_.measureMode) {
    case KindScan:
        SetScanDisplay();
        break;
    case KindTrend:
    case KindHeLeak:
        SetTrendDisplay();
        break;
    case KindAnalog:
        SetAnalogDisplay();
        break;
    case KindCalibration:
        SetCalibDisplay();
        break;
    default:
        break;
    }
    // An Apply followed by Cancel shows on the buttons too.
    if (!self || closing_)
        return;
    if (SensorWindow* w = doc_.neighbours().window)
        w->SetYScaleButtons(doc_.logScale[0]);
}

void CPendrixZTXView::applyDisplayStore(const DisplayStoreResult& result)
{
    if (result.rebuildPens)
        if (MainFrame* main = doc_.neighbours().mainFrame)
            main->CreateGraphPens();
    if (result.scrollPosition) {
        m_scrollMain->setValue(*result.scrollPosition);
        m_scrollMain->update();
    }
    UpdateAllViews();
}

// Each launcher runs its sheet on records of its own; a window closed while
// the sheet was open (its view going) stores nothing, neither on Apply nor
// on OK. Apply stores in its own form, redraws and sets the scale buttons
// with the sheet still open; the command sets them again afterwards.
template <typename Sheet>
void CPendrixZTXView::runDisplaySheet(Sheet sheet, int (DisplaySheetRunner::*run)(Sheet&, const DisplayApply<Sheet>&),
                                      DisplayStoreResult (*store)(const Sheet&, CPendrixZTXDoc&, AppState&,
                                                                  DisplayStoreForm))
{
    DisplaySheetRunner* runner = sheetRunner();
    if (!runner)
        return;
    QPointer<CPendrixZTXView> self(this);
    const DisplayApply<Sheet> apply = [self, store](const Sheet& applied) {
        if (!self || self->closing_)
            return;
        self->applyDisplayStore(store(applied, self->doc_, self->app(), DisplayStoreForm::Apply));
        if (SensorWindow* w = self->doc_.neighbours().window)
            w->SetYScaleButtons(self->doc_.logScale[0]);
    };
    const int answer = (runner->*run)(sheet, apply);
    if (!self || closing_ || answer != kSheetOk)
        return;
    applyDisplayStore(store(sheet, doc_, app(), DisplayStoreForm::Ok));
}

void CPendrixZTXView::SetScanDisplay()
{
    runDisplaySheet(fillScanDisplay(doc_, app(), CTime::GetCurrentTime()), &DisplaySheetRunner::RunScan,
                    &storeScanDisplay);
}

void CPendrixZTXView::SetTrendDisplay()
{
    runDisplaySheet(fillTrendDisplay(doc_, app(), CTime::GetCurrentTime()), &DisplaySheetRunner::RunTrend,
                    &storeTrendDisplay);
}

void CPendrixZTXView::SetAnalogDisplay()
{
    runDisplaySheet(fillAnalogDisplay(doc_, app()), &DisplaySheetRunner::RunAnalog, &storeAnalogDisplay);
}

void CPendrixZTXView::SetCalibDisplay()
{
    runDisplaySheet(fillCalibDisplay(doc_, app()), &DisplaySheetRunner::RunCalib, &storeCalibDisplay);
}

} // namespace ztx
