// Start-up to the main window: the real workstation against a bare Qt 6
// window with six tabs (bare_tabs_window), each started N times offscreen,
// alternately, as a fresh process.
//
// The workstation runs from a temporary program folder (a copy of the
// executable and its plugins beside it) with a temporary home, data
// folder and runtime folder, so neither its files nor its single-instance
// lock meet a running workstation's. Both programs are started with
// USW_REPORT_SHOWN=1: after the first paint of the main window they print
// "main window shown" and stop themselves; at that moment this program reads
// from /proc the wall time since the start, the CPU time of all threads,
// the peak resident memory (VmHWM) and the shared libraries mapped, then lets
// the process continue and end.
//
// Usage: startup_bench [runs, default 15]
// Prints the medians, their ratios, and "@row" lines for bench/run_all.sh.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace fs = std::filesystem;

namespace {

struct Sample {
    double wallMs = 0;     // start to "main window shown" read here
    double cpuMs = 0;      // on-CPU time of every thread until then
    double peakMiB = 0;    // VmHWM until then
    int libraries = 0;     // distinct shared objects mapped then
    double totalCpuMs = 0; // the whole run to its end (getrusage of the child)
};

std::string readFile(const std::string &path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double peakMiB(pid_t pid)
{
    const std::string status = readFile("/proc/" + std::to_string(pid) + "/status");
    const auto at = status.find("VmHWM:");
    return at == std::string::npos ? 0 : std::strtod(status.c_str() + at + 6, nullptr) / 1024.0;
}

// Sum of the first field of every thread's schedstat: nanoseconds on a CPU.
double cpuMs(pid_t pid)
{
    double ns = 0;
    std::error_code ec;
    for (const auto &task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec))
        ns += std::strtod(readFile(task.path().string() + "/schedstat").c_str(), nullptr);
    return ns / 1e6;
}

int sharedLibraries(pid_t pid)
{
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        const std::string name = fs::path(path).filename().string();
        if (name.find(".so") != std::string::npos)
            files.insert(path);
    }
    return int(files.size());
}

// One start of `program` with `env` added; false when it did not report a
// shown window.
bool runOnce(const std::string &program, const std::vector<std::string> &extraEnv, const std::string &logPath,
             Sample *sample)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return false;
    std::vector<std::string> envStrings;
    for (char **e = environ; *e; ++e) {
        const std::string entry = *e;
        const bool replaced = std::any_of(extraEnv.begin(), extraEnv.end(), [&](const std::string &x) {
            return entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        });
        if (!replaced)
            envStrings.push_back(entry);
    }
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char *> envp;
    for (std::string &s : envStrings)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char *argv[] = {arg0.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        return false;
    }
    std::string line;
    char c;
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    const auto shown = std::chrono::steady_clock::now();
    bool ok = line == "main window shown";
    int status = 0;
    if (ok) {
        // It stops itself right after the line; read it while it stands still.
        if (waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status)) {
            sample->wallMs = std::chrono::duration<double, std::milli>(shown - start).count();
            sample->cpuMs = cpuMs(pid);
            sample->peakMiB = peakMiB(pid);
            sample->libraries = sharedLibraries(pid);
            kill(pid, SIGCONT);
        } else {
            ok = false;
        }
    }
    close(out[0]);
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) == pid)
        sample->totalCpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
                             + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    if (!ok)
        std::fprintf(stderr, "%s did not report its window (output \"%s\"); see %s\n", program.c_str(),
                     line.c_str(), logPath.c_str());
    return ok;
}

template <typename F> double median(const std::vector<Sample> &samples, F field)
{
    std::vector<double> values;
    for (const Sample &s : samples)
        values.push_back(field(s));
    std::sort(values.begin(), values.end());
    if (values.empty())
        return 0;
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void printSummary(const char *what, const std::vector<Sample> &s)
{
    std::printf("%-34s wall %7.1f ms   CPU %7.1f ms   peak RSS %6.1f MiB   %4.0f shared libraries   "
                "(whole run CPU %7.1f ms)\n",
                what, median(s, [](const Sample &x) { return x.wallMs; }),
                median(s, [](const Sample &x) { return x.cpuMs; }), median(s, [](const Sample &x) { return x.peakMiB; }),
                median(s, [](const Sample &x) { return double(x.libraries); }),
                median(s, [](const Sample &x) { return x.totalCpuMs; }));
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    char pattern[] = "/tmp/startup_bench.XXXXXX";
    if (!mkdtemp(pattern)) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path root = pattern;
    const fs::path program = root / "program";
    const fs::path home = root / "home";
    const fs::path runtime = root / "run";
    for (const fs::path &p : {program, home, runtime})
        fs::create_directories(p);
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    std::error_code ec;
    fs::copy_file(USWKSTN_EXE, program / "uswkstn", ec);
    for (const char *plugin : {USWKSTN_CAPTURE_PLUGIN, USWKSTN_DICOM_PLUGIN, USWKSTN_CHARTS_PLUGIN}) {
        if (!ec)
            fs::copy_file(plugin, program / fs::path(plugin).filename(), ec);
    }
    if (ec) {
        std::fprintf(stderr, "cannot copy the workstation into %s: %s\n", program.c_str(), ec.message().c_str());
        return 1;
    }
    const std::string log = (root / "stderr.log").string();
    const std::vector<std::string> env = {
        "QT_QPA_PLATFORM=offscreen",
        "USW_REPORT_SHOWN=1",
        "HOME=" + home.string(),
        "XDG_RUNTIME_DIR=" + runtime.string(),
        "XDG_DATA_HOME=" + (home / "data").string(),
        "XDG_CONFIG_HOME=" + (home / "config").string(),
        "XDG_CACHE_HOME=" + (home / "cache").string(),
    };
    const std::string workstation = (program / "uswkstn").string();

    std::printf("start-up to the main window, offscreen, %d runs each, alternating\n", runs);
    std::printf("workstation: %s\nbaseline:    %s\n\n", workstation.c_str(), BARE_TABS_WINDOW);
    // The first start of each makes the program folder's files and warms the page cache.
    Sample warm;
    if (!runOnce(workstation, env, log, &warm) || !runOnce(BARE_TABS_WINDOW, env, log, &warm))
        return 1;
    std::vector<Sample> real, bare;
    for (int i = 0; i < runs; ++i) {
        Sample a, b;
        if (!runOnce(workstation, env, log, &a) || !runOnce(BARE_TABS_WINDOW, env, log, &b))
            return 1;
        real.push_back(a);
        bare.push_back(b);
    }
    printSummary("workstation (uswkstn)", real);
    printSummary("bare six-tab Qt window", bare);

    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const double wall = median(real, [](const Sample &x) { return x.wallMs; });
    const double bareWall = median(bare, [](const Sample &x) { return x.wallMs; });
    const double cpu = median(real, [](const Sample &x) { return x.cpuMs; });
    const double bareCpu = median(bare, [](const Sample &x) { return x.cpuMs; });
    const double mib = median(real, [](const Sample &x) { return x.peakMiB; });
    const double bareMib = median(bare, [](const Sample &x) { return x.peakMiB; });
    std::printf("\nratios (goal: at most 1.5): wall %.2f   CPU %.2f   peak RSS %.2f\n", ratio(wall, bareWall),
                ratio(cpu, bareCpu), ratio(mib, bareMib));
    std::printf("@row startup_ms %.1f %.1f\n", wall, bareWall);
    std::printf("@row startup_mib %.1f %.1f\n", mib, bareMib);

    fs::remove_all(root, ec);
    return 0;
}
