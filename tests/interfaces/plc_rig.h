// A PLC link under test: a temporary program folder holding PLCIF.INI and
// the fake companion library under the name the link looks for, the link
// with short waits, a host that records the boxes and the companion calls,
// and the fake's word area and call log.
#pragma once

#include "common/temp_home.h"
#include "fakeplc/fake_plc_api.h"
#include "interfaces/plc_interface.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QFile>
#include <QLibrary>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class RecordingPlcHost : public ztx::PlcLinkHost
{
public:
    void PostMessageBox(const QString& text) override { add("box " + text.toStdString()); }
    void ArmCompanionWatch(int ms) override { add("arm " + std::to_string(ms)); }
    bool CompanionWindowExists(const QString& title) override
    {
        add("probe " + title.toStdString());
        return false;
    }
    void StartProgram(const QString& path) override { add("start " + path.section('/', -1).toStdString()); }
    std::vector<std::string> calls()
    {
        std::lock_guard lock(mutex);
        return journal;
    }
    bool has(const std::string& s)
    {
        for (const auto& c : calls())
            if (c == s)
                return true;
        return false;
    }

private:
    void add(std::string s)
    {
        std::lock_guard lock(mutex);
        journal.push_back(std::move(s));
    }
    std::mutex mutex;
    std::vector<std::string> journal;
};

// The fake library's own entry points, through the same loaded file the link uses.
class FakePlc
{
public:
    explicit FakePlc(const QString& path) : lib_(path)
    {
        EXPECT_TRUE(lib_.load()) << lib_.errorString().toStdString();
        reset = fn<FakePlcResetFn>("fakeplc_reset");
        peek = fn<FakePlcPeekFn>("fakeplc_peek");
        poke = fn<FakePlcPokeFn>("fakeplc_poke");
        scriptGetMode = fn<FakePlcScriptGetModeFn>("fakeplc_script_getmode");
        logCount = fn<FakePlcLogCountFn>("fakeplc_log_count");
        logLine = fn<FakePlcLogLineFn>("fakeplc_log_line");
        clearLog = fn<FakePlcClearLogFn>("fakeplc_clear_log");
        fail = fn<FakePlcFailFn>("fakeplc_fail");
        highBits = fn<FakePlcHighBitsFn>("fakeplc_high_bits");
        reset();
    }
    std::vector<std::string> log() const
    {
        std::vector<std::string> out;
        char buf[256];
        for (int i = 0, n = logCount(); i < n; ++i)
            if (logLine(i, buf, sizeof buf) >= 0)
                out.emplace_back(buf);
        return out;
    }
    // The calls whose line starts with `prefix`.
    std::vector<std::string> calls(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& l : log())
            if (l.rfind(prefix, 0) == 0)
                out.push_back(l);
        return out;
    }

    FakePlcResetFn reset = nullptr;
    FakePlcPeekFn peek = nullptr;
    FakePlcPokeFn poke = nullptr;
    FakePlcScriptGetModeFn scriptGetMode = nullptr;
    FakePlcLogCountFn logCount = nullptr;
    FakePlcLogLineFn logLine = nullptr;
    FakePlcClearLogFn clearLog = nullptr;
    FakePlcFailFn fail = nullptr;
    FakePlcHighBitsFn highBits = nullptr;

private:
    template <typename Fn>
    Fn fn(const char* name)
    {
        return reinterpret_cast<Fn>(lib_.resolve(name));
    }
    QLibrary lib_;
};

inline QString fakePlcFile(const QString& name, bool partial = false)
{
    return QStringLiteral(ZTX_FAKEPLC_DIR) + (partial ? QStringLiteral("/partial/") : QStringLiteral("/"))
           + QStringLiteral("lib") + name + QStringLiteral(".so");
}

class PlcRig
{
public:
    enum class Library { Tovash, Opc, Partial, None };

    explicit PlcRig(Library library = Library::Tovash)
    {
        timings.startupWait = [](int) {};
        timings.clearWait = [this](int ms) { clearWaits.push_back(ms); };
        timings.threads = false;
        timings.passMs = 1;
        timings.wpkMs = 1;
        if (library != Library::None) {
            const QString name = library == Library::Opc ? QStringLiteral("OPC_Dorvex") : QStringLiteral("Tovash64");
            const QString built = fakePlcFile(name, library == Library::Partial);
            EXPECT_TRUE(QFile::link(built, home.file("lib" + name + ".so")));
            fake = std::make_unique<FakePlc>(built);
        }
    }

    void writePlcif(const QByteArray& text) { home.write(QStringLiteral("PLCIF.INI"), text); }
    void writeWpk(const QByteArray& text) { home.write(QStringLiteral("WPK.INI"), text); }

    // The link's start-up, run to its end.
    CPLCinterface& start()
    {
        plc = std::make_unique<CPLCinterface>(app, &host);
        plc->setTimings(timings);
        plc->InitThreadProc();
        plc->WaitForInit();
        if (fake)
            fake->clearLog();
        return *plc;
    }

    // A document of sensor n, known to the application as connected.
    CPendrixZTXDoc& document(int n, int mode = ztx::MeasureTrend)
    {
        auto d = std::make_unique<CPendrixZTXDoc>(app);
        d->sensorNo = n;
        d->measureMode = mode;
        d->Recipe.mode = qint8(mode);
        d->RemoteMode = 1;
        d->lotLinked = 1;
        app.SensorDocument[size_t(n)] = d.get();
        app.SensorConnected[size_t(n)] = 1;
        docs.push_back(std::move(d));
        return *docs.back();
    }

    ~PlcRig()
    {
        if (plc)
            plc->Stop();
        for (auto& a : app.SensorDocument)
            a = nullptr;
    }

    TempHome home;
    ztx::AppState app;
    RecordingPlcHost host;
    ztx::PlcTimings timings;
    std::vector<int> clearWaits;
    std::unique_ptr<FakePlc> fake;
    std::unique_ptr<CPLCinterface> plc;
    std::vector<std::unique_ptr<CPendrixZTXDoc>> docs;
};
