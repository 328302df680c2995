#include "pdf_text.h"

#include <QProcess>

namespace tavrino::print {

QStringList PdfPages(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-fixed"), QStringLiteral("6"), path,
                     QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        return {};
    }
    QStringList pages =
        QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

QString LineWith(const QString& page, const QString& text) {
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (line.contains(text)) {
            return line;
        }
    }
    return {};
}

}  // namespace tavrino::print
