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

    // `folder` is where the lock file lives: the user's private runtime folder.
    explicit InstanceLock(const QString &folder);
    ~InstanceLock();

    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Creates the lock file, takes the lock without waiting and writes this
    // process's ID into it. False when another process holds the lock or the file
    // cannot be created or written. Calling it again while held returns true.
    bool acquire();

    bool isHeld() const { return m_fd >= 0; }
    QString filePath() const { return m_filePath; }

private:
    QString m_filePath;
    int m_fd = -1;
};
