// The recipe editor's controls, where the opening leaves them: the
// calibration and alarm groups already stand at their compacted places.
#include "recipes/gui/dlg_rcp_edit.h"

#include "platform/gui/dialog_units.h"
#include "platform/gui/spin_button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

using namespace ztx;

namespace {

QString idName(int id) { return QStringLiteral("id_%1").arg(id); }

} // namespace

CDlgRcpEdit::CDlgRcpEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(idName(135));
    setWindowTitle(QStringLiteral("Recipe Editor"));
    // The template's width and three quarters of its height.
    const QSize full = dlu(362, 542);
    setFixedSize(full.width(), full.height() - full.height() / 4);
    buildControls();
    connectHandlers();
}

CDlgRcpEdit::~CDlgRcpEdit() = default;

QLabel* CDlgRcpEdit::addLabel(int id, const QString& text, const QRect& r)
{
    auto* l = new QLabel(text, this);
    l->setGeometry(r);
    if (id) {
        l->setObjectName(idName(id));
        controls_[id] = l;
    }
    return l;
}

QLineEdit* CDlgRcpEdit::addEdit(int id, const QRect& r)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(idName(id));
    e->setGeometry(r);
    controls_[id] = e;
    return e;
}

QCheckBox* CDlgRcpEdit::addCheck(int id, const QString& text, const QRect& r)
{
    auto* c = new QCheckBox(text, this);
    c->setObjectName(idName(id));
    c->setGeometry(r);
    controls_[id] = c;
    return c;
}

QRadioButton* CDlgRcpEdit::addRadio(int firstId, int id, const QString& text, const QRect& r)
{
    auto* b = new QRadioButton(text, this);
    b->setObjectName(idName(id));
    b->setGeometry(r);
    controls_[id] = b;
    QButtonGroup*& g = groups_[firstId];
    if (!g) {
        g = new QButtonGroup(this);
        g->setExclusive(true);
    }
    g->addButton(b, int(groupIds_[firstId].size()));
    groupIds_[firstId].push_back(id);
    return b;
}

SpinButton* CDlgRcpEdit::addSpin(int id, int buddyId, const QRect& r)
{
    auto* s = new SpinButton(this);
    s->setObjectName(idName(id));
    s->setGeometry(r);
    s->setBuddy(edit(buddyId));
    controls_[id] = s;
    return s;
}

QGroupBox* CDlgRcpEdit::addGroup(int id, const QString& title, const QRect& r)
{
    auto* g = new QGroupBox(title, this);
    g->setGeometry(r);
    g->lower();
    if (id) {
        g->setObjectName(idName(id));
        controls_[id] = g;
    }
    return g;
}

