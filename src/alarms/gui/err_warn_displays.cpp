#include "alarms/gui/err_warn_displays.h"

#include "alarms/gui/dlg_pres_err_disp.h"
#include "alarms/gui/dlg_pres_err_disp1.h"
#include "alarms/gui/dlg_pres_err_disp_scan.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace ztx {

ErrWarnDisplays::ErrWarnDisplays(QWidget* frame) : frame_(frame) {}

ErrWarnDisplays::~ErrWarnDisplays()
{
    DestroyAll();
}

ErrWarnDisplays::Kind ErrWarnDisplays::kindFor(const CPendrixZTXDoc& doc)
{
    if (doc.Recipe.mode == MeasureScan)
        return Scan;
    return doc.app().MultiAlarmFlag != 0 ? MultiAlarm : Plain;
}

bool ErrWarnDisplays::shown(Kind kind) const
{
    const LampWindow* w = window(kind);
    return w && w->isVisible();
}

bool ErrWarnDisplays::Enabled(const CPendrixZTXDoc& doc) const
{
    const int mode = doc.Recipe.mode;
    return !doc.app().SettingsLocked && doc.Recipe.PressureWarningActive != 0
           && (mode == MeasureScan || mode == MeasureTrend || mode == MeasureHeLeak) && !doc.fromFile
           && !shown(kindFor(doc));
}

LampWindow* ErrWarnDisplays::build(Kind kind, CPendrixZTXDoc& doc)
{
    AppState& app = doc.app();
    switch (kind) {
    case Scan:
        return new CDlgPresErrDispScan(frame_, app);
    case Plain:
    case MultiAlarm:
        break;
    }
    // Ch20 greyed while it carries the background mass of a Trend recipe.
    const int ch20Off =
        doc.Recipe.mode == MeasureTrend && doc.BackgroundChannelFlag != 0 && doc.backgroundMass != 0 ? 1 : 0;
    if (kind == MultiAlarm) {
        auto* w = new CDlgPresErrDisp1(frame_, app);
        w->Ch20LabelOff = ch20Off;
        return w;
    }
    auto* w = new CDlgPresErrDisp(frame_, app);
    w->Ch20LabelOff = ch20Off;
    return w;
}

void ErrWarnDisplays::OnErrWarnDisplay(CPendrixZTXDoc& doc)
{
    const Kind kind = kindFor(doc);
    if (shown(kind))
        return;
    delete windows_[size_t(kind)].data();
    LampWindow* w = build(kind, doc);
    if (!w)
        return;
    windows_[size_t(kind)] = w;
    w->SensorNo = doc.SensorNo();
    w->setWindowTitle(QStringLiteral("Output of Error & Warning  Sensor %1").arg(doc.SensorNo()));
    const auto* sub = qobject_cast<QMdiSubWindow*>(frame_);
    const QWidget* client = sub && sub->widget() ? sub->widget() : frame_;
    w->move(client->mapToGlobal(QPoint(0, 0)));
    w->show();
}

void ErrWarnDisplays::CloseErrWarnDisplay()
{
    if (shown(Plain))
        delete windows_[Plain].data();
}

void ErrWarnDisplays::DestroyAll()
{
    for (auto& w : windows_)
        delete w.data();
}

} // namespace ztx
