// rtf_to_text FILE: prints the plain text of an RTF file (UTF-8).
// rtf_to_text --sample FILE: writes the 1 MB sample document of the benchmarks.
#include "SampleRtf.h"

#include "platform/codepage/Cp1252.h"
#include "platform/richtext/RtfReader.h"

#include <QFile>
#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], "--sample") == 0) {
        QFile out(QString::fromLocal8Bit(argv[2]));
        if (!out.open(QIODevice::WriteOnly)) return 1;
        out.write(cp1252::fromUnicode(makeSampleRtf(1 << 20)));
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: rtf_to_text FILE | rtf_to_text --sample FILE\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) return 1;
    const QString text =
        richtext::readRtf(cp1252::toUnicode(in.readAll()), richtext::CharFormat()).text();
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}
