// A text data file and the schema.ini beside it, both arbitrary (the input's first NUL byte
// parts them): reading the layout, decoding the bytes in the section's character set and
// cutting records must not crash, hang or grow without bound; the schema read by the format
// dialog's class as well.
#include "database/clsTextSchema.h"
#include "platform/ado/TextFileFormat.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = input.indexOf('\0');
    const QByteArray schema = cut < 0 ? QByteArray("[data.txt]\n") + input : input.left(cut);
    const QByteArray text = cut < 0 ? input : input.mid(cut + 1);
    const QString path = dir.filePath(QStringLiteral("data.txt"));
    {
        QFile s(dir.filePath(QStringLiteral("schema.ini")));
        QFile t(path);
        if (!s.open(QIODevice::WriteOnly) || !t.open(QIODevice::WriteOnly)) return 0;
        s.write(schema);
        t.write(text);
    }
    const ado::TextFileFormat format = ado::TextFileFormat::forFile(path);
    std::vector<int32_t> widths;
    for (const auto &c : format.columns) widths.push_back(qMax(1, c.width));
    ado::TextChunkDecoder decoder;
    if (!decoder.start(format.encoding.isEmpty() ? QStringLiteral("UTF-8") : format.encoding) &&
        !decoder.start(QStringLiteral("CP1252")))
        abort();
    ado::TextRecordParser parser(format, widths);
    size_t records = 0;
    const ado::TextRecordParser::Sink sink = [&](const std::vector<QString> &fields,
                                                 const std::vector<bool> &present) {
        if (fields.size() != present.size()) abort();
        ++records;
        return true;
    };
    // Fed in uneven pieces: the records may not depend on where a piece ends.
    for (qsizetype at = 0; at < text.size(); at += 7)
        parser.feed(decoder.decode(text.constData() + at, qMin<qsizetype>(7, text.size() - at)),
                    sink);
    parser.feed(decoder.finish(), sink);
    parser.finish(sink);
    if (records > size_t(text.size()) + 1) abort();

    clsTextSchema read;
    read.readSchema(path);
    return 0;
}
