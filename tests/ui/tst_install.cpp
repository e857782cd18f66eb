/*
 * Installs the build into a temporary prefix once, then checks the installed tree. The checks
 * cover the bin link to the program with its help file beside it, the desktop entry and icons, and
 * the metainfo file. Run launches the external tools (cmake, desktop-file-validate, appstreamcli)
 * and returns the exit code and combined output. Each check uses that output as its failure
 * message.
 */
#include "TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>

namespace {

struct TRun {
    // -1 stands for a process that did not finish, failed to start, or crashed.
    int ExitCode = -1;
    QString Output;
};

TRun Run(const QString &program, const QStringList &arguments) {
    QProcess process;
    // Merged channels put warnings written to either stream into Output, where the checks look for
    // them.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    TRun run;
    // Waits at most 120000 ms (two minutes). A timeout or a failed start returns -1 with the
    // process error text.
    if (!process.waitForFinished(120000))
        return {-1, QStringLiteral("%1 did not run: %2").arg(program, process.errorString())};
    // A crash is mapped to -1, so a crashed tool can never pass as exit code 0.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Output = QString::fromLocal8Bit(process.readAll());
    return run;
}

} // namespace

// Installs the build into a temporary prefix and checks it as a desktop would see it.
class Test_install : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so every test sees the same installed tree.
    QTemporaryDir FPrefix;

    QString Installed(const QString &path) const { return FPrefix.path() + u'/' + path; }

private slots:
    void initTestCase() {
        QVERIFY(FPrefix.isValid());
        // MORVA_CMAKE_COMMAND and MORVA_BUILD_DIR must expand to string literals for
        // QStringLiteral to accept them.
        const TRun install = Run(QStringLiteral(MORVA_CMAKE_COMMAND),
                                 {QStringLiteral("--install"), QStringLiteral(MORVA_BUILD_DIR),
                                  QStringLiteral("--prefix"), FPrefix.path()});
        QVERIFY2(install.ExitCode == 0, qPrintable(install.Output));
    }

    void programAndHelpLieTogetherAndThePathReachesThem() {
        const QFileInfo onPath(Installed("bin/morva"));
        QVERIFY(onPath.isSymLink());
        const QFileInfo program(onPath.canonicalFilePath());
        // Both sides are canonical paths, so symbolic links anywhere in the prefix cannot make
        // equal files compare unequal.
        QCOMPARE(program.absoluteFilePath(),
                 QFileInfo(Installed("lib/morva/morva")).canonicalFilePath());
        QVERIFY(program.isExecutable());
        // The program looks for its help file beside itself.
        QVERIFY(QFileInfo::exists(program.absolutePath() + QStringLiteral("/Morva.chm")));
    }

    void desktopEntryIsValidAndNamesProgramAndIcon() {
        const QString entry = Installed("share/applications/de.velmora.morva.desktop");
        const TRun validate = Run(QStringLiteral("desktop-file-validate"), {entry});
        // The validator must exit with 0 and also print nothing at all.
        QVERIFY2(validate.ExitCode == 0 && validate.Output.trimmed().isEmpty(),
                 qPrintable(validate.Output));
        // The desktop entry is read as an INI file through its "Desktop Entry" group.
        QSettings desktop(entry, QSettings::IniFormat);
        desktop.beginGroup(QStringLiteral("Desktop Entry"));
        QCOMPARE(desktop.value("Exec").toString(), QString("morva"));
        QCOMPARE(desktop.value("Name").toString(), QString("Morva 1"));
        QCOMPARE(desktop.value("Icon").toString(), QString("de.velmora.morva"));
        // A missing icon loads as a null image of size 0x0 and fails the size check.
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QImage icon(Installed(
                QStringLiteral("share/icons/hicolor/%1x%1/apps/de.velmora.morva.png").arg(size)));
            QCOMPARE(icon.size(), QSize(size, size));
            QVERIFY(icon.hasAlphaChannel());
        }
    }

    void metainfoIsValid() {
        const TRun validate = Run(QStringLiteral("appstreamcli"),
                                  {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                   QStringLiteral("--pedantic"),
                                   Installed("share/metainfo/de.velmora.morva.metainfo.xml")});
        QVERIFY2(validate.ExitCode == 0, qPrintable(validate.Output));
        // Any "W:" or "E:" in the output fails the test, even when the exit code is 0.
        QVERIFY2(!validate.Output.contains(QStringLiteral("W:")) &&
                     !validate.Output.contains(QStringLiteral("E:")),
                 qPrintable(validate.Output));
    }
};

MORVA_TEST_MAIN(Test_install)
#include "tst_install.moc"
