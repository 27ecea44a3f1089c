/*
 * Checks how clsSerializedData turns its settings and a label position into a serial number. The
 * position and repeat count give an index, index times step gives an offset, and the offset is
 * reduced to the range size, applied to the start and wrapped once if needed. computeSequenceTerm
 * returns that bare term, and generateSerialNumber then cuts or pads it and adds prefix and
 * suffix. Expected terms come from fixed lists and from a separate model in 64-bit integers. The
 * remaining tests cover when a value changes, how the start advances, and reading and writing
 * current and older records.
 */
#include "TestSupport.h"

#include "foundation/modStringHandler.h"
#include "objects/clsSerializedData.h"
#include "objects/modSerializedData.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
struct Sequence {
    const char *name;
    int32_t numberSystem;
    // The minimum, maximum and start are texts in the sequence's own number system, while step and
    // repeat count are plain integers.
    const char *min;
    const char *max;
    const char *start;
    int32_t step;
    int32_t direction;
    int32_t repeatCount;
    const char *terms; // positions 1, 2, ... separated by blanks
};

// The alphabet is set beside the number system because the two are separate settings, and the
// terms need both to agree.
clsSerializedData makeSequence(const Sequence &s) {
    clsSerializedData d;
    d.setNumberSystem(s.numberSystem);
    d.setNSSymbols(modSerializedData::getNumberSystemSymbols(s.numberSystem));
    d.setMin(QString::fromLatin1(s.min));
    d.setMax(QString::fromLatin1(s.max));
    d.setStart(QString::fromLatin1(s.start));
    d.setStep(s.step);
    d.setCountingDirection(s.direction);
    d.setRepeatCount(s.repeatCount);
    return d;
}

// Values in a system written by a plain integer model, apart from the text arithmetic.
QString written(int64_t n, const QString &alphabet, bool bijective) {
    const int64_t base = alphabet.size();
    QString s;
    // Zero needs its own branch because the loop below writes nothing for it. A bijective zero
    // would come out empty, so the model is used with values of at least 1 there.
    if (!bijective && n == 0) return alphabet.left(1);
    while (n > 0) {
        int64_t r = n % base;
        n /= base;
        // A remainder of 0 has no bijective digit, so it becomes the highest one and a unit is
        // taken back from the next position. With 26 letters, 52 gives remainder 0 and quotient 2,
        // which turn into Z and 1, hence AZ.
        if (bijective && r == 0) {
            r = base;
            --n;
        }
        s.prepend(alphabet[bijective ? r - 1 : r]);
    }
    return s;
}
} // namespace

TEST(SerialNumbers, TermsOfTheEdgeSequences) {
    // The offset is reduced before it is added, and only then is the sum wrapped. With 10..20 the
    // size is 11, so a start of 5 runs to 5 + 10 = 15 and returns to 5, never reaching 20. A
    // minimum above the maximum is swapped, so 9 and 3 count as 3..9.
    const Sequence cases[] = {
        {"defaults", 0, "1", "99999", "1", 1, 0, 1, "1 2 3"},
        {"step 2 wraps", 0, "1", "5", "1", 2, 0, 1, "1 3 5 2 4 1 3 5"},
        {"counting down", 0, "1", "5", "3", 1, 1, 1, "3 2 1 5 4 3"},
        {"repeat count 3", 0, "1", "99999", "1", 1, 0, 3, "1 1 1 2 2 2 3"},
        {"letters", 1, "A", "AB", "Y", 1, 0, 1, "Y Z AA AB A B"},
        {"hexadecimal", 5, "0", "FF", "FE", 1, 0, 1, "FE FF 0 1"},
        {"min above max", 0, "9", "3", "5", 1, 0, 1, "5 6 7 8 9 3 4 5"},
        {"start below min", 0, "10", "20", "5", 1, 0, 1, "5 6 7 8 9 10 11 12 13 14 15 5 6"},
        {"start above max: one wrap", 0, "10", "20", "45", 1, 0, 1, "34 35 36"},
        {"base 36 carries past 9", 7, "0", "ZZ", "8", 1, 0, 1, "8 9 A B"},
        {"letters 703 is AAA", 1, "A", "ZZZ", "ZZ", 1, 0, 1, "ZZ AAA AAB"},
        {"binary", 3, "0", "111", "110", 1, 0, 1, "110 111 0 1"},
        {"leading zeros of the range", 0, "0001", "0003", "1", 1, 0, 1, "1 2 3 1"},
    };
    for (const Sequence &c : cases) {
        const clsSerializedData d = makeSequence(c);
        const QStringList terms = QString::fromLatin1(c.terms).split(u' ');
        for (int32_t i = 0; i < terms.size(); ++i)
            EXPECT_EQ(d.computeSequenceTerm(i + 1), terms[i]) << c.name << ", position " << i + 1;
        // Positions are counted from 1, but 0 is accepted and treated like the first label.
        EXPECT_EQ(d.computeSequenceTerm(0), terms[0]) << c.name << ": position 0 is the first";
    }
}

