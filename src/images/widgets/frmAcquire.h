// The "Acquire Image" dialog: a picture taken from a scanner or camera, or opened from a file,
// cropped, turned and mirrored, then transferred to whoever opened the dialog. The working
// picture (picAcq's persistent picture) is shown fitted into the view (picBox) as the snapshot
// (picSelection) with the crop frame and its grips; the edits are modAcquireView's.
#pragma once
#include "graphics/clsBoundingBox.h"
#include "ui_frmAcquire.h"

#include <QDialog>
#include <QImage>
#include <QMap>

class QLabel;
class QMenuBar;
class QToolBar;

class frmAcquire : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 1040;

    // The load handler: the views' scale, the device list read once a program run, the
    // captions translated.
    explicit frmAcquire(QWidget *parent = nullptr);
    ~frmAcquire() override;

    bool getExitStatus() const { return m_exitStatus; }
    // The working picture as it stands.
    QImage getAcquiredImage() const { return m_workingPicture; }
    // The empty dialog: no picture, image commands off, the crop frame from the preferences,
    // the device list filled.
    void initializeUI();
    // The picture to start from (and to revert to); an invalid one empties the dialog.
    void setOriginalImage(const QImage &picture);

    // The toolbar's buttons by key ("ACQUIRE", "CROP TOOL" ...); none for another key.
    QAction *toolButton(const QString &key) const;
    // A status bar panel's text by key ("IMAGE SIZE", "CROP SIZE", "ACQUISITION DEVICE").
    QString panelText(const QString &key) const;
    // The crop frame's box in the snapshot's mils, each value rounded.
    clsBoundingBox getCropFrameBox() const;
    // What a click on a toolbar button runs; another key does nothing.
    void tlbCropTools_ButtonClick(const QString &key);

private:
    // Commands.
    void acquire();
    void openPicture();
    void saveAs();
    void transfer();
    void cancel();
    void refreshDevices();
    void fillDeviceList();
    void setCommandsEnabled(bool pictureShown);

    // The working picture's view.
    bool displaySnapshot();
    void setWorkingImage(const QImage &picture);
    QImage getOriginalImage() const { return m_originalPicture; }
    void revertToOriginal();
    void rotateSelection();
    void hFlipSelection();
    void vFlipSelection();
    void cropSelection();
    void displaySelectedCropBorder(bool show);
    void showCropFrame(bool visible);
    bool isCropFrameVisible() const;
    void resetCropState();
    void refreshCropUI(bool on);
    void enableRevertUI(bool enabled);
    void setCropBounds(double left, double top, double width, double height);
    void applyCropFrameBounds(double xMin, double yMin, double xMax, double yMax);
    void constrainCropFrame();
    clsBoundingBox getCropBoxInPixels() const;
    void restoreCropArea();
    void saveAcquisitionPreferences();
    void picSelection_MouseDown(QPointF mils);
    void imgSelector_MouseDown(int index);
    void picSelection_MouseMove(QPointF mils);
    void picSelection_MouseUp();

    Ui::frmAcquire ui;
    QMenuBar *m_menuBar = nullptr;
    QToolBar *m_toolBar = nullptr;
    QMap<QString, QAction *> m_buttons;
    QMap<QString, QLabel *> m_panels;

    bool m_exitStatus = false;
    QImage m_originalPicture;
    QImage m_workingPicture;
    QString m_deviceName;
    // The crop frame (shpCrop) in the snapshot's mils, kept unrounded as the frame holds it.
    double m_cropLeft = 0, m_cropTop = 0, m_cropWidth = 0, m_cropHeight = 0;
    bool m_dragging = false; // a cursor control exists: between a press and its release
    bool m_moving = false;
    bool m_resizing = false;
    int m_gripIndex = 0;
    QPointF m_dragStart;
};
