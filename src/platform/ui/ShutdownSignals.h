#pragma once
#include <functional>

// The desktop's request to end the program: SIGTERM as the session logs out or the machine
// shuts down, SIGHUP as its terminal goes away. The signal only wakes the event loop; the
// handler runs there like any other event, never inside the signal itself. Install once, after
// the application object exists; a second install replaces the handler.
namespace ShutdownSignals {

void install(std::function<void()> handler);

} // namespace ShutdownSignals
