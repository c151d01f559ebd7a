// The benchmark binary's main: Google Benchmark's own, with a check of the work done. A
// benchmark whose counter is zero did not do what it names (a step that returned early, a
// search that found nothing): the run then names it and fails (exit status 1), after every
// benchmark has run and been reported in the format asked for (--benchmark_format).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Reports through the reporter of the chosen format and notes every zero counter.
class WorkCheckingReporter : public benchmark::BenchmarkReporter {
 public:
  explicit WorkCheckingReporter(std::unique_ptr<benchmark::BenchmarkReporter> shown)
      : shown_(std::move(shown)) {}
  bool ReportContext(const Context& context) override {
    shown_->SetOutputStream(&GetOutputStream());
    shown_->SetErrorStream(&GetErrorStream());
    return shown_->ReportContext(context);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // A spread of repetitions (stddev, cv) is zero for steady work; the runs and their
      // mean and median carry the work itself.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean" &&
          run.aggregate_name != "median")
        continue;
      for (const auto& [name, counter] : run.counters)
        if (counter.value == 0) idle_.insert(run.benchmark_name() + " (" + name + " = 0)");
    }
    shown_->ReportRuns(runs);
  }
  void Finalize() override { shown_->Finalize(); }
  const std::set<std::string>& Idle() const { return idle_; }

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> shown_;
  std::set<std::string> idle_;
};

// The reporter --benchmark_format=json asks for, else the console's.
std::unique_ptr<benchmark::BenchmarkReporter> ShownReporter(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--benchmark_format=json") return std::make_unique<benchmark::JSONReporter>();
  }
  return std::make_unique<benchmark::ConsoleReporter>();
}

}  // namespace

int main(int argc, char** argv) {
  WorkCheckingReporter reporter(ShownReporter(argc, argv));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const std::string& idle : reporter.Idle())
    std::fprintf(stderr, "umbrograf-bench: no work done: %s\n", idle.c_str());
  return reporter.Idle().empty() ? 0 : 1;
}
