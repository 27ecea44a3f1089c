/*
 * Loads RTF into a box borrowed through clsRtfBox, changes it through the selection and reads the
 * result back. The selection is the working state: formats are read from and set on whatever is
 * selected, so selecting comes first. Size and colour changes that differ by character share the
 * walk in forEachCharacter.
 */
#include "modRTF.h"

#include "clsRtfBox.h"
#include "modRTB.h"

#include "graphics/modColor.h"
#include "platform/vb/VbNumber.h"

#include <algorithm>

namespace modRTF {
namespace {
// Halves round to even before the floor applies: 9 by 0.5 is 4.5 and gives 4, 1 by 0.2 gives 1.
int scaledSize(double size, double factor) {
    return int(std::max(1.0, vb::roundHalfEven(size * factor)));
}

// Walks the text character by character (a break's two characters as one step), giving each
// selected character what change makes of it.
template <typename Change> void forEachCharacter(richtext::RichTextBox *box, Change change) {
    const int n = int(box->Text().size());
    modRTB::selectCharacter(box, 0);
    for (int k = 0; k <= n; ++k) {
        // Nothing selected is taken as a break and skipped by two; the n + 1 steps suffice, as
        // each moves at least one position.
        if (box->SelText().isEmpty()) {
            modRTB::selectCharacter(box, box->SelStart() + 2);
        } else {
            change(box);
            modRTB::selectCharacter(box, box->SelStart() + 1);
        }
    }
}
} // namespace

QString getPlainText(const QString &rtf) {
    clsRtfBox handle;
    richtext::RichTextBox *box = handle.getRtfBox();
    if (!box) return QString();
    box->setTextRTF(rtf);
    return box->Text();
}

QString replacePlainText(const QString &rtf, const QString &plainText) {
    clsRtfBox handle;
    richtext::RichTextBox *box = handle.getRtfBox();
    if (!box) return QString();
    box->setTextRTF(rtf);
    modRTB::selectAllText(box);
    // Read before setText replaces the text it belongs to; a mixed alignment has no value and is
    // not reapplied.
    const auto alignment = box->SelAlignment();
    box->setText(plainText);
    modRTB::selectAllText(box);
    if (alignment) box->setSelAlignment(*alignment);
    return box->TextRTF();
}

bool scaleFontSizes(QString &rtf, double factor) {
    clsRtfBox handle;
    richtext::RichTextBox *box = handle.getRtfBox();
    if (!box) return false;
    box->setTextRTF(rtf);
    modRTB::selectAllText(box);
    // A value means one size throughout, so a single assignment will do; mixed sizes are scaled
    // character by character.
    if (const auto size = box->SelFontSize()) {
        box->setSelFontSize(scaledSize(*size, factor));
    } else {
        forEachCharacter(box, [&](richtext::RichTextBox *b) {
            if (const auto s = b->SelFontSize()) b->setSelFontSize(scaledSize(*s, factor));
        });
    }
    rtf = box->TextRTF();
    return true;
}

bool correctTextColors(QString &rtf) {
    clsRtfBox handle;
    richtext::RichTextBox *box = handle.getRtfBox();
    if (!box) return false;
    box->setTextRTF(rtf);
    forEachCharacter(box, [](richtext::RichTextBox *b) {
        // A character without a single colour counts as 0, black.
        const int32_t color = int32_t(b->SelColor().value_or(0));
        b->setSelColor(uint32_t(modColor::replaceReservedColor(color)));
    });
    rtf = box->TextRTF();
    return true;
}

// Edits the caller's box directly, moving its selection.
void insertTab(richtext::RichTextBox *box) {
    if (!box) return;
    box->setSelText(QStringLiteral("\t"));
    box->setSelLength(0);
}
} // namespace modRTF
