// How the benchmarks time a piece of work: each repetition on the wall
// clock, in milliseconds, and the median and the 99th percentile of them.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

namespace bench {

struct Timing
{
    double median = 0.0;
    double p99 = 0.0;
};

// The median and the 99th percentile of the times.
inline Timing summary(std::vector<double> ms)
{
    if (ms.empty())
        return {};
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))]};
}

// The works timed in turns, one repetition of each after the other, so
// that a change of the machine's pace during the run (other load, the
// clock) reaches every work alike and the ratios between them hold.
// `prepares`, where given, are run untimed before their work each turn.
inline std::vector<Timing> timeInTurns(int repetitions, const std::vector<std::function<void()>>& works,
                                       const std::vector<std::function<void()>>& prepares = {})
{
    std::vector<std::vector<double>> ms(works.size());
    for (auto& m : ms)
        m.reserve(size_t(std::max(1, repetitions)));
    for (int i = 0; i < repetitions; ++i)
        for (size_t k = 0; k < works.size(); ++k) {
            if (k < prepares.size() && prepares[k])
                prepares[k]();
            const auto start = std::chrono::steady_clock::now();
            works[k]();
            ms[k].push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    std::vector<Timing> out;
    for (auto& m : ms)
        out.push_back(summary(std::move(m)));
    return out;
}

// `warmRuns` untimed runs first (caches, first-use set-up), then
// `repetitions` timed ones.
inline Timing timeIt(int repetitions, const std::function<void()>& work, int warmRuns = 0)
{
    for (int i = 0; i < warmRuns; ++i)
        work();
    return timeInTurns(repetitions, {work})[0];
}

// `repetitions` timed runs of `work`, each after an untimed `prepare` that
// brings back the state the work is to start from.
inline Timing timeEachAfter(int repetitions, const std::function<void()>& prepare, const std::function<void()>& work)
{
    return timeInTurns(repetitions, {work}, {prepare})[0];
}

} // namespace bench
