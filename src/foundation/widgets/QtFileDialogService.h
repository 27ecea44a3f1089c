// The common dialogs as Qt file dialogs. The open dialog is Qt's own (not the desktop's), so
// that the preview panel can sit under its file list and the hook sees every change of the
// file-name box and every press of its Open button.
#pragma once
#include "FileDialogService.h"

#include <QFileDialog>

class QLineEdit;

class CommonFileDialog : public QFileDialog, public ICommonDialogWindow {
    Q_OBJECT
public:
    CommonFileDialog(const OpenDialogRequest &request, CommonDialogHook hook);
    ~CommonFileDialog() override;

    QString folderPath() const override;
    QString fileNameText() const override;
    void setOkButtonText(const QString &text) override;
    int findButton(const QString &text) const override;
    void enableButton(int id, bool enabled) override;
    bool isButtonEnabled(int id) const override;
    QRect windowRect() const override;
    QSize screenSize() const override;
    void moveWindow(const QRect &rect) override;
    void hideWindow() override;
    ucPreviewPanel *previewPanel() override { return m_panel; }

    QLineEdit *fileNameBox() const { return m_fileName; }

public slots:
    void accept() override;

private:
    void selectionChanged();

    CommonDialogHook m_hook;
    ucPreviewPanel *m_panel = nullptr;
    QLineEdit *m_fileName = nullptr;
};

class QtFileDialogService : public IFileDialogService {
public:
    bool runOpenDialog(const OpenDialogRequest &request, const CommonDialogHook &hook) override;
    QString browseForFolder(const QString &startFolder, QWidget *owner,
                            const QString &title) override;
    SaveDialogAnswer runSaveDialog(const SaveDialogRequest &request) override;
};
