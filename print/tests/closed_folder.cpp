#include "closed_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

namespace tavrino::print {

namespace {

constexpr uid_t kNobody = 65534;

}  // namespace

ClosedFolder::ClosedFolder() : wasRoot_(geteuid() == 0) {
    chmod(QFile::encodeName(dir_.path()).constData(), 0555);
    if (wasRoot_ && seteuid(kNobody) != 0) {
        qFatal("cannot take the identity of nobody");
    }
}

ClosedFolder::~ClosedFolder() {
    if (wasRoot_ && seteuid(0) != 0) {
        qFatal("cannot take the identity of root again");
    }
    chmod(QFile::encodeName(dir_.path()).constData(), 0755);
}

QString ProgramNobodyCanStart(const QString& path) {
    static QTemporaryDir dir;
    const QString copy = dir.filePath(QFileInfo(path).fileName());
    if (!QFile::exists(copy)) {
        if (!dir.isValid() || chmod(QFile::encodeName(dir.path()).constData(), 0755) != 0 ||
            !QFile::copy(path, copy)) {
            qFatal("cannot copy %s where the user nobody may start it", qPrintable(path));
        }
    }
    return copy;
}

QStringList ClosedFolder::Files() const {
    return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

}  // namespace tavrino::print
