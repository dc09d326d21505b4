// What the threshold dialog and sheet tests share: the bytes of a value, and
// tables whose every cell holds a different value, so a cell that moves or
// changes shows.
#pragma once

#include "recipes/recipe_record.h"

#include <QByteArray>

namespace ztx {

template <typename T>
QByteArray bytesOf(const T& value)
{
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename Table>
void fillDistinct(Table& t, float scale = 1.2345e-7f)
{
    constexpr int rows = int(sizeof t.values / sizeof t.values[0]);
    constexpr int levels = int(sizeof t.values[0][0] / sizeof(float));
    for (int r = 0; r < rows; ++r)
        for (int vs = 0; vs < kValueSets; ++vs)
            for (int l = 0; l < levels; ++l)
                t.values[r][vs][l] = float((r * 100 + vs * 10 + l + 1) * double(scale));
}

} // namespace ztx
