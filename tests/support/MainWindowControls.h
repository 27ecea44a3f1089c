// The main window's parts and the controls of its property band, found by their names as a user
// finds them by their place: the toolbars, the toolbox, the swatches and the palette; the band's
// position boxes, zoom box, value pickers and unit labels. A name the window does not hold fails
// the test that asked for it.
#pragma once
#include "lwdesigner/mainwindow/PropertyBand.h"
#include "lwdesigner/mainwindow/frmMain.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace lwtest {
// "tlbMenuOptions", "tlbProperties", "picObjectAdd", "tlbToolBoxObjects", "CoolBar1",
// "ucColorCells1", "lblForegroundColor", "lblBackgroundColor", "imgColorPicker", "imgSwap".
template <class T = QWidget> T *windowPart(const frmMain &main, const char *name) {
    T *part = main.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(part, nullptr) << "the main window has no " << name;
    return part;
}
template <class T = QWidget> T *bandControl(const frmMain &main, const char *name) {
    T *control = main.propertyBand()->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "the band has no " << name;
    return control;
}
// "txtLeftPos", "txtTopPos", "txtWidth" or "txtHeight".
inline QLineEdit *bandBox(const frmMain &main, const char *name) {
    return bandControl<QLineEdit>(main, name);
}
inline QComboBox *zoomBox(const frmMain &main) {
    return bandControl<QComboBox>(main, "cboZooming");
}
} // namespace lwtest
