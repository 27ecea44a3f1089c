// The Validate event of a control: when the focus is about to leave a watched control for
// another control of the same window, its check runs; a check that answers false keeps the
// focus in the control (the user's move is undone). Focus lost to another window, a menu or a
// pop-up does not validate. Dialogs call validateAll before they accept, so OK never takes a
// value that the focus-out check would have refused.
#pragma once
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

namespace common {
class FocusValidation : public QObject {
    Q_OBJECT
public:
    using Check = std::function<bool()>;
    explicit FocusValidation(QObject *parent = nullptr);

    // Watches the control; its check runs when the focus leaves it.
    void watch(QWidget *control, Check check);
    // Runs every check of the watched controls in watching order; the first that fails takes
    // the focus back and ends the run with false.
    bool validateAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Watched {
        QPointer<QWidget> control;
        Check check;
    };
    std::vector<Watched> m_watched;
    bool m_running = false; // a check that shows a message box moves the focus itself
};
} // namespace common
