// The window in which the designer's print runs and page previews take place. spawnPrintTask
// shows it, calls the print engine and hides it again; while the engine works it asks the window
// before every label (the engine's stop test), and the window shows the page and label counters
// and lets pending window events through, so that its Stop and Cancel buttons are heard, about ten
// times a second (every label when it prompts), asks for the values of print-time prompts, and
// answers whether to stop. Stop asks first and keeps the labels drawn so far; Cancel abandons the
// job, so that nothing of it is sent.
#pragma once
#include "ui_frmPrintProgress.h"

#include <QDialog>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class clsCollLayers;
class clsDBRecordset;
class clsDocument;
class clsDrawContext;
namespace devices {
class Surface;
}

class frmPrintProgress : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 23;
    enum Task : int32_t { PreviewTask = 0, PrintTask = 1 };
    // The clock of the prompt wait's deadline: a steady clock, never the time of day.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kPromptTimeout{300};
    // How often the counters are shown and the window's events let through during a run.
    static constexpr std::chrono::milliseconds kProgressInterval{100};

    explicit frmPrintProgress(QWidget *parent = nullptr);
    ~frmPrintProgress() override;

    // Runs the task in the window: 0 draws pages first..last of the side on the picture (the
    // preview), 1 prints pages first..last (0-based) of the side with the document's printer
    // settings. False when the user cancelled (Cancel, or closing the window) or the run failed.
    static bool spawnPrintTask(int32_t task, const std::shared_ptr<clsDocument> &document,
                               const std::shared_ptr<devices::Surface> &picture,
                               const std::shared_ptr<clsDBRecordset> &records, int32_t firstPage,
                               int32_t lastPage, int32_t side, bool showPrompts,
                               QWidget *owner = nullptr);
    // The window of the run in progress (none between runs).
    static frmPrintProgress *current();
    // The clock the progress and the prompt wait read (the steady clock when none is given).
    static void setClock(Clock clock);

    // The engine's question before each label; true to stop. discardJob: the user cancelled;
    // keepPromptedValues: the prompted values of this label are unchanged.
    bool shouldPrintingBeStopped(clsDrawContext &context, int32_t side,
                                 std::shared_ptr<clsCollLayers> &layers, bool &discardJob,
                                 bool &keepPromptedValues);

    void cmdStop_Click();
    void cmdCancel_Click();
    void cmdNext_Click();

    bool isPromptLayout() const { return m_requiresPrompting; }
    bool isCancelled() const { return m_cancelled; }

    Ui::frmPrintProgress ui;
    // Both layouts' controls; the arrays index the prompt layout's (0) and the progress
    // layout's (1).
    QGroupBox *fraPrompt = nullptr;
    QGroupBox *fraPreview = nullptr;
    QLabel *imgPreview = nullptr; // the page of the stock, the cell being printed highlighted
    QGroupBox *fraProgress = nullptr;
    ucPromptedForm *ucPromptedForm1 = nullptr;
    QCheckBox *chkApplyToAll = nullptr;
    QPushButton *cmdNext = nullptr;
    QPushButton *cmdStop[2] = {};
    QPushButton *cmdCancel[2] = {};
    QLabel *lblPageStatus[2] = {};
    QLabel *lblLabelStatus[2] = {};

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool run();
    void arrangeLayout();
    void setPageStatus(const QString &text);
    void setLabelStatus(const QString &text);
    void previewLabelLayout(int32_t side, int32_t cell);
    void waitForPromptResponse(int32_t sequence, const std::shared_ptr<clsCollLayers> &layers);
    void enablePromptControls(bool enable);

    int32_t m_task = -1;
    std::shared_ptr<clsDocument> m_document;
    std::shared_ptr<devices::Surface> m_picture;
    std::shared_ptr<clsDBRecordset> m_records;
    int32_t m_firstPage = 0;
    int32_t m_lastPage = 0;
    int32_t m_side = 0;
    bool m_showPrompts = false;

    bool m_requiresPrompting = false;
    bool m_stop = true;
    bool m_cancelled = false;
    bool m_running = false;
    bool m_nextPressed = false;
    bool m_applyToAll = false;
    // Labels of the run, counted when the first label is asked about.
    int64_t m_firstLabel = -1;
    int64_t m_labels = 0;
    // The cell, order and side of the picture shown, so that it is drawn once per change.
    struct PreviewKey {
        int32_t cell = -1;
        bool downFirst = false;
        bool back = false;
        bool operator==(const PreviewKey &) const = default;
    };
    PreviewKey m_previewKey;
    // When the counters were last shown.
    bool m_progressShown = false;
    std::chrono::steady_clock::time_point m_lastShown{};
};
