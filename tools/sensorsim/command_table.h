// The commands a simulated sensor understands: a pattern (command_pattern.h)
// and the handler that runs it. Setting commands change the state and
// acknowledge; readout commands answer with data.
#pragma once

#include "sensorsim/simulated_sensor.h"

#include <QByteArrayView>
#include <QList>

#include <span>

namespace ztx::sim {

struct CommandCall
{
    QByteArrayView text;
    QList<int> numbers;
    qint64 nowMs = 0;
};

using CommandHandler = SensorReply (*)(SimulatedSensor&, const CommandCall&);

struct CommandEntry
{
    const char* pattern;
    CommandHandler handler;
};

std::span<const CommandEntry> settingCommands();
std::span<const CommandEntry> readoutCommands();

} // namespace ztx::sim
