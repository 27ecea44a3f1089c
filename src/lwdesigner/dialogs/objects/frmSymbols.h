// "Insert Symbol": one character of any installed font, picked from the grid of the font's 256
// character codes or from the favourite symbols, handed back as a font name and a character.
// The favourites are the preferences' own list, changed in place (newest first, at most 255,
// no two equal). Opened only by showInsertSymbolDialog, which inserts the character into a
// rich-text box in its font, typing then going on in the previous font.
#pragma once
#include "foundation/clsEventQueue.h"
#include "ui_frmSymbols.h"

#include <QDialog>
#include <QPoint>
#include <memory>

class ucRTF;

class frmSymbols : public QDialog {
    Q_OBJECT
public:
    static constexpr int kGridSize = 16;

    explicit frmSymbols(QWidget *parent = nullptr);
    ~frmSymbols() override;

    bool getExitStatus() const { return m_exitStatus; }
    QString getSelectedFont() const { return m_selectedFont; }
    QString getSelectedChar() const { return m_selectedChar; }

    // The character a code shows in the symbol grid (and is inserted as): the code page 1252
    // character of the code, control codes included.
    static QString characterOfCode(int code);

    QTableWidget *symbolGrid() const { return ui.msgSymbols; }
    QTableWidget *favoritesGrid() const { return ui.msgFavorites; }
    QLabel *symbolPreview() const { return ui.lblSymbolPreview; }
    QLabel *favoritePreview() const { return ui.lblFavoritePreview; }
    ucFontName *fontPicker() const { return ui.ucFontName1; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillSymbolGrid();
    void fillFavoritesGrid();
    void updatePreview(QTableWidget *grid, QLabel *preview);
    void onCurrentCellChanged(QTableWidget *grid, QLabel *preview);
    void sstSymbols_Click(int tab);
    void cmdAddToFavorites_Click();
    void cmdRemoveFromFavorites_Click();
    void cmdInsert_Click();
    void cmdClose_Click();
    // Where the grid's selection ends (the cell Shift and an arrow key moved to).
    static QPoint selectionEnd(const QTableWidget *grid);

    Ui::frmSymbols ui;
    std::shared_ptr<clsEventQueue> m_events = std::make_shared<clsEventQueue>();
    bool m_exitStatus = false;
    QString m_selectedFont;
    QString m_selectedChar;
    bool m_filling = false;
    bool m_extending = false; // a Shift key or click extends the selection
    QPoint m_lastMouseCell{-1, -1};
    int m_previousTab = 0;
};

namespace modDialogs {
// Shows "Insert Symbol" for the rich-text editor: on Insert the chosen character replaces the
// editor's selection in the chosen font (ucRTF::insertSymbol). Nothing is inserted when the
// dialog is closed or no character was chosen (an empty favourites cell): the selection stays.
// Nothing without an editor. Installed as the editor's symbol launcher with the dialog table.
void showInsertSymbolDialog(ucRTF *editor);
} // namespace modDialogs
