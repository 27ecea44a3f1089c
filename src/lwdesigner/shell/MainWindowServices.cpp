/*
 * Holds the main window in one static guarded widget pointer and casts it back on lookup, so a
 * destroyed window yields null.
 */
#include "MainWindowServices.h"

#include <QMainWindow>
#include <QPointer>
#include <QWidget>

namespace modMain {
namespace {
QPointer<QWidget> &mainWindow() {
    static QPointer<QWidget> window;
    return window;
}
} // namespace

MainWindowServices *getMainForm() {
    return dynamic_cast<MainWindowServices *>(mainWindow().data());
}

void setMainForm(MainWindowServices *main) {
    mainWindow() = main ? main->mainWidget() : nullptr;
}
} // namespace modMain
