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

// ---- the trend sheet's colour and bar pages

// "Color" of a trend window: per channel whether it is drawn, drawn bold and
// carries its threshold marks, the 26 trend colours on swatches, and the
// line width of the printouts. The custom colours the dialog offers are the
// page's own copy. The changed flag (a colour accepted, a "B" box clicked)
// is cleared only at construction and in OnInitDialog.
class CPPageTrend2 : public PropertyPage
{
    Q_OBJECT
public:
    static constexpr int kChannels = 20;
    static constexpr int kSwatches = 26;

    // `ratio1`, `ratio2`: the recipe's PP-Ratio flags, which name rows 21
    // and 22.
    CPPageTrend2(const Trend2PageFields& values, bool ratio1, bool ratio2);
    // The values as last saved, with the swatches' colours.
    Trend2PageFields record() const;
    // The shown flag of channel k (0..19) as the page last saved it.
    int shownFlag(int k) const { return values_.channel[size_t(k)].shown; }

    void CreateControls() override;
    void OnInitDialog() override;
    bool OnKillActive() override;

    const std::vector<SwatchRect>& swatches() const { return rects_; }
    QCheckBox* channelBox(int k) const { return channel_[size_t(k)]; }
    QLabel* massLabel(int k) const { return mass_[size_t(k)]; }
    QCheckBox* boldBox(int k) const { return bold_[size_t(k)]; }
    QCheckBox* markBox(int k) const { return mark_[size_t(k)]; }
    QLineEdit* lineWidthEdit() const { return width_; }

    // The double click at p (client pixels): the pick of the swatch hit,
    // then the swatches repainted.
    void OnLButtonDblClk(QPoint p);
    void OnChannelCheck(int k);
    void OnMarkCheck(int k);
    void OnBoldCheck(int k);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The row of channel k enabled as the recipe and `ticked` allow.
    void enableRow(int k, bool ticked);

    Trend2PageFields values_;
    std::array<COLORREF, kSwatches> colours_{};
    std::array<QString, 2> analogLabels_;
    std::vector<SwatchRect> rects_;
    std::array<QCheckBox*, kChannels> channel_{};
    std::array<QLabel*, kChannels> mass_{};
    std::array<QCheckBox*, kChannels> bold_{};
    std::array<QCheckBox*, kChannels> mark_{};
    std::array<QLabel*, 2> analogLabel_{};
    QLineEdit* width_ = nullptr;
};

// "Bar" of a trend window: the bar graph beside the trend graph. Which bar
// boxes can be used follows the other pages as they last saved their
// controls: the "Color" page's shown flags and the Show of the total-pressure
// and analog pages. The enabling, the clearing of the bar flags whose graph
// page has Show cleared and the reload run each time the page comes to the
// front, never on a paint, so a repaint keeps the operator's ticks.
class CPPageTrendBar : public PropertyPage
{
    Q_OBJECT
public:
    CPPageTrendBar(const TrendBarPageFields& values, bool ratio1, bool ratio2);
    TrendBarPageFields& values() { return values_; }

    // The sheet's pages this one reads; a page absent from the sheet stays
    // null.
    QPointer<CPPageTrend2> color;
    QPointer<CPPageTotal> total;
    QPointer<CPPageAnalog1> analog1;
    QPointer<CPPageAnalog2> analog2;

    void CreateControls() override;
    void OnInitDialog() override;
    bool OnKillActive() override;
    void OnSetActive() override;

    QCheckBox* showBox() const { return show_; }
    // 1431..1434: 1/2..1/5.
    const std::vector<QAbstractButton*>& widthRadios() const { return width_; }
    QCheckBox* channelBox(int k) const { return ch_[size_t(k)]; }
    QLabel* massLabel(int k) const { return mass_[size_t(k)]; }
    // Total pressure, analog ch1, analog ch2.
    QCheckBox* extraBox(int g) const { return extra_[size_t(g)]; }
    QCheckBox* pressureWarningBox() const { return warning_; }

    void OnShow();

private:
    void load();
    void applyEnabling();
    // The Show of the page of extra graph g (0 total pressure, 1 analog ch1,
    // 2 analog ch2) as it last saved it; 0 for a page the sheet lacks.
    int pageShow(int g) const;
    // Whether the sheet has the page of extra graph g.
    bool pagePresent(int g) const;
    int& extraFlag(int g);

    TrendBarPageFields values_;
    std::array<bool, 2> ratio_{};
    QCheckBox* show_ = nullptr;
    std::vector<QAbstractButton*> width_;
    std::array<QCheckBox*, 20> ch_{};
    std::array<QLabel*, 20> mass_{};
    std::array<QCheckBox*, 3> extra_{};
    QCheckBox* warning_ = nullptr;
};

} // namespace ztx
