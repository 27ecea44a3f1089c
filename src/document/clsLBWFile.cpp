#include "clsLBWFile.h"

#include "clsBlockReader.h"
#include "foundation/modReadingDepth.h"
#include "foundation/modStringHandler.h"
#include "graphics/modColor.h"
#include "modSnapshot.h"

namespace {
const QString kCrLf = QStringLiteral("\r\n");
// Older files keep the page and document settings in dots of this resolution.
constexpr double kDocPropResolution = 300;

QString block(const QString &name, const QString &data) {
    return QStringLiteral("<BLOCK ID=") + name + QStringLiteral(" SIZE=") +
           QString::number(data.size()) + u'>' + kCrLf + data + kCrLf + QStringLiteral("</BLOCK>") +
           kCrLf;
}

// 32 bits per pixel show what 24 do.
int comparableDepth(int bitsPerPixel) {
    return bitsPerPixel == 32 ? 24 : bitsPerPixel;
}
} // namespace

std::shared_ptr<clsLBWHeader> clsLBWFile::getFileHeader() {
    if (!m_header) m_header = std::make_shared<clsLBWHeader>();
    return m_header;
}

void clsLBWFile::setFileHeader(std::shared_ptr<clsLBWHeader> &header) {
    if (!header) header = std::make_shared<clsLBWHeader>();
    m_header = header;
}

void clsLBWFile::setDocumentData(std::shared_ptr<clsDocument> &document) {
    if (!document) document = std::make_shared<clsDocument>();
    m_document = document;
}

std::shared_ptr<clsDocument> clsLBWFile::getDocumentData() {
    if (!m_document) m_document = std::make_shared<clsDocument>();
    return m_document;
}

QString clsLBWFile::writeObject() {
    QString text = getFileHeader()->writeObject() + kCrLf;
    if (m_document) {
        clsDocument &document = *m_document;
        text += QStringLiteral("<BLOCKS>") + kCrLf;
        text += block(QStringLiteral("SNAPSHOT"), modSnapshot::createSnapshot(m_document));
        text += block(QStringLiteral("PAGESET"), document.getPageSettings()->writeObject());
        text +=
            block(QStringLiteral("DOC_SETTINGS"), document.getDocumentSettings()->writeObject());
        // Also while the data source cannot be reached: the link, filter, selection and
        // quantities stay with the document.
        if (document.getDBSettings()->namesDataSource())
            text += block(QStringLiteral("DATABASE"), document.getDBSettings()->writeObject());
        text += block(QStringLiteral("PRINT_CONTEXT"), document.getPrintOptions()->writeObject());
        text += block(QStringLiteral("DESIGNS"), document.getDesigns()->writeObject());
        text +=
            block(QStringLiteral("PRINTER_SETTINGS"), document.getPrinterSettings()->writeObject());
        text += block(QStringLiteral("ID_MODULES"), document.getIDModules()->writeObject());
        text += QStringLiteral("</BLOCKS>") + kCrLf;
    }
    text += kCrLf;
    return modStringHandler::getOpenTag(getSaveTag()) + text +
           modStringHandler::getCloseTag(getSaveTag()) + kCrLf;
}

int16_t clsLBWFile::readObject(const QString &text) {
    m_damaged = false;
    m_damagedPart.clear();
    m_endsAfterPart = false;
    m_holdsDesigns = false;
    const auto header = getFileHeader();
    const auto document = getDocumentData();
    const QString headClose = modStringHandler::getCloseTag(header->getSaveTag());
    const qsizetype headEnd = text.indexOf(headClose);
    header->readObject(headEnd < 0 ? QString() : text.left(headEnd + headClose.size()));

    const int fileDepth = header->getBitsPerPixel();
    const int screenDepth = modColor::getScreenBitsPerPixel();
    const bool depthsDiffer = comparableDepth(fileDepth) != comparableDepth(screenDepth);

    double resolution = 0;
    bool anyBlock = false;
    const bool read = readBlocks(text, resolution, anyBlock);
    if (read && resolution > 0)
        document->getDesigns()->rescale(1000 / resolution, 1000 / resolution);
    if (depthsDiffer)
        document->correctColors(modColor::getReservedColorForDepth(fileDepth),
                                modColor::getReservedColorForDepth(screenDepth));
    // A text with neither a header nor a block is no document, whatever it holds.
    if (headEnd < 0 && !anyBlock) return -1;
    m_damaged = !read;
    if (read) {
        m_damagedPart.clear();
        m_endsAfterPart = false;
    }
    return read ? 0 : -1;
}