TEST(SerialNumbers, EveryPositionMatchesAnIntegerModelInEveryNumberSystem) {
    struct System {
        int32_t type;
        QString alphabet;
        bool bijective;
    };
    std::vector<System> systems;
    for (int32_t type = 0; type <= 8; ++type)
        systems.push_back({type, modSerializedData::getNumberSystemSymbols(type),
                           !modSerializedData::isZeroBasedSystem(type)});
    // Type 9 is added by hand because it has no built-in alphabet. Three symbols also make the
    // bijective carries frequent.
    systems.push_back({9, QStringLiteral("XYZ"), true});
    // Range, start inside it, step and repeat count; the model is
    // min + ((start - min) + step x (index / repeat)) mod size, counted up or down.
    struct Run {
        int64_t min, max, start, step, repeat;
        int32_t direction;
    };
    // The runs pick awkward shapes: a range of two values starting at its maximum, steps close to
    // the range size, a start just below the end, and counting down with and without repeats.
    const Run runs[] = {
        {1, 1000, 17, 7, 1, 0},         {5, 6, 6, 1, 2, 0},
        {3, 40000, 39998, 12345, 1, 0}, {1, 99, 50, 3, 4, 1},
        {1, 1000000, 1, 999983, 1, 0},  {2, 70, 2, 1, 1, 1},
    };
    for (const System &sys : systems) {
        for (const Run &r : runs) {
            clsSerializedData d;
            d.setNumberSystem(sys.type);
            d.setNSSymbols(sys.alphabet);
            d.setMin(written(r.min, sys.alphabet, sys.bijective));
            d.setMax(written(r.max, sys.alphabet, sys.bijective));
            d.setStart(written(r.start, sys.alphabet, sys.bijective));
            d.setStep(int32_t(r.step));
            d.setRepeatCount(int32_t(r.repeat));
            d.setCountingDirection(r.direction);
            const int64_t size = r.max - r.min + 1;
            for (int32_t position : {1, 2, 3, 10, 97, 1000, 65537, 2147483647}) {
                // The position becomes a zero-based index, and the integer division keeps it
                // constant across a group of repeated labels: with repeat 4, positions 1 to 4 all
                // give 0.
                const int64_t index = (position - 1) / r.repeat;
                const int64_t moved = (r.direction == 0 ? 1 : -1) * ((r.step * index) % size);
                // The remainder of a negative number is negative in C++, hence the added size and
                // second remainder. For 1..99 from 50, step 3, repeat 4, counting down, position
                // 97 has index 24: 49 - 72 = -23, which becomes 76, and the value is 77.
                const int64_t value = r.min + (((r.start - r.min) + moved) % size + size) % size;
                EXPECT_EQ(d.computeSequenceTerm(position),
                          written(value, sys.alphabet, sys.bijective))
                    << "type " << sys.type << " range " << r.min << ".." << r.max << " start "
                    << r.start << " step " << r.step << " position " << position;
            }
        }
    }
}

