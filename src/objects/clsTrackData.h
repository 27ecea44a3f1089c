// One track of a card's magnetic stripe (save tag "TrackData"): whether it is encoded, its
// recording density in bits per inch, its encoding standard (0 ISO, 1 CUSTOM) and the source of
// its data, which may be fixed text, database fields, a serial counter or a value typed in at
// print time. The setters store what they are given; turning the values into printer commands
// belongs to the card printer's encoder.
#pragma once
#include "clsVariableData.h"

#include "foundation/IPersistentObject.h"
#include "foundation/modEnumeratedFields.h"

#include <cstdint>
#include <memory>
#include <span>

class clsTrackData : public IPersistentObject {
public:
    clsTrackData();
    // Copies own their parts (a deep copy), as assignObject makes them.
    clsTrackData(const clsTrackData &other) : clsTrackData() { assignObject(other); }
    clsTrackData &operator=(const clsTrackData &other) {
        assignObject(other);
        return *this;
    }

    void setTrackEnabled(bool enabled) { m_enabled = enabled; }
    bool isTrackEnabled() const { return m_enabled; }
    void setBitsPerInch(int32_t value) { m_bitsPerInch = value; }
    int32_t getBitsPerInch() const { return m_bitsPerInch; }
    void setEncodingStandard(int32_t code) { m_encodingStandard = code; }
    int32_t getEncodingStandard() const { return m_encodingStandard; }
    // Copies the data source into the track's own; none first puts a new default source into
    // the caller's variable, so the track's source returns to the defaults.
    void setVariableData(std::shared_ptr<clsVariableData> &data);
    // The track's own data source for the track's whole life: changing it changes the track.
    std::shared_ptr<clsVariableData> getVariableData() const { return m_data; }

    // What a track of the number (1 to 3) takes under the encoding standard: its longest value
    // and its characters (ISO: track 1 capitals, digits, blank and "$^()/-", tracks 2 and 3
    // digits and "="; CUSTOM: 255 printable ASCII characters). The typed data of the stripe's
    // dialog is held to them, and a value from any other source is checked against them.
    static int32_t getMaximumLength(int32_t trackNumber, int32_t encodingStandard);
    static QString getUsableCharacters(int32_t trackNumber, int32_t encodingStandard);
    // The characters a card printer of the type (0 to 5 and 10) reads in a track's command as
    // the command's own rather than the track's data: "~", which begins a command, and the
    // family's sentinels around the data ("%", ";" and "?" of the Fargo and Datacard families,
    // "|" of Matica and Evolis); none for the other types, which are sent no track command.
    static QString getCommandCharacters(int32_t printerType);
    // Empty when the track (numbered 1 to 3) encodes the text as it stands on a printer of the
    // type: characters the track takes, none its commands use, not too many; else why not, in
    // the user's language.
    QString whyNotEncodable(int32_t trackNumber, const QString &text, int32_t printerType) const;

    // A deep copy: enabled flag, density, standard and a copy of the data source.
    void assignObject(const clsTrackData &other);
    bool assignObject(const IPersistentObject &other) override;
    QString getClassName() const override { return QStringLiteral("clsTrackData"); }
    QString getSaveTag() const override { return QStringLiteral("TrackData"); }
    QString writeObject() const override;
    // Takes the first of each key in the text (the stripe hands over a track's element); a
    // missing key reads false or 0, not the defaults.
    bool readObject(const QString &buffer) override;
    // The track's enumerated fields (its standard, then those of its data), which its reading
    // checks.
    static std::span<const modEnumeratedFields::Field> enumeratedFields();

private:
    bool m_enabled = false;
    int32_t m_bitsPerInch = 75;
    std::shared_ptr<clsVariableData> m_data;
    int32_t m_encodingStandard = 0;
};
