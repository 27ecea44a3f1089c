/*
 * Shows a prompt's name while a label is designed and the user's answer when it is printed. The
 * object owns a clsPromptedData set to the text format and starts with a placeholder text, whose
 * font also serves the thumbnail. Copying transfers the prompt's values and the text properties
 * separately.
 */
#include "clsPromptedText.h"

#include "modPropertyEditor.h"

#include "foundation/modStringHandler.h"
#include "graphics/clsDrawContext.h"
#include "graphics/clsDrawDeviceInfo.h"
#include "platform/devices/Surface.h"
#include "platform/vb/VbNumber.h"

#include <limits>

clsPromptedText::clsPromptedText() : m_prompt(std::make_shared<clsPromptedData>()) {
    m_prompt->setDataFormat(0);
    initializeText(QStringLiteral("?Text?"));
}

std::shared_ptr<IPropertyEditor> clsPromptedText::getPropertyEditor() {
    return modPropertyEditor::getPromptedTextPropertyEditor();
}

clsTextVariableObject::Value clsPromptedText::getDesignValue(clsDrawContext &) {
    return {m_prompt->getFieldName()};
}

clsTextVariableObject::Value clsPromptedText::getPrintValue(clsDrawContext &context) {
    const QVariant response = m_prompt->getResponse(context.getSequencePos());
    // An answer that was never set prints as empty text. The text itself decides whether it is
    // treated as rich text; no setting records it.
    const QString text = response.isValid() ? response.toString() : QString();
    return {text, modStringHandler::isRtfText(text)};
}

void clsPromptedText::drawThumbnailPicture(clsDrawContext *context) {
    if (!context) return;
    const auto picture = context->getDeviceInfo()->getPicDevice();
    if (!picture) return;
    picture->setFontName(m_text->getFontName());
    picture->setFontSize(m_text->getFontSize());
    picture->setForeColor(gdi::ColorRef(m_text->getFontColor()));
    picture->print(0, 0, m_prompt->getFieldName());
}

void clsPromptedText::setPromptedDataProperties(const clsPromptedData *data) {
    if (data) m_prompt->assignObject(*data);
}

// Only the position is used. Both coordinates are converted before anything moves, so a value that
// does not fit leaves the object where it was on both axes.
void clsPromptedText::setInitialBounds(double left, double top, double, double) {
    auto toLong = [](double v, int32_t &out) {
        // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The range test is
        // written as a negated "inside" so that NaN, which fails every comparison, is refused too.
        const double r = vb::roundHalfEven(v);
        if (!(r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()))
            return false;
        out = int32_t(r);
        return true;
    };
    int32_t x = 0, y = 0;
    if (!toLong(left, x) || !toLong(top, y)) return;
    // The text moves by a distance, not to a place. Two valid coordinates can lie further apart
    // than 32 bits hold: from -2000000000 to 2000000000 is 4000000000. The difference is therefore
    // taken in 64 bits and checked before it is narrowed.
    const int64_t dx = int64_t(x) - getLeft(), dy = int64_t(y) - getTop();
    if (dx < std::numeric_limits<int32_t>::min() || dx > std::numeric_limits<int32_t>::max() ||
        dy < std::numeric_limits<int32_t>::min() || dy > std::numeric_limits<int32_t>::max())
        return;
    m_text->move(int32_t(dx), int32_t(dy));
}

void clsPromptedText::readData(const QString &buffer) {
    m_prompt->readObject(modStringHandler::readTaggedObjectText(buffer, m_prompt->getSaveTag()));
}

void clsPromptedText::assignObject(const clsPromptedText &other) {
    if (&other == this) return;
    setPromptedDataProperties(other.m_prompt.get());
    setTextProperties(&other.getTextProperties());
}

bool clsPromptedText::assignObject(const IPersistentObject &other) {
    const auto *source = dynamic_cast<const clsPromptedText *>(&other);
    if (!source) return false;
    assignObject(*source);
    return true;
}
