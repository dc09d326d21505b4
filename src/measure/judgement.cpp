#include "measure/judgement.h"

#include <algorithm>
#include <cmath>

namespace ztx {

bool isErrorLevel(int level, bool staged)
{
    if (staged)
        return level == 2 || level == 3;
    return level == 0 || level == 3;
}

bool isLowLevel(int level, bool staged)
{
    return !staged && (level == 0 || level == 1);
}

template <int Entries>
JudgeChanges judgeEntry(JudgementBlocks<Entries>& state, int entry, const JudgeSample& sample)
{
    JudgeChanges changes;
    if (entry < 1 || entry >= Entries || !sample.levels || !sample.enables || std::isnan(sample.value))
        return changes;
    auto& latched = state.latched(entry);
    auto& beyond = state.beyond(entry);
    auto& inside = state.inside(entry);
    const qint32 count = sample.judgmentCount < 1 ? 1 : sample.judgmentCount;

    for (int k = 0; k < kLevels; ++k) {
        if (sample.enables[k] == 0) {
            beyond[k] = 0;
            inside[k] = 0;
            continue;
        }
        const float level = sample.levels[k];
        const bool out =
            sample.violationsCount && (isLowLevel(k, sample.staged) ? sample.value < level : sample.value > level);
        if (latched[k] == 0) {
            inside[k] = 0;
            const bool stopped = isErrorLevel(k, sample.staged) ? sample.stopErrors : sample.stopWarnings;
            if (!out || stopped) {
                beyond[k] = 0;
                continue;
            }
            if (beyond[k] < count)
                ++beyond[k];
            if (beyond[k] >= count) {
                latched[k] = 1;
                beyond[k] = 0;
                changes.raised |= 1u << k;
            }
        } else {
            beyond[k] = 0;
            if (out || sample.keepOutput) {
                inside[k] = 0;
                continue;
            }
            if (inside[k] < count)
                ++inside[k];
            if (inside[k] >= count) {
                latched[k] = 0;
                inside[k] = 0;
                changes.released |= 1u << k;
            }
        }
    }
    qint32 n = 0;
    for (int k = 0; k < kLevels; ++k)
        n += latched[k] != 0;
    latched[kLatchedCountSlot] = n;
    return changes;
}

template <int Entries>
bool clearLatches(JudgementBlocks<Entries>& state, int first, int last, bool errors, bool staged)
{
    bool was = false;
    for (int e = std::max(first, 1); e <= last && e < Entries; ++e) {
        for (int k = 0; k < kLevels; ++k) {
            if (isErrorLevel(k, staged) != errors)
                continue;
            was = was || state.block[0][size_t(e)][k] != 0;
            for (auto& b : state.block)
                b[size_t(e)][k] = 0;
        }
        qint32 n = 0;
        for (int k = 0; k < kLevels; ++k)
            n += state.block[0][size_t(e)][k] != 0;
        state.block[0][size_t(e)][kLatchedCountSlot] = n;
    }
    return was;
}

template <int Entries>
bool anyLatched(const JudgementBlocks<Entries>& state, int first, int last, bool errors, bool staged)
{
    for (int e = std::max(first, 1); e <= last && e < Entries; ++e)
        for (int k = 0; k < kLevels; ++k)
            if (isErrorLevel(k, staged) == errors && state.block[0][size_t(e)][k] != 0)
                return true;
    return false;
}

template <int Entries>
quint32 latchedBits(const JudgementBlocks<Entries>& state, int entry)
{
    if (entry < 0 || entry >= Entries)
        return 0;
    quint32 bits = 0;
    for (int k = 0; k < kLevels; ++k)
        if (state.block[0][size_t(entry)][k] != 0)
            bits |= 1u << k;
    return bits;
}

template JudgeChanges judgeEntry(RealTimeJudgementState&, int, const JudgeSample&);
template JudgeChanges judgeEntry(ScanJudgementState&, int, const JudgeSample&);
template bool clearLatches(RealTimeJudgementState&, int, int, bool, bool);
template bool clearLatches(ScanJudgementState&, int, int, bool, bool);
template bool anyLatched(const RealTimeJudgementState&, int, int, bool, bool);
template bool anyLatched(const ScanJudgementState&, int, int, bool, bool);
template quint32 latchedBits(const RealTimeJudgementState&, int);
template quint32 latchedBits(const ScanJudgementState&, int);

} // namespace ztx
