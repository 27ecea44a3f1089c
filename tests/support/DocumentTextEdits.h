// Edits of a document text as a damaged or older file has them: a block's size changed or the
// block removed, the page set-up's orientation replaced or dropped.
#pragma once
#include <QRegularExpression>
#include <QString>

namespace lwtest {
// The block of a document text: from its header to the line after its closing tag, and the size
// its header gives.
struct BlockSpan {
    qsizetype start = -1, length = 0;
    int size = 0;
};
inline BlockSpan findBlock(const QString &text, const QString &name) {
    const QRegularExpressionMatch header =
        QRegularExpression(QStringLiteral("<BLOCK ID=%1 SIZE=(\\d+)>\r\n").arg(name)).match(text);
    if (!header.hasMatch()) return {};
    const QString close = QStringLiteral("\r\n</BLOCK>\r\n");
    const int size = header.captured(1).toInt();
    return {header.capturedStart(), header.capturedLength() + size + close.size(), size};
}
// The text with the block's SIZE made another number, its data left as it is.
inline QString resized(const QString &text, const QString &name, int size) {
    const BlockSpan block = findBlock(text, name);
    return QString(text).replace(
        block.start, QStringLiteral("<BLOCK ID=%1 SIZE=%2>").arg(name).arg(block.size).size(),
        QStringLiteral("<BLOCK ID=%1 SIZE=%2>").arg(name).arg(size));
}
// The text with its page set-up's orientation element replaced (an empty replacement drops it),
// the block's size made to fit.
inline QString withOrientation(const QString &text, const QString &element) {
    const BlockSpan block = findBlock(text, QStringLiteral("PAGESET"));
    const QString data = text.mid(text.indexOf(u'\n', block.start) + 1, block.size);
    QString changed = data;
    changed.replace(
        QRegularExpression(QStringLiteral("<PageOrientation>[^<]*</PageOrientation>(\r\n)?")),
        element);
    const QString header = QStringLiteral("<BLOCK ID=PAGESET SIZE=%1>\r\n");
    return QString(text).replace(block.start, block.length,
                                 header.arg(changed.size()) + changed +
                                     QStringLiteral("\r\n</BLOCK>\r\n"));
}
// The text with its one occurrence of from replaced by to, the size of the block holding it made
// to fit, as a program writing that value would write the file.
inline QString replacedInItsBlock(const QString &text, const QString &from, const QString &to) {
    const qsizetype at = text.indexOf(from);
    if (at < 0) return text;
    const qsizetype header = text.lastIndexOf(QStringLiteral("<BLOCK ID="), at);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("\\G<BLOCK ID=\\w+ SIZE=(\\d+)>")).match(text, header);
    QString changed = text;
    changed.replace(at, from.size(), to);
    if (header < 0 || !size.hasMatch()) return changed;
    return changed.replace(size.capturedStart(1), size.capturedLength(1),
                           QString::number(size.captured(1).toInt() + to.size() - from.size()));
}
} // namespace lwtest
