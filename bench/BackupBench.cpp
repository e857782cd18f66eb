#include "BackupBench.h"
#include "Timing.h"
#include "CipherPass.h"

#include "core/platform/FileReplace.h"
#include "core/safety/DatabaseBackup.h"
#include "core/safety/SQLiteSecurity.h"
#include "core/safety/Unit_Encrypted.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>

#include <cstdio>
#include <functional>

namespace {

const QString Password = QStringLiteral("Geheimnis 2026");

struct TBackupBench {
    int Repeats = 5;
    QString Folder = QDir::homePath() + QStringLiteral("/backup-bench");
    QString Data = Folder + QStringLiteral("/Daten/Morva.db");
    QString Backup = Folder + QStringLiteral("/Sicherung");
    QString Copy = Backup + QStringLiteral("/Morva.db");

    // Median wall time of fn in milliseconds; prepare runs untimed before each round.
    double Median(const std::function<void()> &fn, const std::function<void()> &prepare = {}) const
    {
        return MedianMs(Repeats, fn, prepare, TClock::Wall);
    }

    // The cheapest way to the same bytes in the same place: a copy written beside the target,
    // flushed and renamed over it.
    static void DurableCopy(const QString &from, const QString &to)
    {
        const QString temporary = to + QStringLiteral(".bench");
        QFile::remove(temporary);
        QFile::copy(from, temporary);
        ReplaceFile(temporary, to, nullptr);
    }

    // Key derivation and one pass of AES-128-CBC with HMAC-SHA1 over every page of the file in
    // memory: what encrypting costs beyond the copy, however it is done.
    double CipherFloor(const QString &file) const
    {
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        const QByteArray bytes = in.readAll();
        const unsigned char salt[16] = {7}, iv[16] = {4, 5, 6};
        unsigned char key[16];
        return Median([&] {
            PKCS5_PBKDF2_HMAC_SHA1("Geheimnis 2026", 14, salt, 16, 64000, 16, key);
            EncryptPages(bytes, key, iv);
        });
    }

    void Row(const char *name, double ours, double copy, double floor = 0) const
    {
        if (floor > 0)
            std::printf("%-34s %10.1f %10.1f %10.1f %9.2f %9.2f\n", name, ours, copy, floor, ours / copy, ours / floor);
        else
            std::printf("%-34s %10.1f %10.1f %10s %9.2f\n", name, ours, copy, "", ours / copy);
        std::fflush(stdout);
    }

    // The backup of the working file as it is, without and with a password.
    void Backups(const char *plainName, const char *encryptedName) const
    {
        const auto fresh = [this] { QFile::remove(Copy); };
        const double copy = Median([this] { DurableCopy(Data, Copy); }, fresh);
        const double floor = CipherFloor(Data) + copy;
        const double plain = Median([this] { BackupDatabase(Data, Backup, QString()); }, fresh);
        Row(plainName, plain, copy);
        const double encrypted = Median([this] { BackupDatabase(Data, Backup, Password); }, fresh);
        Row(encryptedName, encrypted, copy, floor);
    }

    // The restore of a copy made with the password over a working file of the same size.
    void Restore(const char *name, const QString &password, bool withFloor) const
    {
        BackupDatabase(Data, Backup, password);
        const QString working = Folder + QStringLiteral("/working.db");
        QFile::remove(working);
        QFile::copy(Data, working);
        const auto reset = [this, working] {
            QFile::remove(Data);
            QFile::copy(working, Data);
        };
        const double copy = Median([this] { DurableCopy(Copy, Data); }, reset);
        const double floor = withFloor ? CipherFloor(Copy) + copy : 0;
        const double ours = Median(
            [this, &password] {
                TDatabaseRestore restore(Data, Backup, password);
                restore.Prepare();
                restore.Commit();
            },
            reset);
        Row(name, ours, copy, floor);
        reset();
    }
};

} // namespace

void BenchBackup(const QString &plainFile, int repeats)
{
    TBackupBench bench;
    bench.Repeats = repeats;
    QDir(bench.Folder).removeRecursively();
    QDir().mkpath(QFileInfo(bench.Data).absolutePath());
    QDir().mkpath(bench.Backup);
    QFile::copy(plainFile, bench.Data);
    std::printf("\nbackup and restore of 100,000 bookings (wall ms)\n%-34s %10s %10s %10s %9s %9s\n", "case", "ours",
                "copy", "floor", "ours/copy", "ours/floor");
    // A file of an older version, whose encrypted copy is rebuilt row by row.
    bench.Backups("backup, no password", "backup, password, rows rebuilt");
    bench.Restore("restore, plain copy", QString(), false);
    // A file decrypted at start (or created by the program) has the codec's page layout, so
    // its encrypted copy is written page by page.
    TFDSQLiteSecurity security;
    EncryptDatabase(security, bench.Data, Password);
    DecryptDatabase(security, bench.Data, Password);
    bench.Backups("backup, no password, codec layout", "backup, password, pages copied");
    bench.Restore("restore, encrypted copy", Password, true);
    QDir(bench.Folder).removeRecursively();
}
