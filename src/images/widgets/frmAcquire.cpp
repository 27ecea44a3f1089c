#include "frmAcquire.h"

#include "foundation/clsMousePointer.h"
#include "foundation/clsPreferences.h"
#include "foundation/clsTmpFile.h"
#include "foundation/modMiscObjects.h"
#include "foundation/modUtilities.h"
#include "foundation/widgets/modCommonDialog.h"
#include "graphics/modPictureBox.h"
#include "graphics/modPictureFiles.h"
#include "modAcquireView.h"
#include "modCaptureImage.h"
#include "modDialogsImages.h"
#include "platform/ui/HelpService.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/modL10.h"
#include "text/modMessages.h"
#include "text/widgets/QtListControl.h"
#include "text/widgets/modL10Forms.h"

#include <QFile>
#include <QImageWriter>
#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <cmath>

namespace {
constexpr double kMilsPerPixel = AcquireSnapshot::kMilsPerPixel;

struct ButtonRow {
    const char *key;
    const char *tip;
};
// The toolbar's buttons in order (the key is also the picture's).
constexpr ButtonRow kButtons[] = {
    {"ACQUIRE", "Acquire"},
    {"OPEN", "Open"},
    {"ROTATE", "Rotate"},
    {"FLIP HORIZONTAL", "Flip Horizontal"},
    {"FLIP VERTICAL", "Flip Vertical"},
    {"CROP TOOL", "Crop Tool"},
    {"CROP", "Crop"},
    {"REVERT", "Revert To Original"},
    {"REFRESH", "Refresh Device List"},
};
constexpr const char *kImageButtons[] = {"ROTATE", "FLIP HORIZONTAL", "FLIP VERTICAL", "CROP TOOL",
                                         "CROP"};
constexpr ButtonRow kPanels[] = {
    {"IMAGE SIZE", "Image Size"},
    {"CROP SIZE", "Crop Size"},
    {"ACQUISITION DEVICE", "Acquisition Device"},
};

int32_t roundHalfEven(double v) {
    return int32_t(std::nearbyint(v));
}
} // namespace

