#pragma once
// A console reporter that keeps each benchmark's time, so a program can print ratios against a
// baseline measured in the same run after the table.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            for (const auto& [key, counter] : run.counters)
                counters_[run.benchmark_name() + "#" + key] = counter.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    /// The time of benchmark `name` in its display unit (the median when repetitions ran), or 0.
    double time(const std::string& name) const {
        for (const std::string& key : {name + "_median", name})
            if (auto it = times_.find(key); it != times_.end()) return it->second;
        return 0.0;
    }

    /// The counter `key` of benchmark `name` (the median when repetitions ran), or 0.
    double counter(const std::string& name, const std::string& key) const {
        for (const std::string& run : {name + "_median", name})
            if (auto it = counters_.find(run + "#" + key); it != counters_.end()) return it->second;
        return 0.0;
    }

  private:
    std::map<std::string, double> times_;
    std::map<std::string, double> counters_;
};
