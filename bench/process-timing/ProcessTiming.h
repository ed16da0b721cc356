#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace benchtiming {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

struct CommandRun {
    std::string output; // its standard output
    double seconds = 0; // from the start of the process to its end, output read
    int exitCode = -1;
};

// Runs the program (looked up on PATH) with the arguments, no shell; standard error is
// dropped. exitCode -1 when it could not start.
CommandRun runCommand(const std::vector<std::string>& argv);

// Peak resident memory of this process and of its largest finished child, in KiB.
long peakResidentKiB();
long childrenPeakResidentKiB();

// Free bytes for an unprivileged writer on the file system of the path; 0 on error.
std::uint64_t freeBytesAt(const std::string& path);

double median(std::vector<double> values);

} // namespace benchtiming