frmAcquire::frmAcquire(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui.picBox->setBackgroundRole(QPalette::Dark);
    QSizePolicy keep = ui.picBox->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ui.picBox->setSizePolicy(keep);

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    QMenu *file = m_menuBar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(ui.mnuAcquire);
    file->addAction(ui.mnuOpen);
    file->addAction(ui.mnuSaveAs);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSep1"));
    file->addAction(ui.mnuTransfer);
    file->addAction(ui.mnuRefresh);
    file->addSeparator()->setObjectName(QStringLiteral("mnuFileSep2"));
    file->addAction(ui.mnuExit);
    QMenu *edit = m_menuBar->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    edit->addAction(ui.mnuCropTool);
    edit->addAction(ui.mnuCrop);
    edit->addAction(ui.mnuRevert);
    ui.layoutForm->setMenuBar(m_menuBar);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("tlbCropTools"));
    m_toolBar->setIconSize(QSize(16, 16));
    for (const ButtonRow &row : kButtons) {
        const QString key = QString::fromLatin1(row.key);
        QAction *button = m_toolBar->addAction(modIcons::getIcon(key), tr(row.tip));
        button->setObjectName(QStringLiteral("tlbCropTools_") +
                              QString(key).replace(QLatin1Char(' '), QLatin1Char('_')));
        button->setData(key);
        button->setToolTip(tr(row.tip));
        if (key == QLatin1String("CROP TOOL")) button->setCheckable(true);
        connect(button, &QAction::triggered, this, [this, key] { tlbCropTools_ButtonClick(key); });
        m_buttons.insert(key, button);
        if (key == QLatin1String("OPEN") || key == QLatin1String("CROP TOOL") ||
            key == QLatin1String("REFRESH"))
            m_toolBar->insertSeparator(button);
    }
    ui.layoutForm->insertWidget(0, m_toolBar);

    for (const ButtonRow &row : kPanels) {
        auto *panel = new QLabel(ui.StatusBar1);
        panel->setObjectName(QString::fromLatin1(row.key));
        panel->setToolTip(tr(row.tip));
        panel->setMinimumWidth(120);
        ui.StatusBar1->addWidget(panel, 1);
        m_panels.insert(QString::fromLatin1(row.key), panel);
    }

    connect(ui.mnuAcquire, &QAction::triggered, this, &frmAcquire::acquire);
    connect(ui.mnuOpen, &QAction::triggered, this, &frmAcquire::openPicture);
    connect(ui.mnuSaveAs, &QAction::triggered, this, &frmAcquire::saveAs);
    connect(ui.mnuTransfer, &QAction::triggered, this, &frmAcquire::transfer);
    connect(ui.mnuRefresh, &QAction::triggered, this, &frmAcquire::refreshDevices);
    connect(ui.mnuExit, &QAction::triggered, this, &frmAcquire::cancel);
    // The check mark has already changed: the new state is the opposite of the one clicked.
    connect(ui.mnuCropTool, &QAction::triggered, this,
            [this](bool checked) { displaySelectedCropBorder(checked); });
    connect(ui.mnuCrop, &QAction::triggered, this, &frmAcquire::cropSelection);
    connect(ui.mnuRevert, &QAction::triggered, this, &frmAcquire::revertToOriginal);
    connect(ui.cmdTransfer, &QPushButton::clicked, this, &frmAcquire::transfer);
    connect(ui.cmdCancel, &QPushButton::clicked, this, &frmAcquire::cancel);
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    connect(ui.picSelection, &AcquireSnapshot::snapshotPressed, this,
            &frmAcquire::picSelection_MouseDown);
    connect(ui.picSelection, &AcquireSnapshot::gripPressed, this,
            &frmAcquire::imgSelector_MouseDown);
    connect(ui.picSelection, &AcquireSnapshot::snapshotMoved, this,
            &frmAcquire::picSelection_MouseMove);
    connect(ui.picSelection, &AcquireSnapshot::snapshotReleased, this,
            &frmAcquire::picSelection_MouseUp);

    modCaptureImage::initializeAcquisitionDevices(this);
    modL10::localizeForm(this);
}

frmAcquire::~frmAcquire() = default;

QAction *frmAcquire::toolButton(const QString &key) const {
    return m_buttons.value(key, nullptr);
}

QString frmAcquire::panelText(const QString &key) const {
    const QLabel *panel = m_panels.value(key, nullptr);
    return panel ? panel->text() : QString();
}

void frmAcquire::tlbCropTools_ButtonClick(const QString &key) {
    if (key == QLatin1String("ACQUIRE"))
        acquire();
    else if (key == QLatin1String("OPEN"))
        openPicture();
    else if (key == QLatin1String("ROTATE"))
        rotateSelection();
    else if (key == QLatin1String("FLIP HORIZONTAL"))
        hFlipSelection();
    else if (key == QLatin1String("FLIP VERTICAL"))
        vFlipSelection();
    else if (key == QLatin1String("CROP TOOL"))
        displaySelectedCropBorder(!ui.mnuCropTool->isChecked());
    else if (key == QLatin1String("CROP"))
        cropSelection();
    else if (key == QLatin1String("REVERT"))
        revertToOriginal();
    else if (key == QLatin1String("REFRESH"))
        refreshDevices();
}

// ---- The dialog's state ----

void frmAcquire::setCommandsEnabled(bool pictureShown) {
    for (const char *key : kImageButtons)
        m_buttons.value(QString::fromLatin1(key))->setEnabled(pictureShown);
    ui.mnuCrop->setEnabled(pictureShown);
    ui.mnuCropTool->setEnabled(pictureShown);
    // Save As needs the main window's save flow.
    ui.mnuSaveAs->setEnabled(pictureShown && modDialogs::hasSaveImageAsRoutine());
    ui.mnuTransfer->setEnabled(pictureShown);
}

