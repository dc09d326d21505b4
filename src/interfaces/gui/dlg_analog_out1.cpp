#include "interfaces/gui/dlg_analog_out1.h"

#include "platform/data_exchange.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/spin_button.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/message_service.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ztx {

namespace {

// The template: four rows of four groups, the range notes and the buttons below.
constexpr int kGroupWidth = 132;
constexpr int kGroupHeight = 72;
constexpr int kMargin = 7;

QString groupName(int n)
{
    return QStringLiteral("Sensor%1").arg(n);
}

QLabel* label(QWidget* parent, const QString& text, int x, int y, int width, int height)
{
    return placeControl(new QLabel(text), parent, QString(), x, y, width, height);
}

} // namespace

CDlgAnaloOut1::CDlgAnaloOut1(AnalogOut1Values values, QWidget* parent) : QDialog(parent), values_(std::move(values))
{
    setWindowTitle(QStringLiteral("Set analog output conditions"));
    build();
    OnInitDialog();
}

void CDlgAnaloOut1::build()
{
    const int width = kMargin * 2 + 4 * kGroupWidth + 3 * 4;
    for (int n = 1; n <= kAnalogOut1Groups; ++n) {
        const int col = (n - 1) % 4;
        const int row = (n - 1) / 4;
        const QString name = groupName(n);
        Group& g = groups_[size_t(n)];
        g.box = placeControl(new QGroupBox(QStringLiteral("Sensor %1").arg(n)), this, name,
                             kMargin + col * (kGroupWidth + 4), kMargin + row * (kGroupHeight + 4), kGroupWidth,
                             kGroupHeight);
        g.off = placeControl(new QRadioButton(QStringLiteral("Output OFF")), g.box, name + ".OutputOff", 6, 11, 64, 10);
        g.on = placeControl(new QRadioButton(QStringLiteral("Output ON")), g.box, name + ".OutputOn", 6, 23, 64, 10);
        label(g.box, QStringLiteral("Output CH."), 76, 11, 52, 8);
        g.channel = placeControl(new QLineEdit, g.box, name + ".Channel", 76, 21, 30, 12);
        g.channelSpin = placeControl(new SpinButton(g.channel), g.box, name + ".ChannelSpin", 106, 21, 10, 12);
        label(g.box, QStringLiteral("Mass number"), 6, 38, 64, 8);
        g.mass = placeControl(new QComboBox, g.box, name + ".MassNumber", 6, 48, 50, 13);
        label(g.box, QStringLiteral("Range"), 76, 38, 52, 8);
        g.range = placeControl(new QLineEdit, g.box, name + ".Range", 76, 48, 30, 12);
        g.rangeSpin = placeControl(new SpinButton(g.range), g.box, name + ".RangeSpin", 106, 48, 10, 12);
        // The radios of a group are their own group, as on the template.
        g.off->setAutoExclusive(true);
        g.on->setAutoExclusive(true);
    }
    const int notesTop = kMargin + 4 * (kGroupHeight + 4) + 2;
    placeControl(new QLabel(values_.rangeText), this, QStringLiteral("RangeText"), kMargin + 8, notesTop + 12, 200, 9);
    label(this, QStringLiteral("*Notes on the scope of the setting range"), kMargin, notesTop, 200, 9);
    label(this, QStringLiteral("Ampere range :  -5 to -14 range"), kMargin + 8, notesTop + 24, 200, 9);
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK")), this, QStringLiteral("id_1"),
                            width - kMargin - 2 * 54 - 6, notesTop + 14, 54, 14);
    auto* cancel = placeControl(new QPushButton(QStringLiteral("Cancel")), this, QStringLiteral("id_2"),
                                width - kMargin - 54, notesTop + 14, 54, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgAnaloOut1::accept);
    connect(cancel, &QPushButton::clicked, this, &CDlgAnaloOut1::reject);
    setFixedSize(dlu(width, notesTop + 40));
}

void CDlgAnaloOut1::OnInitDialog()
{
    for (int n = 1; n <= kAnalogOut1Groups; ++n) {
        Group& g = groups_[size_t(n)];
        g.channelSpin->setRange(1, kAnalogOutChannels);
        g.rangeSpin->setRange(-14, 1);
        g.off->setChecked(values_.OutFlag[size_t(n)] == 0);
        g.on->setChecked(values_.OutFlag[size_t(n)] == 1);
        g.channel->setText(QString::number(values_.OutCHNo[size_t(n)]));
        g.range->setText(QString::number(values_.OutRange[size_t(n)]));
        const MassList list = analogOut1MassList(values_, n);
        for (int mass : list.masses)
            g.mass->addItem(QString::number(mass));
        g.mass->setCurrentIndex(list.selected);
        const bool editable = analogOut1GroupEnabled(values_, n);
        for (QWidget* w : std::initializer_list<QWidget*>{g.off, g.on, g.channel, g.channelSpin, g.range, g.rangeSpin})
            w->setEnabled(editable);
        g.box->setEnabled(editable);
        // A sensor that is not connected has no list to pick from.
        g.mass->setEnabled(list.enabled);
    }
}

bool CDlgAnaloOut1::exchange()
{
    for (int n = 1; n <= kAnalogOut1Groups; ++n) {
        Group& g = groups_[size_t(n)];
        if (g.on->isChecked())
            values_.OutFlag[size_t(n)] = 1;
        else if (g.off->isChecked())
            values_.OutFlag[size_t(n)] = 0;
        for (auto [edit, field] : {std::pair{g.channel, &values_.OutCHNo}, std::pair{g.range, &values_.OutRange}}) {
            const Exchanged<int> e = exchangeInteger(edit->text());
            if (!e.ok()) {
                refuseEntry(edit, e.message);
                return false;
            }
            (*field)[size_t(n)] = *e.value;
        }
    }
    return true;
}

void CDlgAnaloOut1::accept()
{
    const AnalogOut1Values before = values_;
    if (!exchange()) {
        values_ = before;
        return;
    }
    if (const auto refusal = checkAnalogOut1(values_)) {
        QWidget* field = nullptr;
        if (refusal->sensor >= 1 && refusal->sensor <= kAnalogOut1Groups) {
            const Group& g = groups_[size_t(refusal->sensor)];
            field = refusal->field == DialogRefusal::Field::Range ? g.range : g.channel;
        }
        refuseEntry(field, refusal->text, refusal->caption);
        values_ = before;
        return;
    }
    std::array<int, kAnalogOut1Groups + 1> selected;
    selected.fill(-1);
    for (int n = 1; n <= kAnalogOut1Groups; ++n)
        selected[size_t(n)] = groups_[size_t(n)].mass->currentIndex();
    takeAnalogOut1Masses(values_, selected);
    QDialog::accept();
}

} // namespace ztx
