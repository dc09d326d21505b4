// The pages of the display-setting sheets. Each page holds the launcher's
// record of its page as its values (`values()`): the sheet's opener fills
// it before the page is made, the page's exchange (OnKillActive, with its
// checks) moves the controls into it, and the opener reads it back after
// the run. A page never made keeps the opener's values.
//
// Loading the controls from the values marks nothing: the change handlers
// are held while the page loads them.
#pragma once

#include "displaysettings/axis_rules.h"
#include "displaysettings/gui/colour_swatches.h"
#include "platform/gui/property_sheet.h"
#include "view/display_launchers.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimeEdit;

namespace ztx {

class SpinButton;
class CPPageScanTrend;

// ---- the Y-axis pages

// One implementation for the seven axis pages; the members differ in the
// entry they edit, the Show check, the exponent rule and the m/z range.
class YAxisPage : public PropertyPage
{
    Q_OBJECT
public:
    void CreateControls() override;
    void OnInitDialog() override;
    bool OnKillActive() override;
    void OnSetActive() override;

    ExponentRange exponentRange() const { return range_; }
    QLineEdit* maxMantissaEdit() const { return edit_[0]; }
    QLineEdit* maxExponentEdit() const { return edit_[1]; }
    QLineEdit* minMantissaEdit() const { return edit_[2]; }
    QLineEdit* minExponentEdit() const { return edit_[3]; }
    SpinButton* spin(int i) const { return spin_[size_t(i)]; }
    QCheckBox* showBox() const { return show_; }
    // The axis controls the enabling rule switches.
    std::vector<QWidget*> axisControls() const;

protected:
    struct Traits
    {
        ExponentRule rule = ExponentRule::Main;
        bool show = false;      // the page has its Show check
        bool showFirst = false; // Show is exchanged before the values
        bool massRange = false; // the displayed m/z range
        int subData = 0;        // the Scan window's sub data that selects this graph
    };
    YAxisPage(const QString& caption, const SheetUnits& units, Traits traits);

    virtual AxisPageFields& axisFields() = 0;
    // The total-pressure and analog pages' extra fields; nothing elsewhere.
    virtual ExtraGraphPageFields* extraFields() { return nullptr; }
    virtual bool ppRatio() const { return false; }
    virtual int analogType() const { return 0; }
    // The m/z range of the two pages that have one.
    struct MassRangeFields
    {
        int* first = nullptr;
        int* last = nullptr;
        int lowest = 1, highest = 1;
    };
    virtual MassRangeFields massRange() { return {}; }
    // What a member exchanges after the scale radio and Show, before the
    // axis checks; it is kept even when those checks refuse.
    virtual void exchangeExtras() {}

    // The values into the controls, marking nothing.
    void load();
    // The enabling of Show and the axis controls.
    void applyEnabling();
    // The Show check clicked: the enabling, then the page marked.
    void OnShow();
    void changed();

