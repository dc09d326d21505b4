#include "interfaces/gui/dlg_analog_out2.h"

#include "platform/gui/dialog_units.h"
#include "platform/gui/dialog_controls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ztx {

namespace {

struct LineText
{
    const char* name;
    const char* label;
};
// Inputs 0 and 1, outputs 0 and 1.
constexpr LineText kLines[4] = {
    {"SignalFilRf", "FIL/RF ON (operating condition:ON)"},
    {"SignalMes", "Measure Start/Stop (operating condition:Start)"},
    {"SignalStatic", "During the measurement"},
    {"SignalError", "Error"},
};

} // namespace

CDlgAnaloOut2::CDlgAnaloOut2(AnalogOut2Values values, QWidget* parent) : QDialog(parent), values_(std::move(values))
{
    setWindowTitle(QStringLiteral("AnalogOut2"));
    build();
    OnInitDialog();
}

void CDlgAnaloOut2::build()
{
    constexpr int kChannelWidth = 82;
    auto* analog = placeControl(new QGroupBox(QStringLiteral("Analog Out")), this, QStringLiteral("AnalogOut"), 7, 7,
                                4 * (kChannelWidth + 4) + 8, 78);
    for (int k = 0; k < kAnalogOut2Channels; ++k) {
        const QString name = QStringLiteral("CH%1").arg(k + 1);
        Channel& c = channels_[size_t(k)];
        c.box = placeControl(new QGroupBox(name), analog, name, 6 + k * (kChannelWidth + 4), 14, kChannelWidth, 58);
        c.off = placeControl(new QRadioButton(QStringLiteral("Output OFF")), c.box, name + ".OutputOff", 6, 11, 72, 10);
        c.on = placeControl(new QRadioButton(QStringLiteral("Output ON")), c.box, name + ".OutputOn", 6, 22, 72, 10);
        placeControl(new QLabel(QStringLiteral("Mass number")), c.box, QString(), 6, 34, 72, 8);
        c.mass = placeControl(new QComboBox, c.box, name + ".MassNumber", 6, 43, 50, 13);
    }

    auto* digital = placeControl(new QGroupBox(QStringLiteral("Digital")), this, QStringLiteral("Digital"), 7, 90,
                                 4 * (kChannelWidth + 4) + 8, 112);
    const char* groups[2] = {"Digital Input", "Digital Output"};
    for (int g = 0; g < 2; ++g) {
        auto* box = placeControl(new QGroupBox(QString::fromLatin1(groups[g])), digital,
                                 g == 0 ? QStringLiteral("DigitalInput") : QStringLiteral("DigitalOutput"), 6,
                                 14 + g * 50, 4 * (kChannelWidth + 4) - 4, 46);
        for (int i = 0; i < 2; ++i) {
            const int index = g * 2 + i;
            const QString name = QString::fromLatin1(kLines[index].name);
            // Each line's two radios are a group of their own.
            auto* row = placeControl(new QWidget, box, QString(), 6, 13 + i * 15, 4 * (kChannelWidth + 4) - 16, 14);
            placeControl(new QLabel(QString::fromLatin1(kLines[index].label)), row, QString(), 0, 2, 220, 9);
            Line& line = lines_[size_t(index)];
            line.low = placeControl(new QRadioButton(QStringLiteral("Low")), row, name + ".Low", 236, 2, 34, 10);
            line.high = placeControl(new QRadioButton(QStringLiteral("High")), row, name + ".High", 280, 2, 34, 10);
        }
    }
    lines_[0].value = &values_.polarity.SignalFilRf;
    lines_[1].value = &values_.polarity.SignalMes;
    lines_[2].value = &values_.polarity.SignalStatic;
    lines_[3].value = &values_.polarity.SignalError;

    const int right = 7 + 4 * (kChannelWidth + 4) + 8;
    auto* ok =
        placeControl(new QPushButton(QStringLiteral("OK")), this, QStringLiteral("id_1"), right - 116, 208, 54, 14);
    auto* cancel =
        placeControl(new QPushButton(QStringLiteral("CANCEL")), this, QStringLiteral("id_2"), right - 54, 208, 54, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgAnaloOut2::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgAnaloOut2::reject);
    setFixedSize(dlu(right + 7, 229));
}

void CDlgAnaloOut2::OnInitDialog()
{
    const AnalogOut2Enabling enabling = analogOut2Enabling(values_.windowSensor);
    for (int k = 0; k < kAnalogOut2Channels; ++k) {
        Channel& c = channels_[size_t(k)];
        c.off->setChecked(values_.OutFlag[size_t(k)] == 0);
        c.on->setChecked(values_.OutFlag[size_t(k)] == 1);
        const MassList list = analogOut2MassList(values_, k);
        for (int mass : list.masses)
            c.mass->addItem(QString::number(mass));
        c.mass->setCurrentIndex(list.selected);
        c.mass->setEnabled(list.enabled);
        c.off->setEnabled(enabling.outputs);
        c.on->setEnabled(enabling.outputs);
    }
    for (int i = 0; i < 4; ++i) {
        Line& line = lines_[size_t(i)];
        line.low->setChecked(*line.value == 0);
        line.high->setChecked(*line.value == 1);
        const bool enabled = i < 2 ? enabling.inputPolarity : enabling.outputPolarity;
        line.low->setEnabled(enabled);
        line.high->setEnabled(enabled);
    }
}

void CDlgAnaloOut2::accept()
{
    // A radio pair with neither button set keeps its value.
    std::array<int, kAnalogOut2Channels> selected{};
    for (int k = 0; k < kAnalogOut2Channels; ++k) {
        const Channel& c = channels_[size_t(k)];
        if (c.on->isChecked())
            values_.OutFlag[size_t(k)] = 1;
        else if (c.off->isChecked())
            values_.OutFlag[size_t(k)] = 0;
        selected[size_t(k)] = c.mass->currentIndex();
    }
    for (Line& line : lines_) {
        if (line.high->isChecked())
            *line.value = 1;
        else if (line.low->isChecked())
            *line.value = 0;
    }
    takeAnalogOut2Masses(values_, selected);
    QDialog::accept();
}

} // namespace ztx
