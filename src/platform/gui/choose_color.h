// The platform's colour dialog, as the pages that pick a colour open it: an
// initial colour and the 16 custom colours in, the chosen colour and the
// custom colours as the operator left them out; nothing on Cancel, when the
// custom colours stay as they came too.
//
// On the desktop it is a QColorDialog. Its custom colours are the process's
// own, so they are set before each open and read back after OK. Tests
// install a scripted chooser in its place that answers and records what it
// was offered.
#pragma once

#include <QColor>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QColorDialog;
class QWidget;

namespace ztx {

using CustomColours = std::array<QColor, 16>;

std::optional<QColor> ChooseColor(QWidget* parent, const QColor& initial, CustomColours& custom);
// The desktop form with its modal run given (the dialog's exec otherwise):
// what the screenshot driver shows of the dialog as a page opens it.
std::optional<QColor> chooseColorOnDialog(QWidget* parent, const QColor& initial, CustomColours& custom,
                                          const std::function<int(QColorDialog&)>& run);

class ColorChooser
{
public:
    virtual ~ColorChooser() = default;
    virtual std::optional<QColor> choose(QWidget* parent, const QColor& initial, CustomColours& custom) = 0;
};

// Answers each dialog through `answer` (no answer set: cancelled) and keeps
// what every dialog was offered.
class ScriptedColorChooser : public ColorChooser
{
public:
    struct Offer
    {
        QColor initial;
        CustomColours custom;
    };
    // May change the custom colours, as the operator may in the dialog.
    std::function<std::optional<QColor>(const QColor& initial, CustomColours& custom)> answer;
    std::vector<Offer> offers;

    std::optional<QColor> choose(QWidget* parent, const QColor& initial, CustomColours& custom) override;
};

// Puts a chooser in place of the desktop dialog for its lifetime.
class ColorChooserOverride
{
public:
    explicit ColorChooserOverride(ColorChooser& chooser);
    ~ColorChooserOverride();
    ColorChooserOverride(const ColorChooserOverride&) = delete;
    ColorChooserOverride& operator=(const ColorChooserOverride&) = delete;

private:
    ColorChooser* previous_;
};

} // namespace ztx
