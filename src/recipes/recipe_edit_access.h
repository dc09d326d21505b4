// What Edit in the recipe selection dialog does with the focused slot: which
// caption and access kind the editor gets, whether a new recipe is made in
// the slot first, or which message is shown instead. One table, first
// matching line wins.
#pragma once

#include <QString>

namespace ztx {

// Who uses the slot as its current recipe among the connected sensors.
enum class RecipeUse
{
    NotUsed,
    OwnSensorOnly, // only the dialog's own sensor
    Elsewhere,     // at least one other sensor
};

struct RecipeEditFacts
{
    bool forSensor = false; // select kind non-zero
    bool busy = false;      // the dialog's sensor measures
    bool defaultFlag = false;
    bool empty = false;
    bool typeMatches = false;
    RecipeUse use = RecipeUse::NotUsed;
    bool remote = false; // the dialog's sensor's document is in Remote mode
};

struct RecipeEditAction
{
    enum Kind
    {
        Editor,    // edit the slot as it is
        NewRecipe, // put a new recipe into the slot, then edit it
        Message,   // show the message, no editor
    };
    Kind kind = Editor;
    QString caption; // with the sensor number filled in
    int accessKind = 0;
    QString message;
    int line = 0; // the table line that decided, 1..19
};

RecipeEditAction recipeEditAction(const RecipeEditFacts& facts, int sensor);

// The full-width blank of the captions (code page 932 0x81 0x40).
inline constexpr QChar kIdeographicSpace = QChar(0x3000);

} // namespace ztx
