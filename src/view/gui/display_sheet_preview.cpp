#include "view/gui/display_sheet_preview.h"

#include "platform/gui/property_sheet.h"

#include <QFormLayout>
#include <QLabel>

#include <memory>

namespace ztx {

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

QString num(int v)
{
    return QString::number(v);
}

QString colour(COLORREF c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

void axisRows(Rows& r, const AxisPageFields& a)
{
    r.emplace_back(QStringLiteral("Max"), QStringLiteral("%1 x 10^%2").arg(a.axis.maxMantissa).arg(a.axis.maxExponent));
    r.emplace_back(QStringLiteral("Min"), QStringLiteral("%1 x 10^%2").arg(a.axis.minMantissa).arg(a.axis.minExponent));
    r.emplace_back(QStringLiteral("Scale"), a.logRadio == 0 ? QStringLiteral("LOG") : QStringLiteral("LINEAR"));
}

Rows extraRows(const ExtraGraphPageFields& p)
{
    Rows r;
    r.emplace_back(QStringLiteral("Show"), p.show ? QStringLiteral("on") : QStringLiteral("off"));
    axisRows(r, p);
    return r;
}

// The rows of the total-pressure and analog pages a sheet has.
template <typename Sheet>
void addExtraRows(std::vector<Rows>& rows, const Sheet& s)
{
    if (s.total)
        rows.push_back(extraRows(*s.total));
    if (s.analog1)
        rows.push_back(extraRows(*s.analog1));
    if (s.analog2)
        rows.push_back(extraRows(*s.analog2));
}

QString timeText(const CTime& t)
{
    return t.FormatText("%Y/%m/%d %H:%M:%S");
}

Rows pickerRows(const DateTimePickers& p)
{
    Rows r;
    r.emplace_back(QStringLiteral("Records"), num(p.count));
    if (p.count > 0) {
        r.emplace_back(QStringLiteral("First"), timeText(p.first));
        r.emplace_back(QStringLiteral("Last"), timeText(p.last));
    }
    r.emplace_back(QStringLiteral("Shown"), timeText(p.picked()));
    r.emplace_back(QStringLiteral("Latest"), p.latest ? QStringLiteral("on") : QStringLiteral("off"));
    return r;
}

class PreviewPage : public PropertyPage
{
public:
    PreviewPage(const QString& title, Rows rows) : PropertyPage(title), rows_(std::move(rows)) {}
    void CreateControls() override
    {
        auto* form = new QFormLayout(this);
        for (const auto& [name, value] : rows_) {
            auto* v = new QLabel(value, this);
            v->setTextInteractionFlags(Qt::TextSelectableByMouse);
            form->addRow(name, v);
        }
    }

private:
    Rows rows_;
};

} // namespace

int DisplaySheetPreview::run(const SheetDescription& d, const std::vector<Rows>& rows)
{
    PropertySheet sheet(d.caption, nullptr, 0);
    std::vector<std::unique_ptr<PreviewPage>> pages;
    for (size_t i = 0; i < d.pages.size(); ++i) {
        pages.push_back(std::make_unique<PreviewPage>(d.pages[i].title, i < rows.size() ? rows[i] : Rows{}));
        sheet.AddPage(pages.back().get());
    }
    if (runModal)
        runModal(sheet);
    else
        sheet.DoModal();
    return kSheetCancel;
}

int DisplaySheetPreview::RunScan(ScanDisplaySheet& s)
{
    std::vector<Rows> rows;
    Rows peak;
    axisRows(peak, s.peak);
    peak.emplace_back(QStringLiteral("m/z"), QStringLiteral("%1 - %2").arg(s.peak.firstMass).arg(s.peak.lastMass));
    rows.push_back(peak);
    addExtraRows(rows, s);
    const CPPageColor1& c = s.color;
    rows.push_back({{QStringLiteral("Bar"), colour(c.bar)},     {QStringLiteral("Cursor"), colour(c.cursor)},
                    {QStringLiteral("Back"), colour(c.back)},   {QStringLiteral("Grid"), colour(c.grid)},
                    {QStringLiteral("Total"), colour(c.total)}, {QStringLiteral("Analog ch1"), colour(c.analog1)},
                    {QStringLiteral("Analog ch2"), colour(c.analog2)}, {QStringLiteral("Mark"), colour(c.mark)}});
    rows.push_back(pickerRows(s.dateTime));
    rows.push_back({{QStringLiteral("Show"), s.scanTrend.show ? QStringLiteral("on") : QStringLiteral("off")},
                    {QStringLiteral("Width"), QStringLiteral("1/%1").arg(s.scanTrend.width + 1)}});
    return run(s.description(), rows);
}

int DisplaySheetPreview::RunTrend(TrendDisplaySheet& s)
{
    std::vector<Rows> rows;
    Rows first;
    axisRows(first, s.trend1);
    first.emplace_back(QStringLiteral("Span"), num(s.trend1.span));
    first.emplace_back(QStringLiteral("Numeric"), s.trend1.numeric ? QStringLiteral("on") : QStringLiteral("off"));
    for (auto& row : pickerRows(s.trend1.time))
        first.push_back(row);
    rows.push_back(first);
    addExtraRows(rows, s);
    Rows colours;
    for (int k = 0; k < 20; ++k)
        if (s.trend2.channel[size_t(k)].on)
            colours.emplace_back(QStringLiteral("Ch%1 (m/z %2)").arg(k + 1).arg(s.trend2.channel[size_t(k)].mass),
                                 colour(s.trend2.ch[size_t(k)]));
    colours.emplace_back(QStringLiteral("Back"), colour(s.trend2.back));
    colours.emplace_back(QStringLiteral("Grid"), colour(s.trend2.grid));
    rows.push_back(colours);
    rows.push_back({{QStringLiteral("Show"), s.bar.show ? QStringLiteral("on") : QStringLiteral("off")},
                    {QStringLiteral("Width"), QStringLiteral("1/%1").arg(s.bar.width + 2)}});
    return run(s.description(), rows);
}

int DisplaySheetPreview::RunAnalog(AnalogDisplaySheet& s)
{
    Rows peak;
    axisRows(peak, s.peak);
    peak.emplace_back(QStringLiteral("Mass"), QStringLiteral("%1 - %2").arg(s.peak.firstMass).arg(s.peak.lastMass));
    const CPPageColor2& c = s.color;
    return run(s.description(),
               {peak,
                {{QStringLiteral("Bar"), colour(c.bar)}, {QStringLiteral("Cursor"), colour(c.cursor)},
                 {QStringLiteral("Measure"), colour(c.measure)}, {QStringLiteral("Calibrate"), colour(c.calibrate)},
                 {QStringLiteral("Back"), colour(c.back)}, {QStringLiteral("Grid"), colour(c.grid)}}});
}

int DisplaySheetPreview::RunCalib(CalibDisplaySheet& s)
{
    Rows axis;
    axisRows(axis, s.calib);
    const CPPageColor3& c = s.color;
    return run(s.description(),
               {axis,
                {{QStringLiteral("Ion Current"), colour(c.calibP)}, {QStringLiteral("Back"), colour(c.back)},
                 {QStringLiteral("Grid"), colour(c.grid)}, {QStringLiteral("Mark"), colour(c.mark)}}});
}

} // namespace ztx
