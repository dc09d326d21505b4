// The address and port dialogs through their openers: the two pages of the
// address tables, the host port combo and its test, the variable address of
// one sensor against a scripted command layer, and the PLC base address.
#include "interfaces/gui/address_commands.h"
#include "interfaces/gui/dlg_address_small.h"
#include "interfaces/gui/dlg_com_select.h"

#include "../../common/pty_pair.h"
#include "../plc_rig.h"

#include "measure/document_neighbours.h"
#include "platform/gui/message_service.h"
#include "protocol/status_replies.h"
#include "settings/app_helpers.h"
#include "settings/app_state.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace ztx;

namespace {

template <typename W>
W* child(QWidget& parent, const QString& name)
{
    W* w = parent.findChild<W*>(name);
    EXPECT_TRUE(w) << name.toStdString();
    return w;
}

void click(QWidget& dlg, int id)
{
    child<QPushButton>(dlg, QStringLiteral("id_%1").arg(id))->click();
}

class AddressDialogs : public ::testing::Test
{
protected:
    AddressDialogs()
    {
        for (int n = 1; n <= 32; ++n) {
            SensorAddress& a = app.Address[size_t(n)];
            a.fixedAddress = defaultSensorAddress(n);
            a.variableAddress = (10u << 24) | quint32(n);
            a.addressType = 0;
            a.activeAddress = a.fixedAddress;
        }
    }
    void open(const std::function<bool(CDlgComSelect5&)>& act)
    {
        ComIpAddressEnv env{app,
                            {[&](QDialog& d) {
                                 auto& dlg = dynamic_cast<CDlgComSelect5&>(d);
                                 if (act(dlg))
                                     click(dlg, 1);
                                 else
                                     dlg.reject();
                                 return dlg.result();
                             },
                             nullptr},
                            [this] { return ports; },
                            [this](const QString& device) {
                                tested << device;
                                return testResult;
                            },
                            {}};
        OnComIpAddress(env);
    }

    AppState app;
    QStringList ports{QStringLiteral("/dev/ttyS4"), QStringLiteral("/dev/ttyS1"), QStringLiteral("/dev/ttyS11")};
    QStringList tested;
    bool testResult = true;
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride{boxes};
};

} // namespace

TEST_F(AddressDialogs, PagesKeepTheirTypesAndCancelDiscardsBoth)
{
    const auto before = app.Address;
    open([](CDlgComSelect5& d) {
        EXPECT_EQ(d.objectName(), "id_292");
        EXPECT_EQ(child<QLineEdit>(d, "id_1778")->text(), "192.168.1.11");
        EXPECT_TRUE(child<QLineEdit>(d, "id_1778")->isReadOnly());
        EXPECT_EQ(child<QGroupBox>(d, "id_1823")->title(), "Sensor1");
        d.typeRadio(0, true)->click();
        click(d, CDlgComSelect5::IDC_PAGE_PREVIOUS); // stays on page 0
        EXPECT_EQ(d.m_Page, 0);
        EXPECT_EQ(d.m_Work.type[0], 1);
        click(d, CDlgComSelect5::IDC_PAGE_NEXT);
        EXPECT_EQ(child<QGroupBox>(d, "id_1838")->title(), "Sensor32");
        EXPECT_EQ(child<QLineEdit>(d, "id_1806")->text(), "192.168.1.42");
        d.typeRadio(15, true)->click();
        click(d, CDlgComSelect5::IDC_PAGE_NEXT); // stays on page 1
        EXPECT_EQ(d.m_Page, 1);
        click(d, CDlgComSelect5::IDC_PAGE_PREVIOUS);
        EXPECT_TRUE(d.typeRadio(0, true)->isChecked());
        click(d, CDlgComSelect5::IDC_PAGE_NEXT);
        EXPECT_TRUE(d.typeRadio(15, true)->isChecked());
        return false;
    });
    for (int n = 1; n <= 32; ++n) {
        EXPECT_EQ(app.Address[size_t(n)].addressType, before[size_t(n)].addressType);
        EXPECT_EQ(app.Address[size_t(n)].activeAddress, before[size_t(n)].activeAddress);
    }
}

TEST_F(AddressDialogs, OkMakesTheTypeChooseTheActiveAddress)
{
    open([](CDlgComSelect5& d) {
        d.typeRadio(2, true)->click();
        return true;
    });
    EXPECT_EQ(app.Address[3].addressType, 1);
    EXPECT_EQ(app.Address[3].activeAddress, app.Address[3].variableAddress);
    open([](CDlgComSelect5& d) {
        d.typeRadio(2, false)->click();
        return true;
    });
    EXPECT_EQ(app.Address[3].activeAddress, defaultSensorAddress(3));
}

TEST_F(AddressDialogs, ADamagedTextKeepsTheWorkingAddress)
{
    open([](CDlgComSelect5& d) {
        child<QLineEdit>(d, "id_1779")->setText(QStringLiteral("300.1.1"));
        d.typeRadio(0, true)->click();
        return true;
    });
    EXPECT_EQ(app.Address[1].variableAddress, (10u << 24) | 1u);
    EXPECT_EQ(app.Address[1].activeAddress, (10u << 24) | 1u);
}

