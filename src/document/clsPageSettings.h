// The page set-up of a document: its label stock (clsTemplateInfo) and its document group
// ("Label", "Business Card", "Envelope" or the label-stock library group the stock came from).
// The document's drawing area is the label: its width and height are the label outline's. Save
// tag "PageSettings" (the PAGESET block); two older layouts are read as well.
#pragma once
#include "IDocumentModel.h"
#include "clsTemplateInfo.h"
#include "foundation/IPersistentObject.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class clsBoundingBox;
class clsDrawContext;

class clsPageSettings : public IPersistentObject, public IPageGeometry {
public:
    // The label-stock library as the template library installs it: whether a library (0 the
    // standard one, 1 the custom one) holds a product, and a new description of that product.
    struct TemplateLibrary {
        std::function<bool(int32_t base, const QString &productName)> isProductPresent;
        std::function<clsTemplateInfoPtr(int32_t base, const QString &productName)> getLabelData;
    };
    static void setTemplateLibrary(TemplateLibrary library);

    // A default label stock and the group "Label".
    clsPageSettings();
    clsPageSettings(const clsPageSettings &) = delete;
    clsPageSettings &operator=(const clsPageSettings &) = delete;

    // The held stock becomes a copy of the given one (none: a default stock).
    void setTemplateInfo(const clsTemplateInfo *templateInfo);
    // The held stock itself.
    clsTemplateInfoPtr getTemplateInfo() const { return m_templateInfo; }
    void setDocumentGroup(const QString &group) { m_documentGroup = group; }
    QString getDocumentGroup() const { return m_documentGroup; }

    // The label outline's width and height in mils; 0 without an outline.
    double getDocumentWidth() const override;
    double getDocumentHeight() const override;
    gdi::RegionPtr getClipWin32RegionInPixels(devices::Surface *device) const override;
    gdi::RegionPtr getClipWin32Region() const;
    // The outline's width, then its height, each rounded to a whole mil.
    void setDocumentDimensions(double width, double height);
    // (0, 0, width, height) of the label, rounded halves to even.
    std::shared_ptr<clsBoundingBox> getBoundingBox() const;

    double getPageWidth() const { return m_templateInfo->getPageWidth(); }
    double getPageHeight() const { return m_templateInfo->getPageHeight(); }
    int32_t getPageOrientation() const { return m_templateInfo->getPageOrientation(); }
    int32_t getPageAlignment() const { return m_templateInfo->getPageAlignment(); }
    // Rows times columns; 0 when that does not fit 32 bits.
    int32_t getLabelsPerPage() const;
    // Reloads the stock of the same product name from its library (the custom one for the group
    // "Custom Templates"); nothing changes when the library does not hold it or none is there.
    void resetDefaults();

    QImage generatePagePreview(bool showNumbers, int32_t firstHighlighted, int32_t lastHighlighted,
                               bool downFirst, bool backSide) const;
    // Frames the label shape on the device, one mil wide.
    bool drawDocumentOutline(devices::Surface *device, int32_t pattern, int32_t color) const;
    // Every clip object as an unfilled outline.
    bool drawCutoutsOutline(clsDrawContext *context, int32_t drawPattern, int32_t lineColor) const;
    bool drawLabelOutline(clsDrawContext *context, int32_t drawPattern, int32_t lineColor) const;

    void assignObject(const clsPageSettings &other);
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsPageSettings"); }
    QString getSaveTag() const override { return QStringLiteral("PageSettings"); }
    // "DocumentGroup", then the stock's "TemplateInfo" record.
    QString writeObject() const override;
    bool readObject(const QString &buffer) override;
    // The current record, or the R5 layout when it holds no "TemplateInfo" element, whose older
    // keys are renamed in the caller's text (its resolution is then "DocumentDPI"). False when
    // the stock's record is damaged (see clsTemplateInfo::readObject).
    bool readBlock(QString &buffer);
    // The R5 layout: flat keys, label sizes in dots of "DocumentDPI", margins and gaps in inches,
    // the shapes as "ClipShape" elements.
    void readObjectVerR5(QString &buffer);
    // The oldest DOC_PROP block: the label size ("DOCSIZE") and the group ("DOCType").
    void readOldDOCSettings(QString &buffer);

    // The width and height of a paper number: the standard paper table, else the current
    // printer's own list, else 8500 x 11000 mils.
    static void getPaperSize(int32_t paperNumber, double &width, double &height);

private:
    void readClipRegionVerR5(int32_t resolution, const QString &buffer);

    clsTemplateInfoPtr m_templateInfo = std::make_shared<clsTemplateInfo>();
    QString m_documentGroup = QStringLiteral("Label");
};

using clsPageSettingsPtr = std::shared_ptr<clsPageSettings>;
