// The "Save Options" dialog: the resolution at which the page is saved as a picture, with the
// picture's resulting size in pixels; the choice is remembered in the preferences.
#pragma once
#include "ui_frmSaveDPI.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class clsDocument;

class frmSaveDPI : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1041;

    // The load handler: the range of a one-inch page, the preferred resolution.
    explicit frmSaveDPI(QWidget *parent = nullptr);
    ~frmSaveDPI() override;

    // Nothing for no document; otherwise the range and sizes of its page.
    void setDocument(std::shared_ptr<clsDocument> document);
    int32_t getSaveDPI() const;
    bool getExitStatus() const { return m_exitStatus; }
    // The chosen resolution becomes the preferences' Save As resolution.
    void savePreferences();

    // From 50 to the resolution that keeps the longer side within 4096 pixels (at least 72), in
    // steps of 25; the value the preferred one, held in the range. Lengths in mils.
    void initializeResolutionRange(double width, double height);

private:
    void updateImageSize();

    Ui::frmSaveDPI ui;
    std::shared_ptr<clsDocument> m_document;
    bool m_exitStatus = false;
};
