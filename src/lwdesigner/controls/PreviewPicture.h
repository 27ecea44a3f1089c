// A picture box shown in a user control: an off-screen picture of the widget's size that the
// control draws into through the drawing layer, painted as it stands. Its scale is a user scale in
// twips of the widget's size, so drawings keep their numbers whatever the widget's size.
#pragma once
#include "platform/devices/PictureBox.h"

#include <QWidget>
#include <memory>

class PreviewPicture : public QWidget {
    Q_OBJECT

public:
    explicit PreviewPicture(QWidget *parent = nullptr);
    ~PreviewPicture() override;

    // The picture, first brought to the widget's size (a new size clears it).
    devices::PictureBox &picture();

signals:
    // The picture took a new size and was cleared: the owner draws it again.
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool fitPicture();

    std::unique_ptr<devices::PictureBox> m_picture;
};
