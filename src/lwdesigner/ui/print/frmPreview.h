// lwdesigner/ui/print/frmPreview.h: the Print Preview window: the preview control over a status
// bar of records, copies and two hints, a File menu forwarding to the control's commands, and
// the zoom and close keys. It works on the document it is given, not on a copy.
#pragma once
#include "ui_frmPreview.h"

#include <QDialog>
#include <memory>

class QLabel;
class QMenu;
class QMenuBar;
class clsDocument;

class frmPreview : public QDialog {
    Q_OBJECT
public:
    explicit frmPreview(QWidget *parent = nullptr);
    ~frmPreview() override;

    // Previews the document (the control's possibly replaced document written back) afresh.
    void setDocument(std::shared_ptr<clsDocument> &document);
    std::shared_ptr<clsDocument> getDocument() const { return m_document; }
    std::optional<bool> loadLBWFile(const QString &fileName);

    // A menu entry by its name ("mnuPrint"), a status-bar panel by its key ("RECORDS").
    QAction *menuEntry(const QString &name) const;
    QLabel *statusPanel(const QString &key) const;
    QMenuBar *menuBar() const { return m_menuBar; }
    Ui::frmPreview ui;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refreshPreviewWindow();
    void displayInformation();
    void controlEvent(int code);

    std::shared_ptr<clsDocument> m_document;
    QMenuBar *m_menuBar = nullptr;
};
