// Draws the program's symbol into the desktop icon sizes at build time:
//   morva_icons FOLDER   writes FOLDER/<size>x<size>/apps/de.velmora.morva.png

#include "ui/controls/ImageList.h"

#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: morva_icons FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(folder) ||
            !CreateProgramSymbol(size).save(folder + QStringLiteral("/de.velmora.morva.png"))) {
            std::fprintf(stderr, "cannot write the %d pixel icon\n", size);
            return 1;
        }
    }
    return 0;
}
