// graphics/clsDrawContext.h: what every drawing call receives: the draw mode (0 design, 1 print
// output), the device, the document, the opacity, the design side, the print counters and the
// data set. The owned parts are handed out as they are and set by copying.
#pragma once
#include "graphics/clsDataSet.h"
#include "graphics/clsDesignContext.h"
#include "graphics/clsDrawAttributes.h"
#include "graphics/clsDrawDeviceInfo.h"
#include "graphics/clsPrintContext.h"
#include "platform/gdi/Region.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class clsDocument;

class clsDrawContext {
public:
    // Print output to the printer for a document whose printer is an EPL2 thermal printer.
    bool isThermalPrinter() const;
    // The running number of the label being printed (0 in design drawing).
    int32_t getSequencePos() const {
        return m_printContext.getLabelContext()->getCurrentPosition();
    }
    // A working copy of the source; the opacity stays the target's own.
    void assignObject(const clsDrawContext &source);
    int32_t getDrawMode() const { return m_drawMode; }
    void setDrawMode(int32_t mode) { m_drawMode = mode; }
    clsDrawDeviceInfo *getDeviceInfo() { return &m_deviceInfo; }
    void setDeviceInfo(const clsDrawDeviceInfo *info) {
        if (info) m_deviceInfo.assignObject(*info);
    }
    std::shared_ptr<clsDocument> getDocument() const { return m_document; }
    void setDocument(std::shared_ptr<clsDocument> document) { m_document = std::move(document); }
    clsDrawAttributes *getDrawAttributes() { return &m_attributes; }
    void setDrawAttributes(const clsDrawAttributes *a) {
        if (a) m_attributes.assignObject(*a);
    }
    clsDesignContext *getDesignContext() { return &m_designContext; }
    void setDesignContext(const clsDesignContext *c) {
        if (c) m_designContext.assignObject(*c);
    }
    clsPrintContext *getPrintContext() { return &m_printContext; }
    void setPrintContext(const clsPrintContext *c) {
        if (c) m_printContext.assignObject(*c);
    }
    clsDataSet *getDataSet() { return &m_dataSet; }
    void setDataSet(const clsDataSet *d) {
        if (d) m_dataSet.assignObject(*d);
    }

    // A value an object could not print as it stands (barcode data its symbology cannot
    // encode, a stripe track's value its track cannot, a record's picture that cannot be read, a
    // counter's start that cannot be counted):
    // the object drew nothing of it and left word
    // here, for the print run to report and stop. The working copies of a context (assignObject)
    // share one slot, so a fault met while a picture of the label is drawn reaches the run. The
    // first fault is kept.
    struct DataFault {
        QString fields;       // the data source's fields of the value; empty for other sources
        QString reason;       // in the user's language
        bool stripe = false;  // the card's magnetic stripe, not a barcode
        bool picture = false; // a database picture, not a barcode
        QString object{};     // the object's name; the drawn object's when none is given
        bool counter = false; // a counter's start it cannot count
    };
    void reportDataFault(const DataFault &fault);
    // The name of the object being drawn, as the user sees it ("" when none): a fault reported
    // while it is drawn names it. Copied with the context.
    void setDrawnObjectName(const QString &name) { m_drawnObjectName = name; }
    QString getDrawnObjectName() const { return m_drawnObjectName; }
    // The fault reported since the last call, once.
    std::optional<DataFault> takeDataFault();

    // The label's shape on the draw device, in its pixels, where the label is drawn clipped more
    // narrowly than to the label (a picture of the label repainted only where its variable
    // objects change): the edge an object that must print whole is checked against. Without
    // one, the clip region in force is the label's shape. Copied with the context.
    void setLabelShape(std::shared_ptr<const gdi::Region> shape) {
        m_labelShape = std::move(shape);
    }
    const gdi::Region *getLabelShape() const { return m_labelShape.get(); }

    // The document layer answers the printer type of a document (its printer settings); until
    // it is installed no document counts as thermal.
    using PrinterTypeOfDocument = std::function<int32_t(const clsDocument &)>;
    static void setPrinterTypeOfDocument(PrinterTypeOfDocument query);

private:
    clsDrawDeviceInfo m_deviceInfo;
    std::shared_ptr<clsDocument> m_document;
    int32_t m_drawMode = 0;
    clsDrawAttributes m_attributes;
    clsDesignContext m_designContext;
    mutable clsPrintContext m_printContext;
    clsDataSet m_dataSet;
    QString m_drawnObjectName;
    std::shared_ptr<const gdi::Region> m_labelShape;
    std::shared_ptr<std::optional<DataFault>> m_dataFault =
        std::make_shared<std::optional<DataFault>>();
};
