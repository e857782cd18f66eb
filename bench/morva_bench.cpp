// Benchmark of the program's costly paths, each measured beside a raw baseline in the same run
// and printed as a ratio, so that the figures hold on a shared, noisy machine.
//
//   morva_bench [--repeats N]

#include "DatabaseGenerator.h"

#include "TestSupport.h"
#include "app/Unit_Morva.h"
#include "app/Unit_Var.h"
#include "platform/FileReplace.h"
#include "safety/SQLiteSecurity.h"
#include "safety/Unit_Encrypted.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

int Repeats = 5;

// Median wall time of fn in milliseconds; prepare runs untimed before each round.
double Median(const std::function<void()> &fn, const std::function<void()> &prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i < Repeats; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        fn();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Report(const char *name, double program, const char *baselineName, double baseline)
{
    std::printf("%-34s %9.1f ms   %-26s %9.1f ms   ratio %6.2f\n", name, program, baselineName,
                baseline, program / baseline);
    std::fflush(stdout);
}

// The raw baseline of encrypting: the same bytes copied to a new file beside the old one,
// flushed to disk and renamed over it, as the encryption does with its output.
void CopyDurably(const QString &from, const QString &to)
{
    const QString temporary = to + QStringLiteral(".copy");
    QFile::remove(temporary);
    QFile::copy(from, temporary);
    QFile file(temporary);
    file.open(QIODevice::ReadWrite);
    ::fsync(file.handle());
    file.close();
    ReplaceFile(temporary, to, nullptr);
}

void BenchEncryption(const QString &plain, const QString &work)
{
    TFDSQLiteSecurity security;
    const QString password = QStringLiteral("Geheimnis 2026");
    auto restorePlain = [&] {
        QFile::remove(work);
        QFile::copy(plain, work);
    };
    const double copy = Median([&] { CopyDurably(plain, work); }, restorePlain);
    const double encrypt = Median([&] { EncryptDatabase(security, work, password); }, restorePlain);
    Report("encrypt 100,000 bookings", encrypt, "plain copy of the file", copy);

    const QString encrypted = work + QStringLiteral(".encrypted");
    restorePlain();
    EncryptDatabase(security, work, password);
    QFile::remove(encrypted);
    QFile::copy(work, encrypted);
    auto restoreEncrypted = [&] {
        QFile::remove(work);
        QFile::copy(encrypted, work);
    };
    const double copyEncrypted = Median([&] { CopyDurably(encrypted, work); }, restoreEncrypted);
    const double decrypt = Median([&] { DecryptDatabase(security, work, password); }, restoreEncrypted);
    Report("decrypt 100,000 bookings", decrypt, "plain copy of the file", copyEncrypted);
    QFile::remove(encrypted);
}

// A child run of this program: shows the main window (or a bare window), prints "active" at
// its first activation and ends. Returns the process exit code.
int RunStartUpChild(bool program)
{
    std::unique_ptr<QMainWindow> window;
    if (program) {
        auto form = std::make_unique<TForm_Morva>();
        if (!form->FormCreate())
            return 1;
        window = std::move(form);
    } else {
        window = std::make_unique<QMainWindow>();
    }
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        return 1;
    std::puts("active");
    std::fflush(stdout);
    return 0;
}

// Start-up of a whole process up to the first activation of its main window, measured from
// the launch to the child's word; the program's main window beside a bare Qt window.
void BenchStartUp()
{
    auto launch = [](const char *mode) {
        std::vector<double> times;
        for (int i = 0; i < Repeats; ++i) {
            QProcess child;
            QElapsedTimer timer;
            timer.start();
            child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
            child.waitForReadyRead(30000);
            times.push_back(double(timer.nsecsElapsed()) / 1e6);
            child.waitForFinished(30000);
        }
        std::sort(times.begin(), times.end());
        return times[times.size() / 2];
    };
    const double bare = launch("--bare-child");
    const double program = launch("--program-child");
    Report("start-up to first activation", program, "bare Qt window", bare);
}

} // namespace

int main(int argc, char *argv[])
{
    // Children inherit the parent's private folders and so its generated database.
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "--program-child" || mode == "--bare-child") {
        TApplication app(argc, argv);
        SetMessageResponder([](const TMessageBox &) { return int(mbOK); });
        return RunStartUpChild(mode == "--program-child");
    }
    TestSupport::IsolateHome();
    TApplication app(argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--repeats")
            Repeats = std::max(1, QByteArray(argv[i + 1]).toInt());
    }
    // Boxes such as the no-printer notice are answered at once.
    SetMessageResponder([](const TMessageBox &) { return int(mbOK); });

    const QString dataDir = QDir::homePath() + QStringLiteral("/Documents/Morva 1");
    QDir().mkpath(dataDir);
    const QString plain = QDir::homePath() + QStringLiteral("/plain.db");
    QElapsedTimer timer;
    timer.start();
    GenerateDatabase(plain, TGeneratorOptions{});
    std::printf("generated 20 accounts, 100,000 bookings (%.1f MB) in %.1f s; median of %d rounds\n",
                double(QFileInfo(plain).size()) / 1048576.0, double(timer.elapsed()) / 1000.0, Repeats);

    BenchEncryption(plain, QDir::homePath() + QStringLiteral("/work.db"));

    QFile::copy(plain, dataDir + QStringLiteral("/Morva.db"));
    BenchStartUp();
    return 0;
}
