#include "displaysettings/gui/display_pages.h"

#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_units.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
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

void MomentPickers::create(QWidget* page, int dateId, QRect dateAt, int timeId, QRect timeAt)
{
    date = placeControl(new QDateEdit, page, id(dateId), dateAt.x(), dateAt.y(), dateAt.width(), dateAt.height());
    time = placeControl(new QTimeEdit, page, id(timeId), timeAt.x(), timeAt.y(), timeAt.width(), timeAt.height());
    date->setAccessibleName(QStringLiteral("DateTimePicker1"));
    time->setAccessibleName(QStringLiteral("DateTimePicker2"));
    for (QDateTimeEdit* e : {static_cast<QDateTimeEdit*>(date), static_cast<QDateTimeEdit*>(time)})
        e->setTimeSpec(Qt::LocalTime);
    time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
}

void MomentPickers::onChange(QObject* page, const int& loading, const std::function<void()>& onDate,
                             const std::function<void()>& onTime)
{
    const int* held = &loading;
    QObject::connect(date, &QDateTimeEdit::dateTimeChanged, page, [held, onDate] {
        if (!*held)
            onDate();
    });
    QObject::connect(time, &QDateTimeEdit::dateTimeChanged, page, [held, onTime] {
        if (!*held)
            onTime();
    });
}

void MomentPickers::limit(const DateTimePickers& v)
{
    for (QDateTimeEdit* e : {static_cast<QDateTimeEdit*>(date), static_cast<QDateTimeEdit*>(time)}) {
        if (v.count > 0)
            e->setDateTimeRange(local(v.first), local(v.last));
        else
            e->setEnabled(false);
    }
}

void MomentPickers::load(const DateTimePickers& v)
{
    date->setDateTime(local(v.date));
    time->setDateTime(local(v.time));
}

void MomentPickers::save(DateTimePickers& v) const
{
    v.time = timeOf(time->dateTime());
    v.date = timeOf(date->dateTime());
}

void CPPageDateTime::CreateControls()
{
    pickers_.create(this, 1096, QRect(20, 20, 70, 14), 1097, QRect(100, 20, 60, 14));
    latest_ = placeControl(new QCheckBox(QStringLiteral("Latest")), this, id(1245), 20, 44, 50, 10);
    pickers_.onChange(
        this, loading_, [this] { OnDateChange(); }, [this] { OnTimeChange(); });
    connect(latest_, &QCheckBox::clicked, this, [this] { SetModified(true); });
}

void CPPageDateTime::load()
{
    ++loading_;
    pickers_.load(values_);
    latest_->setChecked(values_.latest);
    --loading_;
}

void CPPageDateTime::OnInitDialog()
{
    ++loading_;
    pickers_.limit(values_);
    --loading_;
    load();
}

bool CPPageDateTime::OnKillActive()
{
    pickers_.save(values_);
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

// ---------------------------------------------------------------- X && Y axis of a trend

CPPageTrend1::CPPageTrend1(const Trend1PageFields& values, const SheetUnits& units)
    : YAxisPage(QStringLiteral("X && Y axis"), units, {ExponentRule::Main, false, false, false, 0}), values_(values)
{}

void CPPageTrend1::CreateControls()
{
    YAxisPage::CreateControls();
    placeControl(new QLabel(QStringLiteral("Width of display")), this, QString(), 14, 80, 56, 8);
    width_ = placeControl(new QComboBox, this, id(1071), 72, 77, 60, 13);
    for (const char* item : {"30sec", "1min", "2min", "5min", "10min", "15min", "30min", "1hour", "2hours", "5hours",
                             "10hours", "1day", "3days", "7days"})
        width_->addItem(QString::fromLatin1(item));
    numeric_ = placeControl(new QCheckBox(QStringLiteral("Numeric display")), this, id(1230), 14, 96, 70, 10);
    placeControl(new QLabel(QStringLiteral("Left end")), this, QString(), 14, 114, 56, 8);
    pickers_.create(this, 1070, QRect(72, 112, 64, 14), 1072, QRect(140, 112, 50, 14));
    latest_ = placeControl(new QCheckBox(QStringLiteral("Latest")), this, id(1245), 72, 130, 50, 10);
    // Only a pick of the operator's changes the span: an index beyond the
    // items stays unless one is picked.
    connect(width_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            values_.span = index;
        SetModified(true);
    });
    connect(numeric_, &QCheckBox::clicked, this, [this] { SetModified(true); });
    connect(latest_, &QCheckBox::clicked, this, [this] {
        SetModified(true);
        values_.timeChanged = true;
    });
    pickers_.onChange(
        this, loadingPickers_, [this] { OnDateChange(); }, [this] { OnTimeChange(); });
}

void CPPageTrend1::OnInitDialog()
{
    ++loadingPickers_;
    YAxisPage::OnInitDialog();
    width_->setCurrentIndex(values_.span >= 0 && values_.span < width_->count() ? values_.span : -1);
    numeric_->setChecked(values_.numeric != 0);
    latest_->setChecked(values_.time.latest);
    pickers_.limit(values_.time);
    pickers_.load(values_.time);
    --loadingPickers_;
    values_.timeChanged = false;
}

void CPPageTrend1::exchangeExtras()
{
    values_.numeric = numeric_->isChecked() ? 1 : 0;
    pickers_.save(values_.time);
    values_.time.latest = latest_->isChecked();
}

void CPPageTrend1::pickerChanged(bool fromDate)
{
    // The full save may refuse the axis; the moment is taken all the same.
    OnKillActive();
    pickers_.save(values_.time);
    if (fromDate)
        values_.time.time = values_.time.date;
    else
        values_.time.date = values_.time.time;
    ++loadingPickers_;
    pickers_.load(values_.time);
    --loadingPickers_;
    latest_->setChecked(false);
    values_.time.latest = false;
    SetModified(true);
    values_.timeChanged = true;
}

void CPPageTrend1::OnDateChange()
{
    pickerChanged(true);
}

void CPPageTrend1::OnTimeChange()
{
    pickerChanged(false);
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
