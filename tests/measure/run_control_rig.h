// A run control on a document whose every neighbour records into one journal:
// the document's window, view, command layer and plant links, and the run
// control's own frame, view, link and files. The window's timers are a table
// the test reads and fires by hand.
#pragma once

#include "document_fakes.h"
#include "measure/run_control.h"
#include "platform/clock.h"
#include "protocol/status_replies.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <utility>

class RunControlRig : public RecordingNeighbours,
                      public ztx::RunControlFrame,
                      public ztx::RunControlView,
                      public ztx::RunLink,
                      public ztx::RunFiles
{
public:
    static constexpr int kSensor = 3;

    RunControlRig() : clock(ztx::CTime(1700000000)), clockOverride(clock)
    {
        setUpApp(app);
        app.sensorSettings[kSensor].FILButton = 7;
        doc = std::make_unique<CPendrixZTXDoc>(app, all());
        doc->AttachSensor(kSensor, 0);
        doc->RemoteMode = 0;
        ztx::RunControl::Ports ports;
        ports.frame = this;
        ports.view = this;
        ports.link = this;
        ports.files = this;
        rc = std::make_unique<ztx::RunControl>(*doc, ports);
    }

    // A recipe in use without a download.
    void use(const ztx::RecipeRecord& r)
    {
        doc->Recipe = r;
        doc->measureMode = r.mode;
    }

    // Runs the road of a start: MES, the acknowledged start, the journal cleared.
    void startRun()
    {
        rc->OnMesButton();
        rc->OnStartStopReply(1);
        journal.clear();
    }

    // Where `line` first stands in the journal (its size when absent).
    size_t at(const std::string& line) const
    {
        return size_t(std::find(journal.begin(), journal.end(), line) - journal.begin());
    }

    // Fires timer id as the host would: only when armed.
    bool fire(int id)
    {
        if (!timers.count(id))
            return false;
        rc->OnTimer(id);
        return true;
    }
    int armed(int id) const
    {
        const auto it = timers.find(id);
        return it == timers.end() ? 0 : it->second;
    }

    // Answers of the next boxes, in order; then `messageAnswer`.
    void answer(std::initializer_list<int> answers) { answers_.insert(answers_.end(), answers); }

    ztx::AppState app;
    ztx::ManualClock clock;
    ztx::ScopedClockOverride clockOverride;
    std::unique_ptr<CPendrixZTXDoc> doc;
    std::unique_ptr<ztx::RunControl> rc;
    std::map<int, int> timers;
    bool busy = false;
    bool exchangeRunningHere = false;
    bool startAllowed = true;
    bool reportAcknowledged = false;
    bool noticeAcknowledged = false;
    bool csvFolder = true;
    // Run once inside the next box, while it is open.
    std::function<void()> duringBox;
    int boxesOpen = 0;
    int selectorShown = 0;
    ztx::PlcLink::OnOffRequests plcRequests;
    // Replies of the fixed-length exchanges by command text.
    std::map<QByteArray, QByteArray> replies;

    // ---- SensorWindow (timers, boxes, the stop the document asks for)
    void SetTimer(int id, int ms) override { timers[id] = ms; }
    void KillTimer(int id) override { timers.erase(id); }
    void StartStopMeasurement(bool start) override { rc->StartStopMeasurement(start); }
    int MessageBox(const QString& text, const QString& caption, int kind) override
    {
        RecordingNeighbours::MessageBox(text, caption, kind);
        // What the box's own event loop serves meanwhile (timers, a close).
        ++boxesOpen;
        if (duringBox)
            std::exchange(duringBox, nullptr)();
        --boxesOpen;
        if (answers_.empty())
            return messageAnswer;
        const int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    bool BoxOpen() const override { return boxesOpen > 0; }
    // ---- RunControlView: counted, not journaled
    void ShowAnalogScanSelector() override { ++selectorShown; }
    // ---- PlcLink: the request words' levels and edges the next read gives
    ztx::PlcLink::OnOffRequests ReadOnOffRequests(int) override { return plcRequests; }
    void SetSemLamp(int s) override { note("lamp sem " + std::to_string(s)); }
    void SetTpInterlockLamp(int s) override { note("lamp tp interlock " + std::to_string(s)); }
    void ApplyLocalRemoteMode(int remote, int) override { note("apply mode " + std::to_string(remote)); }
    void ShowChildMessage(const QString& text) override { note("child message " + text.toStdString()); }
    void CloseChildMessage() override { note("child message closed"); }

    // ---- SensorCommands
    bool RequestReadData() override
    {
        note("read");
        return true;
    }
    bool RequestDegasStatus(const QByteArray& command) override
    {
        note("degas " + command.toStdString());
        return true;
    }
    bool RequestGauge() override
    {
        note("gauge");
        return true;
    }
    int SendCommandLen(const QByteArray& text, int length, QByteArray& reply) override
    {
        note("len " + text.toStdString());
        const auto it = replies.find(text);
        if (it != replies.end())
            reply = it->second;
        else if (text == "DG000")
            reply = ztx::buildDegasReply(kSensor, {});
        else
            reply.clear();
        return reply.size() == length ? length : 0;
    }
    void SetRequestPending(bool pending) override { note(pending ? "pending" : "not pending"); }
    // The status check through a worker, as the program's link does it.
    bool asyncStatus = false;
    bool RequestStatus() override
    {
        if (asyncStatus)
            note("status request");
        return asyncStatus;
    }

    // ---- PLC and host beyond the document's recording
    int hostRow = 0;
    int RowState(int) override { return hostRow; }
    void SetSensorState(int, int state) override
    {
        hostRow = state;
        note("host state " + std::to_string(state));
    }
    void WriteModeWord(int, int value) override { note("plc mode " + std::to_string(value)); }
    void ClearSensorWords(int, int scope) override { note("plc clear words " + std::to_string(scope)); }
    void SetSensorStatus(int, int type, int on, int) override
    {
        note("plc status " + std::to_string(type) + " " + std::to_string(on));
    }
    void WriteCalibStatusWord(int, int value) override { note("plc calib " + std::to_string(value)); }

    // ---- RunControlFrame
    void SetFilamentLamp(int s) override { note("lamp filament " + std::to_string(s)); }
    void SetRfLamp(int s) override { note("lamp rf " + std::to_string(s)); }
    void SetMeasureLamp(int s) override { note("lamp measure " + std::to_string(s)); }
    void SetExtInterlockLamp(int s) override { note("lamp ext interlock " + std::to_string(s)); }
    void EnableFilButton(bool on) override { note(std::string("fil enable ") + (on ? "1" : "0")); }
    void EnableMesButton(bool on) override { note(std::string("mes enable ") + (on ? "1" : "0")); }
    void CheckMesButton(bool on) override { note(std::string("mes check ") + (on ? "1" : "0")); }
    void OpenSensorErrorReport(int n, int bits) override
    {
        note("report open " + std::to_string(n) + " " + std::to_string(bits));
    }
    bool SensorErrorReportAcknowledged() override { return reportAcknowledged; }
    void DestroySensorErrorReport() override { note("report destroyed"); }
    void ShowInterlockStatus(int n, int bits) override
    {
        note("interlock window " + std::to_string(n) + " " + std::to_string(bits));
    }
    void CloseSensorErrorWindow() override { note("interlock window closed"); }
    void OpenStopNotice(const QString& text, const QString& caption) override
    {
        note("notice " + text.toStdString() + " | " + caption.toStdString());
    }
    // The document's notice and filament requests go to the run control, as
    // the sensor window passes them on.
    void ShowStopNotice(const QString& text, const QString& caption) override { rc->ShowStopNotice(text, caption); }
    void SwitchFilament(bool on, bool enableMes) override { rc->SwitchFilament(on, enableMes); }
    void HoldTrend(int ms) override { rc->HoldTrend(ms); }
    bool StopNoticeAcknowledged() override { return noticeAcknowledged; }
    void DestroyStopNotice() override { note("notice destroyed"); }
    void CloseSemAdjStateWindow() override { note("he window closed"); }
    void SetOnTimeAlarm(int which, bool raised) override
    {
        note("on-time alarm " + std::to_string(which) + " " + (raised ? "1" : "0"));
    }

    // ---- RunControlView
    void SetDegasButtonText(const QString& text) override { note("degas button " + text.toStdString()); }
    void EnableDegasButton(bool on) override { note(std::string("degas button enable ") + (on ? "1" : "0")); }

    // ---- RunLink
    bool StartMeasurement(int) override
    {
        note("link start");
        return startAllowed;
    }
    // The connection's stop turns a running host row (1) to idle.
    void StopMeasurement(int n) override
    {
        note("link stop");
        if (hostRow == 1)
            SetSensorState(n, 0);
    }
    bool IsBusy(int) override { return busy; }
    bool IsExchangeRunningHere(int) override { return exchangeRunningHere; }
    void AppendCommError(int, const QByteArray& text) override { note("comm log " + text.toStdString()); }

    // ---- RunFiles
    bool OpenRunFiles(CPendrixZTXDoc&) override
    {
        note("files open");
        return true;
    }
    bool CsvFolderExists(CPendrixZTXDoc&) override { return csvFolder; }
    void EndRun(CPendrixZTXDoc&, bool abnormal) override
    {
        note(std::string("files end ") + (abnormal ? "abnormal" : "normal"));
    }

private:
    std::deque<int> answers_;
};
