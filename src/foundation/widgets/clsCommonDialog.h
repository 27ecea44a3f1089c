// The program's open dialog with a preview panel: its settings, the tests made at every change
// of selection (the chosen files exist, their extensions suit the file kind, a preview can be
// read from each) and the answer to OK. modCommonDialog runs it; the purpose runs (OpenLBW,
// openTemplate, OpenImage) set the filter and file kind and run it once.
#pragma once
#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class ICommonDialogWindow;
class QWidget;

class clsCommonDialog {
public:
    // File kinds: which extensions the dialog accepts.
    enum : int32_t { kindDocuments = 0, kindTemplates = 1, kindPictures = 2 };
    // Results of the last selection test.
    enum : int32_t {
        checkPassed = 0,
        checkFileMissing = 1,
        checkExtensionRefused = 2,
        checkNoFileName = 3,
        checkDocumentWithoutPreview = 4,
        checkWithoutPreview = 5,
    };

    clsCommonDialog() { initializeDefaults(); }
    ~clsCommonDialog() { releaseObjects(); }
    clsCommonDialog(const clsCommonDialog &) = delete;
    clsCommonDialog &operator=(const clsCommonDialog &) = delete;

    void assignObject(const clsCommonDialog *other);

    void setDialogTitle(const QString &title); // blank gives "Labelwright"
    QString getDialogTitle() const { return m_title; }
    void setDialogFlags(int32_t flags) { m_flags = flags; }
    int32_t getDialogFlags() const { return m_flags; }
    void setInitialFilePathDir(const QString &folder);
    QString getInitialFilePathDir() const { return m_startFolder; }
    void setFileFilterString(const QString &filter); // blank gives the all-files pair
    QString getFileFilterString() const { return m_filter; }
    void setParentWindowHandle(QWidget *owner) { m_owner = owner; }
    QWidget *getParentWindowHandle() const { return m_owner; }
    void setShowOriginalImage(bool show) { m_showOriginal = show; }
    bool showOriginalImage() const { return m_showOriginal; }
    void setOriginalImage(const QImage &picture); // an invalid picture is stored as none
    QImage getOriginalImage() const { return m_originalPicture; }
    void setOriginalInvalidMessage(const QString &text) { m_originalInvalidText = text; }
    QString getOriginalInvalidMessage() const { return m_originalInvalidText; }
    void setOriginalCaption(const QString &text) { m_originalCaption = text; }
    QString getOriginalCaption() const { return m_originalCaption; }
    void setSelectedInvalidMessage(const QString &text) { m_selectedInvalidText = text; }
    QString getSelectedInvalidMessage() const { return m_selectedInvalidText; }
    void setSelectedCaption(const QString &text) { m_selectedCaption = text; }
    QString getSelectedCaption() const { return m_selectedCaption; }
    void setOpenSaveButtonCaption(const QString &text) { m_okCaption = text; }
    QString getOpenSaveButtonCaption() const { return m_okCaption; }
    void setAllowFileType(int32_t kind) { m_fileKind = kind; }
    int32_t getAllowFileType() const { return m_fileKind; }
    void setIsMultipleSelectionON(bool on) { m_multiSelect = on; }
    bool isMultipleSelectionON() const { return m_multiSelect; }

    // The hook's notifications.
    void initializeDialog(ICommonDialogWindow *window);
    bool changeSelection();
    bool okClicked();
    void destroyDialog(ICommonDialogWindow *window);

    // The purpose runs.
    void OpenLBW();
    void openTemplate();
    void OpenImage();

    bool isSelectionDone() const { return m_selectionDone; }
    QString getFileName() const; // the first chosen path; "" when none
    const std::optional<QStringList> &getFileCollection() const { return m_chosen; }
    bool wasHookSuccessful() const { return m_previewLayoutSucceeded; }
    int32_t getCheckState() const { return m_checkState; }
    QString getLastTestedPath() const { return m_lastTested; }

    // By the file kind's list of extensions (the text after the last ".", in lower case).
    bool isExtensionAllowed(const QString &path) const;

    // The filter of the picture dialog: 20 pairs, "All Image Files" first.
    static QString pictureFilter();

private:
    bool doSelectedFilesExist();
    bool areSelectedPreviewsValid();
    bool areSelectedExtensionsAllowed();
    QString openSaveButtonText() const;
    int findOpenSaveButton() const;
    void initializeDefaults();
    void copyFileCollection(const std::optional<QStringList> &list);
    void releaseObjects();
    void runForPurpose(const QString &filter, int32_t kind);

    QString m_filter;
    int32_t m_flags = 0;
    QString m_startFolder;
    QString m_title;
    bool m_showOriginal = false;
    QImage m_originalPicture;
    QString m_originalInvalidText;
    QString m_originalCaption;
    QString m_selectedInvalidText;
    QString m_selectedCaption;
    QWidget *m_owner = nullptr;
    int32_t m_fileKind = kindPictures;
    QString m_okCaption;
    bool m_previewLayoutSucceeded = false;
    int32_t m_checkState = checkPassed;
    QString m_lastTested;
    std::optional<QStringList> m_chosen;
    bool m_multiSelect = false;
    bool m_selectionDone = false;
    ICommonDialogWindow *m_window = nullptr;
    QStringList m_validPreviews; // paths whose preview was read once and found valid
    bool m_destroyed = false;
};