    SheetUnits units_;
    Traits traits_;
    ExponentRange range_;
    int loading_ = 0;
    QLineEdit* edit_[4] = {};
    std::array<SpinButton*, 4> spin_{};
    QLineEdit* massEdit_[2] = {};
    std::array<SpinButton*, 2> massSpin_{};
    std::vector<QAbstractButton*> scale_;
    QCheckBox* show_ = nullptr;
    QGroupBox* scaleGroup_ = nullptr;
    QLabel* maxLabel_ = nullptr;
    QLabel* minLabel_ = nullptr;

public:
    // The linked trend page of a Scan sheet, whose saved show flag and sub
    // data the extra-graph pages follow.
    QPointer<CPPageScanTrend> scanTrend;
};

class CPPagePeak : public YAxisPage
{
    Q_OBJECT
public:
    CPPagePeak(const PeakPageFields& values, const SheetUnits& units);
    PeakPageFields& values() { return values_; }

protected:
    AxisPageFields& axisFields() override { return values_; }
    MassRangeFields massRange() override;

private:
    PeakPageFields values_;
};

class CPPagePeak2 : public YAxisPage
{
    Q_OBJECT
public:
    CPPagePeak2(const Peak2PageFields& values, const SheetUnits& units);
    Peak2PageFields& values() { return values_; }

protected:
    AxisPageFields& axisFields() override { return values_; }
    MassRangeFields massRange() override;

private:
    Peak2PageFields values_;
};

class CPPageCalib : public YAxisPage
{
    Q_OBJECT
public:
    CPPageCalib(const CalibPageFields& values, const SheetUnits& units);
    CalibPageFields& values() { return values_; }

protected:
    AxisPageFields& axisFields() override { return values_; }

private:
    CalibPageFields values_;
};

class CPPageTotal : public YAxisPage
{
    Q_OBJECT
public:
    CPPageTotal(const TotalPageFields& values, const SheetUnits& units);
    TotalPageFields& values() { return values_; }
    void OnInitDialog() override;

protected:
    AxisPageFields& axisFields() override { return values_; }
    ExtraGraphPageFields* extraFields() override { return &values_; }

private:
    TotalPageFields values_;
};

// The analog ch1 and ch2 pages (their tab "PP-Ratio1"/"PP-Ratio2" when the
// channel is a PP-Ratio).
class AnalogAxisPage : public YAxisPage
{
    Q_OBJECT
protected:
    AnalogAxisPage(const QString& caption, const SheetUnits& units, Traits traits) : YAxisPage(caption, units, traits)
    {}
    virtual AnalogGraphPageFields& analogFields() = 0;
    AxisPageFields& axisFields() override { return analogFields(); }
    ExtraGraphPageFields* extraFields() override { return &analogFields(); }
    bool ppRatio() const override;
    int analogType() const override;
};

class CPPageAnalog1 : public AnalogAxisPage
{
    Q_OBJECT
public:
    CPPageAnalog1(const Analog1PageFields& values, const SheetUnits& units);
    Analog1PageFields& values() { return values_; }

protected:
    AnalogGraphPageFields& analogFields() override { return values_; }

private:
    Analog1PageFields values_;
};

class CPPageAnalog2 : public AnalogAxisPage
{
    Q_OBJECT
public:
    CPPageAnalog2(const Analog2PageFields& values, const SheetUnits& units);
    Analog2PageFields& values() { return values_; }

protected:
    AnalogGraphPageFields& analogFields() override { return values_; }

private:
    Analog2PageFields values_;
};

// ---- the shown record by time

// A date picker (short date with up-down arrows) and a time picker
// ("HH:mm:ss") on one moment of one-second steps in local time, limited to
// the first..last record time as the sheet opened, or disabled without a
// record. The page copies a change in one into the other.
struct MomentPickers
{
    QDateEdit* date = nullptr;
    QTimeEdit* time = nullptr;
    // Makes both at their template places (dialog units).
    void create(QWidget* page, int dateId, QRect dateAt, int timeId, QRect timeAt);
    // A change of the operator's in either picker; none while `loading`
    // (the page's counter) is set.
    void onChange(QObject* page, const int& loading, const std::function<void()>& onDate,
                  const std::function<void()>& onTime);
    void limit(const DateTimePickers& v);
    void load(const DateTimePickers& v);
    void save(DateTimePickers& v) const;
};

class CPPageDateTime : public PropertyPage
{
    Q_OBJECT
public:
    explicit CPPageDateTime(const DateTimePageFields& values);
    DateTimePageFields& values() { return values_; }

    void CreateControls() override;
    void OnInitDialog() override;
    bool OnKillActive() override;

    QDateEdit* datePicker() const { return pickers_.date; }
    QTimeEdit* timePicker() const { return pickers_.time; }
    QCheckBox* latestBox() const { return latest_; }

    void OnDateChange();
    void OnTimeChange();

private:
    void load();
    DateTimePageFields values_;
    int loading_ = 0;
    MomentPickers pickers_;
    QCheckBox* latest_ = nullptr;
};

// "X && Y axis" of a trend window: the main axis with the width of display
// (the span), the numeric panel and the left end by time or "Latest".
class CPPageTrend1 : public YAxisPage
{
    Q_OBJECT
public:
    CPPageTrend1(const Trend1PageFields& values, const SheetUnits& units);
    Trend1PageFields& values() { return values_; }

