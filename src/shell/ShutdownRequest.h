#pragma once

// The desktop asks the program to end (the session logs out, the machine shuts down): it ends
// as the frame's own close does once its question is answered, without asking. Before the frame
// is up it ends as the sign-in window's close does, but with status 0: nothing was refused.
void watchShutdownRequests();
void endOnShutdownRequest();
