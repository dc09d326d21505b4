#include "displaysettings/gui/display_pages.h"

#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_units.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QRadioButton>
#include <QTimeEdit>

namespace ztx {

namespace {

QString id(int n)
{
    return QStringLiteral("id_%1").arg(n);
}

QDateTime local(const CTime& t)
{
    return QDateTime::fromSecsSinceEpoch(t.GetTime());
}

CTime timeOf(const QDateTime& t)
{
    return CTime(t.toSecsSinceEpoch());
}

} // namespace

// ---------------------------------------------------------------- Date && Time

CPPageDateTime::CPPageDateTime(const DateTimePageFields& values)
    : PropertyPage(QStringLiteral("Date && Time")), values_(values)
{
    setMinimumSize(dlu(210, 154));
}

void CPPageDateTime::CreateControls()
{
    date_ = placeControl(new QDateEdit, this, id(1096), 20, 20, 70, 14);
    date_->setAccessibleName(QStringLiteral("DateTimePicker1"));
    time_ = placeControl(new QTimeEdit, this, id(1097), 100, 20, 60, 14);
    time_->setAccessibleName(QStringLiteral("DateTimePicker2"));
    latest_ = placeControl(new QCheckBox(QStringLiteral("Latest")), this, id(1245), 20, 44, 50, 10);
    for (QDateTimeEdit* e : {static_cast<QDateTimeEdit*>(date_), static_cast<QDateTimeEdit*>(time_)})
        e->setTimeSpec(Qt::LocalTime);
    connect(date_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!loading_)
            OnDateChange();
    });
    connect(time_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!loading_)
            OnTimeChange();
    });
    connect(latest_, &QCheckBox::clicked, this, [this] { SetModified(true); });
}

void CPPageDateTime::load()
{
    ++loading_;
    date_->setDateTime(local(values_.date));
    time_->setDateTime(local(values_.time));
    latest_->setChecked(values_.latest);
    --loading_;
}

void CPPageDateTime::OnInitDialog()
{
    ++loading_;
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    if (values_.count > 0) {
        for (QDateTimeEdit* e : {static_cast<QDateTimeEdit*>(date_), static_cast<QDateTimeEdit*>(time_)})
            e->setDateTimeRange(local(values_.first), local(values_.last));
    } else {
        date_->setEnabled(false);
        time_->setEnabled(false);
    }
    --loading_;
    load();
}

bool CPPageDateTime::OnKillActive()
{
    values_.time = timeOf(time_->dateTime());
    values_.date = timeOf(date_->dateTime());
    values_.latest = latest_->isChecked();
    return true;
}

void CPPageDateTime::OnDateChange()
{
    OnKillActive();
    values_.time = values_.date;
    load();
    SetModified(true);
    latest_->setChecked(false);
}

void CPPageDateTime::OnTimeChange()
{
    OnKillActive();
    values_.date = values_.time;
    load();
    SetModified(true);
    latest_->setChecked(false);
}

// ---------------------------------------------------------------- Trend

CPPageScanTrend::CPPageScanTrend(const ScanTrendPageFields& values)
    : PropertyPage(QStringLiteral("Trend")), values_(values)
{
    setMinimumSize(dlu(237, 184));
}

void CPPageScanTrend::CreateControls()
{
    show_ = placeControl(new QCheckBox(QStringLiteral("Show")), this, id(1403), 5, 6, 38, 10);
    connect(show_, &QCheckBox::clicked, this, [this] { OnShow(); });
    placeControl(new QGroupBox(QStringLiteral("Width of display")), this, QString(), 11, 27, 214, 26);
    placeControl(new QGroupBox(QStringLiteral("Sub Data")), this, QString(), 11, 65, 214, 23);
    struct Radio
    {
        int id;
        const char* text;
        int x, y, w;
    };
    // In index order, which is the tab order: 1/1 stands rightmost.
    const Radio widths[] = {{1046, "1/&1(TrendOnly)", 156, 37, 64},
                            {1027, "1/&2", 22, 37, 26},
                            {1028, "1/&3", 56, 37, 26},
                            {1044, "1/&4", 90, 37, 26},
                            {1045, "1/&5", 124, 37, 26}};
    const Radio subs[] = {{1420, "None", 19, 76, 32},
                          {1421, "Total pres.", 69, 76, 47},
                          {1422, "Analog ch1", 119, 76, 47},
                          {1423, "Analog ch2", 169, 76, 52}};
    auto make = [this](const Radio& r, QButtonGroup* group, std::vector<QAbstractButton*>& into) {
        auto* b = placeControl(new QRadioButton(QString::fromLatin1(r.text)), this, id(r.id), r.x, r.y, r.w, 10);
        group->addButton(b);
        into.push_back(b);
        connect(b, &QAbstractButton::clicked, this, [this] { SetModified(true); });
    };
    auto* widthGroup = new QButtonGroup(this);
    for (const Radio& r : widths)
        make(r, widthGroup, width_);
    auto* subGroup = new QButtonGroup(this);
    for (const Radio& r : subs)
        make(r, subGroup, sub_);
    QWidget* previous = show_;
    for (auto* group : {&width_, &sub_})
        for (QAbstractButton* b : *group) {
            setTabOrder(previous, b);
            previous = b;
        }
}

void CPPageScanTrend::OnInitDialog()
{
    show_->setChecked(values_.show != 0);
    checkRadioGroup(width_, values_.width);
    checkRadioGroup(sub_, values_.subData);
    OnShow();
}

bool CPPageScanTrend::OnKillActive()
{
    values_.show = show_->isChecked() ? 1 : 0;
    values_.width = radioGroupIndex(width_, values_.width);
    values_.subData = radioGroupIndex(sub_, values_.subData);
    return true;
}

void CPPageScanTrend::OnShow()
{
    SetModified(true);
    const bool s = show_->isChecked();
    for (QAbstractButton* b : width_)
        b->setEnabled(s);
    sub_[0]->setEnabled(s);
    for (size_t g = 0; g < 3; ++g)
        sub_[g + 1]->setEnabled(s && values_.present[g] != 0);
}

} // namespace ztx