// A step times the label's index beyond 32 bits used to give up and print the start again.
TEST(SerialNumbers, LongRunsNeverRestartTheSequence) {
    clsSerializedData d;   // decimal, 1..99999, start 1, length 5, pad zeros
    d.setStep(1073741824); // 2^30
    // Position 3: 2 x 2^30 = 2^31 = 21475 x 99999 + 5123 steps past the start.
    EXPECT_EQ(d.generateSerialNumber(3), QStringLiteral("05124"));
    // The index of that last position is 2^31 - 2, so with this step the product is close to 2^62.
    // The term is the start of 1 plus the remaining 30024 steps.
    d.setStep(2147483647);
    // The last position of a run: (2^31 - 2) x (2^31 - 1) mod 99999 = 30024.
    EXPECT_EQ(d.computeSequenceTerm(2147483647), QStringLiteral("30025"));

    clsSerializedData hex;
    hex.setNumberSystem(5);
    hex.setNSSymbols(modSerializedData::getNumberSystemSymbols(5));
    hex.setMin(QStringLiteral("0"));
    hex.setMax(QStringLiteral("FFFFFFFFFF")); // a range wider than 32 bits
    hex.setStart(QStringLiteral("0"));
    // The range holds 16^10 values, so the offset of 2^32 is below its size and must come through
    // unreduced.
    hex.setStep(65536);
    // Index 65536 x 65536 = 2^32 = 100000000 hexadecimal, inside the range.
    EXPECT_EQ(hex.computeSequenceTerm(65537), QStringLiteral("100000000"));
}

TEST(SerialNumbers, PrintedTextIsPaddedCutAndFramed) {
    struct Case {
        const char *start;
        int32_t fixedLength;
        int32_t padding;
        const char *printed;
    };
    // A term that is too long keeps its last characters, whatever the padding option: 123456 cut
    // to 5 is 23456. Prefix and suffix are added afterwards and do not count towards the length.
    const Case cases[] = {
        {"123456", 5, clsSerializedData::PadZeros, "<23456>"},
        {"123456", 5, clsSerializedData::PadSpaces, "<23456>"},
        {"123456", 5, clsSerializedData::NoPadding, "<23456>"},
        {"123", 5, clsSerializedData::PadZeros, "<00123>"},
        {"123", 5, clsSerializedData::PadSpaces, "<  123>"},
        {"123", 5, clsSerializedData::NoPadding, "<123>"},
        {"123", 5, 9, "<123>"}, // an unknown option leaves a short term as it is
        {"123", 0, clsSerializedData::PadZeros, "<>"},
        // A length from a damaged file pads to 4096 characters at most.
        {"123", 555555555, clsSerializedData::PadZeros, nullptr},
        {"123", 4096, clsSerializedData::PadZeros, nullptr},
    };
    for (const Case &c : cases) {
        clsSerializedData d;
        // The default maximum of 99999 has to be raised first, otherwise the start 123456 would be
        // wrapped to 123456 - 99999 = 23457 and the cut could not be checked.
        d.setMax(QStringLiteral("9999999"));
        d.setStart(QString::fromLatin1(c.start));
        d.setFixedLength(c.fixedLength);
        d.setPaddingOption(c.padding);
        d.setPrefix(QStringLiteral("<"));
        d.setSuffix(QStringLiteral(">"));
        // A null entry stands for the longest allowed text: 4093 zeros and the three digits make
        // 4096 characters, with the frame outside that limit.
        const QString printed =
            c.printed ? QString::fromLatin1(c.printed)
                      : QStringLiteral("<") + QString(4093, u'0') + QStringLiteral("123>");
        EXPECT_EQ(d.generateSerialNumber(1), printed)
            << c.start << " length " << c.fixedLength << " padding " << c.padding;
    }
    const clsSerializedData defaults;
    EXPECT_EQ(defaults.generateSerialNumber(0), QStringLiteral("00001"));
    EXPECT_EQ(defaults.generateSerialNumber(3), QStringLiteral("00003"));
}

TEST(SerialNumbers, ValueChangesFollowTheRepeatCount) {
    clsSerializedData d;
    d.setRepeatCount(2);
    // With a repeat count of 2 a new value begins at positions 1, 3 and 5. Position 0 also counts
    // as a change.
    const bool expected[] = {true, true, false, true, false, true}; // positions 0 to 5
    for (int32_t position = 0; position <= 5; ++position)
        EXPECT_EQ(d.needsUpdate(position), expected[position]) << position;
    d.setRepeatCount(0); // stored as 1
    EXPECT_EQ(d.getRepeatCount(), 1);
    EXPECT_TRUE(d.needsUpdate(7));
}

