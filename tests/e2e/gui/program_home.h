// What a whole-program run against the simulator process starts from: a
// program folder and profile of its own, the boxes recorded, a pair of port
// bases no other run uses, the link's INI with a short reply wait, and the
// start-up dialog and splash turned off.
#pragma once

#include "common/event_pump.h"
#include "common/temp_home.h"
#include "sensorlink/link_test_support.h"
#include "simulator_process.h"

#include "platform/app_profile.h"
#include "platform/gui/message_service.h"


namespace e2e {

struct ProgramHome
{
    ProgramHome()
    {
        ztx::AppProfile::instance().setFilePath(home.file("profile.ini"));
        home.write("PendrixZTX.INI", QByteArray("[IPADDRESS]\r\nLocalPortBase=") + QByteArray::number(local)
                                         + "\r\nRemotePortBase=" + QByteArray::number(remote)
                                         + "\r\n[TIMEOUT]\r\nReplyTimeOut=50\r\nRetryCount=3\r\n");
        home.write("profile.ini", "[General]\r\nStartUpDialog=0\r\nSplash=0\r\n");
    }
    ~ProgramHome() { ztx::AppProfile::instance().setFilePath(QString()); }
    ProgramHome(const ProgramHome&) = delete;
    ProgramHome& operator=(const ProgramHome&) = delete;

    // Sensor 1 of the simulator on this run's ports, logging beside the profile.
    SimulatorProcess simulator(const QStringList& script) const
    {
        return SimulatorProcess(QStringLiteral("1"), local, remote, script, home.file("simulator.log"));
    }

    TempHome home;
    ztx::RecordingMessageService boxes;
    ztx::MessageServiceOverride boxOverride{boxes};
    const std::pair<int, int> ports = linktest::pickPortBases();
    const int local = ports.first;
    const int remote = ports.second;
};

// Serves the events until `done` holds or `ms` have passed.
using ::pumpUntil;

} // namespace e2e
