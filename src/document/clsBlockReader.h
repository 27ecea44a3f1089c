// Lists the blocks of a document text: each announced by a header line "<BLOCK ID=name SIZE=n>"
// and CR LF, followed by n characters of data, a line break and "</BLOCK>". The scan trusts the
// sizes and skips each block's data as a whole, so "<BLOCK " inside correctly sized data is never
// taken for a header. A negative size, one running past the end of the text, or one whose data is
// not followed by the closing tag ends the scan; the blocks found before it stay listed (for a
// repair), and the text counts as damaged.
#pragma once
#include "clsBlockInfo.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class clsBlockReader {
public:
    // Keeps the text and, when it is not empty, lists its blocks anew.
    void setBuffer(const QString &text);
    QString getBuffer() const { return m_buffer; }
    int32_t getNumberOfBlocks() const { return int32_t(m_blocks.size()); }
    // False when the scan ended at a block header it could not trust: a size that is not a
    // whole number of characters within the text or does not end where "</BLOCK>" follows, or a
    // header that never closes.
    bool isWhole() const { return m_whole; }
    // The name of the block at whose header the scan ended ("" when it is whole, or the header
    // names none).
    QString getUntrustedBlockName() const { return m_untrusted; }
    // The block at a 0-based index (shared); none outside the list.
    std::shared_ptr<clsBlockInfo> getBlockInformation(int32_t index) const;
    // The data of the block at a 0-based index; empty outside the list.
    QString getBlockData(int32_t index) const;
    // The same sharing the reader's buffer (not copied): valid while the reader and the text it
    // was given live. A block reader given it keeps only copies of what it reads.
    QString getBlockDataShared(int32_t index) const;
    // The data of the first block of that name; empty when there is none.
    QString getBlockData(const QString &name) const;

private:
    void scan();

    std::vector<std::shared_ptr<clsBlockInfo>> m_blocks;
    QString m_buffer;
    bool m_whole = true;
    QString m_untrusted;
};
