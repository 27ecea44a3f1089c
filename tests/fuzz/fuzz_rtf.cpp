// The RTF reader on arbitrary input: it must neither crash nor hang, and what it reads must
// write and read back to the same text.
#include "platform/richtext/RichTextBox.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString rtf = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    const richtext::CharFormat defaults;
    const richtext::RichTextDocument doc = richtext::readRtf(rtf, defaults);
    const richtext::RichTextDocument again = richtext::readRtf(richtext::writeRtf(doc), defaults);
    if (again.text() != doc.text()) std::abort();

    // Selections and edits over what was read.
    richtext::RichTextBox box;
    box.setTextRTF(rtf);
    const int n = box.Text().size();
    box.setSelStart(size > 0 ? data[0] % (n + 1) : 0);
    box.setSelLength(size > 1 ? data[1] % (n + 1) : 0);
    (void)box.SelRTF();
    (void)box.SelFontName();
    box.setSelBold(true);
    box.setSelRTF(rtf.left(64));
    (void)box.TextRTF();
    return 0;
}
