/*
 * Checks the INI reader and writer TIniFile, the integer parser TryStrToInt, and the settings
 * functions that load and save settings, read and write window placements and fit placements to
 * screens. Each test slot gets a fresh temporary directory from init, which cleanup removes again.
 * Fixtures are written as Morva.ini into that directory with WriteFile and read back byte for byte
 * with ReadFile. Most slots are data-driven: a _data slot fills rows, and the slot of the same
 * name fetches one row per run. NonDefaults, SavedFile and Placement describe one consistent set
 * of values, and HasDefaultSettings recognises the fallback values.
 */
#include "CoreTestSupport.h"

#include "core/settings/IniFile.h"
#include "core/settings/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

// Registers TWindowPlacement with the meta-type system, which addColumn<TWindowPlacement> and
// QFETCH need to store and fetch it in test rows.
Q_DECLARE_METATYPE(TWindowPlacement)

namespace {

// Screen size passed to LoadSettingsFile by most tests; the expected default window for it is
// 900x700 at 510,190, centred as (1920 - 900) / 2 = 510 and (1080 - 700) / 2 = 190.
const QSize Screen(1920, 1080);

// The file written by SaveSettingsFile for the values of SetNonDefaults and Placement.
const QByteArray SavedFile = "[WINDOW]\n"
                             "Maximized=0\n"
                             "Left=10\n"
                             "Top=20\n"
                             "Width=1000\n"
                             "Height=800\n"
                             "[BACKUP]\n"
                             "Path=/home/user/Sicherung\n"
                             "Date=01.02.2024 10:11:12\n"
                             "[CONFIG]\n"
                             "ModsColor=0\n"
                             "SumColors=0\n"
                             "CommentCol=0\n"
                             "AutoSize=1\n"
                             "LimitCount=3000\n"
                             "PrintHeader=0\n"
                             "PrintDate=0\n"
                             "[PRINTER]\n"
                             "Index=1\n";

// A normal, not maximised, window whose five values are those in the WINDOW section of SavedFile.
const TWindowPlacement Placement{false, 10, 20, 1000, 800};

// The values of SavedFile with the given placement.
TSettings NonDefaults(const TWindowPlacement &placement = Placement)
{
    // Every value set here differs from what HasDefaultSettings accepts (the three colour and
    // column flags and both print flags are false, AutoSize is true, LimitCount is 3000 instead of
    // 5000), so a load that fell back to defaults instead of reading the file is caught.
    TSettings settings;
    settings.Window = placement;
    settings.BackupPath = QStringLiteral("/home/user/Sicherung");
    settings.BackupDate = QStringLiteral("01.02.2024 10:11:12");
    settings.Config.ModsColor = false;
    settings.Config.SumColors = false;
    settings.Config.CommentCol = false;
    settings.Config.AutoSize = true;
    settings.Config.LimitCount = 3000;
    settings.Config.PrintHeader = false;
    settings.Config.PrintDate = false;
    settings.PrinterIndex = 1;
    return settings;
}

// Checks every setting except the window placement and PrinterIndex, which depend on the screen
// size and printer index passed to LoadSettingsFile and are checked separately by each test.
bool HasDefaultSettings(const TSettings &s)
{
    const TConfigSettings &c = s.Config;
    return s.BackupPath.isEmpty() && s.BackupDate.isEmpty() && c.ModsColor && c.SumColors && c.CommentCol
           && !c.AutoSize && c.LimitCount == 5000 && c.PrintHeader && c.PrintDate;
}

// Compares all five fields; tests use it with QVERIFY2 and Describe so that a failure message
// shows the placement actually obtained.
bool SamePlacement(const TWindowPlacement &a, const TWindowPlacement &b)
{
    return a.Maximized == b.Maximized && a.Left == b.Left && a.Top == b.Top && a.Width == b.Width
           && a.Height == b.Height;
}

// Formats a placement for those failure messages only; no test compares this text.
QString Describe(const TWindowPlacement &p)
{
    return QStringLiteral("max=%1 %2,%3 %4x%5").arg(p.Maximized).arg(p.Left).arg(p.Top).arg(p.Width).arg(p.Height);
}

} // namespace

