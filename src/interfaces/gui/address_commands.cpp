#include "interfaces/gui/address_commands.h"

#include "interfaces/address_settings.h"
#include "interfaces/gui/dlg_address_small.h"
#include "interfaces/gui/dlg_com_select.h"
#include "interfaces/host_port_names.h"
#include "measure/document_neighbours.h"
#include "platform/gui/message_service.h"
#include "protocol/sensor_commands.h"
#include "protocol/status_replies.h"
#include "settings/app_helpers.h"
#include "settings/app_state.h"

#include <QFile>
#include <QSerialPortInfo>

#include <sys/stat.h>

namespace ztx {

int DialogRunner::run(QDialog& dialog) const
{
    return runModal ? runModal(dialog) : dialog.exec();
}

namespace {

bool isCharacterDevice(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

QStringList systemSerialPorts()
{
    QStringList paths;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        paths << info.systemLocation();
    return paths;
}

} // namespace

std::vector<int> listHostComPorts(const std::function<QStringList()>& serialPorts, const QString& settingsFile)
{
    const QStringList listed = serialPorts ? serialPorts() : systemSerialPorts();
    return presentComPorts([&](int n) { return hostPortDevice(n, settingsFile); },
                           [&](int n, const QString& device) {
                               if (listed.contains(device))
                                   return true;
                               // A device a setting names need not be one the system lists.
                               const bool named = device != QStringLiteral("/dev/ttyS%1").arg(n - 1);
                               return named && isCharacterDevice(device);
                           });
}

void OnComIpAddress(const ComIpAddressEnv& env)
{
    AppState& app = env.app;
    const bool host = app.HostCOMFlag != 0;
    std::unique_ptr<CDlgComSelect5> dlg;
    CDlgComSelect6* withPort = nullptr;
    if (host) {
        auto six = std::make_unique<CDlgComSelect6>(env.dialogs.parent);
        withPort = six.get();
        six->m_HostPort = app.HostPort;
        six->m_Ports = listHostComPorts(env.serialPorts, env.settingsFile);
        dlg = std::move(six);
    } else {
        dlg = std::make_unique<CDlgComSelect5>(env.dialogs.parent);
    }
    dlg->m_In = addressTablesOf(app);
    dlg->OnInitDialog();
    if (env.dialogs.run(*dlg) != QDialog::Accepted)
        return;
    // A connected sensor keeps its channel's address until it connects again.
    applyAddressTables(app, dlg->m_In);
    if (!withPort || app.HostPortOpen)
        return;
    const int port = withPort->m_HostPort;
    if (port == app.HostPort)
        return;
    const QString device = hostPortDevice(port, env.settingsFile);
    const bool usable = env.testDevice ? env.testDevice(device) : TestComDevice(device);
    if (usable)
        app.HostPort = port;
    else
        MessageBox(comPortRefusedMessage(port), MB_OK | MB_ICONERROR, QString::fromLatin1(kComPortCaption));
}

void OnPlcDm(AppState& app, const DialogRunner& dialogs)
{
    CDlgPlcDm dlg(dialogs.parent);
    dlg.m_Base = app.general.PlcAdr;
    dlg.OnInitDialog();
    if (dialogs.run(dlg) != QDialog::Accepted)
        return;
    // The PLC link reads the base at each request.
    app.general.PlcAdr = dlg.m_Base;
}

void OnOptionalIpAddress(AppState& app, int sensor, const std::function<SensorCommands*()>& commands,
                         const DialogRunner& dialogs)
{
    SensorCommands* link = commands ? commands() : nullptr;
    if (sensor < 1 || sensor > 32 || !link)
        return;
    QByteArray reply;
    const int length = link->SendCommandLen("IP", int(kAddressReplyLength), reply);
    const std::optional<std::array<int, 4>> octets =
        length == kAddressReplyLength ? parseAddressReply(reply.constData(), reply.size()) : std::nullopt;
    if (!octets)
        return;
    CDlgOrigIpAddSet dlg(dialogs.parent);
    dlg.m_SensorNo = sensor;
    for (int i = 0; i < 4; ++i)
        dlg.m_Octet[size_t(i)] = quint8((*octets)[size_t(i)]);
    dlg.OnInitDialog();
    if (dialogs.run(dlg) != QDialog::Accepted)
        return;
    const quint32 address = dlg.m_Result;
    if (sensorWithActiveAddress(app, sensor, address)) {
        MessageBox(duplicateAddressMessage(address), MB_OK | MB_ICONEXCLAMATION,
                   QString::fromLatin1(kDuplicateAddressCaption));
        return;
    }
    link = commands();
    if (!link)
        return;
    const QByteArray text = command::variableAddress(addressOctets(address));
    if (link->SendCommand(text, QString::fromLatin1(text)) != 1)
        return;
    SensorAddress& a = app.Address[size_t(sensor)];
    a.variableAddress = address;
    // The sensor answers at its new address from now on: a sensor that is
    // reached by its variable address is reached there at its next connection.
    if (a.addressType == 1)
        a.activeAddress = address;
}

} // namespace ztx