    void CreateControls() override;
    void OnInitDialog() override;

    QComboBox* widthCombo() const { return width_; }
    QDateEdit* datePicker() const { return pickers_.date; }
    QTimeEdit* timePicker() const { return pickers_.time; }
    QCheckBox* latestBox() const { return latest_; }
    QCheckBox* numericBox() const { return numeric_; }

    // A picker changed: a full save (its checks too), the moment copied
    // into the other picker, Latest cleared, the left end changed.
    void OnDateChange();
    void OnTimeChange();

protected:
    AxisPageFields& axisFields() override { return values_; }
    void exchangeExtras() override;

private:
    void pickerChanged(bool fromDate);
    Trend1PageFields values_;
    int loadingPickers_ = 0;
    QComboBox* width_ = nullptr;
    QCheckBox* numeric_ = nullptr;
    QCheckBox* latest_ = nullptr;
    MomentPickers pickers_;
};

// ---- the trend inside a scan window

class CPPageScanTrend : public PropertyPage
{
    Q_OBJECT
public:
    explicit CPPageScanTrend(const ScanTrendPageFields& values);
    ScanTrendPageFields& values() { return values_; }

    void CreateControls() override;
    void OnInitDialog() override;
    bool OnKillActive() override;

    QCheckBox* showBox() const { return show_; }
    // In index order: 1046 (1/1), 1027, 1028, 1044, 1045.
    const std::vector<QAbstractButton*>& widthRadios() const { return width_; }
    // 1420 None, 1421, 1422, 1423.
    const std::vector<QAbstractButton*>& subDataRadios() const { return sub_; }

    void OnShow();

private:
    ScanTrendPageFields values_;
    QCheckBox* show_ = nullptr;
    std::vector<QAbstractButton*> width_;
    std::vector<QAbstractButton*> sub_;
};

// ---- the colour pages

// A colour page on its record: the swatches' colours in row order, the
// record's fields of each row given by `rows`. `record()` gives the record
// with them, the changed flag and (pages 2 and 3) the custom copy.
template <typename Fields, size_t N>
class ColourRecordPage : public ColourSwatchPage
{
public:
    using Rows = COLORREF Fields::*const[N];
    // `custom`: the custom colours the dialog offers; nothing for the
    // record's own copy.
    ColourRecordPage(std::vector<QString> labels, int labelX, int labelWidth, int swatchLeft, const Fields& values,
                     const Rows& rows, CustomColors* custom)
        : ColourSwatchPage(std::move(labels), labelX, labelWidth, swatchLeft),
          values_(values),
          rows_(rows),
          custom_(custom)
    {
        values_.changed = false;
        for (size_t i = 0; i < N; ++i)
            colours_[i] = values_.*rows_[i];
    }
    Fields record() const
    {
        Fields r = values_;
        for (size_t i = 0; i < N; ++i)
            r.*rows_[i] = colours_[i];
        return r;
    }

protected:
    std::span<COLORREF> colours() override { return colours_; }
    CustomColors& custom() override;
    bool& changed() override { return values_.changed; }

private:
    Fields values_;
    const Rows& rows_;
    std::array<COLORREF, N> colours_{};
    CustomColors* custom_;
};

// Bar, Cursor, Back, Grid, Total, analog1, analog2, Mark; the custom
// colours are the application's own table.
class CPPageColor1 : public ColourRecordPage<Color1PageFields, 8>
{
public:
    CPPageColor1(const Color1PageFields& values, CustomColors& custom);
};

// Bar, Cursor, Measure, Calibrate, Back, Grid, on a copy of the custom colours.
class CPPageColor2 : public ColourRecordPage<Color2PageFields, 6>
{
public:
    explicit CPPageColor2(const Color2PageFields& values);
};

// CalibP, Back, Grid, Mark, on a copy of the custom colours.
class CPPageColor3 : public ColourRecordPage<Color3PageFields, 4>
{
public:
    explicit CPPageColor3(const Color3PageFields& values);
};

} // namespace ztx
