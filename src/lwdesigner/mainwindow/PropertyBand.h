// The main window's property band: the value controls (angle, measuring unit, fill and draw
// patterns, font size, draw width, font name), the four position boxes with their unit labels,
// and the zoom box. It shows the state of one document editor, the active one, and writes what
// the user sets there back into that editor's document: a value to the selected objects as one
// undoable change of the current layer (modChangeRecords), a typed place or size as a move or a
// resize, a zoom to the window. It follows the editor's window through its signals, connected
// when the editor is handed over: the document and the selection changed and the tool shown (the
// band shows the selection's values, or the pressed tool's defaults), the zoom changed, shown or
// entered (the zoom box shows it). The showings a turn of the event loop asks for run once.
#pragma once
#include "lwdesigner/shell/ControlStates.h"

#include <QPointer>
#include <QToolBar>
#include <QVariant>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class DocumentEditor;
class DocumentWindowBase;
class QComboBox;
class QLabel;
class QLineEdit;
class ucAngleBox;
class ucDrawPattern;
class ucDrawWidth;
class ucFillPattern;
class ucFontName;
class ucFontSize;
class ucMeasuringUnit;
class ucSpinText;

class PropertyBand : public QToolBar {
    Q_OBJECT
public:
    explicit PropertyBand(QWidget *parent = nullptr);
    ~PropertyBand() override;

    // The editor whose state the band shows and changes; none: no document (the position boxes
    // empty and disabled, the zoom box at its first preset). Its window's signals are connected
    // here, once for each editor handed over; the band shows its state at once.
    void setEditor(DocumentEditor *editor);
    // None once its window is gone.
    DocumentEditor *editor() const;

    // Shows the editor's state in the next turn of the event loop, once however often asked.
    void requestShow();
    // Shows it now when asked for: for a caller that reads the band before the next turn.
    void flushShow();
    bool isShowPending() const { return m_showPosted; }
    // Reads the editor's selection (or its tool when nothing is selected) and shows it: which
    // value controls show and what they hold, the position boxes, the unit and the zoom.
    void showState();

    // The value for the selected objects of the editor, one undo step; the position boxes then
    // show the new place and size. Nothing without an editor, or when no object takes it.
    void setObjectProperty(int code, const QVariant &value);

    // ---- What the band shows, as data ----
    // The value controls in band order, by name: each shows or hides as the selection or the tool
    // asks.
    static constexpr const char *kValueControls[] = {
        "ucFillPattern1", "ucDrawPattern1", "ucFontSize1", "ucFontName1",
        "ucAngleBox1",    "fraAngle",       "ucDrawWidth1"};
    // The property ids the band reads.
    static constexpr int kProperties[] = {0, 1, 2, 3, 5, 6, 7, 8, 9};
    // What the band reads: the number of selected objects and, when there are some, for each
    // property id whether every selected object can edit it and the active object's value; with
    // none, the kind of the tool in use.
    struct Reading {
        int32_t selected = 0;
        QString toolKind = QStringLiteral("None");
        std::array<bool, 10> editable{};
        std::array<QVariant, 10> value{};
    };
    // What it shows: the visible flags of the value controls and their values (none: left as
    // they are), and the colours for the main window's swatches.
    struct Showing {
        ControlStates controls;
        std::optional<int32_t> fillPattern, drawPattern, fontSize, spinAngle;
        std::optional<QString> fontName;
        std::optional<double> angle, drawWidth;
        std::optional<int32_t> foreground, background;
    };
    // With objects selected the properties every selected object can edit, at the active
    // object's values; with none the controls of the tool's kind at the defaults a new object of
    // that kind gets.
    static Showing showingFor(const Reading &reading);
    // The kind of the tool whose toolbox button is pressed: "Shape", "Line", "Text", "Image",
    // "Barcode", "Barcode 2D", or "None" for the pointer and zoom tools. `pressed` answers for a
    // button's key.
    static QString toolKind(const std::function<bool(const QString &key)> &pressed);
    // The value controls a tool kind shows (the others hidden).
    static ControlStates controlsForTool(const QString &kind);

    // The zoom box's number (a "%" at its end dropped), with either decimal sign; none when the
    // text is no number.
    std::optional<double> readZoomValue() const;
    // The zoom as the box shows it: rounded to three decimals (halves to even), the language's
    // decimal sign, then "%".
    static QString zoomText(double zoom);
    // Shows the zoom, applying nothing: the window has decided it.
    void writeZoomValue(double zoom);

    // A value as the position boxes show it: "#0.0#" with the user's decimal separator.
    static QString formatDimension(double value);

signals:
    // The colours of the selection (or a new object's) the band read: the main window's swatches
    // show them.
    void colorsShown(int32_t foreground, int32_t background);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildValueControls();
    void buildPositionBoxes();
    void buildZoomBox();
    void clearState();
    // The value controls, the unit picker and the zoom box can be used (an editor with a
    // document) or not.
    void enableControls(bool enabled);
    // The value controls take the visible flags the states give.
    void showControls(const ControlStates &states);

    // The four boxes show the active object's left, top, width and height in the document's
    // display unit, each box's "tag" property the same text, and the unit labels that unit;
    // enabled only with exactly one object selected, width and height only for a resizable one.
    // No editor or no active object: the boxes are emptied. `selected`, when not below 0, is
    // the number of selected objects the caller already counted.
    void updateObjectDimensions(int32_t selected = -1);
    void clearObjectDimensions();
    void enableObjectDimensions(bool enabled);
    // The typed value of a box (0 left, 1 top, 2 width, 3 height) applied to the active object,
    // as a move or a resize, each its own undo step: the text read as every length box reads it
    // (modLengthText), the object put at that place or given that size exactly, in whole mils.
    // A box the user did not edit changes nothing. A text that is no length, or a place or size
    // out of range, changes nothing and says why; the box shows the object's value again.
    bool validatePositionBox(int box); // false when the text was refused
    // The unit labels show the unit's abbreviation.
    void setCaptionForMeasuringUnit(int32_t unit);
    // The document takes the display unit; the boxes and rulers follow.
    void setDisplayUnit(int32_t unit);

    // What Enter and leaving the zoom box do: applies the box's value to the editor's window,
    // clipped to its limits, and shows the value used; a text left as the box wrote it changes
    // nothing, and one that is no number puts the document's zoom back, the user told why (then
    // false: a shortcut pressed in the box does not act).
    bool validateZoom();
    bool applyZoomText();

    DocumentEditor *m_editor = nullptr;
    QPointer<DocumentWindowBase> m_window;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_showPosted = false;

    ucAngleBox *ucAngleBox1 = nullptr;
    ucSpinText *ucSpinText1 = nullptr;
    ucMeasuringUnit *ucMeasuringUnit1 = nullptr;
    ucFillPattern *ucFillPattern1 = nullptr;
    ucDrawPattern *ucDrawPattern1 = nullptr;
    ucFontSize *ucFontSize1 = nullptr;
    ucDrawWidth *ucDrawWidth1 = nullptr;
    ucFontName *ucFontName1 = nullptr;
    // Left, top, width, height, and the unit label after each.
    QLineEdit *m_boxes[4] = {};
    QLabel *m_units[4] = {};
    QComboBox *cboZooming = nullptr;
    // The zoom box's text as the band last wrote it.
    QString m_zoomWritten;
};
