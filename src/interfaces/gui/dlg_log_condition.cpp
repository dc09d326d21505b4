#include "interfaces/gui/dlg_log_condition.h"

#include "interfaces/log_settings.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_font.h"
#include "platform/gui/message_service.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ztx {

namespace {

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

const LogGroupIds kSensorIds{1551, 1552, 1553, 1555, 1554, 1557, 1558, "Sensor"};
const LogGroupIds kHostIds{1556, 1560, 1559, 1561, 1562, 1563, 1564, "HOST"};
const LogGroupIds kEdpmsIds{1581, 1582, 1585, 1583, 1586, 1587, 1584, "EDPMS"};

// Each group is 74 dialog units high, the first at the top.
constexpr int kGroupTop = 7;
constexpr int kGroupHeight = 74;

} // namespace

CDlgLogConditionBase::CDlgLogConditionBase(int templateId, int width, int height, std::vector<LogGroupIds> groups,
                                           QWidget* parent)
    : QDialog(parent)
{
    setObjectName(idName(templateId));
    setWindowTitle(QStringLiteral("Set of communication log file"));
    setFont(dialogFont());
    setFixedSize(dlu(width, height));
    int top = kGroupTop;
    for (const LogGroupIds& ids : groups) {
        Controls c{ids, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        placeControl(new QGroupBox(QString::fromLatin1(ids.caption)), this, idName(ids.group), 7, top, width - 14,
                     kGroupHeight - 4);
        c.save = placeControl(new QRadioButton(QStringLiteral("Log Save")), this, idName(ids.save), 18, top + 13, 60,
                              10);
        c.noSave = placeControl(new QRadioButton(QStringLiteral("Log NoSave")), this, idName(ids.noSave), 90,
                                top + 13, 60, 10);
        auto* radios = new QButtonGroup(this);
        radios->addButton(c.save);
        radios->addButton(c.noSave);
        c.label = placeControl(new QLabel(QStringLiteral("The maximum capacity of log folder :")), this,
                               idName(ids.label), 18, top + 30, 130, 8);
        c.edit = placeControl(new QLineEdit, this, idName(ids.edit), 18, top + 41, 80, 13);
        c.edit->setMaxLength(20);
        c.mb = placeControl(new QLabel(QStringLiteral("MB")), this, idName(ids.mb), 102, top + 43, 20, 8);
        c.range = placeControl(new QLabel(QStringLiteral("( Range of setting : ### - ### MB )")), this,
                               idName(ids.range), 18, top + 58, width - 36, 8);
        controls_.push_back(c);
        const Controls copy = c;
        connect(c.save, &QRadioButton::clicked, this, [this, copy] { enableGroup(copy); });
        connect(c.noSave, &QRadioButton::clicked, this, [this, copy] { enableGroup(copy); });
        top += kGroupHeight;
    }
    const int buttons = height - 21;
    auto* ok = placeControl(new QPushButton(QStringLiteral("OK")), this, idName(1), width / 2 - 60, buttons, 50, 14);
    auto* cancel =
        placeControl(new QPushButton(QStringLiteral("Cancel")), this, idName(2), width / 2 + 10, buttons, 50, 14);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDlgLogConditionBase::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* CDlgLogConditionBase::sizeEdit(int group) const
{
    return group >= 0 && size_t(group) < controls_.size() ? controls_[size_t(group)].edit : nullptr;
}

QRadioButton* CDlgLogConditionBase::saveRadio(int group, bool save) const
{
    if (group < 0 || size_t(group) >= controls_.size())
        return nullptr;
    return save ? controls_[size_t(group)].save : controls_[size_t(group)].noSave;
}

void CDlgLogConditionBase::enableGroup(const Controls& c)
{
    const bool on = c.save->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(c.label), static_cast<QWidget*>(c.edit), static_cast<QWidget*>(c.mb),
                       static_cast<QWidget*>(c.range)})
        w->setEnabled(on);
}

bool CDlgLogConditionBase::OnInitDialog()
{
    for (size_t g = 0; g < controls_.size(); ++g) {
        const LogGroupFields& f = fields(g);
        const Controls& c = controls_[g];
        c.edit->setText(f.size);
        c.range->setText(f.range);
        c.save->setChecked(f.save == 1);
        c.noSave->setChecked(f.save == 0);
        enableGroup(c);
    }
    return true;
}

void CDlgLogConditionBase::OnOK()
{
    for (size_t g = 0; g < controls_.size(); ++g) {
        const Controls& c = controls_[g];
        const double opening = fields(g).opening;
        switch (checkLogSize(c.edit->text(), opening, m_DiskCheckFailed != 0, m_Lower, m_Upper)) {
        case LogSizeVerdict::Unchanged:
        case LogSizeVerdict::Accepted: break;
        case LogSizeVerdict::Ask:
            if (MessageBox(QString::fromLatin1(kLogSizeQuestion), MB_YESNO | MB_ICONEXCLAMATION,
                           QString::fromLatin1(kLogSizeQuestionCaption))
                != IDYES)
                c.edit->setText(openingSizeText(opening));
            break;
        case LogSizeVerdict::Refused:
            MessageBox(QString::fromLatin1(kLogSizeError), MB_OK | MB_ICONEXCLAMATION,
                       QString::fromLatin1(kLogSizeErrorCaption));
            c.edit->setFocus();
            c.edit->selectAll();
            return;
        }
    }
    for (size_t g = 0; g < controls_.size(); ++g) {
        LogGroupFields& f = fields(g);
        const Controls& c = controls_[g];
        f.size = c.edit->text();
        f.save = c.save->isChecked() ? 1 : c.noSave->isChecked() ? 0 : f.save;
    }
    QDialog::accept();
}

CDlgLogCondition::CDlgLogCondition(QWidget* parent) : CDlgLogConditionBase(IDD, 240, 127, {kSensorIds}, parent) {}

CDlgLogCondition2::CDlgLogCondition2(QWidget* parent)
    : CDlgLogConditionBase(IDD, 240, 193, {kSensorIds, kHostIds}, parent)
{}

CDlgLogCondition3::CDlgLogCondition3(QWidget* parent)
    : CDlgLogConditionBase(IDD, 237, 194, {kSensorIds, kEdpmsIds}, parent)
{}

} // namespace ztx
