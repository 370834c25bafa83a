// Loading, clean-up and patching against the plain tools doing the same file work, side by side
// on generated data; prints the ratios at the end.
#include "BenchData.h"
#include "core/loading/GameCleanUp.h"
#include "core/loading/PatchFile.h"
#include "core/loading/ScriptLoader.h"
#include "core/files/FileList.h"
#include "core/files/FileSystem.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The loading scenario has 20 folders of 100 files and 300 MB in total. This shape is encoded in
// the marker name, so the store is reused across runs.
constexpr int loadFolders = 20;
constexpr int loadFilesPerFolder = 100;
constexpr std::uint64_t loadMegabytes = 300;
// The clean-up folder holds this many files, half of them matching, plus three spared names.
constexpr int cleanUpFiles = 10000;
constexpr std::size_t executableSize = 8 << 20;
constexpr int patchRecords = 20000;

// VELK_BENCH_DIR, when set and not empty, chooses where the data lives; otherwise a fixed folder
// in the system temporary directory is used.
fs::path dataRoot()
{
    const char* root = std::getenv("VELK_BENCH_DIR");
    return root && *root ? fs::path(root) : fs::temp_directory_path() / "velk-bench-loading";
}

// The scenario is generated on the first call only. main makes that call before any benchmark
// runs, so generation is never timed.
const BenchScenario& scenario()
{
    static const BenchScenario generated =
        makeBenchScenario(dataRoot() / "load-300MB", loadFolders, loadFilesPerFolder, loadMegabytes << 20);
    return generated;
}

fs::path patchExe()
{
    return dataRoot() / "patch" / "eaw.exe";
}

fs::path patchFile()
{
    return dataRoot() / "patch" / "bench.ldr";
}

// The path is wrapped in single quotes for sh, and each embedded quote becomes '\'' (close,
// escaped quote, reopen). For example, a'b becomes 'a'\''b'.
std::string shellQuoted(const fs::path& path)
{
    std::string text = "'";
    for (char c : path.string())
        text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// Writes out what earlier runs left in the page cache, so that no run pays for another's.
void settle()
{
    sync();
}

// std::system returns 0 only when the shell ran and the command exited with 0. Anything else marks
// the benchmark as failed, with the command shown.
bool run(benchmark::State& state, const std::string& command)
{
    if (std::system(command.c_str()) == 0)
        return true;
    state.SkipWithError(("failed: " + command).c_str());
    return false;
}

// What the window does per file and per patch record, without a window: it keeps the last of each.
class CountingObserver : public LoadObserver {
public:
    void fileStarted(const fs::path& source, const fs::path& destination) override
    {
        lastSource = source;
        lastDestination = destination;
    }
    void patchProgress(const PatchProgress& progress) override { shown = progress; }

    fs::path lastSource;
    fs::path lastDestination;
    PatchProgress shown;
};

// Each iteration starts from a game folder emptied and synced with the timer paused, so only
// loadScript is measured. A load that skips files fails the benchmark, with the skipped files
// described.
void loadVelk(benchmark::State& state)
{
    const BenchScenario& data = scenario();
    const fs::path game = dataRoot() / "game-velk";
    RealFileSystem files;
    CountingObserver observer;
    for (auto _ : state) {
        state.PauseTiming();
        emptyFolder(game);
        settle();
        state.ResumeTiming();
        const LoadResult result = loadScript(files, {game, data.store}, data.script, observer);
        if (!result.skipped.empty())
            state.SkipWithError(describe(result.skipped).c_str());
    }
    // Bytes per iteration are the store's total, so the reported throughput compares directly with
    // load/cp.
    state.SetBytesProcessed(std::int64_t(state.iterations() * data.bytes));
}

void loadCp(benchmark::State& state)
{
    const BenchScenario& data = scenario();
    const fs::path game = dataRoot() / "game-cp";
    // One cp per folder: a single cp refuses to overwrite a file it has just created.
    std::string command = "set -e; for d in";
    for (const std::string& folder : data.folders)
        command += " " + folder;
    command += "; do cp -- " + shellQuoted(data.store) + "/\"$d\"/* " + shellQuoted(game) + "/; done";
    // The loop is quoted once more and handed to sh -c. This way the shell started by std::system
    // passes $d and the glob through untouched.
    command = "sh -c " + shellQuoted(command);
    for (auto _ : state) {
        state.PauseTiming();
        emptyFolder(game);
        settle();
        state.ResumeTiming();
        if (!run(state, command))
            break;
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * data.bytes));
}

