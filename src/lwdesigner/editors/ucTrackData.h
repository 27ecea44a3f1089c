// One track of a card's magnetic stripe: where its data comes from (a fixed text typed here,
// the linked database, a counter or a value prompted at print time), its encoding standard
// (ISO or CUSTOM) and, under CUSTOM, its density in bits per inch. The panel knows no track
// numbers and no ISO limits: its host tells it the characters and length the fixed text may
// take, the captions and the ISO density, and gives it new limits when the panel announces a
// change of standard (encodingStdChanged).
//
// The panel writes every source's values into the track it is read into, whichever source is
// chosen; a database source without a field ("<<>>") is stored and counted as empty.
#pragma once
#include "foundation/clsEventQueue.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class clsDocument;
class clsTrackData;
class QComboBox;
class QLabel;
class QListWidget;
class ucFilteredText;
class ucHyperlink;
class ucPromptedData;
class ucSelectDBField;
class ucSerializedData;
class ucSpinText;

class ucTrackData : public QWidget {
    Q_OBJECT
public:
    // The smallest size of the panel (5610 by 3390 twips).
    static constexpr int kMinWidth = 374, kMinHeight = 226;

    explicit ucTrackData(QWidget *parent = nullptr);
    ~ucTrackData() override;

    // Keeps the document (none is replaced by a new one, handed back) and shows the track. The
    // serial and prompt panels keep the track's own settings objects: hand over a working copy.
    void setDocument(std::shared_ptr<clsDocument> &document_, clsTrackData *track_data_);
    std::shared_ptr<clsDocument> getDocument() const { return m_document; }
    void setMaxLength(int32_t max_length_);
    void setUsableChars(const QString &usable_chars_);
    void setUsableCharCaption(const QString &caption_);
    void setMaxLengthCaption(const QString &max_length_caption_);
    void setSeparatorCharCaption(const QString &separator_char_caption_);
    // Shown the next time the panel sets the density (priming, change of standard).
    void setISOBPI(int32_t iso_bpi_) { m_isoBPI = iso_bpi_; }
    void readValuesFromUI(clsTrackData *track_data_);
    // The chosen source has no data: an empty fixed text, or no database text (nor an empty
    // tag); a counter or a prompt always has data.
    bool isDataEmpty() const;
    bool isPanelEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QList<QWidget *> getControls();

signals:
    // The user picked another encoding standard (0 ISO, 1 CUSTOM); never while priming.
    void encodingStdChanged(int32_t encoding_standard_);

private:
    void showPage(int index);
    void showByStandard(int32_t code);
    void lstDataSource_Click();
    void cboEncodingStandard_Click();
    QString dbText() const;

    std::shared_ptr<clsDocument> m_document;
    int32_t m_isoBPI = 0;
    int32_t m_currentStandard = 0;
    bool m_enabled = true;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();

    QLabel *lblDataSource, *lblEncodingStandards, *lblBitsPerInch;
    QListWidget *lstDataSource;
    QComboBox *cboEncodingStandard;
    ucSpinText *ucSpinTextBPI;
    QWidget *fraTrackData[4];
    QLabel *lblFixedData, *lblAllowedCharSet, *lblMaxLength, *lblSeparatorChar;
    ucFilteredText *txtFixedData;
    ucSelectDBField *ucSelectDBField1;
    ucHyperlink *ucHyperlink1, *ucHyperlink2;
    ucSerializedData *ucSerializedData1;
    ucPromptedData *ucPromptedData1;
};
