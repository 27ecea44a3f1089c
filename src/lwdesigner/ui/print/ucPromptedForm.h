// The print-time prompt panel: one row per prompt of the layers being printed, its name and a
// text box (a text prompt) or a thumbnail with a "..." button (a picture prompt). The rows show
// the layers' prompts last first; the panel works on copies of them and writes the answers back
// into the document's own prompt objects only in readUserResponse. The rows scroll inside the
// panel, however many prompts there are.
#pragma once
#include <QVariant>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class clsCollLayers;
class clsPromptedData;

class ucPromptedForm : public QWidget {
    Q_OBJECT
public:
    explicit ucPromptedForm(QWidget *parent = nullptr);
    ~ucPromptedForm() override;

    // Copies the layers' prompts and builds the rows from their present values.
    void loadFields(const std::shared_ptr<clsCollLayers> &layers);
    // Every enabled text row's value can be printed as it stands (a barcode's symbology encodes
    // it); otherwise says why, naming the prompt, puts the focus on its row and answers false.
    bool checkUserResponse();
    // Every row's value into the matching prompt of the layers, due or not.
    void readUserResponse(const std::shared_ptr<clsCollLayers> &layers);
    void initializeObjects();
    // True when a prompt is due at the label with this 0-based index of the run.
    bool needsToBePrompted(int32_t sequence) const;
    void disablePromptForm();
    void enablePromptForm();
    // Empties every row (text and picture), then focuses the first enabled row.
    void clearPromptForm();
    // Enables the rows due at the label, disables the others, focuses the first enabled row.
    void refreshPromptForm(int32_t sequence);

    int32_t rowCount() const { return int32_t(m_copies.size()); }
    // Row r's controls; the thumbnail and browse button exist on picture rows only.
    QLabel *fieldName(int32_t row) const;
    QLineEdit *fieldValue(int32_t row) const;
    QPushButton *browseButton(int32_t row) const;
    QLabel *thumbnail(int32_t row) const;
    QVariant pictureValue(int32_t row) const;
    QPushButton *clearButton() const { return m_cmdClear; }
    QScrollArea *rowArea() const { return m_container; }

    // The browse button: the image preview dialog on the row's picture; the picture chosen
    // there becomes the row's (the row keeps its own when none is).
    void cmdBrowse_Click(int32_t row);
    // The Delete key on a browse button empties its picture.
    void deletePicture(int32_t row);

    // The title as wide as its text needs, Clear beside it, and the panel's smallest width what
    // they take: asked again by the window once the title is translated.
    void arrangeTitle();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The rows' area takes the panel's height below the title; widths stay.
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row {
        QLabel *name = nullptr;
        QLineEdit *text = nullptr;
        QLabel *thumbnail = nullptr;
        QPushButton *browse = nullptr;
    };
    void buildPromptRows();
    void showThumbnail(int32_t row);
    void focusFirstEnabledPrompt();
    static std::vector<std::shared_ptr<clsPromptedData>> promptsOf(const clsCollLayers *layers);

    QLabel *m_lblTitle = nullptr;
    QPushButton *m_cmdClear = nullptr;
    QScrollArea *m_container = nullptr;
    QWidget *m_picPrompts = nullptr;
    std::vector<Row> m_rows; // made once per row index and reused
    std::vector<std::shared_ptr<clsPromptedData>> m_copies;
    std::vector<QVariant> m_pictures;
};
