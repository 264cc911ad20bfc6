// Every test executable runs inside a QApplication on the offscreen platform, started as the
// program starts.
#include "platform/ProgramStart.h"
#include "platform/ui/DialogRunner.h"
#include "platform/ui/ProgramLook.h"
#include "support/ChildTest.h"
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen screen is a counter's common one, 1920 x 1080, not the plugin's 800 x 600:
    // windows open at their design size, as they do at the counter. Tests of smaller screens
    // set one with WindowPlacement::TrialScreen.
    // Made only here: a child test inherits the platform with its screen and makes no folder it
    // could leave behind when it is killed.
    std::optional<QTemporaryDir> screenConfig;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screenConfig.emplace().isValid()) {
        const QString path = screenConfig->filePath(QStringLiteral("screen.json"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)
            && file.write(R"({ "screens": [ { "name": "counter", "width": 1920, "height": 1080,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] })")
                > 0) {
            file.close();
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + path.toUtf8());
        }
    }
    // Without a session (CI, a console) Qt would make runtime-<user> in the temporary folder and
    // leave it there: a run leaves nothing behind.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime.emplace();
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // What the tests check runs on the program's heap and painting threads. A child that tries
    // the start-up itself (support/ChildTest.h) starts with none of it.
    std::unique_ptr<QApplication> app;
    if (!qEnvironmentVariableIsSet(kChildStartsItself)) {
        app = ProgramStart::startApplication<QApplication>(argc, argv);
        applyProgramLook(); // what the tests measure and picture is what the program shows
    }
    ::testing::InitGoogleTest(&argc, argv);
    // A scripted answer or dialog script left unused fails the test that queued it.
    ScriptedLeftovers::setReporter(
        [](const QString &what) { ADD_FAILURE() << what.toStdString(); });
    return RUN_ALL_TESTS();
}
