#include "modPropertyEditor.h"

namespace modPropertyEditor {
namespace {
Provider &provider() {
    static Provider installed;
    return installed;
}
IPropertyEditor *lookup(Editor editor) {
    return provider() ? provider()(editor) : nullptr;
}
} // namespace

void setProvider(Provider p) {
    provider() = std::move(p);
}

IPropertyEditor *getBarcode2dPropertyEditor() {
    return lookup(Editor::Barcode2d);
}
IPropertyEditor *getBarcodePropertyEditor() {
    return lookup(Editor::Barcode);
}
IPropertyEditor *getObjectGroupPropertyEditor() {
    return lookup(Editor::ObjectGroup);
}
IPropertyEditor *getLinePropertyEditor() {
    return lookup(Editor::Line);
}
IPropertyEditor *getRectanglePropertyEditor() {
    return lookup(Editor::Rectangle);
}
IPropertyEditor *getImagePropertyEditor() {
    return lookup(Editor::Image);
}
IPropertyEditor *getEllipsePropertyEditor() {
    return lookup(Editor::Ellipse);
}
IPropertyEditor *getTextPropertyEditor() {
    return lookup(Editor::Text);
}
IPropertyEditor *getCounterPropertyEditor() {
    return lookup(Editor::Counter);
}
IPropertyEditor *getDatePropertyEditor() {
    return lookup(Editor::Date);
}
IPropertyEditor *getTimePropertyEditor() {
    return lookup(Editor::Time);
}
IPropertyEditor *getDBPicturePropertyEditor() {
    return lookup(Editor::DBPicture);
}
IPropertyEditor *getPromptedImagePropertyEditor() {
    return lookup(Editor::PromptedImage);
}
IPropertyEditor *getPromptedTextPropertyEditor() {
    return lookup(Editor::PromptedText);
}
IPropertyEditor *getDBFieldPropertyEditor() {
    return lookup(Editor::DBField);
}
} // namespace modPropertyEditor