void CDlgRcpEdit::buildControls()
{
    // Head.
    addLabel(0, QStringLiteral("Recipe\nName"), {8, 4, 50, 32});
    addEdit(1025, {60, 8, 230, 22});
    addLabel(1030, {}, {300, 8, 120, 22});
    addLabel(0, QStringLiteral("Sensor Type"), {8, 40, 76, 22});
    addLabel(1173, {}, {86, 40, 170, 22});
    auto* types = new QComboBox(this);
    types->setObjectName(idName(1174));
    types->setEditable(true);
    types->setGeometry(86, 40, 170, 24);
    controls_[1174] = types;

    // Mode.
    addGroup(0, QStringLiteral("Mode"), {8, 68, 274, 66});
    addRadio(1026, 1026, QStringLiteral("Scan"), {16, 86, 90, 20});
    addRadio(1026, 1027, QStringLiteral("Trend"), {110, 86, 80, 20});
    addRadio(1026, 1028, QStringLiteral("Analog"), {194, 86, 84, 20});
    addRadio(1026, 1065, QStringLiteral("Calibration"), {16, 108, 92, 20});
    addRadio(1026, 1066, QStringLiteral("Degas"), {110, 108, 80, 20});
    addRadio(1026, 1046, QStringLiteral("He leak"), {194, 108, 84, 20});

    // Ionization voltage; the scale is painted under the slider.
    addLabel(1401, QStringLiteral("Ionization"), {290, 70, 70, 16});
    addLabel(1402, QStringLiteral("voltage"), {290, 86, 70, 16});
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(idName(1032));
    slider_->setGeometry(360, 70, 110, 26);
    slider_->setTickPosition(QSlider::TicksBelow);
    slider_->setTickInterval(10);
    controls_[1032] = slider_;
    addEdit(1033, {476, 72, 40, 22});
    addSpin(1034, 1033, {516, 72, 16, 22});

    // Sweep speed and the Trend inputs.
    addLabel(0, QStringLiteral("Sweep Speed"), {8, 142, 80, 22});
    auto* speed = new QComboBox(this);
    speed->setObjectName(idName(1031));
    speed->setEditable(true);
    speed->addItems({"50", "100", "200", "500", "1000", "2000"});
    speed->setGeometry(90, 142, 70, 24);
    controls_[1031] = speed;
    addLabel(0, QStringLiteral("msec/AMU"), {165, 142, 70, 22});
    addCheck(1149, QStringLiteral("T.P."), {290, 142, 56, 22});
    addCheck(1150, QStringLiteral("Analog ch1"), {348, 142, 92, 22});
    addCheck(1151, QStringLiteral("Analog ch2"), {440, 142, 95, 22});

    // Unit and reference, set 1 and set 2 in one place.
    const int unitFirst[2] = {1044, 1053};
    const int unitIds[2][3] = {{1044, 1043, 1049}, {1053, 1057, 1076}};
    const int refIds[2][5] = {{1169, 1170, 1171, 1172, 1234}, {1198, 1210, 1227, 1228, 1235}};
    const int unitBox[2] = {1558, 1560};
    const int refBox[2] = {1559, 1561};
    const QString unitTexts[3] = {QStringLiteral("[&A]"), QStringLiteral("[&Pa]"), QStringLiteral("[pp&m]")};
    const QString refTexts[5] = {QStringLiteral("Calibration value"), QStringLiteral("Total pressure"),
                                 QStringLiteral("Analog ch1"), QStringLiteral("Analog ch2"),
                                 QStringLiteral("TP From Host")};
    for (int set = 0; set < 2; ++set) {
        addGroup(unitBox[set], QStringLiteral("Unit of Y axis"), {8, 172, 122, 96});
        for (int u = 0; u < 3; ++u)
            addRadio(unitFirst[set], unitIds[set][u], unitTexts[u], {16, 190 + 24 * u, 100, 20});
        addGroup(refBox[set], QStringLiteral("Ref. to partial pressure"), {136, 172, 152, 126});
        for (int r = 0; r < 5; ++r)
            addRadio(refIds[set][0], refIds[set][r], refTexts[r], {144, 190 + 20 * r, 138, 20});
    }

    // Data Save and linearity.
    addGroup(1225, QStringLiteral("Data Save"), {294, 172, 122, 110});
    addRadio(1222, 1222, QStringLiteral("AutoSave"), {302, 190, 108, 20});
    addRadio(1222, 1223, QStringLiteral("Confirmation"), {302, 212, 108, 20});
    addRadio(1222, 1224, QStringLiteral("at Sampling"), {302, 234, 108, 20});
    addRadio(1222, 1226, QStringLiteral("NoSave"), {302, 256, 108, 20});
    addGroup(1557, QStringLiteral("Linearity correction"), {422, 172, 113, 70});
    addRadio(1075, 1075, QStringLiteral("O&FF"), {430, 194, 50, 20});
    addRadio(1075, 1061, QStringLiteral("&ON"), {482, 194, 48, 20});

    // The alarm groups.
    const int alarm[3][3] = {{1248, 1249, 1250}, {1251, 1252, 1253}, {1254, 1255, 1256}};
    const QString alarmTitles[3] = {QStringLiteral("Pressure warning"), QStringLiteral("Gas Alarm"),
                                    QStringLiteral("Calcuration")};
    for (int a = 0; a < 3; ++a) {
        const int y = 250 + 62 * a;
        addGroup(alarm[a][0], alarmTitles[a], {420, y, 118, 56});
        addCheck(alarm[a][1], QStringLiteral("Active"), {426, y + 22, 58, 22});
        auto* b = new QPushButton(QStringLiteral("Setting"), this);
        b->setObjectName(idName(alarm[a][2]));
        b->setAutoDefault(false);
        b->setGeometry(486, y + 20, 48, 26);
        controls_[alarm[a][2]] = b;
    }

    // Run kind, end time and sampling interval of Scan and of Trend.
    const int runFirst[2] = {1441, 1444};
    const int endBox[2] = {1219, 1200};
    const int endIds[2][6] = {{1206, 1213, 1208, 1207, 1215, 1209}, {1211, 1214, 1218, 1212, 1216, 1217}};
    const int intervalIds[2][4] = {{1220, 1201, 1203, 1221}, {1199, 1204, 1205, 1202}};
    const QString kinds[3] = {QStringLiteral("Cont."), QStringLiteral("Spec."), QStringLiteral("Repeat")};
    for (int s = 0; s < 2; ++s) {
        for (int k = 0; k < 3; ++k)
            addRadio(runFirst[s], runFirst[s] + k, kinds[k], {8 + 66 * k, 306, 64, 20});
        addGroup(endBox[s], QStringLiteral("Measurement end time"), {8, 330, 200, 50});
        const int* e = endIds[s];
        addEdit(e[0], {16, 350, 36, 22});
        addSpin(e[1], e[0], {52, 350, 16, 22});
        addLabel(e[2], QStringLiteral("Hr"), {72, 350, 24, 22});
        addEdit(e[3], {100, 350, 36, 22});
        addSpin(e[4], e[3], {136, 350, 16, 22});
        addLabel(e[5], QStringLiteral("Min"), {156, 350, 40, 22});
        const int* i = intervalIds[s];
        addGroup(i[0], QStringLiteral("Sampling interval"), {216, 330, 200, 50});
        addCheck(i[1], QStringLiteral("Auto"), {224, 350, 54, 22});
        addEdit(i[2], {280, 350, 80, 22});
        addLabel(i[3], QStringLiteral("sec"), {364, 350, 40, 22});
    }

    // Sweep ranges of Scan and Analog.
    const int rangeIds[2][8] = {{1041, 1036, 1035, 1037, 1042, 1039, 1038, 1040},
                                {1073, 1067, 1068, 1069, 1074, 1070, 1071, 1072}};
    for (const auto& r : rangeIds) {
        addGroup(r[0], QStringLiteral("Range of sweep mass number"), {8, 388, 408, 52});
        addLabel(r[1], QStringLiteral("First mass"), {16, 410, 66, 22});
        addEdit(r[2], {84, 410, 40, 22});
        addSpin(r[3], r[2], {124, 410, 16, 22});
        addLabel(r[4], QStringLiteral("->"), {150, 410, 24, 22});
        addLabel(r[5], QStringLiteral("Last mass"), {178, 410, 66, 22});
        addEdit(r[6], {246, 410, 40, 22});
        addSpin(r[7], r[6], {286, 410, 16, 22});
    }

    // The 20 channel rows, five to a column, and Sort.
    for (int ch = 1; ch <= kRecipeChannels; ++ch) {
        const int col = (ch - 1) / 5, row = (ch - 1) % 5;
        const int x = 8 + 102 * col, y = 390 + 26 * row;
        const QString text = ch < 10 ? QStringLiteral("Ch %1").arg(ch) : QStringLiteral("Ch%1").arg(ch);
        addCheck(channelCheckId(ch), text, {x, y, 52, 22});
        addEdit(channelEditId(ch), {x + 52, y, 32, 22});
        addSpin(channelSpinId(ch), channelEditId(ch), {x + 84, y, 16, 22});
    }
    addCheck(2547, QStringLiteral("Sort"), {8, 522, 60, 22});

    // Partial pressure ratio.
    addGroup(1599, QStringLiteral("Partial pressure ratio"), {8, 548, 408, 66});
    addCheck(1600, QStringLiteral("Ratio1"), {16, 566, 70, 20});
    addCheck(1601, QStringLiteral("Ratio2"), {16, 590, 70, 20});
    const int lists[4] = {1595, 1596, 1597, 1598};
    for (int k = 0; k < 4; ++k) {
        auto* c = new QComboBox(this);
        c->setObjectName(idName(lists[k]));
        c->setGeometry(90 + 70 * (k % 2), 564 + 24 * (k / 2), 64, 22);
        controls_[lists[k]] = c;
    }

    // Degas.
    addGroup(1182, QStringLiteral("DEGAS MODE"), {8, 388, 408, 150});
    addRadio(1183, 1183, QStringLiteral("SLOW"), {16, 406, 70, 20});
    addRadio(1183, 1184, QStringLiteral("FAST"), {90, 406, 70, 20});
    addRadio(1183, 1236, QStringLiteral("FF"), {16, 510, 70, 20});
    addRadio(1183, 1237, QStringLiteral("FM"), {90, 510, 70, 20});
    addLabel(1194, QStringLiteral("Max Power"), {16, 432, 80, 22});
    addEdit(1185, {100, 432, 40, 22});
    addSpin(1186, 1185, {140, 432, 16, 22});
    addLabel(1193, QStringLiteral("%"), {160, 432, 20, 22});
    addLabel(1195, QStringLiteral("D E G A S time"), {16, 458, 96, 22});
    addEdit(1190, {114, 458, 36, 22});
    addSpin(1187, 1190, {150, 458, 16, 22});
    addLabel(1191, QStringLiteral("Hr"), {170, 458, 24, 22});
    addEdit(1189, {198, 458, 36, 22});
    addSpin(1188, 1189, {234, 458, 16, 22});
    addLabel(1192, QStringLiteral("Min"), {254, 458, 40, 22});
    addLabel(1238, QStringLiteral("Number of send"), {16, 484, 100, 22});
    addEdit(1093, {120, 484, 40, 22});
    addSpin(1097, 1093, {160, 484, 16, 22});

    // Calibration.
    addGroup(1763, {}, {8, 306, 220, 124});
    addRadio(1762, 1762, QStringLiteral("Calibration by reference gas"), {16, 320, 220, 20});
    addRadio(1762, 1765, QStringLiteral("Calibration by SEM gain"), {242, 320, 172, 20});
    addLabel(1175, QStringLiteral("Mass number"), {16, 346, 90, 22});
    addEdit(1181, {108, 346, 40, 22});
    addSpin(1176, 1181, {148, 346, 16, 22});
    addLabel(1177, QStringLiteral("Calib. pressure"), {16, 372, 90, 22});
    addEdit(1180, {108, 372, 96, 22});
    addLabel(1196, QStringLiteral("Pa"), {208, 372, 30, 22});
    addLabel(1178, QStringLiteral("Calib. current"), {16, 398, 90, 22});
    addEdit(1179, {108, 398, 96, 22});
    addLabel(1197, QStringLiteral("A"), {208, 398, 20, 22});
    addGroup(1764, {}, {234, 306, 182, 124});
    addLabel(1229, QStringLiteral("Mass number"), {242, 346, 90, 22});
    addEdit(1230, {336, 346, 40, 22});
    addSpin(1231, 1230, {376, 346, 16, 22});
    addLabel(1232, QStringLiteral("Gain"), {242, 372, 90, 22});
    addEdit(1233, {336, 372, 60, 22});

    // Buttons.
    const int bottom = height() - 34;
    auto addButton = [this](int id, const QString& text, const QRect& r) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(idName(id));
        b->setGeometry(r);
        b->setAutoDefault(false);
        controls_[id] = b;
        return b;
    };
    addButton(ID_APPLY, QStringLiteral("Apply"), {width() - 244, bottom, 74, 26});
    addButton(1, QStringLiteral("Save"), {width() - 164, bottom, 74, 26})->setDefault(true);
    addButton(2, QStringLiteral("Cancel"), {width() - 84, bottom, 74, 26});
}

