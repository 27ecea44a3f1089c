// What every object property dialog shares: the edited object, the working copy made equal to
// it when the dialog is primed, the document, the accepted flag and the OK, Apply, Cancel and
// Help buttons. A dialog fills its controls from the edited object's label object and reads
// them into the working copy's; OK and Apply write the working copy back to the edited object
// here, Apply repainting through the records of the opening under way (modPropertyOpening).
// Each opening gets a freshly made dialog, on its first page.
#pragma once
#include "document/IPropertyEditor.h"
#include "foundation/clsEventQueue.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class ILabelObject;
class QAbstractButton;
class QTabWidget;

class PropertyDialog : public QDialog, public IPropertyEditor {
    Q_OBJECT
public:
    ~PropertyDialog() override;

    // The protocol.
    void setOriginalObject(std::shared_ptr<clsObject> &object) override;
    std::shared_ptr<clsObject> getOriginalObject() const override { return m_original; }
    std::shared_ptr<clsObject> fetchCurrentObject() override;
    void setDocument(std::shared_ptr<clsDocument> document) override {
        m_document = std::move(document);
    }
    std::shared_ptr<clsDocument> getDocument() const override { return m_document; }
    void hideApply(bool hide) override;
    bool isAccepted() const override { return m_accepted; }
    void setAccepted(bool accepted) override { m_accepted = accepted; }
    void show() override;
    void unload() override;

    int32_t objectType() const { return m_objectType; }
    int helpContext() const { return m_helpContext; }

signals:
    // The dialog let go of its object (unload): whoever keeps it makes a new one next time.
    void unloaded();

protected:
    PropertyDialog(int32_t objectType, int helpContext, QWidget *parent);
    // Called by the dialog's constructor once its controls exist; localises the form.
    void connectButtons(QAbstractButton *ok, QAbstractButton *cancel, QAbstractButton *apply,
                        QAbstractButton *help, QTabWidget *tabs);
    // The document's display unit; 0 without a document.
    int32_t displayUnit() const;

    virtual void writeValuesToUI(const std::shared_ptr<ILabelObject> &object) = 0;
    virtual void readValuesFromUI(const std::shared_ptr<ILabelObject> &object) = 0;
    // The panels keep the values they show as the defaults of new objects (OK and Apply).
    virtual void savePreferences() {}

    // F1 asks for the dialog's help, as its Help button does.
    void keyPressEvent(QKeyEvent *event) override;

    // OK: the edited object takes the working copy and settles (property 11); the dialog is
    // marked accepted. Neither repaints nor records undo.
    void acceptChanges();
    // Apply: the same write-back, then the repaint of the area before and after through the
    // records of the opening under way; no undo record, the accepted flag untouched.
    void applyChanges();

    virtual void cmdOk_Click();
    virtual void cmdApply_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    std::shared_ptr<clsObject> m_original;
    std::shared_ptr<clsObject> m_working;
    std::shared_ptr<clsDocument> m_document;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    bool m_accepted = false;

private:
    int32_t m_objectType;
    int m_helpContext;
    QAbstractButton *m_apply = nullptr;
    QTabWidget *m_tabs = nullptr;
};

// Whole mils from a length box: nearest, halves to the even neighbour.
int32_t roundMils(double mils);
