#pragma once
// One workstation per user: the lock file "uswkstn.txt" in the user's own
// runtime folder, held with an exclusive flock for as long as this object
// lives, holding the process ID of the holder. A link in its place is not
// followed and a file of another user is not touched: the lock then fails. The
// kernel drops the lock when the process ends, however it ends, so a crashed
// instance never blocks the next start. The file itself stays behind.
#include <QString>

class InstanceLock
{
public:
    static constexpr const char *kFileName = "uswkstn.txt";
    // The lock of a workstation started although something that is not ours
    // sits at kFileName: it excludes every other such start just the same.
    static constexpr const char *kSpareFileName = "uswkstn-2.txt";

    // Why acquire() failed.
    enum class Failure {
        None,
        Held,       // another process holds the lock: a workstation runs
        Link,       // a symbolic link sits at the file's place
        Folder,     // a folder sits there
        OtherUsers, // a file of another user
        NotAFile,   // a device, pipe or socket
        Error,      // the file could not be made, locked or written
    };

    // `folder` is where the lock file lives: the user's private runtime folder.
    explicit InstanceLock(const QString &folder, const char *fileName = kFileName);
    ~InstanceLock();

    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Creates the lock file, takes the lock without waiting and writes this
    // process's ID into it. False when another process holds the lock or the file
    // cannot be created or written. Calling it again while held returns true.
    bool acquire();

    bool isHeld() const { return m_fd >= 0; }
    QString filePath() const { return m_filePath; }

    // After a failed acquire(): the kind, and a sentence for the log.
    Failure failure() const { return m_failure; }
    QString failureReason() const { return m_reason; }
    // The file at the lock's place is something this program must not use.
    bool notOurs() const
    {
        return m_failure == Failure::Link || m_failure == Failure::Folder || m_failure == Failure::OtherUsers
            || m_failure == Failure::NotAFile;
    }

private:
    bool fail(Failure failure, const QString &reason);

    QString m_filePath;
    int m_fd = -1;
    Failure m_failure = Failure::None;
    QString m_reason;
};
