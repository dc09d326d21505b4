// The recipe editor's exchange between its controls and its values: the
// values in table order with each limit right after its value, then the
// checks, then the ratio, alarm and Sort values. A refusal ends it where it
// stands.
#include "recipes/gui/dlg_rcp_edit.h"

#include "platform/codepage.h"
#include "platform/data_exchange.h"
#include "platform/gui/message_service.h"
#include "platform/gui/spin_button.h"
#include "platform/number_text.h"
#include "platform/value_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace ztx;

namespace {

QString intervalText(float seconds) { return QString::fromLatin1(formatText("%.6g", double(seconds))); }

} // namespace

bool CDlgRcpEdit::failExchange(const QString& message, int id)
{
    ztx::MessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    if (QLineEdit* e = edit(id)) {
        e->setFocus();
        e->selectAll();
    }
    return false;
}

bool CDlgRcpEdit::UpdateData(bool save)
{
    RecipeEditorValues& v = values;
    if (!save) {
        filling_ = true;
        setRadioValue(1026, v.modeIndex);
        if (auto* l = qobject_cast<QLabel*>(control(1030)))
            l->setText(fromCp932(v.recipeNumberLabel));
        edit(1025)->setText(fromCp932(v.name));
        edit(1033)->setText(QString::number(v.ionizationVoltage));
        for (int ch = 1; ch <= kRecipeChannels; ++ch) {
            check(channelCheckId(ch))->setChecked(v.channelOn[size_t(ch - 1)] != 0);
            edit(channelEditId(ch))->setText(QString::number(v.channelMass[size_t(ch - 1)]));
        }
        check(1149)->setChecked(v.acquireTotalPressure != 0);
        check(1150)->setChecked(v.acquireAnalog1 != 0);
        check(1151)->setChecked(v.acquireAnalog2 != 0);
        setRadioValue(1169, v.reference1);
        setRadioValue(1044, v.unit1);
        if (auto* l = qobject_cast<QLabel*>(control(1173)))
            l->setText(fromCp932(v.sensorTypeText));
        setRadioValue(1183, v.degasMode);
        edit(1185)->setText(QString::number(v.maxPower));
        edit(1189)->setText(QString::number(v.degasMinutes));
        edit(1190)->setText(QString::number(v.degasHours));
        edit(1093)->setText(QString::number(v.numberOfSend));
        check(1201)->setChecked(v.scanAuto != 0);
        check(1204)->setChecked(v.trendAuto != 0);
        edit(1203)->setText(intervalText(v.scanInterval));
        edit(1205)->setText(intervalText(v.trendInterval));
        edit(1206)->setText(QString::number(v.scanEndHours));
        edit(1211)->setText(QString::number(v.trendEndHours));
        edit(1207)->setText(QString::number(v.scanEndMinutes));
        edit(1212)->setText(QString::number(v.trendEndMinutes));
        edit(1068)->setText(QString::number(v.analogFirstMass));
        edit(1071)->setText(QString::number(v.analogLastMass));
        edit(1035)->setText(QString::number(v.scanFirstMass));
        edit(1038)->setText(QString::number(v.scanLastMass));
        setRadioValue(1222, v.dataSave);
        edit(1181)->setText(QString::number(v.calibrationMass));
        check(1249)->setChecked(v.pressureWarningActive != 0);
        edit(1180)->setText(fromCp932(v.calibrationPressureText));
        edit(1179)->setText(fromCp932(v.calibrationCurrentText));
        setRadioValue(1441, v.scanRunKind);
        setRadioValue(1444, v.trendRunKind);
        setRadioValue(1075, v.linearity);
        setRadioValue(1053, v.unit2);
        setRadioValue(1198, v.reference2);
        edit(1230)->setText(QString::number(v.semGainMass));
        edit(1233)->setText(QString::number(v.gain));
        check(1600)->setChecked(v.ratio1 != 0);
        check(1601)->setChecked(v.ratio2 != 0);
        check(1252)->setChecked(v.gasAlarmActive != 0);
        check(1255)->setChecked(v.calcActive != 0);
        check(2547)->setChecked(v.sort != 0);
        filling_ = false;
        return true;
    }

    // Controls to values. Each edit is read from its text; the first one
    // refused ends the exchange with the values read so far.
    auto integer = [&](int id, qint32& out, std::optional<std::pair<int, int>> range = {}) {
        const QString text = edit(id)->text();
        const Exchanged<int> x = range ? exchangeInteger(text, range->first, range->second) : exchangeInteger(text);
        if (!x.ok())
            return failExchange(x.message, id);
        out = *x.value;
        return true;
    };
    auto number = [&](int id, float& out) {
        const Exchanged<double> x = exchangeNumber(edit(id)->text());
        if (!x.ok())
            return failExchange(x.message, id);
        out = float(*x.value);
        return true;
    };
    auto text = [&](int id, QByteArray& out, int maxBytes) {
        const QByteArray bytes = toCp932(edit(id)->text());
        const QString message = checkTextLength(bytes, maxBytes);
        if (!message.isEmpty())
            return failExchange(message, id);
        out = bytes;
        return true;
    };
    const std::pair<int, int> masses{0, 999};

    v.modeIndex = radioValue(1026);
    if (!text(1025, v.name, kRecipeNameMaxEdit))
        return false;
    if (!integer(1033, v.ionizationVoltage))
        return false;
    for (int ch = 1; ch <= kRecipeChannels; ++ch)
        v.channelOn[size_t(ch - 1)] = check(channelCheckId(ch))->isChecked() ? 1 : 0;
    for (int ch = 1; ch <= kRecipeChannels; ++ch)
        if (!integer(channelEditId(ch), v.channelMass[size_t(ch - 1)], masses))
            return false;
    v.acquireTotalPressure = check(1149)->isChecked() ? 1 : 0;
    v.acquireAnalog1 = check(1150)->isChecked() ? 1 : 0;
    v.acquireAnalog2 = check(1151)->isChecked() ? 1 : 0;
    v.reference1 = radioValue(1169);
    v.unit1 = radioValue(1044);
    v.degasMode = radioValue(1183);
    if (!integer(1185, v.maxPower, std::pair{1, 100}) || !integer(1189, v.degasMinutes, std::pair{0, 59})
        || !integer(1190, v.degasHours, std::pair{0, 99}) || !integer(1093, v.numberOfSend, std::pair{6, 60}))
        return false;
    v.scanAuto = check(1201)->isChecked() ? 1 : 0;
    v.trendAuto = check(1204)->isChecked() ? 1 : 0;
    if (!number(1203, v.scanInterval) || !number(1205, v.trendInterval))
        return false;
    if (!integer(1206, v.scanEndHours, std::pair{0, 99}) || !integer(1211, v.trendEndHours, std::pair{0, 99})
        || !integer(1207, v.scanEndMinutes, std::pair{0, 59}) || !integer(1212, v.trendEndMinutes, std::pair{0, 59}))
        return false;
    if (!integer(1068, v.analogFirstMass, masses) || !integer(1071, v.analogLastMass, masses)
        || !integer(1035, v.scanFirstMass, masses) || !integer(1038, v.scanLastMass, masses))
        return false;
    v.dataSave = radioValue(1222);
    if (!integer(1181, v.calibrationMass, masses))
        return false;
    v.pressureWarningActive = check(1249)->isChecked() ? 1 : 0;
    if (!text(1180, v.calibrationPressureText, 20) || !text(1179, v.calibrationCurrentText, 200))
        return false;
    v.scanRunKind = radioValue(1441);
    v.trendRunKind = radioValue(1444);
    v.linearity = radioValue(1075);
    v.unit2 = radioValue(1053);
    v.reference2 = radioValue(1198);
    if (!integer(1230, v.semGainMass, masses) || !integer(1233, v.gain))
        return false;

    EditorCheckInputs in;
    in.type = typeLimits();
    in.backgroundMassNo = inputs.backgroundMassNo;
    in.multiAlarmFlag = inputs.multiAlarmFlag;
    in.semGainShown = semGainShown();
    in.calibrationPressure = float(textToDouble(v.calibrationPressureText));
    in.calibrationCurrent = float(textToDouble(v.calibrationCurrentText));
    if (const EditorCheck refused = runEditorChecks(v, in)) {
        ShowRecipeMessage(*refused);
        if (QLineEdit* e = edit(1233)) {
            e->setFocus();
            e->selectAll();
        }
        return false;
    }

    v.ratio1 = check(1600)->isChecked() ? 1 : 0;
    v.ratio2 = check(1601)->isChecked() ? 1 : 0;
    v.gasAlarmActive = check(1252)->isChecked() ? 1 : 0;
    v.calcActive = check(1255)->isChecked() ? 1 : 0;
    v.sort = check(2547)->isChecked() ? 1 : 0;
    return true;
}

void CDlgRcpEdit::ShowRecipeMessage(const QString& message)
{
    ztx::MessageBox(message, MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL, QStringLiteral("Recipe edit"));
}
