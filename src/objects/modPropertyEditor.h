// The property dialog each kind of label object opens for editing (its getPropertyEditor). The
// designer installs a provider that makes the dialogs; the print program installs none, so
// there every lookup answers no dialog and nothing ever opens one.
#pragma once
#include "document/IPropertyEditor.h"

#include <functional>
#include <memory>

namespace modPropertyEditor {
enum class Editor {
    Barcode2d, // both 2D symbologies
    Barcode,
    ObjectGroup,
    Line,
    Rectangle,
    Image,
    Ellipse,
    Text,
    Counter,
    Date,
    Time,
    DBPicture,
    PromptedImage,
    PromptedText,
    DBField,
};

// The dialog of one kind, made on first use by the provider; none without a provider.
using Provider = std::function<std::shared_ptr<IPropertyEditor>(Editor)>;
void setProvider(Provider provider);

std::shared_ptr<IPropertyEditor> getBarcode2dPropertyEditor();
std::shared_ptr<IPropertyEditor> getBarcodePropertyEditor();
std::shared_ptr<IPropertyEditor> getObjectGroupPropertyEditor();
std::shared_ptr<IPropertyEditor> getLinePropertyEditor();
std::shared_ptr<IPropertyEditor> getRectanglePropertyEditor();
std::shared_ptr<IPropertyEditor> getImagePropertyEditor();
std::shared_ptr<IPropertyEditor> getEllipsePropertyEditor();
std::shared_ptr<IPropertyEditor> getTextPropertyEditor();
std::shared_ptr<IPropertyEditor> getCounterPropertyEditor();
std::shared_ptr<IPropertyEditor> getDatePropertyEditor();
std::shared_ptr<IPropertyEditor> getTimePropertyEditor();
std::shared_ptr<IPropertyEditor> getDBPicturePropertyEditor();
std::shared_ptr<IPropertyEditor> getPromptedImagePropertyEditor();
std::shared_ptr<IPropertyEditor> getPromptedTextPropertyEditor();
std::shared_ptr<IPropertyEditor> getDBFieldPropertyEditor();
} // namespace modPropertyEditor
