/*
 * Carries a signal from its handler into the Qt event loop: the handler writes one byte to a
 * socket pair, the notifier on the other end wakes, and the window is closed from ordinary code.
 * The pair is made before the handlers are installed, so they have a descriptor to write to.
 */
#include "SignalCloser.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    // Only async-signal-safe work here: wake the event loop.
    [[maybe_unused]] const auto n = ::write(g_pipe[1], &byte, 1);
}

} // namespace

void closeWindowOnTerminationSignals(QWidget *window)
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, window);
    QPointer<QWidget> target(window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [target] {
        char byte;
        // Takes the byte out, or the notifier would keep firing.
        [[maybe_unused]] const auto n = ::read(g_pipe[0], &byte, 1);
        if (target) {
            // Set before close(), which runs the close handling within the call.
            target->setProperty("closeWithoutQuestions", true);
            target->close();
        }
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}
