// The record scroll bars of a sensor window run from 0 to 0x7FFF. The top
// position means "follow the newest record"; any other position stands for
// a record index. The document re-places the thumbs after each record and
// the view's scroll handlers move them; both use these two conversions, so
// a thumb always lands on the record it stands for.
#pragma once

namespace ztx {

inline constexpr int kScrollRange = 0x7FFF;

// The record a thumb position stands for: trunc(pos / 32767 * (n - 1));
// 0 with fewer than 2 records.
inline int scrollPosToIndex(int pos, int count)
{
    if (count < 2)
        return 0;
    return int(double(pos) / double(kScrollRange) * double(count - 1));
}

// Where the thumb of record `index` stands: trunc(index / (n - 1) * 32767);
// the top (follow) position with fewer than 2 records. After a line or page
// move the position is computed in single precision, which can land one
// below the double-precision position; the handlers keep that difference.
inline int scrollIndexToPos(int index, int count, bool singlePrecision = false)
{
    if (count < 2)
        return kScrollRange;
    if (singlePrecision)
        return int(float(index) / float(count - 1) * float(kScrollRange));
    return int(double(index) / double(count - 1) * double(kScrollRange));
}

} // namespace ztx
