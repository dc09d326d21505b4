#include "platform/gui/choose_color.h"

#include <QColorDialog>

namespace ztx {

namespace {

ColorChooser* g_chooser = nullptr;

} // namespace

std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial, CustomColours& custom)
{
    if (g_chooser)
        return g_chooser->choose(parent, initial, custom);
    return chooseColorOnDialog(parent, initial, custom, {});
}

std::optional<QColor> chooseColorOnDialog(QWidget* parent, const QColor& initial, CustomColours& custom,
                                          const std::function<int(QColorDialog&)>& run)
{
    QColorDialog dialog(initial, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    for (int i = 0; i < 16; ++i)
        QColorDialog::setCustomColor(i, custom[size_t(i)]);
    if ((run ? run(dialog) : dialog.exec()) != QDialog::Accepted)
        return std::nullopt;
    for (int i = 0; i < 16; ++i)
        custom[size_t(i)] = QColorDialog::customColor(i);
    return dialog.currentColor();
}

std::optional<QColor> ScriptedColorChooser::choose(QWidget*, const QColor& initial, CustomColours& custom)
{
    offers.push_back({initial, custom});
    if (!answer)
        return std::nullopt;
    CustomColours edited = custom;
    std::optional<QColor> chosen = answer(initial, edited);
    if (chosen)
        custom = edited;
    return chosen;
}

ColorChooserOverride::ColorChooserOverride(ColorChooser& chooser) : previous_(g_chooser)
{
    g_chooser = &chooser;
}

ColorChooserOverride::~ColorChooserOverride()
{
    g_chooser = previous_;
}

} // namespace ztx
