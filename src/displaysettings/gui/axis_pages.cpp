#include "displaysettings/gui/display_pages.h"

#include "platform/data_exchange.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/message_service.h"
#include "platform/gui/spin_button.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <climits>

namespace ztx {

namespace {

QString id(int n)
{
    return QStringLiteral("id_%1").arg(n);
}

QLineEdit* numberEdit(bool sign)
{
    auto* e = new QLineEdit;
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(sign ? QStringLiteral("-?[0-9]*") : QStringLiteral("[0-9]*")), e));
    return e;
}

// The pages' own checks: their box, then the page stays.
bool refuseOnPage(const std::optional<QString>& message)
{
    if (!message)
        return true;
    MessageBox(*message, MB_OK | MB_ICONINFORMATION | MB_TASKMODAL, QString::fromLatin1(kDisplaySettingCaption));
    return false;
}

// An integer edit without limits of its own (the exponents, the m/z range):
// "Enter an integer." for what is no integer.
bool exchangeAnyInteger(QLineEdit* edit, qint32& value)
{
    return exchangeIntegerEdit(edit, INT_MIN, INT_MAX, value);
}

} // namespace

YAxisPage::YAxisPage(const QString& caption, const SheetUnits& units, Traits traits)
    : PropertyPage(caption), units_(units), traits_(traits)
{
    setMinimumSize(dlu(210, 154));
}

void YAxisPage::CreateControls()
{
    const int top = traits_.show ? 22 : 8;
    if (traits_.show) {
        show_ = placeControl(new QCheckBox(QStringLiteral("Show")), this, id(1064), 10, 6, 50, 10);
        connect(show_, &QCheckBox::clicked, this, [this] { OnShow(); });
    }
    maxLabel_ = placeControl(new QLabel(QStringLiteral("Max of Y axis")), this, id(1067), 14, top + 2, 52, 8);
    minLabel_ = placeControl(new QLabel(QStringLiteral("Min of Y axis")), this, id(1068), 14, top + 22, 52, 8);
    // Max mantissa, max exponent, min mantissa, min exponent with their arrows.
    const int edits[4] = {1051, 1052, 1055, 1057};
    const int spins[4] = {1053, 1054, 1056, 1058};
    for (int i = 0; i < 4; ++i) {
        const bool exponent = i % 2 == 1;
        const int x = exponent ? 128 : 72;
        const int y = top + (i < 2 ? 0 : 20);
        edit_[i] = placeControl(numberEdit(exponent), this, id(edits[i]), x, y, 24, 12);
        if (exponent)
            placeControl(new QLabel(QStringLiteral("x 10^")), this, QString(), 108, y + 2, 19, 8);
        spin_[size_t(i)] = placeControl(new SpinButton(edit_[i]), this, id(spins[i]), x + 24, y, 10, 12);
        spin_[size_t(i)]->setArrowKeys(true);
        connect(edit_[i], &QLineEdit::textChanged, this, [this] { changed(); });
    }
    scaleGroup_ = placeControl(new QGroupBox(QStringLiteral("Scale of Y axis")), this, id(1066), 10, top + 40, 156, 26);
    auto* log = placeControl(new QRadioButton(QStringLiteral("L&OG")), this, id(1028), 22, top + 52, 40, 10);
    auto* linear = placeControl(new QRadioButton(QStringLiteral("L&INEAR")), this, id(1029), 80, top + 52, 50, 10);
    auto* group = new QButtonGroup(this);
    scale_ = {log, linear};
    for (QAbstractButton* b : scale_) {
        group->addButton(b);
        connect(b, &QAbstractButton::clicked, this, [this] { changed(); });
    }
    if (traits_.massRange) {
        const int y = top + 74;
        placeControl(new QGroupBox(QStringLiteral("Range of display mass number")), this, QString(), 10, y, 156, 30);
        placeControl(new QLabel(QStringLiteral("Min")), this, QString(), 20, y + 14, 16, 8);
        placeControl(new QLabel(QStringLiteral("Max")), this, QString(), 90, y + 14, 16, 8);
        const int massEdits[2] = {1059, 1060};
        const int massSpins[2] = {1061, 1062};
        for (int i = 0; i < 2; ++i) {
            const int x = i == 0 ? 38 : 108;
            massEdit_[i] = placeControl(numberEdit(false), this, id(massEdits[i]), x, y + 12, 30, 12);
            massSpin_[size_t(i)] =
                placeControl(new SpinButton(massEdit_[i]), this, id(massSpins[i]), x + 30, y + 12, 10, 12);
            massSpin_[size_t(i)]->setArrowKeys(true);
            connect(massEdit_[i], &QLineEdit::textChanged, this, [this] { changed(); });
        }
        // Each arrow's range follows the other arrow's position, never
        // typed text.
        connect(massSpin_[0], &SpinButton::scrolled, this, [this] {
            massSpin_[1]->setRange(massSpin_[0]->position(), massRange().highest);
            changed();
        });
        connect(massSpin_[1], &SpinButton::scrolled, this, [this] {
            massSpin_[0]->setRange(massRange().lowest, massSpin_[1]->position());
            changed();
        });
    }
    for (SpinButton* s : spin_)
        connect(s, &SpinButton::scrolled, this, [this] { changed(); });
}

