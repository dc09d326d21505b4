#include "displaysettings/gui/display_pages.h"

#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/exchange_box.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>

namespace ztx {

namespace {

QString id(int n)
{
    return QStringLiteral("id_%1").arg(n);
}

QString chText(int k)
{
    return QStringLiteral("Ch%1").arg(k + 1);
}

// The colour page's control ids by channel: box, mass label, "B", "SP".
struct Trend2Ids
{
    int box, mass, bold, mark;
};
constexpr Trend2Ids kTrend2Ids[CPPageTrend2::kChannels] = {
    {1090, 1086, 1421, 1091}, {1065, 1047, 1422, 1087}, {1066, 1048, 1423, 1089}, {1067, 1088, 1424, 1092},
    {1068, 1050, 1425, 1093}, {1069, 1051, 1426, 1094}, {1070, 1052, 1427, 1095}, {1071, 1053, 1428, 1096},
    {1072, 1054, 1429, 1097}, {1073, 1055, 1430, 1098}, {1074, 1056, 1431, 1099}, {1075, 1057, 1432, 1100},
    {1076, 1058, 1433, 1101}, {1077, 1059, 1434, 1102}, {1078, 1060, 1435, 1103}, {1079, 1061, 1436, 1104},
    {1080, 1062, 1437, 1105}, {1081, 1063, 1438, 1106}, {1083, 1082, 1439, 1107}, {1085, 1084, 1440, 1108},
};

// The bar page's mass labels by channel (the bar boxes are 1064 + k).
constexpr int kBarMassIds[20] = {1427, 1050, 1051, 1052, 1053, 1428, 1054, 1055, 1056, 1057,
                                 1429, 1058, 1059, 1060, 1061, 1430, 1062, 1063, 1087, 1088};

// The colours in swatch order: Ch1..Ch20, then the page's other six.
constexpr COLORREF Trend2PageFields::*kTrend2Others[6] = {&Trend2PageFields::total,   &Trend2PageFields::analog1,
                                                          &Trend2PageFields::analog2, &Trend2PageFields::back,
                                                          &Trend2PageFields::grid,    &Trend2PageFields::mark};

QCheckBox* boxWithoutText(QWidget* page, int n, int x, int y)
{
    auto* b = placeControl(new QCheckBox, page, id(n), x, y, 8, 10);
    b->setEnabled(false);
    return b;
}

} // namespace

// ---------------------------------------------------------------- Color

CPPageTrend2::CPPageTrend2(const Trend2PageFields& values, bool ratio1, bool ratio2)
    : PropertyPage(QStringLiteral("Color")), values_(values)
{
    setMinimumSize(dlu(274, 189));
    values_.changed = false;
    for (int k = 0; k < kChannels; ++k)
        colours_[size_t(k)] = values_.ch[size_t(k)];
    for (size_t j = 0; j < 6; ++j)
        colours_[size_t(kChannels) + j] = values_.*kTrend2Others[j];
    analogLabels_ = {ratio1 ? QStringLiteral("PP-Ratio1") : QStringLiteral("Analog ch1"),
                     ratio2 ? QStringLiteral("PP-Ratio2") : QStringLiteral("Analog ch2")};
}

Trend2PageFields CPPageTrend2::record() const
{
    Trend2PageFields r = values_;
    for (int k = 0; k < kChannels; ++k)
        r.ch[size_t(k)] = colours_[size_t(k)];
    for (size_t j = 0; j < 6; ++j)
        r.*kTrend2Others[j] = colours_[size_t(kChannels) + j];
    return r;
}

void CPPageTrend2::CreateControls()
{
    for (int half = 0; half < 2; ++half) {
        const int dx = half == 0 ? 0 : 98;
        const int headY = half == 0 ? 1 : 0;
        placeControl(new QLabel(QStringLiteral("B")), this, QString(), half == 0 ? 76 : 173, headY, 8, 8);
        placeControl(new QLabel(QStringLiteral("SP")), this, QString(), half == 0 ? 87 : 183, headY, 12, 8);
        for (int r = 0; r < 10; ++r) {
            const int k = 10 * half + r;
            const Trend2Ids& ids = kTrend2Ids[k];
            const int y = 9 + 18 * r;
            // The box reaches up to its mass label: the fallback font is
            // wider than the one the template was laid out for.
            channel_[size_t(k)] = placeControl(new QCheckBox(chText(k)), this, id(ids.box), 5 + dx, y, 33, 10);
            channel_[size_t(k)]->setEnabled(false);
            mass_[size_t(k)] =
                placeControl(new QLabel(QStringLiteral("Static")), this, id(ids.mass), 38 + dx, y, 14, 10);
            mass_[size_t(k)]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            mass_[size_t(k)]->setEnabled(false);
            bold_[size_t(k)] = boxWithoutText(this, ids.bold, half == 0 ? 75 : 172, y);
            mark_[size_t(k)] = boxWithoutText(this, ids.mark, half == 0 ? 86 : 183, y);
            connect(channel_[size_t(k)], &QCheckBox::clicked, this, [this, k] { OnChannelCheck(k); });
            connect(bold_[size_t(k)], &QCheckBox::clicked, this, [this, k] { OnBoldCheck(k); });
            connect(mark_[size_t(k)], &QCheckBox::clicked, this, [this, k] { OnMarkCheck(k); });
        }
    }
    const char* right[6] = {"T.P.", nullptr, nullptr, "Background", "Grid", "Mark"};
    for (int j = 0; j < 6; ++j) {
        const int y = 10 + 18 * j;
        if (j == 1 || j == 2)
            analogLabel_[size_t(j - 1)] =
                placeControl(new QLabel(j == 1 ? QStringLiteral("Analog ch1") : QStringLiteral("Analog ch2")), this,
                             id(j == 1 ? 1609 : 1610), 200, y, 47, 8);
        else
            placeControl(new QLabel(QString::fromLatin1(right[j])), this, QString(), 200, y, 47, 8);
    }
    auto* caption =
        placeControl(new QLabel(QStringLiteral("Width of line at printing")), this, QString(), 201, 122, 37, 28);
    caption->setWordWrap(true);
    width_ = placeControl(new QLineEdit, this, id(1247), 240, 128, 24, 13);
    // The width marks nothing: it is taken with the page's other values.
    width_->setAlignment(Qt::AlignRight);
    placeControl(new QLabel(QStringLiteral("Specify 0 to 10.")), this, QString(), 205, 152, 60, 8);
}

void CPPageTrend2::enableRow(int k, bool ticked)
{
    const Trend2PageFields::Channel& c = values_.channel[size_t(k)];
    const bool on = c.on != 0 && ticked;
    mass_[size_t(k)]->setEnabled(on);
    bold_[size_t(k)]->setEnabled(on);
    mark_[size_t(k)]->setEnabled(on && c.hasThresholds != 0);
}

void CPPageTrend2::OnInitDialog()
{
    rects_ = swatchColumn(80, 10, 14.0);
    for (const auto& column : {swatchColumn(226, 10, 14.0), swatchColumn(372, 6, 14.0)})
        rects_.insert(rects_.end(), column.begin(), column.end());
    for (int k = 0; k < kChannels; ++k) {
        const Trend2PageFields::Channel& c = values_.channel[size_t(k)];
        channel_[size_t(k)]->setEnabled(c.on != 0);
        enableRow(k, c.shown != 0);
        channel_[size_t(k)]->setChecked(c.shown != 0);
        mass_[size_t(k)]->setText(c.mass);
        mark_[size_t(k)]->setChecked(c.setPointLines != 0);
        bold_[size_t(k)]->setChecked(c.bold != 0);
    }
    width_->setText(QString::number(values_.printLineWidth));
    for (size_t i = 0; i < 2; ++i)
        analogLabel_[i]->setText(analogLabels_[i]);
    values_.changed = false;
}

bool CPPageTrend2::OnKillActive()
{
    // In the exchange's order: what precedes a refused width is taken.
    for (int k = 0; k < kChannels; ++k)
        values_.channel[size_t(k)].shown = channel_[size_t(k)]->isChecked() ? 1 : 0;
    if (!exchangeIntegerEdit(width_, 0, 10, values_.printLineWidth))
        return false;
    for (int k = 0; k < kChannels; ++k) {
        values_.channel[size_t(k)].setPointLines = mark_[size_t(k)]->isChecked() ? 1 : 0;
        values_.channel[size_t(k)].bold = bold_[size_t(k)]->isChecked() ? 1 : 0;
    }
    return true;
}

void CPPageTrend2::OnChannelCheck(int k)
{
    enableRow(k, channel_[size_t(k)]->isChecked());
    SetModified(true);
}

void CPPageTrend2::OnMarkCheck(int)
{
    SetModified(true);
}

void CPPageTrend2::OnBoldCheck(int)
{
    // A bold line is a wider pen: the pens are rebuilt.
    values_.changed = true;
    SetModified(true);
}

void CPPageTrend2::paintEvent(QPaintEvent* event)
{
    PropertyPage::paintEvent(event);
    paintSwatches(this, rects_, colours_);
}

void CPPageTrend2::mouseDoubleClickEvent(QMouseEvent* event)
{
    OnLButtonDblClk(event->position().toPoint());
    PropertyPage::mouseDoubleClickEvent(event);
}

void CPPageTrend2::OnLButtonDblClk(QPoint p)
{
    // A channel off in the recipe keeps its swatch: its colour can change.
    const int i = swatchAt(rects_, p);
    if (i >= 0 && pickColour(this, colours_[size_t(i)], values_.custom)) {
        values_.changed = true;
        SetModified(true);
    }
    repaint();
}

// ---------------------------------------------------------------- Bar

CPPageTrendBar::CPPageTrendBar(const TrendBarPageFields& values, bool ratio1, bool ratio2)
    : PropertyPage(QStringLiteral("Bar")), values_(values), ratio_{ratio1, ratio2}
{
    setMinimumSize(dlu(297, 157));
}

void CPPageTrendBar::CreateControls()
{
    show_ = placeControl(new QCheckBox(QStringLiteral("Show")), this, id(1426), 11, 12, 31, 10);
    connect(show_, &QCheckBox::clicked, this, [this] { OnShow(); });
    placeControl(new QGroupBox(QStringLiteral("Width of display")), this, QString(), 66, 8, 145, 25);
    auto* group = new QButtonGroup(this);
    const char* widths[4] = {"1/&2", "1/&3", "1/&4", "1/&5"};
    for (int i = 0; i < 4; ++i) {
        // Wider than the template's 23: the fallback font's texts fit.
        auto* b =
            placeControl(new QRadioButton(QString::fromLatin1(widths[i])), this, id(1431 + i), 75 + 35 * i, 18, 30, 10);
        group->addButton(b);
        width_.push_back(b);
    }
    const int columns[4] = {11, 68, 124, 180};
    for (int k = 0; k < 20; ++k) {
        const int x = columns[k / 5];
        const int y = 45 + 19 * (k % 5);
        ch_[size_t(k)] = placeControl(new QCheckBox(chText(k)), this, id(1064 + k), x, y, 32, 10);
        mass_[size_t(k)] =
            placeControl(new QLabel(QStringLiteral("Static")), this, id(kBarMassIds[k]), x + 32, y + 1, 18, 8);
    }
    const char* extras[3] = {"Total pres.", "Analog ch1", "Analog ch2"};
    for (int g = 0; g < 3; ++g)
        extra_[size_t(g)] =
            placeControl(new QCheckBox(QString::fromLatin1(extras[g])), this, id(1084 + g), 237, 45 + 19 * g, 58, 10);
    warning_ = placeControl(new QCheckBox(QStringLiteral("Pressure warning")), this, id(1624), 11, 139, 70, 10);
    std::vector<QAbstractButton*> marking(width_.begin(), width_.end());
    marking.insert(marking.end(), ch_.begin(), ch_.end());
    marking.insert(marking.end(), extra_.begin(), extra_.end());
    marking.push_back(warning_);
    for (QAbstractButton* b : marking)
        connect(b, &QAbstractButton::clicked, this, [this] { SetModified(true); });
}

int& CPPageTrendBar::extraFlag(int g)
{
    return g == 0 ? values_.total : g == 1 ? values_.analog1 : values_.analog2;
}

void CPPageTrendBar::load()
{
    show_->setChecked(values_.show != 0);
    checkRadioGroup(width_, values_.width);
    for (int k = 0; k < 20; ++k) {
        ch_[size_t(k)]->setChecked(values_.ch[size_t(k)] != 0);
        mass_[size_t(k)]->setText(values_.mass[size_t(k)]);
    }
    for (int g = 0; g < 3; ++g)
        extra_[size_t(g)]->setChecked(extraFlag(g) != 0);
    warning_->setChecked(values_.pressureWarning != 0);
}

void CPPageTrendBar::OnInitDialog()
{
    load();
    extra_[1]->setText(ratio_[0] ? QStringLiteral("PP-Ratio1") : QStringLiteral("Analog ch1"));
    extra_[2]->setText(ratio_[1] ? QStringLiteral("PP-Ratio2") : QStringLiteral("Analog ch2"));
}

bool CPPageTrendBar::OnKillActive()
{
    values_.show = show_->isChecked() ? 1 : 0;
    for (int k = 0; k < 20; ++k)
        values_.ch[size_t(k)] = ch_[size_t(k)]->isChecked() ? 1 : 0;
    for (int g = 0; g < 3; ++g)
        extraFlag(g) = extra_[size_t(g)]->isChecked() ? 1 : 0;
    values_.width = radioGroupIndex(width_, values_.width);
    values_.pressureWarning = warning_->isChecked() ? 1 : 0;
    return true;
}

bool CPPageTrendBar::pagePresent(int g) const
{
    if (g == 0)
        return values_.present[0] != 0;
    return values_.present[size_t(g)] != 0 || ratio_[size_t(g - 1)];
}

int CPPageTrendBar::pageShow(int g) const
{
    if (g == 0)
        return total ? total->values().show : 0;
    if (g == 1)
        return analog1 ? analog1->values().show : 0;
    return analog2 ? analog2->values().show : 0;
}

void CPPageTrendBar::applyEnabling()
{
    const bool s = show_->isChecked();
    for (QAbstractButton* b : width_)
        b->setEnabled(s);
    warning_->setEnabled(s);
    for (int k = 0; k < 20; ++k) {
        const bool on = s && color && color->shownFlag(k) != 0;
        ch_[size_t(k)]->setEnabled(on);
        mass_[size_t(k)]->setEnabled(on);
    }
    for (int g = 0; g < 3; ++g)
        extra_[size_t(g)]->setEnabled(s && pagePresent(g) && pageShow(g) != 0);
}

void CPPageTrendBar::OnSetActive()
{
    applyEnabling();
    // A graph whose page has Show cleared draws no bar.
    for (int g = 0; g < 3; ++g)
        if (pagePresent(g) && pageShow(g) == 0)
            extraFlag(g) = 0;
    load();
}

void CPPageTrendBar::OnShow()
{
    applyEnabling();
    SetModified(true);
}

} // namespace ztx
