// Real-time threshold judgement of channels and mass numbers.
//
// A level counts a sample as beyond it when the value is below a low level
// or above a high level. The level latches when the judgment count of
// consecutive samples have been beyond it, and is released when the same
// count of consecutive samples have been inside it again, unless the table
// keeps its outputs. Under `StagedAlarmMode` the four levels are two warning
// and two error stages, all of them upper limits.
//
// The state of one judgement is three blocks of entries of five ints: block
// 0 holds the latched flags of the four levels (entry 0: the error and the
// warning output flags), block 1 the count of consecutive samples beyond each
// level, block 2 the count of consecutive samples inside a latched level.
#pragma once

#include "measure/measure_codes.h"

#include <QtGlobal>

#include <array>

namespace ztx {

inline constexpr int kLevels = 4;
inline constexpr int kEntryInts = 5;
inline constexpr int kOutputErrorSlot = 0; // entry 0 of block 0
inline constexpr int kOutputWarningSlot = 1;
inline constexpr int kLatchedCountSlot = 4; // number of levels latched in the entry

template <int Entries>
struct JudgementBlocks
{
    static constexpr int kEntries = Entries;
    using Entry = std::array<qint32, kEntryInts>;
    std::array<std::array<Entry, Entries>, 3> block{};

    Entry& latched(int entry) { return block[0][size_t(entry)]; }
    const Entry& latched(int entry) const { return block[0][size_t(entry)]; }
    Entry& beyond(int entry) { return block[1][size_t(entry)]; }
    Entry& inside(int entry) { return block[2][size_t(entry)]; }

    bool errorOutputOn() const { return block[0][0][kOutputErrorSlot] != 0; }
    bool warningOutputOn() const { return block[0][0][kOutputWarningSlot] != 0; }
    void setErrorOutput(bool on) { block[0][0][kOutputErrorSlot] = on ? 1 : 0; }
    void setWarningOutput(bool on) { block[0][0][kOutputWarningSlot] = on ? 1 : 0; }

    void clear() { block = {}; }
};

// `RealTimeJudgementState` (and each kind of `MultiAlarmJudgementState`).
using RealTimeJudgementState = JudgementBlocks<kJudgementEntries>;
// `ScanJudgementState`: entry m for mass number m.
using ScanJudgementState = JudgementBlocks<kScanJudgementEntries>;
// `MultiAlarmJudgementState`: one group per `JudgementKind` 1..5 (index 0 unused).
struct MultiAlarmJudgementState
{
    std::array<RealTimeJudgementState, kJudgementKinds> kind{};
    void clear()
    {
        for (auto& k : kind)
            k.clear();
    }
};

// Which levels are errors: normal naming 0 and 3, staged 2 and 3.
bool isErrorLevel(int level, bool staged);
// Low levels (a value below them is beyond): normal 0 and 1, staged none.
bool isLowLevel(int level, bool staged);

// One entry's sample to judge.
struct JudgeSample
{
    float value = 0.0f;
    const float* levels = nullptr;   // [4]: the levels of the value set in use
    const qint32* enables = nullptr; // [4]
    int judgmentCount = 1;           // values below 1 count as 1
    bool keepOutput = false;
    bool staged = false;
    bool stopErrors = false;   // `ErrorOutputStopped`: no new error latch
    bool stopWarnings = false; // `WarningOutputStopped`
    // False while a gate (the host pressure) says the violation does not
    // count: the sample is then judged as inside.
    bool violationsCount = true;
};

// The levels whose latch changed in this sample, bit 1 << level each.
struct JudgeChanges
{
    quint32 raised = 0;
    quint32 released = 0;
    bool any() const { return (raised | released) != 0; }
};

// Judges one sample of entry `entry` (1 and up). A value that is not a number
// is no sample: nothing changes. Disabled levels are not judged and their
// counts are cleared; a latch stays until it is released or reset.
template <int Entries>
JudgeChanges judgeEntry(JudgementBlocks<Entries>& state, int entry, const JudgeSample& sample);

// Clears the latches of the error (or warning) levels of entries first..last
// in all three blocks; true when one was latched.
template <int Entries>
bool clearLatches(JudgementBlocks<Entries>& state, int first, int last, bool errors, bool staged);

// True when some entry first..last has an error (or warning) level latched.
template <int Entries>
bool anyLatched(const JudgementBlocks<Entries>& state, int first, int last, bool errors, bool staged);

// The four latched flags of an entry as bits 1 << level.
template <int Entries>
quint32 latchedBits(const JudgementBlocks<Entries>& state, int entry);

extern template JudgeChanges judgeEntry(RealTimeJudgementState&, int, const JudgeSample&);
extern template JudgeChanges judgeEntry(ScanJudgementState&, int, const JudgeSample&);
extern template bool clearLatches(RealTimeJudgementState&, int, int, bool, bool);
extern template bool clearLatches(ScanJudgementState&, int, int, bool, bool);
extern template bool anyLatched(const RealTimeJudgementState&, int, int, bool, bool);
extern template bool anyLatched(const ScanJudgementState&, int, int, bool, bool);
extern template quint32 latchedBits(const RealTimeJudgementState&, int);
extern template quint32 latchedBits(const ScanJudgementState&, int);

} // namespace ztx
