#pragma once

// Fixture of the test programs of the core: no display and no widgets, a plain
// QCoreApplication, and private home folders.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace TestSupport {

// Points every home and configuration folder into a fresh temporary folder, so that no test
// touches a real user's files. Call before the application object exists.
inline QTemporaryDir &IsolateHome()
{
    static QTemporaryDir home;
    const QByteArray root = home.path().toUtf8();
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/.config");
    qputenv("XDG_DATA_HOME", root + "/.local/share");
    qputenv("XDG_CACHE_HOME", root + "/.cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QDir().mkpath(home.path() + "/runtime");
    QFile::setPermissions(home.path() + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return home;
}

// Starts this test program again as a child with args and returns once the child has written
// "ready", so that a test can kill it at a chosen moment of the work that follows.
inline bool StartReadyChild(QProcess &child, const QStringList &args)
{
    child.start(QCoreApplication::applicationFilePath(), args);
    while (!child.readAllStandardOutput().contains("ready")) {
        if (!child.waitForReadyRead(30000))
            return false;
    }
    return true;
}

} // namespace TestSupport

// Like QTEST_GUILESS_MAIN, with isolated home folders.
#define MORVA_CORE_TEST_MAIN(TestObject)                                                           \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TestSupport::IsolateHome();                                                                \
        QCoreApplication app(argc, argv);                                                          \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