TEST_F(AddressDialogs, TheHostComboListsThePresentPortsAndSelectsThePort)
{
    app.HostCOMFlag = 1;
    app.HostPort = 5;
    open([](CDlgComSelect5& d) {
        auto* combo = child<QComboBox>(d, "id_1756");
        EXPECT_EQ(d.objectName(), "id_293");
        EXPECT_EQ(combo->count(), 3);
        EXPECT_EQ(combo->itemText(0), "2");
        EXPECT_EQ(combo->itemText(1), "5");
        EXPECT_EQ(combo->itemText(2), "12");
        EXPECT_EQ(combo->currentText(), "5");
        combo->setCurrentIndex(2);
        return true;
    });
    ASSERT_EQ(tested.size(), 1);
    EXPECT_EQ(tested[0], "/dev/ttyS11");
    EXPECT_EQ(app.HostPort, 12);
}

TEST_F(AddressDialogs, AFailingPortTestKeepsThePort)
{
    app.HostCOMFlag = 1;
    app.HostPort = 2;
    testResult = false;
    open([](CDlgComSelect5& d) {
        child<QComboBox>(d, "id_1756")->setCurrentIndex(1);
        return true;
    });
    EXPECT_EQ(app.HostPort, 2);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "The COM5 port cannot be used.");
    EXPECT_EQ(boxes.calls()[0].caption, "COM port select");
    EXPECT_EQ(boxes.calls()[0].type, MB_OK | MB_ICONERROR);
}

TEST_F(AddressDialogs, WithTheHostLinkOpenThePortIsNeverTested)
{
    app.HostCOMFlag = 1;
    app.HostPort = 2;
    app.HostPortOpen = 1;
    open([](CDlgComSelect5& d) {
        child<QComboBox>(d, "id_1756")->setCurrentIndex(1);
        return true;
    });
    EXPECT_TRUE(tested.isEmpty());
    EXPECT_EQ(app.HostPort, 2);
}

TEST_F(AddressDialogs, APortNotListedSelectsNothingAndOkKeepsIt)
{
    app.HostCOMFlag = 1;
    app.HostPort = 1; // "1" must not pick "12"
    open([](CDlgComSelect5& d) {
        EXPECT_EQ(child<QComboBox>(d, "id_1756")->currentIndex(), -1);
        return true;
    });
    EXPECT_EQ(app.HostPort, 1);
    EXPECT_TRUE(tested.isEmpty());
}

TEST(HostComListing, APseudoTerminalNamedByTheEnvironmentIsListedAndPassesTheTest)
{
    PtyPair pty;
    qputenv("ZTX_COM7", pty.device().toLocal8Bit());
    const std::vector<int> ports = listHostComPorts([] { return QStringList(); });
    EXPECT_EQ(ports, std::vector<int>{7});
    EXPECT_TRUE(TestComDevice(pty.device()));
    qunsetenv("ZTX_COM7");
    EXPECT_FALSE(TestComDevice(QStringLiteral("/nonexistent/tty")));
}

namespace {

// The sensor's command layer: the "IP" reply and the commands sent.
class ScriptedCommands : public SensorCommands
{
public:
    int SendCommand(const QByteArray& text, const QString& label) override
    {
        sent << text;
        labels << label;
        return acknowledge;
    }
    int SendCommandLen(const QByteArray& text, int length, QByteArray& reply) override
    {
        sent << text;
        reply = answer;
        return reply.size() == length ? length : 0;
    }
    QByteArray answer = buildAddressReply(2, {192, 168, 1, 12});
    int acknowledge = 1;
    QList<QByteArray> sent;
    QStringList labels;
};

} // namespace

TEST(VariableAddressDialog, DefaultButtonAndOctetChecks)
{
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride{boxes};
    for (const auto& [sensor, last] : {std::pair{1, "11"}, std::pair{32, "42"}}) {
        CDlgOrigIpAddSet dlg;
        dlg.m_SensorNo = sensor;
        dlg.OnInitDialog();
        EXPECT_EQ(child<QLabel>(dlg, "id_1773")->text(), QStringLiteral("Sensor %1").arg(sensor));
        click(dlg, CDlgOrigIpAddSet::IDC_DEFAULT);
        EXPECT_EQ(child<QLineEdit>(dlg, "id_1769")->text(), "192");
        EXPECT_EQ(child<QLineEdit>(dlg, "id_1771")->text(), "1");
        EXPECT_EQ(child<QLineEdit>(dlg, "id_1772")->text(), QString::fromLatin1(last));
    }
    CDlgOrigIpAddSet dlg;
    dlg.m_SensorNo = 3;
    dlg.OnInitDialog();
    child<QLineEdit>(dlg, "id_1772")->setText(QStringLiteral("256"));
    click(dlg, 1);
    EXPECT_EQ(dlg.result(), 0);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Enter an integer between 0 and 255.");
}

