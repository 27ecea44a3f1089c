// Check boxes and option buttons are acted on by their state, however it changed: a screen
// reader's or a switch user's action toggles a button without clicking it, and a window that
// listened to the click alone showed the box ticked and never applied it ("First Line Is A
// Header" saved False). The walk of every window finds any check box or option button that
// something still listens to the click of.
#include "DesignerWindows.h"
#include "TestSupport.h"

#include "platform/uiwidgets/modIcons.h"

#include <QCheckBox>
#include <QRadioButton>
#include <set>

namespace {
class ButtonStates : public apptest::DesignerWindows {
protected:
    void SetUp() override {
        modIcons::installIconTheme();
        DesignerWindows::SetUp();
    }
};

// "window/button" of each check box or option button of the window whose click something
// listens to. Taking the connection away is how it is found; a window found so is a fault.
void listenersOfClicks(QWidget &window, std::set<QString> &found) {
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QCheckBox *>(button) && !qobject_cast<QRadioButton *>(button)) continue;
        if (QObject::disconnect(button, SIGNAL(clicked(bool)), nullptr, nullptr))
            found.insert(window.objectName() + QLatin1Char('/') + button->objectName());
    }
}

TEST_F(ButtonStates, NoCheckBoxOrOptionButtonOfAnyWindowIsActedOnByItsClickAlone) {
    std::set<QString> found;
    const QSet<QString> shown =
        walkEveryWindow([&found](QWidget &window) { listenersOfClicks(window, found); });
    walkFurtherStates([&found](QWidget &window) { listenersOfClicks(window, found); });
    EXPECT_GT(shown.size(), 40);
    QString report;
    for (const QString &where : found) report += where + QLatin1Char('\n');
    EXPECT_TRUE(found.empty()) << report.toStdString();
}
} // namespace