QWidget* CDlgRcpEdit::control(int id) const
{
    const auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}
QLineEdit* CDlgRcpEdit::edit(int id) const { return qobject_cast<QLineEdit*>(control(id)); }
QCheckBox* CDlgRcpEdit::check(int id) const { return qobject_cast<QCheckBox*>(control(id)); }
QRadioButton* CDlgRcpEdit::radio(int id) const { return qobject_cast<QRadioButton*>(control(id)); }
SpinButton* CDlgRcpEdit::spin(int id) const { return qobject_cast<SpinButton*>(control(id)); }
QComboBox* CDlgRcpEdit::combo(int id) const { return qobject_cast<QComboBox*>(control(id)); }
QPushButton* CDlgRcpEdit::button(int id) const { return qobject_cast<QPushButton*>(control(id)); }

int CDlgRcpEdit::channelCheckId(int ch) const
{
    static const int first[5] = {1047, 1050, 1054, 1058, 1062};
    return ch <= 5 ? first[ch - 1] : 1090 + 4 * (ch - 6);
}
int CDlgRcpEdit::channelEditId(int ch) const
{
    static const int first[5] = {1045, 1051, 1055, 1059, 1063};
    return ch <= 5 ? first[ch - 1] : 1091 + 4 * (ch - 6);
}
int CDlgRcpEdit::channelSpinId(int ch) const
{
    static const int first[5] = {1048, 1052, 1056, 1060, 1064};
    return ch <= 5 ? first[ch - 1] : 1092 + 4 * (ch - 6);
}

