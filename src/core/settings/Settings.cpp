#include "core/settings/Settings.h"

#include "core/session/Unit_Var.h"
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

TWindowPlacement LoadSettingsFile(const QString &iniFile, const QSize &screen, int printerIndex)
{
    const TIniFile ini(iniFile);
    const TWindowPlacement placement =
        ReadWindowPlacement(ini, QStringLiteral("WINDOW"), screen, MainWindowDefaultSize);

    Var().BackupPath = ini.ReadString(QStringLiteral("BACKUP"), QStringLiteral("Path"), QString());
    Var().BackupDate = ini.ReadString(QStringLiteral("BACKUP"), QStringLiteral("Date"), QString());

    const QString config = QStringLiteral("CONFIG");
    Var().ModsColor = ini.ReadBool(config, QStringLiteral("ModsColor"), true);
    Var().SumColors = ini.ReadBool(config, QStringLiteral("SumColors"), true);
    Var().CommentCol = ini.ReadBool(config, QStringLiteral("CommentCol"), true);
    Var().AutoSize = ini.ReadBool(config, QStringLiteral("AutoSize"), false);
    Var().LimitCount = ini.ReadInteger(config, QStringLiteral("LimitCount"), DefaultLimitCount);
    if (Var().LimitCount < MinLimitCount || Var().LimitCount > MaxLimitCount)
        Var().LimitCount = DefaultLimitCount;
    Var().PrintHeader = ini.ReadBool(config, QStringLiteral("PrintHeader"), true);
    Var().PrintDate = ini.ReadBool(config, QStringLiteral("PrintDate"), true);

    Var().PrinterIndex = ini.ReadInteger(QStringLiteral("PRINTER"), QStringLiteral("Index"), printerIndex);

    // Read only: the key is there for whoever points the update check elsewhere.
    const QString updateHost = ini.ReadString(QStringLiteral("UPDATE"), QStringLiteral("Host"), QString()).trimmed();
    Var().UpdateHost = updateHost.isEmpty() ? DefaultUpdateHost : updateHost;
    return placement;
}

void SaveSettingsFile(const QString &iniFile, const TWindowPlacement &placement)
{
    TIniFile ini(iniFile);
    WriteWindowPlacement(ini, QStringLiteral("WINDOW"), placement);

    ini.WriteString(QStringLiteral("BACKUP"), QStringLiteral("Path"), Var().BackupPath);
    ini.WriteString(QStringLiteral("BACKUP"), QStringLiteral("Date"), Var().BackupDate);

    const QString config = QStringLiteral("CONFIG");
    ini.WriteBool(config, QStringLiteral("ModsColor"), Var().ModsColor);
    ini.WriteBool(config, QStringLiteral("SumColors"), Var().SumColors);
    ini.WriteBool(config, QStringLiteral("CommentCol"), Var().CommentCol);
    ini.WriteBool(config, QStringLiteral("AutoSize"), Var().AutoSize);
    ini.WriteInteger(config, QStringLiteral("LimitCount"), Var().LimitCount);
    ini.WriteBool(config, QStringLiteral("PrintHeader"), Var().PrintHeader);
    ini.WriteBool(config, QStringLiteral("PrintDate"), Var().PrintDate);

    ini.WriteInteger(QStringLiteral("PRINTER"), QStringLiteral("Index"), Var().PrinterIndex);
    // Writing is not verified: settings that can not be written are lost without a message.
    ini.UpdateFile();
}
