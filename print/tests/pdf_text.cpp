#include "pdf_text.h"

#include <QProcess>
#include <QXmlStreamReader>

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

QList<PdfWord> PdfWords(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0) {
        return {};
    }
    QList<PdfWord> words;
    QXmlStreamReader html(pdftotext.readAllStandardOutput());
    int page = -1;
    QSizeF pageSize;
    while (!html.atEnd()) {
        if (html.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes at = html.attributes();
        const auto number = [&at](const char* name) {
            return at.value(QLatin1String(name)).toDouble();
        };
        if (html.name() == QLatin1String("page")) {
            ++page;
            pageSize = {number("width"), number("height")};
        } else if (html.name() == QLatin1String("word")) {
            const QRectF box(QPointF(number("xMin"), number("yMin")),
                             QPointF(number("xMax"), number("yMax")));
            words.append({html.readElementText(), page, box, pageSize});
        }
    }
    return words;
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
