// What the main window follows of a document window, and what the window asks of it. The
// document windows are made by a library above the shell: they derive from this widget and emit
// its signals, each once by the action that made the change or the request; the main window (a
// library above them) connects them with typed connects when the window is made
// (MainWindowServices::followDocumentWindow).
#pragma once
#include <QPoint>
#include <QWidget>

class DocumentWindowSignals : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    // The document (its objects, layers, settings or data), the selection, the zoom.
    void documentChanged();
    void selectionChanged();
    void zoomChanged();
    // What the window asks of the main window: its popup menu at a point of the screen, in the
    // variant for a selection of that many objects.
    void popupMenuRequested(const QPoint &at, int selectedCount);
};
