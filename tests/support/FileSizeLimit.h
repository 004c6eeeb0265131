#pragma once
// A full disk without a mount: files may not grow past a limit (RLIMIT_FSIZE)
// and the signal that would end the process for trying (SIGXFSZ) is ignored,
// so a write past the limit fails with EFBIG exactly as a write on a full
// disk fails with ENOSPC.
#include <QProcess>

#include <functional>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Lowers this process's own limit while it lives (every thread's writes
// are limited); the old limit and signal disposition come back after.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = m_old;
        lowered.rlim_cur = bytes;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = SIG_DFL;
    bool m_ok = false;
};

// Runs `action` in a forked child under the limit; returns what it returned
// as the child's exit status (0..255), or -1 when the child did not end
// normally.
inline int runWithFileSizeLimit(rlim_t bytes, const std::function<int()> &action)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        FileSizeLimit limit(bytes);
        ::_exit(limit.ok() ? action() : 99);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A program started by `process` runs under the limit (the ignored signal is
// inherited across exec).
inline void limitFileSizeOf(QProcess &process, rlim_t bytes)
{
    process.setChildProcessModifier([bytes] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lowered{};
        ::getrlimit(RLIMIT_FSIZE, &lowered);
        lowered.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    });
}
