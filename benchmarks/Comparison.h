#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/// One run of one side of a case.
struct Sample {
    double cost;  ///< seconds, or MiB of memory
    std::string answer;
};

/// The median costs of the side under test and of the one that it is held against.
struct Comparison {
    double measured;
    double baseline;
};

/// Runs the two sides in turn. Throws unless every run gives the same answer.
Comparison Compare(int runs, const std::function<Sample()>& measured, const std::function<Sample()>& baseline);

/// The time on the clock that `work` takes, and the number that it returns.
Sample Timed(const std::function<std::uint64_t()>& work);

/// The peak memory of this process, in MiB. Not getrusage's figure, which starts from the peak of the process that
/// started this one.
double PeakMebibytes();

/// The shell command that runs this program again with the arguments.
std::string OwnProcessCommand(const std::vector<std::string>& arguments);

/// Runs this program again with the arguments, and takes the sample that it prints: its cost, then its answer.
Sample SampleOfOwnProcess(const std::vector<std::string>& arguments);
