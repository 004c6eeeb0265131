// A second workstation process for the lock tests.
//   platform_lock_helper FOLDER try    exit 0 when the lock was taken, 1 when not
//   platform_lock_helper FOLDER hold   prints "held" and keeps the lock until its
//                                      standard input ends, or prints "busy"
#include "InstanceLock.h"

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    InstanceLock lock(QString::fromLocal8Bit(argv[1]));
    const bool held = lock.acquire();
    if (std::strcmp(argv[2], "try") == 0)
        return held ? 0 : 1;
    if (std::strcmp(argv[2], "hold") != 0)
        return 2;
    std::puts(held ? "held" : "busy");
    std::fflush(stdout);
    if (!held)
        return 1;
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
    }
    return 0;
}