bool clsLBWFile::readBlocks(const QString &text, double &resolution, bool &anyBlock) {
    using namespace modStringHandler;
    clsDocument &document = *m_document;
    clsBlockReader reader;
    reader.setBuffer(text);
    anyBlock = reader.getNumberOfBlocks() > 0;
    QString docProp;
    bool hasDocProp = false;
    for (int32_t i = 0; i < reader.getNumberOfBlocks(); ++i) {
        // Objects nested past the cap are left out deep inside a part that reads on: the
        // document read without them is not the document.
        const int64_t refusals = modReadingDepth::refusals();
        const QString name = reader.getBlockInformation(i)->getBlockName();
        // Shared with the text: a document costs its text once, not again for its blocks.
        QString data = reader.getBlockDataShared(i);
        bool ok = true;
        if (name == QLatin1String("DOC_PROP")) {
            docProp = data;
            hasDocProp = true;
        } else if (name == QLatin1String("DATABASE")) {
            ok = document.getDBSettings()->readObject(data);
        } else if (name == QLatin1String("DESIGNS")) {
            ok = document.getDesigns()->readObject(data);
            m_holdsDesigns = true;
        } else if (name == QLatin1String("ID_MODULES")) {
            ok = document.getIDModules()->readObject(data);
        } else if (name == QLatin1String("LAYERS")) {
            // Files written before designs existed: the layers of one side.
            const auto design = document.getDesigns()->getCurrentDesign();
            ok = design && design->getFrontLayers()->readObject(data);
            m_holdsDesigns = true;
        } else if (name == QLatin1String("PAGESET")) {
            ok = document.getPageSettings()->readBlock(data);
            resolution = readTaggedValue(data, u"DocumentDPI").toDouble();
            if (hasDocProp) {
                document.getPageSettings()->readOldDOCSettings(docProp);
                document.getDocumentSettings()->readOldDOCSettings(docProp);
                resolution = kDocPropResolution;
            }
        } else if (name == QLatin1String("DOC_SETTINGS")) {
            ok = document.getDocumentSettings()->readObject(data);
        } else if (name == QLatin1String("PRINT_CONTEXT")) {
            ok = document.getPrintOptions()->readObject(data);
            // Older files kept the record selection here.
            if (!readTaggedString(data, u"SelectionList").isEmpty())
                document.getDBSettings()->readPrintSelectionVerR5(data);
        } else if (name == QLatin1String("PRINTER_SETTINGS")) {
            ok = document.getPrinterSettings()->readObject(data);
        }
        if (!ok || modReadingDepth::refusals() != refusals) {
            m_damagedPart = name;
            return false;
        }
    }
    // A block whose size runs past the end leaves the document incomplete: what was read stays
    // for a repair, but the document is refused.
    if (!reader.isWhole()) {
        m_damagedPart = reader.getUntrustedBlockName();
        return false;
    }
    // So does a text cut short where a block ends (a document kept as plain text has no packing
    // to notice it): a root element opened is closed after the last block.
    if (!text.contains(getOpenTag(getSaveTag()))) return true;
    qsizetype blocksEnd = 0;
    const auto last = reader.getBlockInformation(reader.getNumberOfBlocks() - 1);
    if (last) blocksEnd = qsizetype(last->getBlockPosition()) - 1 + last->getBlockSize();
    if (text.indexOf(getCloseTag(getSaveTag()), blocksEnd) >= 0) return true;
    if (last) m_damagedPart = last->getBlockName();
    m_endsAfterPart = true;
    return false;
}

QString clsLBWFile::readSnapshotSection(const QString &text) {
    clsBlockReader reader;
    reader.setBuffer(text);
    for (int32_t i = 0; i < reader.getNumberOfBlocks(); ++i)
        if (reader.getBlockInformation(i)->getBlockName() == QLatin1String("SNAPSHOT"))
            return reader.getBlockData(i);
    return QString();
}
