// The pool of scratch surfaces every off-screen rendering borrows from: ten picture boxes
// (lent lowest free index first) and the rich-text boxes (six, more when all six are lent). Boxes
// are lent as exclusive leases that give themselves back; a lease that was given back, moved from,
// or outlived its pool frees nothing, so a stale holder can never free a box lent to someone else.
#pragma once
#include "ScratchPictureBox.h"
#include "foundation/modDefaults.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>

class frmScratchPicBoxes;

// A picture box lent by the pool. Move-only; gives the box back when it ends.
class PicTmpLease {
public:
    PicTmpLease() = default;
    ~PicTmpLease();
    PicTmpLease(PicTmpLease &&other) noexcept;
    PicTmpLease &operator=(PicTmpLease &&other) noexcept;
    PicTmpLease(const PicTmpLease &) = delete;
    PicTmpLease &operator=(const PicTmpLease &) = delete;

    ScratchPictureBox *get() const { return m_box; }
    ScratchPictureBox *operator->() const { return m_box; }
    explicit operator bool() const { return m_box != nullptr; }

private:
    friend class frmScratchPicBoxes;
    PicTmpLease(std::weak_ptr<frmScratchPicBoxes> form, ScratchPictureBox *box, uint64_t generation)
        : m_form(std::move(form)), m_box(box), m_generation(generation) {}
    void release();

    std::weak_ptr<frmScratchPicBoxes> m_form;
    ScratchPictureBox *m_box = nullptr;
    uint64_t m_generation = 0;
};

class frmScratchPicBoxes : public std::enable_shared_from_this<frmScratchPicBoxes> {
public:
    static constexpr int kPictureBoxes = 10;
    static constexpr int kRichTextBoxes = 6;

    // The process-wide pool, loaded at its first use.
    static frmScratchPicBoxes &instance();
    // Unloads the pool (shut-down); leases still held then free nothing.
    static void unload();

    QString name() const { return m_name; }

    // The rich-text half lives in richtext::RichTextBoxPool (clsRtfBox borrows from it); the
    // form sets it up when it loads and offers its operations here.
    void resetRichTextBoxes();
    // Every rich-text box gets the reserved colour as background.
    void clearRichTextBoxes();
    QString getDefaultRTF() const;

    void resetPictureBoxes();
    void clearPictureBoxes();
    // The first free picture box, width x height mils on the back colour; an exhausted pool
    // shows message LW80 and lends nothing.
    PicTmpLease allocatePicTmp(double width, double height, int32_t backColor);
    // Whether allocatePicTmp would lend a box now.
    bool hasFreePicTmp() const;
    // Takes the box back; the lease is empty afterwards. False, with nothing freed, for an
    // empty or stale lease; a lease of another pool shows message LW79.
    bool freePicTmp(PicTmpLease &lease);
    // A new size and background for a lent box, cleared; its drawing state stays.
    bool reallocatePicTmp(PicTmpLease &lease, double width, double height, int32_t backColor);
    void resetDrawProperties(ScratchPictureBox *box);
    // Sizes the box and gives it its own coordinates in mils from (0, 0) at its top-left.
    bool resizePicTmp(ScratchPictureBox *box, double width, double height);

    ScratchPictureBox *picTmp(int index) const;
    int32_t defaultFillColor() const { return m_defaultFillColor; }
    int32_t defaultForeColor() const { return m_defaultForeColor; }

    frmScratchPicBoxes(const frmScratchPicBoxes &) = delete;
    frmScratchPicBoxes &operator=(const frmScratchPicBoxes &) = delete;
    ~frmScratchPicBoxes();

private:
    frmScratchPicBoxes();
    void formLoad();
    bool accepts(const PicTmpLease &lease) const;

    QString m_name = QStringLiteral("frmScratchPicBoxes");
    std::array<std::unique_ptr<ScratchPictureBox>, kPictureBoxes> m_picTmp;
    std::array<uint64_t, kPictureBoxes> m_generation{};
    int32_t m_defaultFillColor = 0;
    int32_t m_defaultForeColor = 0;
    QString m_defaultFontName = modDefaults::getDefaultFontName();
    double m_defaultFontSize = modDefaults::getDefaultFontSize();
};
