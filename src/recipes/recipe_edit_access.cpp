#include "recipes/recipe_edit_access.h"

#include <array>
#include <optional>

namespace ztx {

namespace {

using Facts = RecipeEditFacts;

// A line of the table: the facts it asks for (an empty optional asks
// nothing) and what it gives.
struct Line
{
    std::optional<bool> forSensor;
    std::optional<bool> busy;
    std::optional<bool> defaultFlag;
    std::optional<bool> empty;
    std::optional<bool> typeMatches;
    std::optional<RecipeUse> use;
    std::optional<bool> remote;
    RecipeEditAction::Kind kind;
    const char16_t* text; // caption, or message for Message lines
    int accessKind;
};

constexpr auto E = RecipeEditAction::Editor;
constexpr auto N = RecipeEditAction::NewRecipe;
constexpr auto M = RecipeEditAction::Message;
constexpr auto NotUsed = RecipeUse::NotUsed;
constexpr auto Own = RecipeUse::OwnSensorOnly;
constexpr auto Elsewhere = RecipeUse::Elsewhere;
constexpr std::optional<bool> any = std::nullopt;
constexpr std::optional<RecipeUse> anyUse = std::nullopt;

// The full-width blank U+3000 stands inside several captions.
const std::array<Line, 19> kLines{{
    // maintenance (select kind 0)
    {false, any, true, false, any, anyUse, any, E, u"Recipe edit    Recipe cannot be edited.", 7},
    {false, any, true, true, any, anyUse, any, M, u"It is not possible to make in the default recipe area.", 0},
    {false, any, any, true, any, anyUse, any, N, u"New Recipe", 4},
    {false, any, any, false, any, anyUse, any, E, u"Recipe edit", 4},
    // for a sensor that measures
    {true, true, true, false, true, anyUse, any, E, u"Recipe for Sensor%1  Recipe cannot be set.", 7},
    {true, true, true, false, false, anyUse, any, E, u"Default Recipe cannot be edited.", 7},
    {true, true, true, true, any, anyUse, any, M, u"Default Recipe cannot be edited.", 0},
    {true, true, any, any, any, Elsewhere, any, E, u"Recipe for Sensor%1   Recipe cannot be edited.", 7},
    {true, true, any, any, any, Own, any, E, u"Recipe for Sensor%1   Recipe cannot be set.", 7},
    {true, true, any, any, any, NotUsed, any, E, u"Recipe edit\u3000Recipe cannot be set.", 4},
    // for a sensor that does not measure
    {true, false, true, false, true, anyUse, any, E, u"Recipe for Sensor%1   Default Recipe cannot be edited.", 3},
    {true, false, true, false, false, anyUse, any, E, u"Default Recipe cannot be edited.", 7},
    {true, false, true, true, any, anyUse, any, M, u"Default Recipe cannot be edited.", 0},
    {true, false, any, any, any, Elsewhere, any, E, u"Recipe for Sensor%1   Recipe cannot be edited.", 3},
    {true, false, any, any, any, Own, true, E, u"Recipe edit\u3000Recipe cannot be set on remote.", 7},
    {true, false, any, any, any, Own, any, E, u"Recipe for Sensor%1", 2},
    {true, false, any, true, any, anyUse, any, N, u"New Recipe", 0},
    {true, false, any, false, true, anyUse, any, E, u"Recipe for Sensor%1", 0},
    {true, false, any, false, false, anyUse, any, E, u"Recipe edit\u3000Recipe cannot be set.", 4},
}};

template <typename T>
bool fits(const std::optional<T>& wanted, T value)
{
    return !wanted || *wanted == value;
}

} // namespace

RecipeEditAction recipeEditAction(const RecipeEditFacts& f, int sensor)
{
    for (size_t i = 0; i < kLines.size(); ++i) {
        const Line& l = kLines[i];
        if (!fits(l.forSensor, f.forSensor) || !fits(l.busy, f.busy) || !fits(l.defaultFlag, f.defaultFlag)
            || !fits(l.empty, f.empty) || !fits(l.typeMatches, f.typeMatches) || !fits(l.use, f.use)
            || !fits(l.remote, f.remote))
            continue;
        RecipeEditAction a;
        a.kind = l.kind;
        a.line = int(i) + 1;
        QString text = QString::fromUtf16(l.text);
        if (text.contains(QLatin1String("%1")))
            text = text.arg(sensor);
        if (l.kind == M)
            a.message = text;
        else
            a.caption = text;
        a.accessKind = l.accessKind;
        return a;
    }
    return {}; // every combination meets a line; kept for the compiler
}

} // namespace ztx