TEST(VariableAddressCommand, ReadsShowsSendsAndStores)
{
    AppState app;
    for (int n = 1; n <= 32; ++n)
        app.Address[size_t(n)].activeAddress = defaultSensorAddress(n);
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride{boxes};
    ScriptedCommands link;
    QStringList shown;
    const auto runWith = [&](const QString& last, bool ok) {
        return DialogRunner{[&, last, ok](QDialog& d) {
                                for (int id = 1769; id <= 1772; ++id)
                                    shown << child<QLineEdit>(d, QStringLiteral("id_%1").arg(id))->text();
                                child<QLineEdit>(d, "id_1772")->setText(last);
                                if (ok)
                                    click(d, 1);
                                else
                                    d.reject();
                                return d.result();
                            },
                            nullptr};
    };
    OnOptionalIpAddress(app, 2, [&] { return &link; }, runWith(QStringLiteral("50"), true));
    EXPECT_EQ(shown, (QStringList{"192", "168", "1", "12"}));
    ASSERT_EQ(link.sent.size(), 2);
    EXPECT_EQ(link.sent[0], "IP");
    EXPECT_EQ(link.sent[1], "192.168.001.050");
    EXPECT_EQ(link.labels[0], "192.168.001.050");
    EXPECT_EQ(app.Address[2].variableAddress, (192u << 24) | (168u << 16) | (1u << 8) | 50u);

    // Sensor 1's active address: refused, nothing sent.
    link.sent.clear();
    OnOptionalIpAddress(app, 2, [&] { return &link; }, runWith(QStringLiteral("11"), true));
    EXPECT_EQ(link.sent, QList<QByteArray>{"IP"});
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Duplicate IP address(192.168.1.11).\nPlease set IP address again.");
    EXPECT_EQ(boxes.calls()[0].caption, "Setting error");

    // Cancel sends nothing; a refused set command leaves the table.
    link.sent.clear();
    OnOptionalIpAddress(app, 2, [&] { return &link; }, runWith(QStringLiteral("60"), false));
    EXPECT_EQ(link.sent, QList<QByteArray>{"IP"});
    link.acknowledge = 0;
    OnOptionalIpAddress(app, 2, [&] { return &link; }, runWith(QStringLiteral("61"), true));
    EXPECT_EQ(app.Address[2].variableAddress & 0xff, 50u);

    // No reply: no dialog.
    link.answer.clear();
    shown.clear();
    OnOptionalIpAddress(app, 2, [&] { return &link; }, runWith(QStringLiteral("62"), true));
    EXPECT_TRUE(shown.isEmpty());
}

TEST(PlcBaseAddressDialog, RangeChecksAndStoring)
{
    AppState app;
    app.general.PlcAdr = 100;
    RecordingMessageService boxes;
    MessageServiceOverride boxOverride{boxes};
    const auto typing = [](const QString& text, bool ok) {
        return DialogRunner{[text, ok](QDialog& d) {
                                child<QLineEdit>(d, "id_1626")->setText(text);
                                if (ok)
                                    click(d, 1);
                                if (d.result() != QDialog::Accepted)
                                    d.reject();
                                return d.result();
                            },
                            nullptr};
    };
    OnPlcDm(app, typing(QStringLiteral("19501"), true));
    EXPECT_EQ(app.general.PlcAdr, 100);
    OnPlcDm(app, typing(QStringLiteral("x"), true));
    EXPECT_EQ(app.general.PlcAdr, 100);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.calls()[0].text, "Enter an integer between 0 and 19500.");
    EXPECT_EQ(boxes.calls()[1].text, "Enter an integer.");
    OnPlcDm(app, typing(QStringLiteral("500"), false));
    EXPECT_EQ(app.general.PlcAdr, 100);
    OnPlcDm(app, typing(QStringLiteral("19500"), true));
    EXPECT_EQ(app.general.PlcAdr, 19500);
}

TEST(PlcBaseAddressDialog, TheLinkReadsItsNextRequestAtTheNewBase)
{
    PlcRig rig;
    rig.app.PlcFlag = 1;
    rig.writePlcif("[AddressSensor2]\r\nBaseAddress=3000\r\n");
    CPLCinterface& plc = rig.start();
    CPendrixZTXDoc& d = rig.document(2, MeasureTrend);
    rig.app.general.PlcAdr = 0;
    OnPlcDm(rig.app, {[](QDialog& dlg) {
                          child<QLineEdit>(dlg, "id_1626")->setText(QStringLiteral("1000"));
                          click(dlg, 1);
                          return dlg.result();
                      },
                      nullptr});
    ASSERT_EQ(rig.app.general.PlcAdr, 1000);
    // Sensor 2's filament word at P + 50, its measurement word at P + 51;
    // the words of the old base say nothing.
    rig.fake->poke(50, 0);
    rig.fake->poke(51, 0);
    rig.fake->poke(1050, 1);
    rig.fake->poke(1051, 1);
    d.MeasurementRequest = 2;
    d.FilamentRequest = 0;
    const PlcLink::OnOffRequests r = plc.ReadOnOffRequests(2);
    EXPECT_TRUE(r.filamentOn);
    EXPECT_EQ(d.FilamentRequest, 1);
}
