// The preview panel of the open dialog: a wide area previewing the first chosen file and, for
// the select-image dialog, a 100 x 100 area at its right with the picture already in use, in a
// frame with a caption label under it. The controls are laid out by
// modImagePreview::computePreviewLayout whenever the panel changes size.
#pragma once
#include <QFrame>
#include <QImage>
#include <QWidget>

class QLabel;

// One area: the button-face colour, and the picture centred in it (shrunk to fit when larger);
// without a picture, the area's text for a missing or unreadable picture.
class ucPreviewArea : public QWidget {
    Q_OBJECT
public:
    explicit ucPreviewArea(QWidget *parent = nullptr);
    // An invalid picture is shown as none.
    void setPicture(const QImage &picture, const QString &invalidText);
    const QImage &picture() const { return m_picture; }
    QSize sizeHint() const override { return QSize(200, 120); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QString m_invalidText;
};

class ucPreviewPanel : public QWidget {
    Q_OBJECT
public:
    // Room left above the areas for the frame, and before the selected-file area.
    static constexpr int kMargin = 4;

    explicit ucPreviewPanel(QWidget *parent = nullptr);
    void setShowOriginal(bool show);
    bool isOriginalShown() const { return m_showOriginal; }
    QSize sizeHint() const override { return QSize(480, 130); }
    QSize minimumSizeHint() const override { return QSize(200, 126); }

    ucPreviewArea *picSelected; // control 1901
    ucPreviewArea *picOriginal; // control 1902
    QLabel *lblOriginal;        // control 1903: the template's own text
    QFrame *fraOriginal;        // control 1904

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();
    bool m_showOriginal = false;
};
