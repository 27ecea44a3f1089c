/*
 * Each getter passes its own Editor value to lookup, which calls the one Provider held for the
 * whole process. No editor is kept here: the provider is asked again on every call, so one
 * installed later serves the next getter, and reusing a dialog is up to the provider.
 */
#include "modPropertyEditor.h"

namespace modPropertyEditor {
namespace {
// Built on first call, so setProvider also works during another file's static initialisation; the
// reference lets it assign to the same object that lookup reads.
Provider &provider() {
    static Provider installed;
    return installed;
}
// Calling an empty std::function throws, so it is tested first; callers must expect null.
std::shared_ptr<IPropertyEditor> lookup(Editor editor) {
    return provider() ? provider()(editor) : nullptr;
}
} // namespace

// An empty Provider uninstalls the current one.
void setProvider(Provider p) {
    provider() = std::move(p);
}

std::shared_ptr<IPropertyEditor> getBarcode2dPropertyEditor() {
    return lookup(Editor::Barcode2d);
}
std::shared_ptr<IPropertyEditor> getBarcodePropertyEditor() {
    return lookup(Editor::Barcode);
}
std::shared_ptr<IPropertyEditor> getObjectGroupPropertyEditor() {
    return lookup(Editor::ObjectGroup);
}
std::shared_ptr<IPropertyEditor> getLinePropertyEditor() {
    return lookup(Editor::Line);
}
std::shared_ptr<IPropertyEditor> getRectanglePropertyEditor() {
    return lookup(Editor::Rectangle);
}
std::shared_ptr<IPropertyEditor> getImagePropertyEditor() {
    return lookup(Editor::Image);
}
std::shared_ptr<IPropertyEditor> getEllipsePropertyEditor() {
    return lookup(Editor::Ellipse);
}
std::shared_ptr<IPropertyEditor> getTextPropertyEditor() {
    return lookup(Editor::Text);
}
std::shared_ptr<IPropertyEditor> getCounterPropertyEditor() {
    return lookup(Editor::Counter);
}
std::shared_ptr<IPropertyEditor> getDatePropertyEditor() {
    return lookup(Editor::Date);
}
std::shared_ptr<IPropertyEditor> getTimePropertyEditor() {
    return lookup(Editor::Time);
}
std::shared_ptr<IPropertyEditor> getDBPicturePropertyEditor() {
    return lookup(Editor::DBPicture);
}
std::shared_ptr<IPropertyEditor> getPromptedImagePropertyEditor() {
    return lookup(Editor::PromptedImage);
}
std::shared_ptr<IPropertyEditor> getPromptedTextPropertyEditor() {
    return lookup(Editor::PromptedText);
}
std::shared_ptr<IPropertyEditor> getDBFieldPropertyEditor() {
    return lookup(Editor::DBField);
}
} // namespace modPropertyEditor
