/*
 * Draws a picture supplied as the answer to a prompt. The object owns a clsPromptedData set to the
 * picture format; printing passes its current response through a clsFieldValue to get the image,
 * while placing, reading and copying also involve the image part. Saving nests the prompt's record
 * within the object's own.
 */
#include "clsPromptedImage.h"

#include "clsFieldValue.h"
#include "modPropertyEditor.h"

#include "foundation/modStringHandler.h"
#include "graphics/clsDrawContext.h"

clsPromptedImage::clsPromptedImage() : m_prompt(std::make_shared<clsPromptedData>()) {
    m_prompt->setDataFormat(1);
}

std::shared_ptr<IPropertyEditor> clsPromptedImage::getPropertyEditor() {
    return modPropertyEditor::getPromptedImagePropertyEditor();
}

QImage clsPromptedImage::getPrintPicture(clsDrawContext &context) {
    clsFieldValue value;
    value.setValue(m_prompt->getResponse(context.getSequencePos()));
    return value.generatePicture();
}

void clsPromptedImage::setPromptedDataProperties(const clsPromptedData *data) {
    // Values are copied into the prompt already held, so two images never come to share one
    // through this call. Null changes nothing.
    if (data) m_prompt->assignObject(*data);
}

void clsPromptedImage::setInitialBounds(int32_t left, int32_t top, int32_t, int32_t) {
    if (!m_image) return;
    m_image->setLeft(left);
    m_image->setTop(top);
}

QString clsPromptedImage::writeObject() const {
    return writeWith(m_prompt->writeObject() + QStringLiteral("\r\n"));
}

bool clsPromptedImage::readObject(const QString &buffer) {
    // The image part and the prompt are both read from the same buffer, each picking out its own
    // portion.
    readImage(buffer);
    m_prompt->readObject(modStringHandler::readTaggedObjectText(buffer, m_prompt->getSaveTag()));
    return true;
}

void clsPromptedImage::assignObject(const clsPromptedImage &other) {
    if (&other == this) return;
    setPromptedDataProperties(other.m_prompt.get());
    copyImage(other);
}

bool clsPromptedImage::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsPromptedImage *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
