// The sensor control panel (a live PDW head with two filaments, AMP Gain
// shown; a data file's panel), the total-pressure dialogs, the ANY mass
// number and the Ar coefficient, each with values a running sensor gives.
#include "shots.h"

#include "calibration/gui/dlg_any_mass.h"
#include "calibration/gui/dlg_con_pane.h"
#include "calibration/gui/dlg_integral_result.h"
#include "calibration/gui/dlg_total_pressure.h"
#include "protocol/status_replies.h"

#include <QRadioButton>

namespace {

// The hour meters as a sensor answers them.
class ShotPanelLink : public ztx::ControlPanelLink
{
public:
    bool alive() const override { return true; }
    int SendCommandTries(const QByteArray& text, QByteArray& reply) override
    {
        reply = ztx::buildHourMeterReply(1, text == "LF1" ? 1234 : text == "LF2" ? 56 : 789);
        return 1;
    }
    int SendCommandMulti(const QByteArray&, QByteArray& reply) override
    {
        reply = "#01ZR0ABCD\r\n";
        return 1;
    }
    int SendCommand(const QByteArray&, const QString&) override { return 1; }
    void SetCommStatus(bool) override {}
    bool HostReportsSensor() const override { return false; }
    void LogCommError(const QString&) override {}
    void Pause(int) override {}
};

void fillPanel(ztx::CDlgConPane& d)
{
    d.m_nSensor = 1;
    d.m_nPosMin = 0;
    d.m_nPosMax = 200;
    d.m_nVoltMin = 1000;
    d.m_nVoltMax = 3000;
    d.m_nVoltStep = 10;
    d.m_nSliderPos = 80;
    d.m_nCollector = 0;
    d.m_nFilament = 0;
    d.m_nEmission = 0;
    d.m_nAmpGain = 0;
    d.m_nHeadFamily = 1;
    d.m_bFcAllowed = 1;
    d.m_nMode = 2;
    d.m_bFilButtonFil = d.m_bFilButtonRf = d.m_bFilButtonSem = 1;
    d.m_nFil1AlarmHours = 8000;
    d.m_nFil2AlarmHours = 8000;
    d.m_nSemAlarmHours = 10000;
}

void shootControlPanel(shots::Context& c)
{
    ShotPanelLink link;
    auto& modifiers = ztx::CDlgConPane::keyboardModifiers();
    const auto kept = modifiers;
    modifiers = [] { return Qt::KeyboardModifiers(Qt::ControlModifier); };
    {
        ztx::CDlgConPane d(link);
        fillPanel(d);
        d.OnInitDialog();
        shots::save(c, d, QStringLiteral("dlg_con_pane"));
    }
    modifiers = [] { return Qt::KeyboardModifiers(); };
    {
        ztx::CDlgConPane d(link);
        fillPanel(d);
        d.m_bFromFile = 1;
        d.m_nHeadFamily = 3;
        d.OnInitDialog();
        shots::save(c, d, QStringLiteral("dlg_con_pane_file"));
    }
    modifiers = kept;
    {
        ztx::CDlgTpSet d(0);
        d.m_nSensor = 1;
        d.m_bActive = 1;
        d.m_strPressure = ztx::pressureDialogText(2.5e-3f, 0);
        d.OnInitDialog();
        shots::save(c, d, QStringLiteral("dlg_tp_set"));
    }
    {
        ztx::CDlgSEMInterlockSet d;
        d.m_nSensor = 1;
        d.m_bActive = 1;
        d.m_nUnit = 1;
        d.m_strPressure = ztx::pressureDialogText(1e-2f, 1);
        d.OnInitDialog();
        shots::save(c, d, QStringLiteral("dlg_sem_interlock_set"));
    }
    {
        ztx::CDlgTpCoef d;
        d.m_strCoefficient = QStringLiteral("1.00");
        d.showValues();
        shots::save(c, d, QStringLiteral("dlg_tp_coef"));
    }
    {
        ztx::CDlgANYMass d;
        d.m_nMass = 44;
        d.m_nLower = 1;
        d.m_nUpper = 100;
        d.OnInitDialog();
        shots::save(c, d, QStringLiteral("dlg_any_mass"));
    }
    {
        ztx::CDlgIntegralResult d;
        d.m_texts.fileName = QStringLiteral("/home/ztx/S1/T2311140900.ztt");
        d.m_texts.startTime = QStringLiteral("09:00:00");
        d.m_texts.endTime = QStringLiteral("09:10:00");
        for (int row = 0; row < ztx::kIntegralRows; ++row)
            d.m_texts.values[size_t(row)] = row < 4 ? QString::fromLatin1("%1.%2e-009 (A*s)").arg(row + 1).arg(25 * row, 2, 10, QLatin1Char('0')).prepend(QLatin1Char(' '))
                                          : row == 10 ? QStringLiteral(" 3.00e-004 (Pa*s)")
                                          : row == 11 || row == 12 ? QStringLiteral("---------- (Pa*s)")
                                                      : QStringLiteral("---------- (A*s)");
        d.showValues();
        shots::save(c, d, QStringLiteral("dlg_integral_result"));
    }
    {
        ztx::CDlgArCoef d;
        d.m_nCoefficient = 296;
        d.showValues();
        shots::save(c, d, QStringLiteral("dlg_ar_coef"));
    }
}

} // namespace

ZTX_SHOT_AREA(70, "control panel", shootControlPanel);
