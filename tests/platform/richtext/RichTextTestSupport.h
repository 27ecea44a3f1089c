// Describing rich-text documents compactly, for comparing them with expectations.
#pragma once
#include "platform/richtext/RichTextDocument.h"

#include <QString>
#include <vector>

namespace richtexttest {
// "Arial 20" then, when set, "B", "I", "U", "S", "#rrggbb" and "cs204".
QString describe(const richtext::CharFormat &f);

struct TextRun {
    QString text;
    QString format;
    bool operator==(const TextRun &) const = default;
};
// The runs of the characters between paragraph breaks, each with its format.
std::vector<TextRun> runsOf(const richtext::RichTextDocument &doc);
QString describeRuns(const std::vector<TextRun> &runs);
std::vector<int> alignmentsOf(const richtext::RichTextDocument &doc);
// True when both hold the same characters in the same formats and the same paragraphs.
bool sameContent(const richtext::RichTextDocument &a, const richtext::RichTextDocument &b,
                 QString *difference);
} // namespace richtexttest
