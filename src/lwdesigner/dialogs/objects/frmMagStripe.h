// "Magnetic Stripe": the coercivity of a card's stripe and, for each of its three tracks,
// whether it is encoded and what it holds (one track panel per tab). The dialog gives each
// panel the ISO limits of its track, or the CUSTOM limits, and follows the panel's changes of
// standard. It edits a working copy of the document's stripe; Ok refuses an enabled track
// without data, or with a fixed text or a counter's prefix or suffix the track cannot carry to
// the document's printer (naming the characters), and otherwise makes the stripe equal to the
// copy. Opened only through
// modDialogs::showMagStripeDialog, which marks the document as changed (no undo step).
#pragma once
#include "foundation/clsEventQueue.h"
#include "ui_frmMagStripe.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

class clsDocument;
class clsMagStripe;

class frmMagStripe : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 65;
    // An ISO track's density and the captions of its limits (the characters and length a track
    // takes are the track data's: clsTrackData::getUsableCharacters, getMaximumLength).
    struct IsoLimits {
        int32_t bitsPerInch;
        const char *maxLengthCaption, *usableCharCaption, *separatorCaption;
    };
    // Tracks 1 to 3.
    static const IsoLimits &isoLimits(int32_t track);

    explicit frmMagStripe(QWidget *parent = nullptr);
    ~frmMagStripe() override;

    // None is replaced by a new default stripe, handed back. The controls show the stripe; the
    // dialog edits a copy of it.
    void setOriginalObject(std::shared_ptr<clsMagStripe> &orig_mag_stripe_);
    std::shared_ptr<clsMagStripe> getOriginalObject() const { return m_original; }
    // The controls read into the working copy, which is returned.
    std::shared_ptr<clsMagStripe> fetchCurrentObject();
    void setDocument(std::shared_ptr<clsDocument> document_) { m_document = std::move(document_); }
    std::shared_ptr<clsDocument> getDocument() const { return m_document; }
    bool getExitStatus() const { return m_exitStatus; }
    void setAccepted(bool is_ok_clicked_) { m_exitStatus = is_ok_clicked_; }
    // Whether a track of the working copy (as last read) is enabled.
    bool isMagStripeIncluded() const;
    // Lets go of the stripes and the document.
    void unload();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyLimits(int32_t track, int32_t standard);
    // Why an enabled track cannot carry what was typed for it on the document's printer (read
    // into the working copy); empty when every one can.
    QString whyNotEncodable();
    void chkEnableTrack_Click(int32_t track);
    void cmdOk_Click();
    void cmdCancel_Click();

    std::shared_ptr<clsMagStripe> m_original;
    std::shared_ptr<clsMagStripe> m_working;
    std::shared_ptr<clsDocument> m_document;
    bool m_exitStatus = false;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();

    Ui::frmMagStripe ui;
    // The tracks' controls, track 1 first.
    std::array<QCheckBox *, 3> chkEnableTrack{};
    std::array<QWidget *, 3> fraTrackData{};
    std::array<ucTrackData *, 3> ucTrackDataPanel{};
};

namespace modDialogs {
// Edits the document's stripe: false without a document or a stripe, and when the dialog does
// not end with Ok; after Ok the document is marked as needing to be saved (no undo operation)
// and its stripe takes the dialog's values.
// The dialog stands over the owner.
bool showMagStripeDialog(const std::shared_ptr<clsDocument> &document, QWidget *owner = nullptr);
} // namespace modDialogs