// Counts every entry at the folder's top level, the spared files included.
std::size_t filesIn(const fs::path& folder)
{
    return std::size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// The folder is rebuilt before each iteration. Afterwards, with the timer paused, exactly the
// non-matching half plus the three spared files must remain: 5,003 for 10,000 files.
void cleanUpVelk(benchmark::State& state)
{
    const fs::path folder = dataRoot() / "cleanup-velk";
    RealFileSystem files;
    FileList lister(files);
    for (auto _ : state) {
        state.PauseTiming();
        makeCleanUpFolder(folder, cleanUpFiles);
        settle();
        state.ResumeTiming();
        cleanGameFolder(files, lister, folder);
        state.PauseTiming();
        if (filesIn(folder) != cleanUpFiles / 2 + 3)
            state.SkipWithError("the clean-up left a wrong number of files");
        state.ResumeTiming();
    }
}

void cleanUpFind(benchmark::State& state)
{
    const fs::path folder = dataRoot() / "cleanup-find";
    std::string matches;
    // cleanUpPattern is split at ';' into find alternatives. For example, entries a and b give
    // -iname 'a' -o -iname 'b', matched regardless of letter case.
    std::istringstream entries{std::string(cleanUpPattern)};
    for (std::string entry; std::getline(entries, entry, ';');)
        matches += (matches.empty() ? "" : " -o") + std::string(" -iname '") + entry + "'";
    // Candidates are only regular files directly in the folder whose names do not start with a
    // dot. The three names that makeCleanUpFolder spares are excluded in any letter case.
    const std::string command = "find " + shellQuoted(folder) + " -maxdepth 1 -type f ! -name '.*' \\(" + matches
        + " \\) ! -iname EXTRA.SPT ! -iname CHATLINE.TXT ! -iname HOF.DAT -delete";
    for (auto _ : state) {
        state.PauseTiming();
        makeCleanUpFolder(folder, cleanUpFiles);
        settle();
        state.ResumeTiming();
        if (!run(state, command))
            break;
        state.PauseTiming();
        if (filesIn(folder) != cleanUpFiles / 2 + 3)
            state.SkipWithError("find left a wrong number of files");
        state.ResumeTiming();
    }
}

// The same executable is patched in place on each iteration, with progress passed to an observer
// as the window would receive it. sync runs once before the loop, not per iteration.
void patchVelk(benchmark::State& state)
{
    RealFileSystem files;
    CountingObserver observer;
    settle();
    for (auto _ : state)
        patchExecutable(files, patchFile(), patchExe(),
                        [&observer](const PatchProgress& progress) { observer.patchProgress(progress); });
}

// This is the patching baseline: it reads the whole executable into memory and writes it back
// unchanged, the same file traffic without applying records.
void patchReadWrite(benchmark::State& state)
{
    settle();
    for (auto _ : state) {
        std::ifstream in(patchExe(), std::ios::binary);
        std::string image(fs::file_size(patchExe()), '\0');
        in.read(image.data(), std::streamsize(image.size()));
        in.close();
        std::ofstream out(patchExe(), std::ios::binary | std::ios::trunc);
        out.write(image.data(), std::streamsize(image.size()));
        if (!out)
            state.SkipWithError("cannot write the executable");
    }
}

// Pairs one of our benchmarks with its baseline by registered name. goal is the largest ratio of
// our median to theirs that counts as met.
struct Comparison {
    const char* what;
    const char* ours;
    const char* theirs;
    const char* baseline;
    double goal;
};

const Comparison comparisons[] = {
    {"load 2,000 files / 300 MB in 20 folders", "load/velk", "load/cp", "cp", 1.2},
    {"clean-up of 5,000 files among 10,000", "cleanup/velk", "cleanup/find", "find -delete", 1.3},
    {"patch of 20,000 records on 8 MB", "patch/velk", "patch/readwrite", "read + write", 2.0},
};

// Shows the usual table, then each of our operations against its baseline (medians).
class ComparisonReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            // Only median aggregates of runs without an error are kept, keyed by benchmark name,
            // so a failed benchmark drops out of its comparison.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median" && !run.error_occurred)
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-42s %12s %12s %-13s %6s %6s\n", "comparison (median real time)", "velk ms", "base ms",
                    "baseline", "ratio", "goal");
        for (const Comparison& c : comparisons) {
            const auto ours = medians_.find(c.ours);
            const auto theirs = medians_.find(c.theirs);
            // A comparison is left out when either side has no median, for example after an error
            // or when a filter excluded it.
            if (ours == medians_.end() || theirs == medians_.end())
                continue;
            // For example, 600 ms against 500 ms gives 1.20, which meets a goal of 1.2.
            const double ratio = ours->second / theirs->second;
            std::printf("%-42s %12.1f %12.1f %-13s %6.2f %5.1fx %s\n", c.what, ours->second, theirs->second,
                        c.baseline, ratio, c.goal, ratio <= c.goal ? "met" : "MISSED");
        }
    }

private:
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv)
{
    // The default flags go right after the program name, so the command line's own flags are read
    // after them. The strings in defaults live until main returns, so the pointers handed over
    // stay valid.
    std::vector<char*> args{argv[0]};
    std::string defaults[] = {"--benchmark_repetitions=3", "--benchmark_enable_random_interleaving=true",
                              "--benchmark_report_aggregates_only=true"};
    for (std::string& flag : defaults)
        args.push_back(flag.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    // Initialize reads the benchmark flags and can lower count as it removes the ones it
    // recognised.
    benchmark::Initialize(&count, args.data());

    std::printf("Generating data in %s ...\n", dataRoot().c_str());
    std::fflush(stdout);
    // All data is generated here, before any benchmark is registered or run.
    scenario();
    fs::create_directories(patchExe().parent_path());
    makePatchPair(patchExe(), patchFile(), executableSize, patchRecords);

    // Real time is used because cp and find run in child processes and much of the work waits on
    // the disk, which this process's CPU time would not show. Iteration counts are fixed rather
    // than chosen by the library.
    const auto add = [](const char* name, void (*function)(benchmark::State&), int iterations) {
        benchmark::RegisterBenchmark(name, function)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    };
    add("load/velk", loadVelk, 2);
    add("load/cp", loadCp, 2);
    add("cleanup/velk", cleanUpVelk, 2);
    add("cleanup/find", cleanUpFind, 2);
    add("patch/velk", patchVelk, 20);
    add("patch/readwrite", patchReadWrite, 20);

    // The reporter prints the usual table and then, once all runs are done, the comparison table.
    ComparisonReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
