// One label stock: the page the labels sit on, how many labels across and down, where the first
// starts and the gaps between them (64-bit floating-point mils), and the shape of one label as a
// list of clip objects, the label outline first, then the cut-outs. The content of a template
// file (".lbt", the "TemplateInfo" record in the compressed text container). The label shape it
// gives the crop marks and the page preview is the clip objects moved to a label's corner.
#pragma once
#include "clsCollObj.h"
#include "foundation/IPersistentObject.h"
#include "graphics/LabelShapes.h"
#include "platform/gdi/Region.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class clsDrawContext;

class clsTemplateInfo : public IPersistentObject, public ILabelShapes {
public:
    // "Template1", 8500 x 11000, one label, no margins or gaps, portrait, left-aligned, page
    // type 0, a 3500 x 2000 rectangular outline at (0, 0).
    clsTemplateInfo();
    clsTemplateInfo(const clsTemplateInfo &) = delete;
    clsTemplateInfo &operator=(const clsTemplateInfo &) = delete;

    // Every value and a deep copy of the clip objects.
    void assignObject(const clsTemplateInfo &other);
    bool assignObject(const IPersistentObject &other) override;

    void setProductName(const QString &name) { m_productName = name; }
    QString getProductName() const { return m_productName; }
    void setPageOrientation(int32_t orientation) { m_pageOrientation = orientation; } // 1, 2
    int32_t getPageOrientation() const { return m_pageOrientation; }
    void setPageAlignment(int32_t alignment) { m_pageAlignment = alignment; } // 0 left ... 2
    int32_t getPageAlignment() const { return m_pageAlignment; }
    // Carried from the label-stock library unchanged; nothing here interprets it.
    void setPageType(int32_t type) { m_pageType = type; }
    int32_t getPageType() const { return m_pageType; }
    void setPageWidth(double mils) { m_pageWidth = mils; }
    double getPageWidth() const { return m_pageWidth; }
    void setPageHeight(double mils) { m_pageHeight = mils; }
    double getPageHeight() const { return m_pageHeight; }
    void setColumns(int32_t columns) { m_columns = columns < 1 ? 1 : columns; }
    int32_t getColumns() const { return m_columns; }
    void setRows(int32_t rows) { m_rows = rows < 1 ? 1 : rows; }
    int32_t getRows() const { return m_rows; }
    void setLeftMargin(double mils) { m_leftMargin = mils; }
    double getLeftMargin() const { return m_leftMargin; }
    void setTopMargin(double mils) { m_topMargin = mils; }
    double getTopMargin() const { return m_topMargin; }
    double getRowSeparation() const { return m_rowSeparation; }
    void setRowSeparation(double mils) { m_rowSeparation = mils; }
    void setColumnSeparation(double mils) { m_columnSeparation = mils; }
    double getColumnSeparation() const { return m_columnSeparation; }
    // Gap plus the outline's width (height); 0 without an outline.
    double getHorizontalPitch() const;
    double getVerticalPitch() const;

    // The held list becomes a copy of the given one (none: empty), then gets an outline when it
    // has none.
    void setClipObjects(const clsCollObj *clipObjects);
    // The held list itself.
    std::shared_ptr<clsCollObj> getClipObjects() const { return m_clipObjects; }
    // The first clip object, the held holder itself; none for an empty list.
    clsObjectPtr getOutlineObject() const;
    // Adds the default outline to an empty list.
    void validateClipObjects();

    // The label shape (the clip objects combined in their modes, within the outline) in the
    // device's pixels or in mils; null when the objects give none. The caller owns it.
    gdi::RegionPtr getClipWin32RegionInPixels(devices::Surface *device) const;
    gdi::RegionPtr getClipWin32Region() const;
    // The same shape with the label's corner at (dx, dy) mils; the held objects do not move.
    gdi::RegionPtr getWin32RegionInPixels(devices::Surface *device, int32_t dx,
                                          int32_t dy) const override;

    // Seven lines: rows x columns, the separations, margins and page size in the display unit
    // (three decimals, the user's decimal separator, the unit's short name).
    QString getDescription(int32_t unit) const;
    // The page with its labels; cells counted from 0, (-1, -1) highlights none.
    QImage generatePagePreview(bool showNumbers, int32_t firstHighlighted, int32_t lastHighlighted,
                               bool downFirst, bool backSide) const;
    // Draws a copy of the outline, unfilled, in the pattern and colour; the outline is unchanged.
    bool drawLabelOutline(clsDrawContext *context, int32_t drawPattern, int32_t lineColor) const;

    // Reads a template file. False, changing nothing, for a file that is missing, unreadable or
    // holds no "TemplateInfo" record with a page of positive width and height.
    bool readFromFile(const QString &path);
    // Writes the record through the container; false when the file could not be written.
    bool writeToFile(const QString &path) const;

    QString getClassName() const override { return QStringLiteral("clsTemplateInfo"); }
    QString getSaveTag() const override { return QStringLiteral("TemplateInfo"); }
    // "TemplateInfo": the "CollObj" record, "ProductName", the page size, margins, rows and
    // columns, separations, orientation, alignment and page type.
    QString writeObject() const override;
    // Missing numbers read 0 (rows and columns 1), a missing orientation portrait; the clip
    // objects are taken as the record gives them, an outline is not added. False, after reading
    // the rest, for an orientation other than portrait (1) or landscape (2).
    bool readObject(const QString &buffer) override;

private:
    // The list moved so that the label's corner is at (dx, dy); the held list when both are 0.
    std::shared_ptr<clsCollObj> placedClipObjects(int32_t dx, int32_t dy) const;
    template <typename RegionOf>
    static gdi::RegionPtr labelShape(const clsCollObj &clipObjects, RegionOf regionOf);

    QString m_productName = QStringLiteral("Template1");
    double m_pageWidth = 8500;
    double m_pageHeight = 11000;
    int32_t m_columns = 1;
    int32_t m_rows = 1;
    double m_leftMargin = 0;
    double m_topMargin = 0;
    double m_rowSeparation = 0;
    double m_columnSeparation = 0;
    int32_t m_pageOrientation = 1;
    int32_t m_pageAlignment = 0;
    int32_t m_pageType = 0;
    std::shared_ptr<clsCollObj> m_clipObjects = std::make_shared<clsCollObj>();
};

using clsTemplateInfoPtr = std::shared_ptr<clsTemplateInfo>;
