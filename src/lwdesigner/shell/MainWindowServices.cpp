#include "MainWindowServices.h"

#include <QWidget>

MainWindowServices *MainWindowServices::of(const QWidget *widget) {
    return widget ? dynamic_cast<MainWindowServices *>(widget->window()) : nullptr;
}
