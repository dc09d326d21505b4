#include "measure/document_commands.h"

#include "measure/pendrix_doc.h"
#include "protocol/command_sequences.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDocumentSettings, "ztx.sensorlink.commands")

namespace ztx {

int SetRfPower(CPendrixZTXDoc& doc, int on)
{
    SensorCommands* commands = doc.neighbours().commands;
    if (!commands)
        return 0;
    return commands->SendCommand(on ? "R1" : "R0", on ? QStringLiteral("RF Power ON") : QStringLiteral("RF Power OFF"));
}

int SendTotalPressureSettings(CPendrixZTXDoc& doc, int what, TotalPressurePlan* decided)
{
    TotalPressureSetup setup;
    setup.headFamily = doc.HeadFamily;
    setup.emissionIndex = doc.emission;
    setup.tpInterlock = doc.TpInterlockPressure;
    setup.tpInterlockActive = doc.TpInterlockActive != 0;
    setup.tpSetpoint = doc.TpSetpointPressure;
    setup.tpSetpointActive = doc.TpSetpointActive != 0;
    TotalPressurePlan plan = totalPressurePlan(what, setup);
    for (const QString& held : plan.heldValues)
        qCWarning(lcDocumentSettings).noquote()
            << "sensor" << doc.SensorNo() << "total-pressure setting out of the code's"
            << "range, held:" << held;
    if (SensorWindow* window = doc.neighbours().window) {
        if (plan.interlockLampNotSet)
            window->SetTpInterlockLamp(kLampNotSet);
        if (plan.setpointLampNotSet)
            window->SetTpSetpointLamp(kLampNotSet);
    }
    SensorCommands* commands = doc.neighbours().commands;
    const int ok = commands ? runCommandSteps(plan.steps,
                                              [commands](QByteArrayView text, const QString& label) {
                                                  return commands->SendCommand(text.toByteArray(), label);
                                              },
                                              true)
                            : 0;
    if (decided)
        *decided = std::move(plan);
    return ok;
}

} // namespace ztx
