/*
 * Installs the handler for the desktop's end-of-session request and ends the program from it,
 * through the main frame's shut-down when a frame exists.
 */
#include "ShutdownRequest.h"
#include "KasmoApplication.h"
#include "MainFrame.h"
#include "ProgramEnd.h"
#include "ShopDatabase.h"
#include "SignInWindow.h"
#include "platform/ui/ShutdownSignals.h"
#include "platform/ui/SkipOnFailure.h"

void watchShutdownRequests()
{
    ShutdownSignals::install([] {
        KasmoApplication::guard([] {
            endOnShutdownRequest();
            return true;
        });
    });
}

void endOnShutdownRequest()
{
    if (MainFrame *frame = MainFrame::existing()) {
        frame->shutDown();
        return;
    }
    // Each cleanup runs on its own, so the program still ends when one of them fails.
    skipOnFailure("ShutdownRequest", [] { deleteTempFiles(); });
    skipOnFailure("ShutdownRequest", [] { ShopDatabase::close(); });
    endProgram();
}