const std::vector<int>& CDlgRcpEdit::radioIds(int firstId) const
{
    static const std::vector<int> none;
    const auto it = groupIds_.find(firstId);
    return it == groupIds_.end() ? none : it->second;
}

int CDlgRcpEdit::radioValue(int firstId) const
{
    const auto it = groups_.find(firstId);
    return it == groups_.end() ? -1 : it->second->checkedId();
}

void CDlgRcpEdit::setRadioValue(int firstId, int value)
{
    const auto it = groups_.find(firstId);
    if (it == groups_.end())
        return;
    QButtonGroup* g = it->second;
    if (QAbstractButton* b = g->button(value)) {
        b->setChecked(true);
        return;
    }
    // No selection: the group lets go of its button for a moment.
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(false);
    g->setExclusive(true);
}

void CDlgRcpEdit::showIds(std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        if (QWidget* w = control(id))
            w->setVisible(on);
}

void CDlgRcpEdit::enableIds(std::initializer_list<int> ids, bool on)
{
    for (int id : ids)
        if (QWidget* w = control(id))
            w->setEnabled(on);
}

void CDlgRcpEdit::setReadOnlyEdit(int id, bool readOnly)
{
    if (QLineEdit* e = edit(id))
        e->setReadOnly(readOnly);
}
