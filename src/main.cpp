#include "AppWindows.h"
#include "platform/ProgramStart.h"
#include "platform/ui/ProgramLook.h"
#include "shell/KasmoApplication.h"
#include "shell/ProgramEnd.h"
#include "shell/ShutdownRequest.h"
#include "shell/SignInWindow.h"
#include <QApplication>

int main(int argc, char **argv)
{
    const auto app = ProgramStart::startApplication<KasmoApplication>(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kasmo"));
    applyProgramLook();

    registerAppWindows();
    // Before the sign-in takes the lock: a logout from then on still lets it go.
    watchShutdownRequests();
    KasmoApplication::guard([] {
        SignInWindow::start();
        return true;
    });
    // The program ends through the shut-downs (endProgram), not by its last window.
    QApplication::setQuitOnLastWindowClosed(false);
    return app->exec();
}
