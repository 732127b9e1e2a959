/*
 * Runs the two sides of a benchmark alternately, checks that their answers agree and reduces the
 * costs to medians. A sample comes from timing a callable in this process, or from starting this
 * executable again and parsing the line that it prints. The process and memory helpers read /proc,
 * so they need Linux.
 */
#include "Comparison.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

double MedianCost(std::vector<Sample> samples)
{
    // Of 7 samples, index 3 is the middle one; of an even number, the upper of the middle two is
    // taken. There must be at least one sample.
    std::ranges::sort(samples, {}, &Sample::cost);
    return samples[samples.size() / 2].cost;
}

void RequireSameAnswer(const Sample& sample, const Sample& expected)
{
    if (sample.answer != expected.answer)
        throw std::runtime_error("The answers differ: " + sample.answer + " and " + expected.answer);
}

}  // namespace

Comparison Compare(int runs, const std::function<Sample()>& measured, const std::function<Sample()>& baseline)
{
    std::vector<Sample> measuredSamples;
    std::vector<Sample> baselineSamples;
    for (int run = 0; run < runs; ++run) {
        measuredSamples.push_back(measured());
        baselineSamples.push_back(baseline());
        // Both checks hold against the first baseline, so the baseline has to run before either.
        RequireSameAnswer(measuredSamples.back(), baselineSamples.front());
        RequireSameAnswer(baselineSamples.back(), baselineSamples.front());
    }
    return {MedianCost(measuredSamples), MedianCost(baselineSamples)};
}

Sample Timed(const std::function<std::uint64_t()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t answer = work();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {elapsed.count(), std::to_string(answer)};
}

double PeakMebibytes()
{
    std::ifstream status("/proc/self/status");
    double kibibytes = 0;
    for (std::string word; status >> word;)
        if (word == "VmHWM:")
            status >> kibibytes;
    return kibibytes / 1024;
}

std::string OwnProcessCommand(const std::vector<std::string>& arguments)
{
    std::ostringstream command;
    // Resolved here, because in the shell /proc/self would be the shell itself.
    command << std::filesystem::read_symlink("/proc/self/exe");
    for (const std::string& argument : arguments)
        command << ' ' << std::quoted(argument);
    return command.str();
}

Sample SampleOfOwnProcess(const std::vector<std::string>& arguments)
{
    std::array<char, 100> line{};
    FILE* const output = popen(OwnProcessCommand(arguments).c_str(), "r");
    const bool printed = output && std::fgets(line.data(), line.size(), output);
    // pclose comes before the test of printed, so that a silent child is still waited for.
    if (!output || pclose(output) != 0 || !printed)
        throw std::runtime_error("The process of one side has failed");

    Sample sample{};
    std::istringstream(line.data()) >> sample.cost >> sample.answer;
    return sample;
}
