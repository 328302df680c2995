// Writes the program's icon into the given folder for installation: tavrino-SIZE.png for each
// size, and tavrino.svg.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "app_icon.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_icons FOLDER SIZE,SIZE,...\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const QString& size : QString::fromLatin1(argv[2]).split(',')) {
        const QString file = folder.filePath(QStringLiteral("tavrino-%1.png").arg(size));
        if (!tavrino::ui::AppIconImage(size.toInt()).save(file)) {
            std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    QFile svg(folder.filePath(QStringLiteral("tavrino.svg")));
    if (!svg.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        svg.write(tavrino::ui::AppIconSvg().toUtf8()) < 0) {
        std::fprintf(stderr, "render_icons: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
