// The table behind Edit in the recipe selection dialog, line by line.
#include "recipes/recipe_edit_access.h"

#include "platform/codepage.h"

#include <gtest/gtest.h>

using namespace ztx;

namespace {

struct Case
{
    RecipeEditFacts facts;
    int line;
    RecipeEditAction::Kind kind;
    const char16_t* text;
    int access;
};

constexpr auto E = RecipeEditAction::Editor;
constexpr auto N = RecipeEditAction::NewRecipe;
constexpr auto M = RecipeEditAction::Message;
constexpr auto None = RecipeUse::NotUsed;
constexpr auto Own = RecipeUse::OwnSensorOnly;
constexpr auto Else = RecipeUse::Elsewhere;

// forSensor, busy, defaultFlag, empty, typeMatches, use, remote
const Case kCases[] = {
    {{false, false, true, false, false, None, false}, 1, E, u"Recipe edit    Recipe cannot be edited.", 7},
    {{false, true, true, true, false, None, false}, 2, M, u"It is not possible to make in the default recipe area.", 0},
    {{false, false, false, true, false, Else, false}, 3, N, u"New Recipe", 4},
    {{false, true, false, false, false, Else, false}, 4, E, u"Recipe edit", 4},
    {{true, true, true, false, true, Else, false}, 5, E, u"Recipe for Sensor7  Recipe cannot be set.", 7},
    {{true, true, true, false, false, None, false}, 6, E, u"Default Recipe cannot be edited.", 7},
    {{true, true, true, true, true, None, false}, 7, M, u"Default Recipe cannot be edited.", 0},
    {{true, true, false, false, true, Else, false}, 8, E, u"Recipe for Sensor7   Recipe cannot be edited.", 7},
    {{true, true, false, false, true, Own, true}, 9, E, u"Recipe for Sensor7   Recipe cannot be set.", 7},
    {{true, true, false, true, false, None, false}, 10, E, u"Recipe edit\u3000Recipe cannot be set.", 4},
    {{true, false, true, false, true, Own, true}, 11, E, u"Recipe for Sensor7   Default Recipe cannot be edited.", 3},
    {{true, false, true, false, false, Else, false}, 12, E, u"Default Recipe cannot be edited.", 7},
    {{true, false, true, true, false, None, false}, 13, M, u"Default Recipe cannot be edited.", 0},
    {{true, false, false, false, false, Else, true}, 14, E, u"Recipe for Sensor7   Recipe cannot be edited.", 3},
    {{true, false, false, false, true, Own, true}, 15, E, u"Recipe edit\u3000Recipe cannot be set on remote.", 7},
    {{true, false, false, false, false, Own, false}, 16, E, u"Recipe for Sensor7", 2},
    {{true, false, false, true, true, None, true}, 17, N, u"New Recipe", 0},
    {{true, false, false, false, true, None, true}, 18, E, u"Recipe for Sensor7", 0},
    {{true, false, false, false, false, None, false}, 19, E, u"Recipe edit\u3000Recipe cannot be set.", 4},
};

} // namespace

TEST(RecipeEditAccess, EveryLineOfTheTableWithItsCaptionAndAccessKind)
{
    for (const Case& c : kCases) {
        const RecipeEditAction a = recipeEditAction(c.facts, 7);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(a.line, c.line);
        EXPECT_EQ(a.kind, c.kind);
        const QString text = QString::fromUtf16(c.text);
        if (c.kind == M) {
            EXPECT_EQ(a.message, text);
            EXPECT_TRUE(a.caption.isEmpty());
        } else {
            EXPECT_EQ(a.caption, text);
            EXPECT_EQ(a.accessKind, c.access);
        }
    }
}

TEST(RecipeEditAccess, TheFullWidthBlankIsTheCodePagePair)
{
    RecipeEditFacts f{true, false, false, false, false, RecipeUse::NotUsed, false};
    const QString caption = recipeEditAction(f, 1).caption;
    EXPECT_EQ(caption.indexOf(kIdeographicSpace), 11);
    EXPECT_EQ(caption.count(QLatin1Char(' ')), 4);
    EXPECT_EQ(toCp932(caption).mid(11, 2), QByteArray("\x81\x40"));
}

TEST(RecipeEditAccess, TheFirstMatchingLineWins)
{
    // A default recipe used elsewhere by a busy sensor: the default lines
    // come before the use lines.
    RecipeEditFacts f{true, true, true, false, true, RecipeUse::Elsewhere, false};
    EXPECT_EQ(recipeEditAction(f, 2).line, 5);
    // Used by its own sensor only and Remote, not busy: the Remote line.
    f = {true, false, false, false, true, RecipeUse::OwnSensorOnly, true};
    EXPECT_EQ(recipeEditAction(f, 2).line, 15);
    f.remote = false;
    EXPECT_EQ(recipeEditAction(f, 2).line, 16);
}
