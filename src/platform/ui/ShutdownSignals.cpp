/*
 * Turns SIGTERM and SIGHUP into a call on the event loop: the signal handler writes one byte into
 * a nonblocking socket pair, and a socket notifier on the other end drains it and runs the stored
 * handler. The pair, notifier and signal actions are set up once; a later install only swaps the
 * handler.
 */
#include "ShutdownSignals.h"
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Written by the signal handler, read by the event loop.
int wakeFds[2] = { -1, -1 };

std::function<void()> &shutdownHandler()
{
    static std::function<void()> handler;
    return handler;
}

extern "C" void onShutdownSignal(int)
{
    // The write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(wakeFds[0], &byte, 1);
    errno = saved;
}

} // namespace

void ShutdownSignals::install(std::function<void()> handler)
{
    shutdownHandler() = std::move(handler);
    if (wakeFds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds) != 0) {
        // Left at -1, a later install tries the pair again.
        wakeFds[0] = wakeFds[1] = -1;
        return;
    }
    auto *notifier
        = new QSocketNotifier(wakeFds[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        // Draining every byte makes signals that arrive before the loop wakes end in one call, and
        // stops the notifier firing again on leftover bytes.
        while (::read(wakeFds[1], bytes, sizeof bytes) > 0) { }
        if (shutdownHandler())
            shutdownHandler()();
    });

    struct sigaction action = {};
    action.sa_handler = onShutdownSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
}
