#include "app/gui/app_printer.h"

#include "settings/profile_settings.h"

#include <QPrinter>

#include <cmath>
#include <utility>

namespace ztx {

namespace {

constexpr std::pair<int, QPageSize::PageSizeId> kPaperCodes[] = {
    {1, QPageSize::Letter}, {5, QPageSize::Legal}, {7, QPageSize::Executive}, {8, QPageSize::A3},
    {9, QPageSize::A4},     {11, QPageSize::A5},   {12, QPageSize::B4},       {13, QPageSize::B5},
};

constexpr double kMillimetresPerThousandthInch = 25.4 / 1000.0;

} // namespace

int paperCodeOf(QPageSize::PageSizeId id)
{
    for (const auto& [code, size] : kPaperCodes)
        if (size == id)
            return code;
    return 9;
}

QPageSize::PageSizeId pageSizeOfPaperCode(int code)
{
    for (const auto& [c, size] : kPaperCodes)
        if (c == code)
            return size;
    return QPageSize::A4;
}

QMarginsF marginsInMillimetres(const PrintMargins& m)
{
    return QMarginsF(m.left * kMillimetresPerThousandthInch, m.top * kMillimetresPerThousandthInch,
                     m.right * kMillimetresPerThousandthInch, m.bottom * kMillimetresPerThousandthInch);
}

PrintMargins marginsFromMillimetres(const QMarginsF& mm)
{
    const auto thousandths = [](double v) { return int(std::lround(v / kMillimetresPerThousandthInch)); };
    return {thousandths(mm.left()), thousandths(mm.top()), thousandths(mm.right()), thousandths(mm.bottom())};
}

void applyPrintSettings(QPrinter& printer, const PrintSettings& s)
{
    printer.setPageOrientation(s.Orient == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageSize(QPageSize(pageSizeOfPaperCode(s.PaperSize)));
    printer.setPageMargins(marginsInMillimetres({s.MarginLeft, s.MarginTop, s.MarginRight, s.MarginBottom}),
                           QPageLayout::Millimeter);
}

void takePrintSettings(const QPrinter& printer, PrintSettings& s)
{
    const QPageLayout layout = printer.pageLayout();
    s.Orient = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
    s.PaperSize = paperCodeOf(layout.pageSize().id());
    const PrintMargins m = marginsFromMillimetres(layout.margins(QPageLayout::Millimeter));
    s.MarginLeft = m.left;
    s.MarginTop = m.top;
    s.MarginRight = m.right;
    s.MarginBottom = m.bottom;
}

} // namespace ztx