TEST(SerialNumbers, TheStartAdvancesOnlyWhenAskedTo) {
    clsSerializedData d;
    d.setStep(5);
    EXPECT_FALSE(d.updateStart(3));
    EXPECT_EQ(d.getStart(), QStringLiteral("1"));
    d.setUpdateStart(true);
    // The new start is the term at the given position: with step 5 the terms are 1, 6, 11, so
    // position 3 yields 11. The return value tells whether the start was advanced, and it stays
    // false while the option is off.
    EXPECT_TRUE(d.updateStart(3));
    EXPECT_EQ(d.getStart(), QStringLiteral("11")); // bare: no padding, prefix or suffix
}

TEST(SerialNumbers, SettingsRoundTripThroughTheirRecord) {
    clsSerializedData d;
    d.setNumberSystem(1);
    d.setNSSymbols(modSerializedData::getNumberSystemSymbols(1));
    d.setMin(QStringLiteral("A"));
    d.setMax(QStringLiteral("ZZ"));
    d.setStart(QStringLiteral("C"));
    d.setStep(3);
    d.setRepeatCount(2);
    d.setFixedLength(4);
    d.setCountingDirection(1);
    d.setPaddingOption(clsSerializedData::PadSpaces);
    d.setPrefix(QStringLiteral("<No.>"));
    d.setSuffix(QStringLiteral("/x"));
    d.setUpdateStart(true);
    const QString text = d.writeObject();
    EXPECT_TRUE(text.startsWith(QStringLiteral("<SerializedData>")));
    // The angle brackets of the prefix are escaped in the record. Left bare, they could be taken
    // for a tag when the text is read again.
    EXPECT_TRUE(text.contains(QStringLiteral("<Prefix>&LT;No.&GT;</Prefix>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<UpdateStart>True</UpdateStart>")));

    clsSerializedData back;
    EXPECT_TRUE(back.readObject(text));
    // Writing the copy out again compares all recorded settings at once, so a value lost in
    // reading would show without a getter check for each.
    EXPECT_EQ(back.writeObject(), text);
    EXPECT_EQ(back.getPrefix(), QStringLiteral("<No.>"));
    EXPECT_EQ(back.getNumberSystem(), 1);
}

TEST(SerialNumbers, OlderRecordsReadTheirKeysAndCountInBase36) {
    // The text is not const because readObject changes it: the older keys are replaced by current
    // ones in the caller's string, which the last check on it relies on.
    QString older = QStringLiteral("<#ATMIN#>1<##ATMIN##><#ATMAX#>99999<##ATMAX##>"
                                   "<#ATSTART#>8<##ATSTART##><#atstep#>1<##atstep##>"
                                   "<#ATRCNT#>0<##ATRCNT##><#ATFL#>3<##ATFL##>"
                                   "<#ATPF#>P<##ATPF##><#ATSF#>S<##ATSF##>"
                                   "<#ATPO#>0<##ATPO##><#ATCND#>0<##ATCND##>");
    clsSerializedData d;
    d.readObject(older);
    EXPECT_EQ(d.getStart(), QStringLiteral("8"));
    EXPECT_EQ(d.getRepeatCount(), 1); // 0 in the file is stored as 1
    EXPECT_EQ(d.getNumberSystem(), 7);
    EXPECT_EQ(d.getNSSymbols(), modSerializedData::getNumberSystemSymbols(7));
    // The fixed length of 3 and padding option 0 turn 8 into 008, and the prefix P and suffix S
    // frame it.
    EXPECT_EQ(d.generateSerialNumber(1), QStringLiteral("P008S"));
    EXPECT_EQ(d.generateSerialNumber(3), QStringLiteral("P00AS"));   // "9" is followed by "A"
    EXPECT_TRUE(older.contains(QStringLiteral("<Start>8</Start>"))); // rewritten in place

    // A current record without "NumberSystem" follows the same rule; without the other keys the
    // numbers read 0 and the texts empty.
    clsSerializedData partial;
    partial.readObject(QStringLiteral("<SerializedData><Start>5</Start></SerializedData>"));
    EXPECT_EQ(partial.getNumberSystem(), 7);
    // A missing step reads as 0 and not as the default of 1 that a new object has, so reading a
    // partial record does not keep the defaults.
    EXPECT_EQ(partial.getStep(), 0);
    EXPECT_EQ(partial.getMin(), QString());
}