void frmAcquire::initializeUI() {
    clsMousePointer pointer;
    pointer.showWaitingState();
    m_workingPicture = QImage();
    ui.picBox->hide();
    ui.picSelection->setSnapshot(clsBoundingBox(0, 0, 0, 0), QImage());
    setCommandsEnabled(false);
    ui.cmdTransfer->setEnabled(false);
    restoreCropArea();
    enableRevertUI(false);
    fillDeviceList();
    pointer.restorePreviousState();
}

void frmAcquire::setOriginalImage(const QImage &picture) {
    m_originalPicture = picture;
    const bool valid = modPictureBox::isValidPicture(picture);
    ui.picBox->setVisible(valid);
    setCommandsEnabled(valid);
    enableRevertUI(false);
    ui.cmdTransfer->setEnabled(valid);
    ui.cmdTransfer->setDefault(valid);
    if (valid) {
        ui.cmdTransfer->setFocus();
        setWorkingImage(picture);
    } else {
        m_workingPicture = QImage();
    }
    resetCropState();
}

void frmAcquire::fillDeviceList() {
    clsMousePointer pointer;
    pointer.showWaitingState();
    ui.cboDeviceName->clear();
    QStringList devices;
    const bool any = modCaptureImage::getAcquisitionDevices(devices);
    if (any) {
        if (const auto preferences = modMisc::getPreferences())
            m_deviceName = preferences->getAcquisitionDevice();
        for (const QString &name : devices) {
            ui.cboDeviceName->addItem(name);
            // A long name shows whole in its tip.
            ui.cboDeviceName->setItemData(ui.cboDeviceName->count() - 1, name, Qt::ToolTipRole);
        }
        QtListControl list(ui.cboDeviceName);
        modUtilities::selectListItemByText(&list, m_deviceName);
    }
    // An empty list says why: the library's text for a search that found no device.
    QString none;
    if (!any) modCaptureImage::lbwGetAcquireErrorMessage(sane::kNoDevices, none);
    ui.cboDeviceName->setPlaceholderText(modL10::localizeString(none));
    m_buttons.value(QStringLiteral("ACQUIRE"))->setEnabled(any);
    ui.mnuAcquire->setEnabled(any);
    pointer.restorePreviousState();
}

// ---- Commands ----

void frmAcquire::acquire() {
    if (!ui.mnuAcquire->isEnabled()) return;
    clsMousePointer pointer;
    pointer.showWaitingState();
    clsTmpFile file;
    const QString device = ui.cboDeviceName->currentText();
    if (modCaptureImage::acquireImage(this, device, file.getFileName())) {
        setOriginalImage(modPictureBox::loadPictureFromPath(file.getFileName()));
        m_deviceName = device;
    }
    file.deleteFile();
    pointer.restorePreviousState();
}

void frmAcquire::openPicture() {
    clsMousePointer pointer;
    pointer.showWaitingState();
    const QString path =
        modCommonDialog::showSelectImageDialog(QString(), m_workingPicture, QString(), this);
    if (!path.isEmpty()) setOriginalImage(modPictureBox::loadPictureFromPath(path));
    pointer.restorePreviousState();
}

void frmAcquire::saveAs() {
    if (!modPictureBox::isValidPicture(m_workingPicture)) return;
    clsMousePointer pointer;
    pointer.showWaitingState();
    clsTmpFile file;
    QFile out(file.getFileName());
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QImageWriter writer(&out, "bmp");
        if (writer.write(modPictureFiles::opaquePicture(m_workingPicture))) {
            out.close();
            modDialogs::saveImageAs(this, file.getFileName());
        }
    }
    file.deleteFile();
    pointer.restorePreviousState();
}

void frmAcquire::transfer() {
    m_exitStatus = true;
    saveAcquisitionPreferences();
    accept();
}

void frmAcquire::cancel() {
    m_exitStatus = false;
    reject();
}

