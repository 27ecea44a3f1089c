/*
 * Walks a document text from header to header and records name, size and position of the data,
 * then cuts block data out of the kept text on request. setBuffer stores the text before scan
 * runs, because scan and the data getters work on the same m_buffer; the recorded positions hold
 * for that text alone. A header that fails a check stops the walk, since the place of the next
 * header is known only from a correct size.
 */
#include "clsBlockReader.h"

#include "platform/vb/VbNumber.h"

void clsBlockReader::setBuffer(const QString &text) {
    m_buffer = text;
    if (!text.isEmpty()) scan();
}

void clsBlockReader::scan() {
    static const QString kBlock = QStringLiteral("<BLOCK ");
    static const QString kBlockEnd = QStringLiteral("</BLOCK>");
    m_blocks.clear();
    m_whole = true;
    m_untrusted.clear();
    const qsizetype length = m_buffer.size();
    qsizetype start = 0; // 0-based here; positions handed out are 1-based
    while (start < length) {
        const qsizetype b = m_buffer.indexOf(kBlock, start);
        if (b < 0) break;
        const qsizetype c = m_buffer.indexOf(u'>', b);
        if (c < 0) {
            m_whole = false;
            break;
        }
        const QStringView header = QStringView(m_buffer).mid(b, c - b + 1);

        QString name;
        const qsizetype id = header.indexOf(u"ID=");
        if (id >= 0) {
            // A name is taken only when a blank follows it, so ID= as the last entry before the
            // closing bracket leaves the name empty.
            const qsizetype blank = header.indexOf(u' ', id + 3);
            if (blank >= 0) name = header.mid(id + 3, blank - id - 3).toString();
        }
        // Without SIZE= the size stays 0, which passes only if nothing but line breaks stands
        // before the closing tag.
        double size = 0;
        const qsizetype sizeAt = header.indexOf(u"SIZE=");
        if (sizeAt >= 0) {
            const qsizetype end = header.indexOf(u'>', sizeAt);
            size = vb::val(header.mid(sizeAt + 5, end - sizeAt - 5).toString());
        }
        bool overflow = false;
        // For a header of 22 characters at offset 0 with SIZE=5, position is 25 and dataEnd below
        // is 24 + 5 = 29.
        const int32_t blockSize = vb::cLng(size, &overflow);
        // The data starts after the header line's CR LF.
        const int64_t position = int64_t(b) + header.size() + 2 + 1;
        // The sum is 64-bit, so a size near INT32_MAX cannot wrap and slip past the length test.
        if (overflow || blockSize < 0 || position - 1 + blockSize > length ||
            position > INT32_MAX) {
            m_whole = false;
            m_untrusted = name;
            break;
        }
        // The data ends where the block's closing tag follows it (after the line break the
        // writer puts between them): a size that does not lead there is wrong, and so is every
        // size after it.
        const qsizetype dataEnd = qsizetype(position - 1 + blockSize);
        qsizetype close = dataEnd;
        while (close < length && (m_buffer.at(close) == u'\r' || m_buffer.at(close) == u'\n'))
            ++close;
        if (!QStringView(m_buffer).mid(close).startsWith(kBlockEnd)) {
            m_whole = false;
            m_untrusted = name;
            break;
        }
        auto info = std::make_shared<clsBlockInfo>();
        info->setBlockName(name);
        info->setBlockSize(blockSize);
        info->setBlockPosition(int32_t(position));
        m_blocks.push_back(std::move(info));
        // Resuming after the closing tag keeps the search out of the data just listed.
        start = close + kBlockEnd.size();
    }
}

std::shared_ptr<clsBlockInfo> clsBlockReader::getBlockInformation(int32_t index) const {
    if (index < 0 || index >= getNumberOfBlocks()) return nullptr;
    return m_blocks[size_t(index)];
}

QString clsBlockReader::getBlockData(int32_t index) const {
    const auto info = getBlockInformation(index);
    if (!info) return QString();
    return m_buffer.mid(info->getBlockPosition() - 1, info->getBlockSize());
}

QString clsBlockReader::getBlockDataShared(int32_t index) const {
    const auto info = getBlockInformation(index);
    if (!info) return QString();
    return QString::fromRawData(m_buffer.constData() + info->getBlockPosition() - 1,
                                info->getBlockSize());
}

QString clsBlockReader::getBlockData(const QString &name) const {
    for (int32_t i = 0; i < getNumberOfBlocks(); ++i)
        if (m_blocks[size_t(i)]->getBlockName() == name) return getBlockData(i);
    return QString();
}
