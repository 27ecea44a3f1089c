// The property dialog each kind of label object opens for editing (its getPropertyEditor). The
// designer installs a provider that makes the dialogs; the print program installs none, so
// there every lookup answers no dialog and nothing ever opens one.
#pragma once
#include "document/IPropertyEditor.h"

#include <functional>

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
using Provider = std::function<IPropertyEditor *(Editor)>;
void setProvider(Provider provider);

IPropertyEditor *getBarcode2dPropertyEditor();
IPropertyEditor *getBarcodePropertyEditor();
IPropertyEditor *getObjectGroupPropertyEditor();
IPropertyEditor *getLinePropertyEditor();
IPropertyEditor *getRectanglePropertyEditor();
IPropertyEditor *getImagePropertyEditor();
IPropertyEditor *getEllipsePropertyEditor();
IPropertyEditor *getTextPropertyEditor();
IPropertyEditor *getCounterPropertyEditor();
IPropertyEditor *getDatePropertyEditor();
IPropertyEditor *getTimePropertyEditor();
IPropertyEditor *getDBPicturePropertyEditor();
IPropertyEditor *getPromptedImagePropertyEditor();
IPropertyEditor *getPromptedTextPropertyEditor();
IPropertyEditor *getDBFieldPropertyEditor();
} // namespace modPropertyEditor
