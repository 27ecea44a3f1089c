// The property-dialog protocol every object property dialog answers. The dialogs live in the
// designer; label objects hand theirs out through the label-object protocol.
#pragma once
#include <memory>

class clsObject;
class clsDocument;

class IPropertyEditor {
public:
    virtual ~IPropertyEditor() = default;
    // Primes the dialog; an empty object is replaced by a new default one of the dialog's kind,
    // which the caller's variable receives.
    virtual void setOriginalObject(std::shared_ptr<clsObject> &object) = 0;
    virtual std::shared_ptr<clsObject> getOriginalObject() const = 0;
    // The edited copy, as the dialog holds it now.
    virtual std::shared_ptr<clsObject> fetchCurrentObject() = 0;
    virtual void setDocument(std::shared_ptr<clsDocument> document) = 0;
    virtual std::shared_ptr<clsDocument> getDocument() const = 0;
    virtual void hideApply(bool hide) = 0;
    virtual bool isAccepted() const = 0;
    virtual void setAccepted(bool accepted) = 0;
    // Shows the dialog modally.
    virtual void show() = 0;
    // After the opener has read isAccepted: the dialog lets go of the object, the copy and the
    // document, and the next lookup makes a fresh dialog.
    virtual void unload() {}
};
