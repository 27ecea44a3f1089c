// The document file text: the root "LBW", the "HEAD" record, then "BLOCKS" with one sized block
// per part of the document, each holding exactly what its owner writes:
//
//   <LBW><HEAD><PRODUCT>Labelwright</PRODUCT>            (one element a line, CR LF each)
//   ...</HEAD>
//   (empty line)
//   <BLOCKS>
//   <BLOCK ID=PAGESET SIZE=517>                         SIZE: characters of the data
//   data, then an empty line, then </BLOCK>
//   ...
//   </BLOCKS>
//   (empty line)
//   </LBW>
//
// Blocks are written in the order SNAPSHOT, PAGESET, DOC_SETTINGS, DATABASE (when the database
// settings name a data source), PRINT_CONTEXT, DESIGNS, PRINTER_SETTINGS, ID_MODULES and read in
// file order; unknown blocks are skipped. Older files may carry DOC_PROP and LAYERS blocks and
// coordinates in dots, which reading turns into mils.
#pragma once
#include "clsDocument.h"
#include "clsLBWHeader.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsLBWFile {
public:
    void assignObject(const clsLBWFile &) {}
    // 0 when the text was read into the document (a part whose block is missing keeps what it
    // had), -1 when it is no document text (neither a header nor a block) or a part failed to
    // read its block; the blocks read before stay in the document.
    int16_t readObject(const QString &text);
    // After a read that gave -1: whether the text was a document, damaged or cut short (rather
    // than no document at all), and the block where reading stopped: the one that could not be
    // read or whose size runs past the end ("" when none can be named), or, when the text ends
    // after its last whole block, that block.
    bool isDamaged() const { return m_damaged; }
    QString getDamagedPart() const { return m_damagedPart; }
    bool endsAfterDamagedPart() const { return m_endsAfterPart; }
    // Whether the text read held the document's designs (a DESIGNS block, or the LAYERS block of
    // the older files).
    bool holdsDesigns() const { return m_holdsDesigns; }
    // The whole text; without a document the block list is left out.
    QString writeObject();
    // The header, made when first asked for.
    std::shared_ptr<clsLBWHeader> getFileHeader();
    // The file keeps the object itself; none given is first replaced by a new one.
    void setFileHeader(std::shared_ptr<clsLBWHeader> &header);
    void setDocumentData(std::shared_ptr<clsDocument> &document);
    // The document, made when first asked for.
    std::shared_ptr<clsDocument> getDocumentData();
    // The data of the first SNAPSHOT block of a document text; a null text when there is none.
    static QString readSnapshotSection(const QString &text);
    QString getSaveTag() const { return QStringLiteral("LBW"); }

private:
    bool readBlocks(const QString &text, double &resolution, bool &anyBlock);

    std::shared_ptr<clsLBWHeader> m_header;
    std::shared_ptr<clsDocument> m_document;
    bool m_damaged = false;
    QString m_damagedPart;
    bool m_endsAfterPart = false;
    bool m_holdsDesigns = false;
};
