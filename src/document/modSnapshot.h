// The small picture of its label that every saved document carries (the SNAPSHOT block), read
// back for previews, and the preview of a template file.
#pragma once
#include "IDocumentModel.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace modSnapshot {
// The block data for a document: "<Snapshot>", the "PictureData" record of the label drawn at
// a quarter of its size on light grey within the label's shape, "</Snapshot>", CR LF. Without
// page settings, without a scratch picture or when the drawing fails, the element holds an
// empty "PictureData" record. The scratch picture always goes back to its pool.
QString createSnapshot(const std::shared_ptr<IDocumentModel> &document);
// The text of that block when no picture could be made.
QString emptySnapshotText();
// The snapshot stored in a document file; a null image when there is none or it cannot be read.
QImage getDocumentSnapshot(const QString &path);
// The page preview of a template file (no numbers, no highlighted label, front side); a null
// image for an empty or unreadable file.
QImage getTemplateSnapshot(const QString &path);

// The whole document text of a file. The compressed text container installs its reader; until
// then a file is read as plain text in code page 1252.
using DocumentTextReader = std::function<QString(const QString &path)>;
void setDocumentTextReader(DocumentTextReader reader);

// What the template preview needs of a label-stock template description.
class ITemplatePreview {
public:
    virtual ~ITemplatePreview() = default;
    // False for a file whose text is empty.
    virtual bool readFromFile(const QString &path) = 0;
    // Cells counted from 0; (-1, -1) highlights none.
    virtual QImage generatePagePreview(bool showNumbers, int32_t firstHighlighted,
                                       int32_t lastHighlighted, bool downFirst, bool backSide) = 0;
};
// The template description installs its maker; without one no template has a preview.
using TemplatePreviewMaker = std::function<std::unique_ptr<ITemplatePreview>()>;
// Answers the maker it replaces, so that whoever installs one for a while can put it back.
TemplatePreviewMaker setTemplatePreviewMaker(TemplatePreviewMaker maker);
} // namespace modSnapshot
