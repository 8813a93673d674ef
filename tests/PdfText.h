#pragma once

// The words of a PDF page with their boxes, as pdftotext (poppler-utils)
// reads them back: the page as a reader's program sees it, not as drawn.

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <optional>
#include <vector>

namespace PdfText {

struct Word
{
    QString text;
    QRectF box; // points, from the page's top left
    bool operator==(const Word &) const = default;
};

// The words of the first page of `path`, or why they could not be read.
inline std::optional<std::vector<Word>> words(const QString &path, QString *why)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        *why = QStringLiteral("pdftotext (Debian's poppler-utils) is not installed");
        return std::nullopt;
    }
    QProcess reader;
    reader.start(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                             QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0) {
        *why =
            QStringLiteral("pdftotext failed: ") + QString::fromUtf8(reader.readAllStandardError());
        return std::nullopt;
    }
    static const QRegularExpression word(QString::fromLatin1(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">(.*?)</word>)re"));
    std::vector<Word> found;
    const QString xhtml = QString::fromUtf8(reader.readAllStandardOutput());
    for (const QRegularExpressionMatch &m : word.globalMatch(xhtml)) {
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        found.push_back({text.simplified(),
                         QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return found;
}

} // namespace PdfText