class Test_settings : public QObject {
    Q_OBJECT

private:
    // Always writes to the same name, Morva.ini, in the current test's directory, replacing any
    // earlier content. The QFile closes when it goes out of scope, so the bytes are on disk before
    // the caller opens the path. A fixture that cannot be written ends the whole run with qFatal,
    // since every later check would be meaningless.
    QString WriteFile(const QByteArray &content)
    {
        const QString path = FDir->filePath(QStringLiteral("Morva.ini"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the fixture");
        file.write(content);
        return path;
    }

    // Yields an empty array when the file is missing, so a comparison with expected content fails
    // instead of the test aborting.
    QByteArray ReadFile() const
    {
        QFile file(FDir->filePath(QStringLiteral("Morva.ini")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString IniPath() const { return FDir->filePath(QStringLiteral("Morva.ini")); }

    // Held by pointer so that init can create a new, empty directory for each test and cleanup can
    // destroy it; QTemporaryDir deletes its directory on destruction by default, so no Morva.ini
    // carries over between tests.
    std::unique_ptr<QTemporaryDir> FDir;

private slots:
    // QtTest calls init before each test function and each of its data rows.
    void init()
    {
        FDir = std::make_unique<QTemporaryDir>();
    }

    void cleanup()
    {
        FDir.reset();
    }

    // Accepted are surrounding blanks, one leading sign, decimal digits, hex after a $ or 0x
    // prefix, and the whole int range; rejected are overflow, inner blanks, trailing characters,
    // an empty text, a lone sign or prefix, a sign after the prefix, hex digits without a prefix
    // and a decimal point.
    void integerText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        QTest::newRow("decimal") << "2500" << true << 2500;
        QTest::newRow("blanks around") << "  42 " << true << 42;
        QTest::newRow("plus sign") << "+7" << true << 7;
        QTest::newRow("minus sign") << "-200" << true << -200;
        QTest::newRow("dollar hex") << "$1F" << true << 31;
        QTest::newRow("0x hex") << "0x1f" << true << 31;
        QTest::newRow("negative hex") << "-$10" << true << -16;
        QTest::newRow("int max") << "2147483647" << true << 2147483647;
        // The literal 2147483648 does not fit in int, so the minimum is built as a long long and
        // cast back.
        QTest::newRow("int min") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("huge") << "99999999999999999999999" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("trailing letters") << "12a" << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("two signs") << "--1" << false << 0;
        QTest::newRow("sign after prefix") << "$-1" << false << 0;
        QTest::newRow("prefix only") << "0x" << false << 0;
        QTest::newRow("hex digit in decimal") << "1F" << false << 0;
        QTest::newRow("decimal point") << "1.5" << false << 0;
    }

    void integerText()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        // Sentinel value: a rejected text must leave the output argument untouched, which the else
        // branch checks.
        int result = -12345;
        QCOMPARE(TryStrToInt(text, result), valid);
        if (valid)
            QCOMPARE(result, value);
        else
            QCOMPARE(result, -12345);
    }

    // Sections and keys in any letter case, the first of duplicates, comments, lines without
    // "=", keys before the first section and a Windows line end.
    void readsLikeWindowsIni_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("exact") << "CONFIG" << "LimitCount" << "2500";
        QTest::newRow("other case") << "config" << "LIMITCOUNT" << "2500";
        // Blanks around the brackets, around the section name, the key and the value are all
        // dropped.
        QTest::newRow("blanks around") << "Backup" << "Path" << "C:\\Daten\\Sicherung";
        // Only the first "=" separates key and value; the rest of the line, commas included, is
        // the value.
        QTest::newRow("value with = and comma") << "Backup" << "Date" << "a=b, c";
        QTest::newRow("empty value") << "BACKUP" << "Empty" << "";
        // Left=1 and LEFT=2 share a key in different case; the first one wins.
        QTest::newRow("first duplicate key") << "WINDOW" << "Left" << "1";
        // Top=5 lies in a second section named WINDOW, and it is not found, so only the first
        // section of a name is searched.
        QTest::newRow("first duplicate section") << "WINDOW" << "Top" << "<missing>";
        QTest::newRow("comment line") << "CONFIG" << ";ModsColor" << "<missing>";
        QTest::newRow("line without =") << "CONFIG" << "garbage line" << "<missing>";
        // A key that comes before any section header can not be reached, not even with an empty
        // section name.
        QTest::newRow("key before any section") << "" << "Orphan" << "<missing>";
        QTest::newRow("unknown section") << "NOWHERE" << "Left" << "<missing>";
        // The carriage return of the Windows line end does not become part of the section name or
        // the value.
        QTest::newRow("CR LF line end") << "PRINTER" << "Index" << "3";
    }

    void readsLikeWindowsIni()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        const QString path = WriteFile("Orphan=1\n"
                                       "[config]\n"
                                       "limitcount=2500\n"
                                       ";ModsColor=0\n"
                                       "garbage line\n"
                                       "  [ BACKUP ]  \n"
                                       "  Path  =  C:\\Daten\\Sicherung  \n"
                                       "Date=a=b, c\n"
                                       "Empty=\n"
                                       "[Window]\n"
                                       "Left=1\n"
                                       "LEFT=2\n"
                                       "[WINDOW]\n"
                                       "Top=5\n"
                                       "[PRINTER]\r\n"
                                       "Index=3\r\n");
        // Reading works on a const object.
        const TIniFile ini(path);
        QCOMPARE(ini.ReadString(section, key, QStringLiteral("<missing>")), value);
    }

    // Any integer other than 0 reads as true and 0 as false; text that is no integer, including
    // the word "true" and an empty value, gives the default passed in.
    void readsBoolean_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("1") << QByteArray("1") << false << true;
        QTest::newRow("5 is true") << QByteArray("5") << false << true;
        QTest::newRow("-1 is true") << QByteArray("-1") << false << true;
        QTest::newRow("0 is false") << QByteArray("0") << true << false;
        QTest::newRow("abc gives default true") << QByteArray("abc") << true << true;
        QTest::newRow("abc gives default false") << QByteArray("abc") << false << false;
        QTest::newRow("true is no integer") << QByteArray("true") << false << false;
        QTest::newRow("empty gives default") << QByteArray("") << true << true;
    }