std::vector<QWidget*> YAxisPage::axisControls() const
{
    std::vector<QWidget*> out{maxLabel_, minLabel_, scaleGroup_};
    for (QLineEdit* e : edit_)
        out.push_back(e);
    for (SpinButton* s : spin_)
        out.push_back(s);
    for (QAbstractButton* b : scale_)
        out.push_back(b);
    return out;
}

void YAxisPage::load()
{
    ++loading_;
    const AxisPageFields& f = axisFields();
    const int values[4] = {f.axis.maxMantissa, f.axis.maxExponent, f.axis.minMantissa, f.axis.minExponent};
    for (int i = 0; i < 4; ++i) {
        spin_[size_t(i)]->setPosition(values[i]);
        edit_[i]->setText(QString::number(values[i]));
    }
    checkRadioGroup(scale_, f.logRadio);
    if (show_)
        show_->setChecked(extraFields() && extraFields()->show);
    if (traits_.massRange) {
        const MassRangeFields m = massRange();
        massSpin_[0]->setRange(m.lowest, *m.last);
        massSpin_[1]->setRange(*m.first, m.highest);
        const int v[2] = {*m.first, *m.last};
        for (int i = 0; i < 2; ++i) {
            massSpin_[size_t(i)]->setPosition(v[i]);
            massEdit_[i]->setText(QString::number(v[i]));
        }
    }
    --loading_;
}

void YAxisPage::OnInitDialog()
{
    ExponentInputs in;
    in.pressureUnit = units_.pressureUnit;
    in.gaugeKind = units_.gaugeKind;
    in.unitKind = units_.valueSet;
    in.ppRatio = ppRatio();
    in.analogType = analogType();
    in.mode = extraFields() ? extraFields()->kind : 0;
    range_ = ztx::exponentRange(traits_.rule, in);
    for (int i = 0; i < 4; ++i) {
        if (i % 2 == 1)
            spin_[size_t(i)]->setRange(range_.low, range_.high);
        else
            spin_[size_t(i)]->setRange(1, 9);
    }
    load();
    if (show_)
        show_->setEnabled(extraFields()->present || ppRatio());
    applyEnabling();
}

void YAxisPage::OnSetActive()
{
    applyEnabling();
}

void YAxisPage::applyEnabling()
{
    const ExtraGraphPageFields* extra = extraFields();
    if (!extra || !show_)
        return;
    bool axisOn = show_->isChecked();
    if (extra->kind == 1 && scanTrend && scanTrend->values().show) {
        show_->setEnabled(false);
        axisOn = scanTrend->values().subData == traits_.subData;
    } else if (extra->kind == 1) {
        show_->setEnabled(true);
    }
    for (QWidget* w : axisControls())
        w->setEnabled(axisOn);
}

