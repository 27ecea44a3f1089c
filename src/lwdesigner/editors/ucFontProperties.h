// The font of a whole text at once: name, size, colour, bold, italic, underline and paragraph
// alignment, with a one-line sample. The text's rich text is loaded into a hidden rich-text box,
// the whole text is selected there, every choice is applied to that selection, and the box's
// rich text is written back into the text: the panel never edits a part of the text. A toolbar
// button shows a mixed state when the characters differ in its attribute.
#pragma once
#include "foundation/clsEventQueue.h"
#include "platform/richtext/RichTextBox.h"
#include "ui_ucFontProperties.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class clsText;
class QAction;

class ucFontProperties : public QWidget {
    Q_OBJECT
public:
    // The toolbar's keys, left to right.
    static const QStringList &toolbarKeys();

    explicit ucFontProperties(QWidget *parent = nullptr);
    ~ucFontProperties() override;

    // Keeps the text (not a copy) and, when there is one, fills the panel from it.
    void setTextObject(const std::shared_ptr<clsText> &text);
    // The held text with the panel's values taken into it.
    std::shared_ptr<clsText> getTextObject();
    // Applies every choice to the whole text and stores the box's rich text into the text.
    void readValuesFromUI(const std::shared_ptr<clsText> &text);
    void writeValuesToUI(const std::shared_ptr<clsText> &text);
    // "Font Name", "Font Size" and "Foreground Color"; nothing without preferences.
    void savePreferences();
    QList<QWidget *> getControls();

    // The toolbar button of a key ("BOLD", "ALIGN CENTER", ...); none for another key.
    QAction *toolbarButton(const QString &key) const;
    bool isMixed(const QString &key) const;
    int32_t swatchColor() const { return m_swatchColor; }
    // What the hidden box holds (its selection is the whole text after a fill).
    const richtext::RichTextBox &hiddenBox() const { return m_rtbHidden; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ucFontName1_FontNameChanged(const QString &name);
    void ucFontSize1_FontSizeChanged(int size);
    void picFontColor_Click();
    void tlbFont_ButtonClick(const QString &key);
    void setMixed(const QString &key, bool mixed);
    void setSwatchColor(int32_t color);
    void selectAll(int length);
    void applyToolbarToSelection();
    void showSelectionOnToolbar();
    void updatePreview();

    Ui::ucFontProperties ui;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    std::shared_ptr<clsText> m_text;
    richtext::RichTextBox m_rtbHidden; // tag "DNT": never translated, never shown
    int32_t m_swatchColor = 0;
    // The text's size cannot be shown by the size picker (above its largest, or with half a
    // point) and the user has not changed the size: it is kept as it is.
    bool m_sizeKept = false;
    int m_shownSize = 0; // what the size picker showed after the last fill
    QList<QAction *> m_buttons;
    QStringList m_mixed;
};
