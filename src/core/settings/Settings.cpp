#include "core/settings/Settings.h"

#include "core/settings/IniFile.h"

#include <algorithm>

namespace {

// LimitCount values outside this range are replaced by the default when read.
constexpr int MinLimitCount = 1000;
constexpr int MaxLimitCount = 9000;
constexpr int DefaultLimitCount = 5000;

const QSize MainWindowDefaultSize(900, 700);

// The area the window shares with a screen. Sizes come from a file and may be as large as an
// integer holds, so the edges are computed in 64 bits.
qint64 Overlap(const TWindowPlacement &p, const QRect &screen)
{
    const qint64 width = std::min<qint64>(qint64(p.Left) + p.Width, qint64(screen.x()) + screen.width())
                         - std::max<qint64>(p.Left, screen.x());
    const qint64 height = std::min<qint64>(qint64(p.Top) + p.Height, qint64(screen.y()) + screen.height())
                          - std::max<qint64>(p.Top, screen.y());
    return width > 0 && height > 0 ? width * height : 0;
}

// The screen the window overlaps most; the first screen when it overlaps none.
QRect MainScreen(const TWindowPlacement &p, const QList<QRect> &screens)
{
    QRect best = screens.first();
    qint64 bestOverlap = 0;
    for (const QRect &screen : screens) {
        const qint64 overlap = Overlap(p, screen);
        if (overlap > bestOverlap) {
            bestOverlap = overlap;
            best = screen;
        }
    }
    return best;
}

// A start position that puts an edge of the given length within [start, start + room).
int MovedInto(int position, int length, int start, int room)
{
    return int(std::clamp<qint64>(position, start, std::max<qint64>(start, qint64(start) + room - length)));
}

} // namespace

TWindowPlacement FitWindowPlacement(TWindowPlacement placement, const QList<QRect> &screens,
                                    const QSize &minimum)
{
    if (screens.isEmpty())
        return placement;
    const QRect screen = MainScreen(placement, screens);
    const bool reduced = placement.Width > screen.width() || placement.Height > screen.height();
    placement.Width = std::max(std::min(placement.Width, screen.width()), minimum.width());
    placement.Height = std::max(std::min(placement.Height, screen.height()), minimum.height());

    qint64 shown = 0;
    for (const QRect &s : screens)
        shown = std::max(shown, Overlap(placement, s));
    // A window as large as its screen is moved wholly onto it, so no edge is out of reach.
    if (reduced || 2 * shown < qint64(placement.Width) * placement.Height) {
        const QRect target = MainScreen(placement, screens);
        placement.Left = MovedInto(placement.Left, placement.Width, target.x(), target.width());
        placement.Top = MovedInto(placement.Top, placement.Height, target.y(), target.height());
    }
    return placement;
}

TWindowPlacement ReadWindowPlacement(const TIniFile &ini, const QString &section, const QSize &screen,
                                     const QSize &defaultSize)
{
    TWindowPlacement placement;
    placement.Maximized = ini.ReadBool(section, QStringLiteral("Maximized"), false);
    placement.Left = ini.ReadInteger(section, QStringLiteral("Left"), screen.width() / 2 - defaultSize.width() / 2);
    placement.Top = ini.ReadInteger(section, QStringLiteral("Top"), screen.height() / 2 - defaultSize.height() / 2);
    placement.Width = ini.ReadInteger(section, QStringLiteral("Width"), defaultSize.width());
    placement.Height = ini.ReadInteger(section, QStringLiteral("Height"), defaultSize.height());
    // Only a position left of or above the screen is corrected; anything else is used as read.
    placement.Left = qMax(placement.Left, 0);
    placement.Top = qMax(placement.Top, 0);
    return placement;
}

void WriteWindowPlacement(TIniFile &ini, const QString &section, const TWindowPlacement &placement)
{
    if (placement.Maximized) {
        ini.WriteBool(section, QStringLiteral("Maximized"), true);
        return;
    }
    ini.WriteBool(section, QStringLiteral("Maximized"), false);
    ini.WriteInteger(section, QStringLiteral("Left"), placement.Left);
    ini.WriteInteger(section, QStringLiteral("Top"), placement.Top);
    ini.WriteInteger(section, QStringLiteral("Width"), placement.Width);
    ini.WriteInteger(section, QStringLiteral("Height"), placement.Height);
}

TSettings LoadSettingsFile(const QString &iniFile, const QSize &screen, int printerIndex)
{
    const TIniFile ini(iniFile);
    TSettings settings;
    settings.Window = ReadWindowPlacement(ini, QStringLiteral("WINDOW"), screen, MainWindowDefaultSize);

    settings.BackupPath = ini.ReadString(QStringLiteral("BACKUP"), QStringLiteral("Path"), QString());
    settings.BackupDate = ini.ReadString(QStringLiteral("BACKUP"), QStringLiteral("Date"), QString());

    const QString config = QStringLiteral("CONFIG");
    TConfigSettings &c = settings.Config;
    c.ModsColor = ini.ReadBool(config, QStringLiteral("ModsColor"), true);
    c.SumColors = ini.ReadBool(config, QStringLiteral("SumColors"), true);
    c.CommentCol = ini.ReadBool(config, QStringLiteral("CommentCol"), true);
    c.AutoSize = ini.ReadBool(config, QStringLiteral("AutoSize"), false);
    c.LimitCount = ini.ReadInteger(config, QStringLiteral("LimitCount"), DefaultLimitCount);
    if (c.LimitCount < MinLimitCount || c.LimitCount > MaxLimitCount)
        c.LimitCount = DefaultLimitCount;
    c.PrintHeader = ini.ReadBool(config, QStringLiteral("PrintHeader"), true);
    c.PrintDate = ini.ReadBool(config, QStringLiteral("PrintDate"), true);

    settings.PrinterIndex = ini.ReadInteger(QStringLiteral("PRINTER"), QStringLiteral("Index"), printerIndex);

    // Read only: the key is there for whoever points the update check elsewhere.
    const QString updateHost = ini.ReadString(QStringLiteral("UPDATE"), QStringLiteral("Host"), QString()).trimmed();
    if (!updateHost.isEmpty())
        settings.UpdateHost = updateHost;
    return settings;
}

void SaveSettingsFile(const QString &iniFile, const TSettings &settings)
{
    TIniFile ini(iniFile);
    WriteWindowPlacement(ini, QStringLiteral("WINDOW"), settings.Window);

    ini.WriteString(QStringLiteral("BACKUP"), QStringLiteral("Path"), settings.BackupPath);
    ini.WriteString(QStringLiteral("BACKUP"), QStringLiteral("Date"), settings.BackupDate);

    const QString config = QStringLiteral("CONFIG");
    const TConfigSettings &c = settings.Config;
    ini.WriteBool(config, QStringLiteral("ModsColor"), c.ModsColor);
    ini.WriteBool(config, QStringLiteral("SumColors"), c.SumColors);
    ini.WriteBool(config, QStringLiteral("CommentCol"), c.CommentCol);
    ini.WriteBool(config, QStringLiteral("AutoSize"), c.AutoSize);
    ini.WriteInteger(config, QStringLiteral("LimitCount"), c.LimitCount);
    ini.WriteBool(config, QStringLiteral("PrintHeader"), c.PrintHeader);
    ini.WriteBool(config, QStringLiteral("PrintDate"), c.PrintDate);

    ini.WriteInteger(QStringLiteral("PRINTER"), QStringLiteral("Index"), settings.PrinterIndex);
    // Writing is not verified: settings that can not be written are lost without a message.
    ini.UpdateFile();
}