void frmAcquire::refreshDevices() {
    if (!modMessages::showRescanExternalDevicesMsg()) return;
    modCaptureImage::retrieveAcquisitionDevices(this, true);
    const bool remembered = ui.cboDeviceName->count() > 0;
    const QString text = ui.cboDeviceName->currentText();
    fillDeviceList();
    if (remembered) {
        QtListControl list(ui.cboDeviceName);
        modUtilities::selectListItemByText(&list, text);
    }
}

// ---- The working picture's view ----

bool frmAcquire::displaySnapshot() {
    if (!modPictureBox::isValidPicture(m_workingPicture)) return false;
    const QRect inner = ui.picBox->contentsRect();
    clsBoundingBox place;
    if (!modAcquireView::fitSnapshot(inner.x() * kMilsPerPixel, inner.y() * kMilsPerPixel,
                                     inner.width() * kMilsPerPixel, inner.height() * kMilsPerPixel,
                                     m_workingPicture.width(), m_workingPicture.height(), place))
        return false;
    ui.picSelection->hide();
    ui.picSelection->setSnapshot(place, m_workingPicture);
    ui.picSelection->show();
    m_panels.value(QStringLiteral("IMAGE SIZE"))
        ->setText(modAcquireView::imageSizeText(m_workingPicture));
    resetCropState();
    return true;
}

void frmAcquire::setWorkingImage(const QImage &picture) {
    if (picture.isNull()) return;
    m_workingPicture = picture;
    displaySnapshot();
}

void frmAcquire::revertToOriginal() {
    clsMousePointer pointer;
    pointer.showWaitingState();
    m_workingPicture = getOriginalImage();
    displaySnapshot();
    enableRevertUI(false);
    pointer.restorePreviousState();
}

void frmAcquire::rotateSelection() {
    clsMousePointer pointer;
    pointer.showWaitingState();
    setWorkingImage(modAcquireView::rotateSelection(m_workingPicture));
    pointer.restorePreviousState();
}

void frmAcquire::hFlipSelection() {
    clsMousePointer pointer;
    pointer.showWaitingState();
    setWorkingImage(modAcquireView::hFlipSelection(m_workingPicture));
    pointer.restorePreviousState();
}

void frmAcquire::vFlipSelection() {
    clsMousePointer pointer;
    pointer.showWaitingState();
    setWorkingImage(modAcquireView::vFlipSelection(m_workingPicture));
    pointer.restorePreviousState();
}

void frmAcquire::cropSelection() {
    if (!isCropFrameVisible()) return;
    clsMousePointer pointer;
    pointer.showWaitingState();
    const QImage section = modAcquireView::getCroppedSection(m_workingPicture, getCropFrameBox(),
                                                             ui.picSelection->scaleWidth(),
                                                             ui.picSelection->scaleHeight());
    if (!section.isNull()) {
        setWorkingImage(section);
        enableRevertUI(true);
    }
    pointer.restorePreviousState();
}

void frmAcquire::displaySelectedCropBorder(bool show) {
    constrainCropFrame();
    showCropFrame(show);
}

void frmAcquire::showCropFrame(bool visible) {
    ui.picSelection->setCropFrameVisible(visible);
    refreshCropUI(visible);
    QLabel *panel = m_panels.value(QStringLiteral("CROP SIZE"));
    panel->setText(visible ? modAcquireView::cropSizeText(getCropBoxInPixels()) : QString());
}

bool frmAcquire::isCropFrameVisible() const {
    return ui.picSelection->isCropFrameVisible();
}

void frmAcquire::resetCropState() {
    m_moving = false;
    m_resizing = false;
    if (m_dragging) ui.picSelection->unsetCursor();
    m_dragging = false;
    showCropFrame(false);
}

void frmAcquire::refreshCropUI(bool on) {
    ui.mnuCropTool->setChecked(on);
    m_buttons.value(QStringLiteral("CROP TOOL"))->setChecked(on);
    ui.mnuCrop->setEnabled(on);
    m_buttons.value(QStringLiteral("CROP"))->setEnabled(on);
}

