// RTF fixtures with the runs, text and paragraph alignments they read into; the reader tests,
// the round trip and the comparison with unrtf all use them.
#pragma once
#include <vector>

namespace richtexttest {
// The three expected values complement each other: runs show formats but no breaks, text shows the
// breaks, and aligns fixes the number of paragraphs, empty ones included.
struct RtfFixture {
    const char *name;
    const char16_t *rtf;
    // Must match the output of describeRuns letter for letter. Text without \fs shows 24, the 12
    // points RTF starts from, whatever default format the caller passes.
    const char16_t *runs;             // [text|format] of each run, breaks left out
    // Breaks are "\r\n". The \par that closes the document adds none, so "three\par\par" ends in
    // one break, not two.
    const char16_t *text;             // the plain text
    // One number for each paragraph: 0 left, 1 right, 2 centred, 3 justified. The last fixture
    // needs five, as two of its paragraphs are empty, while \line counts as a paragraph break.
    std::vector<int> aligns;          // the paragraphs' alignments
    // Tests look just at whether this is null: a fixture with a reason is left out of the
    // comparison with unrtf but still goes through the reader and round-trip tests. Entries
    // without a quirk can omit it.
    const char *unrtfQuirk = nullptr; // why unrtf cannot read the fixture right, if it cannot
};

inline const RtfFixture kRtfFixtures[] = {
    {"font and colour tables",
     uR"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman;}}
{\colortbl ;\red255\green0\blue0;\red0\green0\blue255;}
\f0\fs20 plain \cf1 red \cf2\f1\fs28 blue\par
})",
     u"[plain |Arial 20][red |Arial 20 #ff0000][blue|Times New Roman 28 #0000ff]",
     u"plain red blue",
     {0}},
    {"hexadecimal escapes under several character sets",
     uR"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fnil\fcharset0 Arial;}{\f1\fnil\fcharset204 Arial;}{\f2\fnil\fcharset161 Arial;}{\f3\fnil\fcharset238 Arial;}}
\f0 caf\'e9 \'80 \f1\'cf\'f0\'e8\f2 \'e1\'e2\f3 \'b9\par
})",
     u"[café € |Arial 24][При|Arial 24 cs204][αβ|Arial 24 cs161][ą|Arial 24 cs238]",
     u"café € Приαβą",
     {0}},
    {"symbol fonts keep their bytes",
     uR"({\rtf1\ansi{\fonttbl{\f0\fnil\fcharset0 Arial;}{\f1\fnil\fcharset2 Symbol;}}\f0\fs20 x\f1\'61\'b7\f0 y\par})",
     u"[x|Arial 20][a\u00B7|Symbol 20 cs2][y|Arial 20]",
     u"xa\u00B7y",
     {0},
     "unrtf drops the text after a character of a symbol font"},
    {"double-byte characters",
     uR"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0\fnil\fcharset128 MS Gothic;}}\f0\fs20 \'82\'a0\'82\'a2 ok\par})",
     u"[あい ok|MS Gothic 20 cs128]",
     u"あい ok",
     {0}},
    {"unicode escapes with their fallback characters",
     uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 \u1055?\u1088?\uc2\u8364\'80\'80x\uc0\u945 y\uc1\u-3913?\u-10179?\u-8704?{\u946?}\par})",
     u"[Пр€xαy\U0000F0B7\U0001F600β|Arial 20]",
     u"Пр€xαy\U0000F0B7\U0001F600β",
     {0},
     "unrtf does not count fallback characters by \\uc"},
    {"tabs, escaped characters and special words",
     uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 a\tab b\\c\{d\}e\~f\emdash g\endash h\bullet\par})",
     u"[a\tb\\c{d}e\u00A0f\u2014g\u2013h\u2022|Arial 20]",
     u"a\tb\\c{d}e\u00A0f\u2014g\u2013h\u2022",
     {0}},
    {"paragraph alignment and indents",
     uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20\pard\qc centre\par\pard\qr\li720 right\par\pard\qj just\par\pard left\par})",
     u"[centre|Arial 20][right|Arial 20][just|Arial 20][left|Arial 20]",
     u"centre\r\nright\r\njust\r\nleft",
     {2, 1, 3, 0}},
    {"nested and unknown destinations skipped whole",
     uR"({\rtf1\ansi{\fonttbl{\f0 Arial;{\*\panose 020b0604020202020204}}}{\*\generator Writer{\nested x};}{\info{\title T}{\author A}}{\stylesheet{\s0 Normal;}}{\*\unknown{\deeper{\deepest text}}tail}{\pict\wmetafile8 0102ff}\f0\fs20 \foo123 shown{\*\bar hidden} too\par})",
     u"[shown too|Arial 20]",
     u"shown too",
     {0}},
    {"character formats on and off",
     uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 \b bold\b0  \i it\i0  \ul under\ulnone  \strike out\strike0  {\b\i both}\b\i\plain  plain\par})",
     u"[bold|Arial 20 B][ |Arial 20][it|Arial 20 I][ |Arial 20][under|Arial 20 U][ |Arial "
     u"20][out|Arial 20 S][ |Arial 20][both|Arial 20 B I][ plain|Arial 24]",
     u"bold it under out both plain",
     {0}},
    {"line breaks, binary data and the final paragraph mark",
     uR"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs20 one\line two\par\par {\*\blob\bin3 }}}}three\par\par})",
     u"[one|Arial 20][two|Arial 20][three|Arial 20]",
     u"one\r\ntwo\r\n\r\nthree\r\n",
     {0, 0, 0, 0, 0}},
};

} // namespace richtexttest
