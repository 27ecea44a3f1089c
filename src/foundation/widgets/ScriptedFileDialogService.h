// A file dialog service for tests: the open dialog is a window without a screen whose user
// acts from a script (a selection typed into the file-name box, OK, Cancel), driving the same
// hook a real dialog drives; the folder picker answers from a queue.
#pragma once
#include "FileDialogService.h"
#include "ucPreviewPanel.h"

#include <QImage>

#include <deque>
#include <memory>
#include <vector>

class ScriptedFileDialogService : public IFileDialogService {
public:
    // One dialog window as the script leaves it, for the test to look at afterwards.
    struct Window : ICommonDialogWindow {
        QString folder;
        QString fileName;
        QString okText = QStringLiteral("&Open");
        bool okEnabled = true;
        QRect rect{10, 10, 420, 300};
        QSize screen{1280, 1024};
        bool hidden = false;
        std::unique_ptr<ucPreviewPanel> panel;

        QString folderPath() const override { return folder; }
        QString fileNameText() const override { return fileName; }
        void setOkButtonText(const QString &text) override { okText = text; }
        int findButton(const QString &text) const override;
        void enableButton(int id, bool enabled) override;
        bool isButtonEnabled(int id) const override;
        QRect windowRect() const override { return rect; }
        QSize screenSize() const override { return screen; }
        void moveWindow(const QRect &r) override { rect = r; }
        void hideWindow() override { hidden = true; }
        ucPreviewPanel *previewPanel() override { return panel.get(); }
        ~Window() override;
    };
    // What a run was asked and how it ended.
    struct Run {
        OpenDialogRequest request;
        int initAnswer = 0;
        std::vector<int> okAnswers; // the hook's answer to each OK: 0 accepted, 1 refused
        std::vector<bool> okEnabledAfterSelection;
        std::vector<QImage> previews; // the selected-file preview after each selection
        QRect finalRect;
        QString okText;
        bool panelShowsOriginal = false;
        QImage originalShown;
        bool accepted = false;
    };

    // The user types the text into the file-name box while the dialog shows the folder.
    void queueSelection(const QString &folder, const QString &fileNameText);
    void queueOk();
    void queueCancel();
    // Answers of the folder picker, in order: a folder, or "" for Cancel.
    void queueFolder(const QString &folder) { m_folders.push_back(folder); }
    // Answers of the save dialog, in order: the text typed into its name box with the filter
    // chosen (from 1), or Cancel. With no answer left the dialog is cancelled.
    void queueSave(const QString &typedName, int filterIndex);
    void queueSaveCancel();
    const std::vector<SaveDialogRequest> &saveRequests() const { return m_saveRequests; }

    const std::vector<Run> &runs() const { return m_runs; }
    const std::vector<QString> &browseStarts() const { return m_browseStarts; }
    const std::vector<QString> &browseTitles() const { return m_browseTitles; }

    bool runOpenDialog(const OpenDialogRequest &request, const CommonDialogHook &hook) override;
    QString browseForFolder(const QString &startFolder, QWidget *owner,
                            const QString &title) override;
    SaveDialogAnswer runSaveDialog(const SaveDialogRequest &request) override;

private:
    struct Step {
        enum Kind { Select, Ok, Cancel } kind;
        QString folder;
        QString text;
    };
    std::deque<Step> m_steps;
    std::deque<QString> m_folders;
    std::vector<Run> m_runs;
    std::vector<QString> m_browseStarts;
    std::vector<QString> m_browseTitles;
    std::deque<SaveDialogAnswer> m_saveAnswers;
    std::vector<SaveDialogRequest> m_saveRequests;
};