void YAxisPage::OnShow()
{
    applyEnabling();
    SetModified(true);
}

void YAxisPage::changed()
{
    if (!loading_)
        SetModified(true);
}

bool YAxisPage::OnKillActive()
{
    AxisPageFields f = axisFields();
    ExtraGraphPageFields* extra = extraFields();
    int show = extra ? extra->show : 0;
    if (show_ && traits_.showFirst)
        show = show_->isChecked() ? 1 : 0;
    int first = 0, last = 0;
    if (traits_.massRange) {
        if (!exchangeAnyInteger(massEdit_[0], first) || !exchangeAnyInteger(massEdit_[1], last))
            return false;
    }
    if (!exchangeIntegerEdit(edit_[2], 1, 9, f.axis.minMantissa) || !exchangeAnyInteger(edit_[3], f.axis.minExponent)
        || !exchangeIntegerEdit(edit_[0], 1, 9, f.axis.maxMantissa)
        || !exchangeAnyInteger(edit_[1], f.axis.maxExponent))
        return false;
    f.logRadio = radioGroupIndex(scale_, f.logRadio);
    if (show_ && !traits_.showFirst)
        show = show_->isChecked() ? 1 : 0;
    exchangeExtras();
    if (!refuseOnPage(validateYAxis(f.axis, range_)))
        return false;
    if (traits_.massRange) {
        const MassRangeFields m = massRange();
        if (!refuseOnPage(validateMassRange(first, last, m.lowest, m.highest)))
            return false;
        *m.first = first;
        *m.last = last;
    }
    axisFields() = f;
    if (extra)
        extra->show = show;
    return true;
}

// ---- the members

CPPagePeak::CPPagePeak(const PeakPageFields& values, const SheetUnits& units)
    : YAxisPage(QStringLiteral("X && Y axis"), units, {ExponentRule::Main, false, false, true, 0}), values_(values)
{}

YAxisPage::MassRangeFields CPPagePeak::massRange()
{
    return {&values_.firstMass, &values_.lastMass, values_.lowestMass, values_.highestMass};
}

CPPagePeak2::CPPagePeak2(const Peak2PageFields& values, const SheetUnits& units)
    : YAxisPage(QStringLiteral("X && Y axis"), units, {ExponentRule::Current, false, false, true, 0}), values_(values)
{}

YAxisPage::MassRangeFields CPPagePeak2::massRange()
{
    return {&values_.firstMass, &values_.lastMass, values_.lowestMass, values_.highestMass};
}

CPPageCalib::CPPageCalib(const CalibPageFields& values, const SheetUnits& units)
    : YAxisPage(QStringLiteral("Y axis"), units, {ExponentRule::Current, false, false, false, 0}), values_(values)
{}

CPPageTotal::CPPageTotal(const TotalPageFields& values, const SheetUnits& units)
    : YAxisPage(QStringLiteral("Total pressure"), units, {ExponentRule::Pressure, true, false, false, 1}),
      values_(values)
{}

void CPPageTotal::OnInitDialog()
{
    YAxisPage::OnInitDialog();
    // The page reports itself changed as soon as it exists.
    OnShow();
}

bool AnalogAxisPage::ppRatio() const
{
    return const_cast<AnalogAxisPage*>(this)->analogFields().title.startsWith(QLatin1String("PP-Ratio"));
}

int AnalogAxisPage::analogType() const
{
    return const_cast<AnalogAxisPage*>(this)->analogFields().analogType;
}

CPPageAnalog1::CPPageAnalog1(const Analog1PageFields& values, const SheetUnits& units)
    : AnalogAxisPage(QStringLiteral("Analog ch1"), units, {ExponentRule::Analog, true, false, false, 2}),
      values_(values)
{}

CPPageAnalog2::CPPageAnalog2(const Analog2PageFields& values, const SheetUnits& units)
    : AnalogAxisPage(QStringLiteral("Analog ch2"), units, {ExponentRule::Analog, true, true, false, 3}), values_(values)
{}

} // namespace ztx
