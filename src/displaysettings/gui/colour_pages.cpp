#include "displaysettings/gui/display_pages.h"

#include "platform/gui/dialog_units.h"

namespace ztx {

namespace {

std::vector<QString> labels(std::initializer_list<const char*> texts)
{
    std::vector<QString> out;
    for (const char* t : texts)
        out.push_back(QString::fromLatin1(t));
    return out;
}

const ColourRecordPage<Color1PageFields, 8>::Rows kColor1Rows = {
    &Color1PageFields::bar,   &Color1PageFields::cursor,  &Color1PageFields::back,    &Color1PageFields::grid,
    &Color1PageFields::total, &Color1PageFields::analog1, &Color1PageFields::analog2, &Color1PageFields::mark};
const ColourRecordPage<Color2PageFields, 6>::Rows kColor2Rows = {
    &Color2PageFields::bar,       &Color2PageFields::cursor, &Color2PageFields::measure,
    &Color2PageFields::calibrate, &Color2PageFields::back,   &Color2PageFields::grid};
const ColourRecordPage<Color3PageFields, 4>::Rows kColor3Rows = {&Color3PageFields::calibP, &Color3PageFields::back,
                                                                 &Color3PageFields::grid, &Color3PageFields::mark};

} // namespace

template <typename Fields, size_t N>
CustomColors& ColourRecordPage<Fields, N>::custom()
{
    if (custom_)
        return *custom_;
    if constexpr (requires(Fields f) { f.custom; })
        return values_.custom;
    else
        return *custom_;
}

CPPageColor1::CPPageColor1(const Color1PageFields& values, CustomColors& custom)
    : ColourRecordPage(
        labels({"Bar", "Cursor", "Background", "Grid", "Total Pres.", "Analog ch1", "Analog ch2", "Mark"}), 11, 39, 90,
        values, kColor1Rows, &custom)
{}

CPPageColor2::CPPageColor2(const Color2PageFields& values)
    : ColourRecordPage(labels({"Bar", "Cursor", "Measuring", "Calibration", "Background", "Grid"}), 10, 43, 95, values,
                       kColor2Rows, nullptr)
{}

CPPageColor3::CPPageColor3(const Color3PageFields& values)
    : ColourRecordPage(labels({"Ion Current", "Background", "Grid", "Mark"}), 13, 42, 100, values, kColor3Rows, nullptr)
{}

template class ColourRecordPage<Color1PageFields, 8>;
template class ColourRecordPage<Color2PageFields, 6>;
template class ColourRecordPage<Color3PageFields, 4>;

} // namespace ztx