void frmAcquire::enableRevertUI(bool enabled) {
    ui.mnuRevert->setEnabled(enabled);
    m_buttons.value(QStringLiteral("REVERT"))->setEnabled(enabled);
}

void frmAcquire::setCropBounds(double left, double top, double width, double height) {
    m_cropLeft = left;
    m_cropTop = top;
    m_cropWidth = width;
    m_cropHeight = height;
    ui.picSelection->setCropFrame(getCropFrameBox());
}

clsBoundingBox frmAcquire::getCropFrameBox() const {
    return clsBoundingBox(roundHalfEven(m_cropLeft), roundHalfEven(m_cropTop),
                          roundHalfEven(m_cropWidth), roundHalfEven(m_cropHeight));
}

clsBoundingBox frmAcquire::getCropBoxInPixels() const {
    return modAcquireView::getCropBoxOnPicture(getCropFrameBox(), ui.picSelection->scaleWidth(),
                                               ui.picSelection->scaleHeight(),
                                               m_workingPicture.width(), m_workingPicture.height());
}

void frmAcquire::applyCropFrameBounds(double xMin, double yMin, double xMax, double yMax) {
    clsBoundingBox box;
    if (!modAcquireView::applyCropFrameBounds(xMin, yMin, xMax, yMax, ui.picSelection->scaleWidth(),
                                              ui.picSelection->scaleHeight(), box))
        return;
    setCropBounds(box.getX(), box.getY(), box.getWidth(), box.getHeight());
    showCropFrame(isCropFrameVisible());
}

void frmAcquire::constrainCropFrame() {
    clsBoundingBox box = getCropFrameBox();
    modAcquireView::constrainCropFrame(box, ui.picSelection->scaleWidth(),
                                       ui.picSelection->scaleHeight());
    setCropBounds(box.getX(), box.getY(), box.getWidth(), box.getHeight());
}

void frmAcquire::restoreCropArea() {
    clsBoundingBox area(0, 0, 32767, 32767);
    if (const auto preferences = modMisc::getPreferences())
        if (const auto *stored =
                dynamic_cast<const clsBoundingBox *>(preferences->getCropArea().get()))
            area = *stored;
    setCropBounds(area.getX(), area.getY(), area.getWidth(), area.getHeight());
}

void frmAcquire::saveAcquisitionPreferences() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return;
    preferences->setAcquisitionDevice(m_deviceName);
    const clsBoundingBox box = getCropFrameBox();
    preferences->setCropArea(&box);
}

void frmAcquire::picSelection_MouseDown(QPointF at) {
    if (isCropFrameVisible() &&
        !modAcquireView::isInsideCropFrame(at.x(), at.y(), getCropFrameBox())) {
        showCropFrame(false);
        return;
    }
    m_dragging = true;
    ui.picSelection->setCursor(Qt::SizeAllCursor);
    m_moving = true;
    m_dragStart = at;
}

void frmAcquire::imgSelector_MouseDown(int index) {
    m_dragging = true;
    m_resizing = true;
    m_gripIndex = index;
    const QRectF grip = ui.picSelection->gripRect(index);
    m_dragStart =
        AcquireSnapshot::toMils(grip.topLeft() + QPointF(grip.width(), grip.height()) / 2);
}

void frmAcquire::picSelection_MouseMove(QPointF at) {
    if (!isCropFrameVisible() || !(m_moving || m_resizing) || !m_dragging) return;
    const double dx = std::nearbyint(at.x() - m_dragStart.x());
    const double dy = std::nearbyint(at.y() - m_dragStart.y());
    const modAcquireView::FrameEdges edges =
        modAcquireView::dragFrame(getCropFrameBox(), m_moving ? -1 : m_gripIndex, dx, dy);
    applyCropFrameBounds(edges.xMin, edges.yMin, edges.xMax, edges.yMax);
    m_dragStart = at;
}

void frmAcquire::picSelection_MouseUp() {
    m_moving = false;
    m_resizing = false;
    if (m_dragging) ui.picSelection->unsetCursor();
    m_dragging = false;
}
