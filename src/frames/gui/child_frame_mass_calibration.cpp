// The sensor window's part of the mass-number calibration: the right
// click's calibration point at the Analog cursor, command 32948 with its
// dialog and the automatic calibration that timer 40 runs.
#include "calibration/auto_mass_calibration.h"
#include "calibration/auto_mass_calibration_run.h"
#include "calibration/calibration_point_setting.h"
#include "calibration/gui/dlg_cali_set.h"
#include "calibration/gui/dlg_mass_calib.h"
#include "frames/command_ids.h"
#include "frames/gui/child_frame.h"
#include "measure/pendrix_doc.h"
#include "measure/run_control.h"
#include "measure/run_timers.h"
#include "platform/gui/message_service.h"
#include "platform/number_text.h"
#include "platform/program_folder.h"

#include <QPointer>

namespace ztx {

namespace {

// The dialogs' answers, asked over the sensor window.
class PointDialogs : public CalibrationPointQuestions
{
public:
    explicit PointDialogs(CChildFrame& frame) : frame_(frame) {}

    bool confirmDelete(int mass) override
    {
        CDlgCaliReset dialog(&frame_);
        dialog.m_massText = QString::fromLatin1(formatText("m/z = %3d", mass));
        dialog.showValues();
        const int result = frame_.runCaliResetDialog ? frame_.runCaliResetDialog(dialog) : dialog.exec();
        return result == QDialog::Accepted;
    }
    std::optional<int> askMass(int dac, float mass, int proposed) override
    {
        CDlgCaliSet dialog(&frame_);
        dialog.m_dacText = QString::fromLatin1(formatText("DAC = %4d", dac));
        dialog.m_amuText = QString::fromLatin1(formatText("AMU = %6.2f", double(mass)));
        dialog.m_massNo = proposed;
        dialog.showValues();
        const int result = frame_.runCaliSetDialog ? frame_.runCaliSetDialog(dialog) : dialog.exec();
        if (result != QDialog::Accepted)
            return std::nullopt;
        return dialog.m_massNo;
    }
    bool confirmReplace(int mass) override
    {
        return ztx::MessageBox(QString::fromLatin1(
                                   formatText("Mass number %d has already been set.\n Delete an old setting?", mass)),
                               MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL, QStringLiteral("Calibration point setting"))
               == IDYES;
    }

private:
    CChildFrame& frame_;
};

} // namespace

void CChildFrame::registerMassCalibration()
{
    autoMassCalibFile = programFile(QStringLiteral("AutoMassCalib.INI"));
    autoMassCalib_ = std::make_unique<AutoMassCalibrationRun>(doc_);
    runControl_->setAutoMassCalibStep([this] {
        if (autoMassCalib_)
            autoMassCalib_->step();
    });
    // The document may outlive its window (or go first): the hook asks
    // whether the window is still there.
    doc_.SetCalibrationPoint = [guard = QPointer<CChildFrame>(this)](int sweepPoint) {
        if (guard)
            guard->OnSetCalibrationPoint(sweepPoint);
    };
    commands_.on(ID_AUTO_MASS_CALIBRATION, [this] { OnAutoMassCalib(); });
    commands_.onUpdate(ID_AUTO_MASS_CALIBRATION, [this](CCmdUI& ui) { ui.Enable(AutoMassCalibEnabled()); });
}

void CChildFrame::OnSetCalibrationPoint(int sweepPoint)
{
    if (doc_.measureMode != MeasureAnalog || doc_.Measuring)
        return;
    const QPointer<CChildFrame> guard(this);
    PointDialogs dialogs(*this);
    const CalibrationPointChange change = setCalibrationPointAt(
        doc_.calibration, doc_.calibrationSetCount, sweepPoint, doc_.SensorTypeCopy.maximumMass, dialogs);
    if (guard && change != CalibrationPointChange::None && view_)
        view_->UpdateAllViews();
}

bool CChildFrame::AutoMassCalibEnabled()
{
    const int n = doc_.SensorNo();
    const bool connecting = n < 1 || n > 32 || app().SensorConnected[size_t(n)] != 1;
    bool inspecting = false;
    for (const auto& p : Inspection().procedure)
        inspecting = inspecting || p.state != 0;
    const bool calibrating = autoMassCalib_ && autoMassCalib_->active();
    return !doc_.fromFile && !connecting && !doc_.Measuring && !inspecting && !m_unitMaintOpen && !calibrating;
}

void CChildFrame::OnAutoMassCalib()
{
    if (doc_.measureMode != MeasureAnalog) {
        ztx::MessageBox(QStringLiteral("Change the recipe to Analog"));
        return;
    }
    const int first = doc_.SensorTypeCopy.lowestMass;
    const int last = doc_.SensorTypeCopy.maximumMass;
    if (doc_.Recipe.analogFirstMass != first || doc_.Recipe.analogLastMass != last) {
        ztx::MessageBox(
            QString::fromLatin1(formatText("Set recipe [Range of sweep mass number] from %ld to %ld.", first, last)));
        return;
    }
    CDlgMassCalib dialog(this);
    dialog.m_selection = readAutoMassChoice(autoMassCalibFile, doc_.SensorNo(), last);
    dialog.m_firstMass = first;
    dialog.m_lastMass = last;
    dialog.showValues();
    const QPointer<CChildFrame> guard(this);
    const int result = runMassCalibDialog ? runMassCalibDialog(dialog) : dialog.exec();
    if (!guard || result == QDialog::Rejected)
        return;
    QString error;
    if (!writeAutoMassChoice(autoMassCalibFile, doc_.SensorNo(), dialog.m_selection, &error)) {
        ztx::MessageBox(error.isEmpty() ? autoMassCalibFile : error, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    autoMassCalib_->arm(dialog.m_selection);
    SetTimer(IDT_AUTO_MASS_CALIB, kAutoMassCalibStartMs);
}

} // namespace ztx
