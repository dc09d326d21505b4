// The Y-range arrow buttons of the graph view.
#include "view/gui/pendrix_ztx_view.h"

#include "measure/pendrix_doc.h"

#include <QPushButton>

namespace ztx {

void CPendrixZTXView::connectYRangeButtons()
{
    const std::array<std::pair<QPushButton*, void (CPendrixZTXView::*)()>, 8> handlers = {{
        {m_btnMaxMantUp, &CPendrixZTXView::OnMaxMantissaUp},
        {m_btnMaxMantDown, &CPendrixZTXView::OnMaxMantissaDown},
        {m_btnMaxExpUp, &CPendrixZTXView::OnMaxExponentUp},
        {m_btnMaxExpDown, &CPendrixZTXView::OnMaxExponentDown},
        {m_btnMinMantUp, &CPendrixZTXView::OnMinMantissaUp},
        {m_btnMinMantDown, &CPendrixZTXView::OnMinMantissaDown},
        {m_btnMinExpUp, &CPendrixZTXView::OnMinExponentUp},
        {m_btnMinExpDown, &CPendrixZTXView::OnMinExponentDown},
    }};
    for (const auto& [button, handler] : handlers)
        connect(button, &QPushButton::clicked, this, [this, h = handler] { (this->*h)(); });
}

bool CPendrixZTXView::StepYRange(YRangeStep step)
{
    if (closing_)
        return false;
    // Only the main graph of the value set the recipe shows.
    int u = doc_.ValueSet();
    if (u < 0 || u > 2)
        u = 0;
    YAxisEntry& entry = doc_.yAxis[size_t(4 * u)];
    const std::optional<YAxisEntry> next = stepYRange(step, entry, u, doc_.pressureUnit, doc_.gaugeType);
    if (!next)
        return false;
    entry = *next;
    RedrawYAxisAndGraph();
    return true;
}

void CPendrixZTXView::OnMaxMantissaUp()
{
    StepYRange(YRangeStep::MaxMantissaUp);
}
void CPendrixZTXView::OnMaxMantissaDown()
{
    StepYRange(YRangeStep::MaxMantissaDown);
}
void CPendrixZTXView::OnMaxExponentUp()
{
    StepYRange(YRangeStep::MaxExponentUp);
}
void CPendrixZTXView::OnMaxExponentDown()
{
    StepYRange(YRangeStep::MaxExponentDown);
}
void CPendrixZTXView::OnMinMantissaUp()
{
    StepYRange(YRangeStep::MinMantissaUp);
}
void CPendrixZTXView::OnMinMantissaDown()
{
    StepYRange(YRangeStep::MinMantissaDown);
}
void CPendrixZTXView::OnMinExponentUp()
{
    StepYRange(YRangeStep::MinExponentUp);
}
void CPendrixZTXView::OnMinExponentDown()
{
    StepYRange(YRangeStep::MinExponentDown);
}

} // namespace ztx
