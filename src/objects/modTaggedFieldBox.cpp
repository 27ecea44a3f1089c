/*
 * Finds, selects and reformats bracketed tags in a rich-text box. The queries and the selecting
 * functions hand one bracket pair at a time to modRTB, while the formatting pass searches the
 * plain text and moves the box's selection from tag to tag.
 */
#include "modTaggedFieldBox.h"

#include "foundation/modTaggedField.h"
#include "objects/modRTB.h"

namespace modTaggedField {
namespace {
const QString kDBOpen = QStringLiteral("<<");
const QString kDBClose = QStringLiteral(">>");
const QString kSCOpen = QStringLiteral("[[");
const QString kSCClose = QStringLiteral("]]");

bool isIn(RichTextBox *box, const QString &open, const QString &close) {
    // The bounds found are dropped; only whether a tag encloses the selection matters here.
    int32_t s = 0, e = 0;
    return modRTB::findEnclosingTag(box, open, close, s, e);
}
} // namespace

bool isSelectionInDBFieldTag(RichTextBox *box) {
    return isIn(box, kDBOpen, kDBClose);
}

bool isSelectionInSpecialCharTag(RichTextBox *box) {
    return isIn(box, kSCOpen, kSCClose);
}

bool isSelectionInTaggedField(RichTextBox *box) {
    return isSelectionInDBFieldTag(box) || isSelectionInSpecialCharTag(box);
}

bool selectDBFieldTag(RichTextBox *box) {
    return modRTB::selectEnclosingTag(box, kDBOpen, kDBClose);
}

bool selectSpecialCharTag(RichTextBox *box) {
    return modRTB::selectEnclosingTag(box, kSCOpen, kSCClose);
}

bool selectTaggedField(RichTextBox *box) {
    // The second call runs only when the first selected nothing, so a selection already widened is
    // not widened again.
    return selectDBFieldTag(box) || selectSpecialCharTag(box);
}

bool unifyTaggedFieldFormatting(RichTextBox *box) {
    if (!box || box->Text().trimmed().isEmpty()) return false;
    const QString text = box->Text();
    int32_t position = 1;
    while (position < text.size()) {
        int32_t tagStart = 0, tagEnd = 0;
        if (!findTaggedField(text, position, tagStart, tagEnd)) break;
        // Tag positions count from 1 and selections from 0: a tag at 5 to 10 is selected from 4
        // with length 6, and the search resumes at 11.
        modRTB::selectRange(box, tagStart - 1, tagEnd - tagStart + 1);
        modRTB::unifySelectionFormatting(box);
        position = tagEnd + 1;
    }
    return true;
}
} // namespace modTaggedField