    void readsBoolean()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        const TIniFile ini(WriteFile("[CONFIG]\nModsColor=" + text + "\n"));
        QCOMPARE(ini.ReadBool(QStringLiteral("CONFIG"), QStringLiteral("ModsColor"), defaultValue), expected);
    }

    // A write replaces the first matching line in the canonical spelling, adds a new key after
    // the section's last key and a new section at the end, and keeps every other line.
    void writeKeepsTheRestOfTheFile()
    {
        const QString path = WriteFile("; Morva settings\n"
                                       "[window]\n"
                                       "left=5\n"
                                       "LEFT=6\n"
                                       "\n"
                                       "[Preview]\n"
                                       "Top=3\n"
                                       "garbage line\n");
        {
            TIniFile ini(path);
            // The file spells the section "window" and the key "left"; the first matching line
            // becomes Left=7 and the header becomes [WINDOW].
            ini.WriteInteger(QStringLiteral("WINDOW"), QStringLiteral("Left"), 7);
            // A key the section lacks goes after its last key, LEFT=6, and so before the blank
            // line.
            ini.WriteBool(QStringLiteral("WINDOW"), QStringLiteral("Maximized"), true);
            // CONFIG is not in the file, so the section is appended at the end, after "garbage
            // line".
            ini.WriteString(QStringLiteral("CONFIG"), QStringLiteral("Note"), QStringLiteral("a\nb\r\n[X]"));
            // Nothing reaches the disk before UpdateFile or the end of the object.
            QCOMPARE(ReadFile().left(16), QByteArray("; Morva settings"));
            QVERIFY(!ReadFile().contains("Maximized"));
        }
        // LEFT=6 survives because only the first match is replaced; the value's CR and LF each
        // became one blank ("a\nb\r\n[X]" gives "a b  [X]"), so it can not start a new line or a
        // section.
        QCOMPARE(ReadFile(), QByteArray("; Morva settings\n"
                                        "[WINDOW]\n"
                                        "Left=7\n"
                                        "LEFT=6\n"
                                        "Maximized=1\n"
                                        "\n"
                                        "[Preview]\n"
                                        "Top=3\n"
                                        "garbage line\n"
                                        "[CONFIG]\n"
                                        "Note=a b  [X]\n"));
    }

    // When no file exists, the window is 900x700, centred on the given screen, and the printer
    // index passed in is kept unchanged.
    void missingFileGivesDefaults_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("printerIndex");
        QTest::addColumn<TWindowPlacement>("placement");
        QTest::newRow("full HD, printer 2") << QSize(1920, 1080) << 2 << TWindowPlacement{false, 510, 190, 900, 700};
        // Whole-number halving: 1367 / 2 = 683, 769 / 2 = 384.
        QTest::newRow("odd size, no printer") << QSize(1367, 769) << -1 << TWindowPlacement{false, 233, 34, 900, 700};
        // A screen smaller than the default window gives position 0,0 and the window keeps its
        // 900x700 size instead of shrinking.
        QTest::newRow("screen smaller than window") << QSize(800, 600) << 0 << TWindowPlacement{false, 0, 0, 900, 700};
    }

    void missingFileGivesDefaults()
    {
        QFETCH(QSize, screen);
        QFETCH(int, printerIndex);
        QFETCH(TWindowPlacement, placement);
        const QString missing = FDir->filePath(QStringLiteral("none.ini"));
        const TSettings read = LoadSettingsFile(missing, screen, printerIndex);
        QVERIFY2(SamePlacement(read.Window, placement), qPrintable(Describe(read.Window)));
        QVERIFY(HasDefaultSettings(read));
        QCOMPARE(read.PrinterIndex, printerIndex);
        // Loading settings never creates the file.
        QVERIFY(!QFile::exists(missing));
    }

    void damagedFileGivesDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Bytes from a fixed multiply-and-modulo formula, so every run feeds the reader the same
        // 4096 bytes.
        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary += char((i * 7919 + 13) % 256);
        QTest::newRow("binary garbage") << binary;
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no sections") << QByteArray("Left=5\nModsColor=0\n");
        // The length 47 is given explicitly so the three NUL bytes are included; the constructor
        // without a length stops at the first NUL. The header lacks its closing bracket, one line
        // lacks a key, and "LimitCount==7" has the value "=7", which is no integer.
        QTest::newRow("broken lines") << QByteArray("[WINDOW\n=5\n[CONFIG]\nModsColor\nLimitCount==7\n\0\0\0", 47);
    }

    void damagedFileGivesDefaults()
    {
        QFETCH(QByteArray, content);
        // The printer index 4 comes back because the file holds no readable one.
        const TSettings read = LoadSettingsFile(WriteFile(content), Screen, 4);
        QVERIFY2(SamePlacement(read.Window, TWindowPlacement{false, 510, 190, 900, 700}), qPrintable(Describe(read.Window)));
        QVERIFY(HasDefaultSettings(read));
        QCOMPARE(read.PrinterIndex, 4);
    }

    void readsHandWrittenFile()
    {
        const QString path = WriteFile("[window]\n"
                                       "MAXIMIZED=1\n"
                                       "left=-200\n"
                                       "Top=-1\n"
                                       "width=1024\n"
                                       "HEIGHT=abc\n"
                                       "[backup]\n"
                                       "path=D:\\Sicherung\n"
                                       "DATE=03.04.2024 08:09:10\n"
                                       "[Config]\n"
                                       "modscolor=5\n"
                                       "SumColors=0\n"
                                       "commentcol=abc\n"
                                       "AutoSize=1\n"
                                       "LimitCount=2500\n"
                                       "PrintHeader=0\n"
                                       "printdate=\n"
                                       "[printer]\n"
                                       "index=3\n");
        const TSettings read = LoadSettingsFile(path, Screen, 0);
        // Negative Left and Top come back as 0, Width 1024 is kept, and the unreadable Height
        // falls back to the default 700.
        QVERIFY2(SamePlacement(read.Window, TWindowPlacement{true, 0, 0, 1024, 700}), qPrintable(Describe(read.Window)));
        QCOMPARE(read.BackupPath, QStringLiteral("D:\\Sicherung"));
        QCOMPARE(read.BackupDate, QStringLiteral("03.04.2024 08:09:10"));
        // modscolor=5 is nonzero and so true, while commentcol=abc and the empty printdate fall
        // back to the default true.
        QCOMPARE(read.Config.ModsColor, true);
        QCOMPARE(read.Config.SumColors, false);
        QCOMPARE(read.Config.CommentCol, true);
        QCOMPARE(read.Config.AutoSize, true);
        QCOMPARE(read.Config.LimitCount, 2500);
        QCOMPARE(read.Config.PrintHeader, false);
        QCOMPARE(read.Config.PrintDate, true);
        QCOMPARE(read.PrinterIndex, 3);
    }

    // The accepted limit runs from 1000 to 9000 inclusive; 999, 9001 and 1000, 9000 pin both ends,
    // and any other or unreadable value gives 5000.
    void limitCountRange_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("500") << QByteArray("500") << 5000;
        QTest::newRow("12000") << QByteArray("12000") << 5000;
        QTest::newRow("999") << QByteArray("999") << 5000;
        QTest::newRow("9001") << QByteArray("9001") << 5000;
        QTest::newRow("negative") << QByteArray("-3000") << 5000;
        QTest::newRow("1000") << QByteArray("1000") << 1000;
        QTest::newRow("9000") << QByteArray("9000") << 9000;
        QTest::newRow("2500 kept") << QByteArray("2500") << 2500;
        QTest::newRow("abc") << QByteArray("abc") << 5000;
    }

    void limitCountRange()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, expected);
        const TSettings read = LoadSettingsFile(WriteFile("[CONFIG]\nLimitCount=" + text + "\n"), Screen, 0);
        QCOMPARE(read.Config.LimitCount, expected);
    }

    // An out-of-range limit is replaced when read and so written back corrected.
    void limitCountWrittenBackCorrected()
    {
        const QString path = WriteFile("[CONFIG]\nLimitCount=12000\n");
        const TSettings placement = LoadSettingsFile(path, Screen, 0);
        SaveSettingsFile(path, placement);
        // The leading newline makes sure a whole line matches, not the end of a longer one.
        QVERIFY(ReadFile().contains("\nLimitCount=5000\n"));
    }

    void saveWritesEveryKeyInOrder()
    {
        // The file does not exist yet, so the exact bytes of SavedFile show the sections and keys
        // written in a fixed order.
        SaveSettingsFile(IniPath(), NonDefaults());
        QCOMPARE(ReadFile(), SavedFile);

        const TSettings read = LoadSettingsFile(IniPath(), Screen, 0);
        QVERIFY2(SamePlacement(read.Window, Placement), qPrintable(Describe(read.Window)));
        QCOMPARE(read.Config.ModsColor, false);
        QCOMPARE(read.Config.LimitCount, 3000);
        // Saving what was just loaded gives the same bytes again, so a load and save round trip
        // changes nothing.
        SaveSettingsFile(IniPath(), read);
        QCOMPARE(ReadFile(), SavedFile);
    }

    // A maximised window writes only Maximized=1; the next start gets the earlier placement
    // back together with the maximised state.
    void maximisedSaveKeepsEarlierPlacement()
    {
        SaveSettingsFile(IniPath(), NonDefaults());
        // The second save is maximised; its 0,0,1920,1050 is not written, and the Left to Height
        // lines of the first save stay.
        SaveSettingsFile(IniPath(), NonDefaults(TWindowPlacement{true, 0, 0, 1920, 1050}));
        QVERIFY(ReadFile().startsWith("[WINDOW]\nMaximized=1\nLeft=10\nTop=20\nWidth=1000\nHeight=800\n"));
        const TSettings read = LoadSettingsFile(IniPath(), Screen, 0);
        // Loading joins the maximised flag with the placement kept from the first save.
        QVERIFY2(SamePlacement(read.Window, TWindowPlacement{true, 10, 20, 1000, 800}), qPrintable(Describe(read.Window)));
    }

    void maximisedFirstSaveWritesOnlyMaximized()
    {
        SaveSettingsFile(IniPath(), NonDefaults(TWindowPlacement{true, 0, 0, 1920, 1050}));
        // Without an earlier placement the WINDOW section holds only Maximized=1, so loading fills
        // in the default centred 900x700.
        QVERIFY(ReadFile().startsWith("[WINDOW]\nMaximized=1\n[BACKUP]\n"));
        const TSettings read = LoadSettingsFile(IniPath(), Screen, 0);
        QVERIFY2(SamePlacement(read.Window, TWindowPlacement{true, 510, 190, 900, 700}), qPrintable(Describe(read.Window)));
    }

    // The update server can be named in the file; it is read, and left as it is at the end.
    void updateHostReadNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("host");
        QTest::newRow("absent") << QByteArray("[CONFIG]\nModsColor=1\n") << DefaultUpdateHost;
        QTest::newRow("host and port") << QByteArray("[UPDATE]\nHost=127.0.0.1:8080\n") << "127.0.0.1:8080";
        QTest::newRow("other spelling") << QByteArray("[update]\nhost= spiegel.example \n") << "spiegel.example";
        // An empty host gives the default host, like a missing key.
        QTest::newRow("empty") << QByteArray("[UPDATE]\nHost=\n") << DefaultUpdateHost;
    }

    void updateHostReadNeverWritten()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, host);
        const QString path = WriteFile(content);
        const TSettings read = LoadSettingsFile(path, Screen, 0);
        QCOMPARE(read.UpdateHost, host);
        SaveSettingsFile(path, read);
        const QByteArray saved = ReadFile();
        // Saving neither adds nor removes an UPDATE section, whatever the spelling of its name.
        QCOMPARE(saved.toLower().count("[update]"), content.toLower().count("[update]"));
        // The host line, everything after the first line of the fixture, survives byte for byte,
        // blanks and letter case included.
        QVERIFY(saved.contains(content.mid(content.indexOf('\n') + 1)));
    }

    // The print preview keeps its own placement in the same file; each side leaves the
    // other's section alone.
    void previewSectionSurvives()
    {
        const QSize previewSize(800, 600);
        WriteFile("[PREVIEW]\nMaximized=0\nLeft=-5\nTop=40\nWidth=1200\nHeight=900\n");
        SaveSettingsFile(IniPath(), NonDefaults());
        // Saving the main settings appends WINDOW after the existing PREVIEW section and leaves
        // that section as it was.
        QVERIFY(ReadFile().startsWith("[PREVIEW]\nMaximized=0\nLeft=-5\nTop=40\nWidth=1200\nHeight=900\n[WINDOW]\n"));
        {
            TIniFile ini(IniPath());
            // The section is found though asked for in lower case; Left=-5 comes back as 0, like
            // negative values of the main window.
            const TWindowPlacement preview = ReadWindowPlacement(ini, QStringLiteral("preview"), Screen, previewSize);
            QVERIFY2(SamePlacement(preview, TWindowPlacement{false, 0, 40, 1200, 900}), qPrintable(Describe(preview)));
            // A maximised placement writes only the flag, so the 1,2,3,4 given here never reach
            // the file.
            WriteWindowPlacement(ini, QStringLiteral("PREVIEW"), TWindowPlacement{true, 1, 2, 3, 4});
        }
        // The main window still reads as Placement after the preview's write.
        const TSettings main = LoadSettingsFile(IniPath(), Screen, 0);
        QVERIFY2(SamePlacement(main.Window, Placement), qPrintable(Describe(main.Window)));
        const TWindowPlacement preview =
            ReadWindowPlacement(TIniFile(IniPath()), QStringLiteral("PREVIEW"), Screen, previewSize);
        // The maximised flag written above joins the position and size kept from the fixture.
        QVERIFY2(SamePlacement(preview, TWindowPlacement{true, 0, 40, 1200, 900}), qPrintable(Describe(preview)));
    }

    void previewDefaultsCentred()
    {
        // The fresh directory holds no file, so the preview gets the size passed in, centred:
        // (1920 - 800) / 2 = 560 and (1080 - 600) / 2 = 240.
        const TWindowPlacement preview =
            ReadWindowPlacement(TIniFile(IniPath()), QStringLiteral("PREVIEW"), Screen, QSize(800, 600));
        QVERIFY2(SamePlacement(preview, TWindowPlacement{false, 560, 240, 800, 600}), qPrintable(Describe(preview)));
    }

    void fitToScreens_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("read");
        QTest::addColumn<QRect>("fitted");
        const QList<QRect> one = {QRect(0, 0, 1920, 1040)};
        // A second screen right of the primary one, lower, with its own task bar at the top.
        const QList<QRect> two = {QRect(0, 0, 1920, 1040), QRect(1920, 30, 1280, 994)};
        const int huge = 2147483647;
        QTest::newRow("fits: unchanged") << one << QRect(100, 50, 900, 700) << QRect(100, 50, 900, 700);
        // Left plus Width here exceeds the int range; the result is the whole screen area.
        QTest::newRow("largest sizes an integer holds") << one << QRect(0, 0, huge, huge) << QRect(0, 0, 1920, 1040);
        QTest::newRow("too large, far right") << one << QRect(5000, 3000, 4000, 3000) << QRect(0, 0, 1920, 1040);
        // A window wholly right of the screen is moved so its right edge meets the screen's: 1920
        // - 900 = 1020.
        QTest::newRow("wholly off to the right") << one << QRect(2500, 100, 900, 700) << QRect(1020, 100, 900, 700);
        // Only 240 of its 700 rows are visible, so it is moved up to 1040 - 700 = 340.
        QTest::newRow("mostly off at the bottom") << one << QRect(100, 800, 900, 700) << QRect(100, 340, 900, 700);
        // 450 of its 900 columns are visible, exactly half, and the window is left where it is.
        QTest::newRow("half off stays") << one << QRect(1470, 100, 900, 700) << QRect(1470, 100, 900, 700);
        // Sizes below the minimum 800x700 passed by fitToScreens are raised to it while the
        // position is kept.
        QTest::newRow("below the minimum size") << one << QRect(10, 10, 0, -5) << QRect(10, 10, 800, 700);
        // The minimum size wins even where it is larger than the only screen.
        QTest::newRow("minimum beats a small screen") << QList<QRect>{QRect(0, 0, 640, 480)}
                                                      << QRect(0, 0, 900, 700) << QRect(0, 0, 800, 700);
        QTest::newRow("on the second screen") << two << QRect(2000, 100, 1000, 800) << QRect(2000, 100, 1000, 800);
        // A window that starts on the second screen is reduced to that screen's area, not the
        // primary one's.
        QTest::newRow("reduced to the second screen") << two << QRect(2000, 100, 3000, 3000)
                                                      << QRect(1920, 30, 1280, 994);
        // The second screen ends at 3200, so a window at 3500 lies on no screen and is moved onto
        // the primary one at 1020.
        QTest::newRow("screen detached: onto the primary one") << two << QRect(3500, 100, 900, 700)
                                                                << QRect(1020, 100, 900, 700);
        // With no screen known the placement comes back unchanged, even with the largest width.
        QTest::newRow("no screen known") << QList<QRect>{} << QRect(5000, 5000, huge, 10) << QRect(5000, 5000, huge, 10);
    }

    void fitToScreens()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, read);
        QFETCH(QRect, fitted);
        // The maximised flag is set on the way in and expected on the way out, so fitting keeps
        // it.
        const TWindowPlacement in{true, read.x(), read.y(), read.width(), read.height()};
        const TWindowPlacement out = FitWindowPlacement(in, screens, QSize(800, 700));
        const TWindowPlacement expected{true, fitted.x(), fitted.y(), fitted.width(), fitted.height()};
        QVERIFY2(SamePlacement(out, expected), qPrintable(Describe(out)));
    }

    // Writing into a folder that can not hold the file loses the settings without a message.
    // A regular file as the parent folder stops even the superuser.
    void unwritableLocationFailsSilently()
    {
        WriteFile("[CONFIG]\nLimitCount=2000\n");
        // Morva.ini is a regular file, so nothing can be created below it as if it were a folder.
        const QString blocked = IniPath() + QStringLiteral("/Morva.ini");
        // Saving to that path must return normally without any report.
        SaveSettingsFile(blocked, NonDefaults());
        TIniFile ini(blocked);
        ini.WriteInteger(QStringLiteral("CONFIG"), QStringLiteral("LimitCount"), 1);
        // UpdateFile is the one place where the failure shows, as false.
        QVERIFY(!ini.UpdateFile());
        // The file standing in the way of the folder is left unchanged.
        QCOMPARE(ReadFile(), QByteArray("[CONFIG]\nLimitCount=2000\n"));
        const TSettings read = LoadSettingsFile(blocked, Screen, 0);
        // Loading from the unreachable path falls back to defaults, the default width 900
        // included.
        QVERIFY(HasDefaultSettings(read));
        QCOMPARE(read.Window.Width, 900);
    }
};

MORVA_CORE_TEST_MAIN(Test_settings)
#include "tst_settings.moc"
