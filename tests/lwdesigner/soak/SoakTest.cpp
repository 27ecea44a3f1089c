// The seeded soak: random user actions played on the real main window, under the sanitizers and
// offscreen: menu commands and toolbar buttons, every tool's drags and clicks at random places
// and zooms, arrow keys, the property band, every dialog answered through the dialog runner with
// random values (valid, edge and invalid) or cancelled or closed, undo and redo at random depths,
// open, save, close, several documents, printing to the PDF printer and the preview. After each
// action the model must be whole (the selection inside the current layer's objects and exactly
// the objects marked selected, the active object among them); a watchdog ends a hanging action.
// At checkpoints, undo back to the checkpoint before gives that document's file text byte for
// byte (its designs and page; the settings the history does not hold as they are now) and redo to
// the end the text of the end; every document saved opens again and saves to the same bytes; after
// a print to the PDF printer, now and then, the document saved and printed again is printed by
// lwprint to the same pages. A failure names its seed and the actions that lead to it;
// LW_SOAK_SEEDS ("1,2,3") and LW_SOAK_ACTIONS (a number a seed) replay or lengthen a run.
#include "DesignerAppFixture.h"
#include "MainWindowControls.h"
#include "SaneTestBackend.h"

#include "document/ObjectType.h"
#include "document/clsCollLayers.h"
#include "document/clsEditHistory.h"
#include "document/clsLBWFile.h"
#include "document/clsLayer.h"
#include "document/clsUnicodeData.h"
#include "foundation/modDefaults.h"
#include "foundation/modFilePaths.h"
#include "foundation/modInitializationFile.h"
#include "graphics/clsSystemData.h"
#include "lwdesigner/docwindow/modDocumentManagement.h"
#include "lwdesigner/mainwindow/frmMain.h"

#include "WaitBounds.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>

LW_SANE_TEST_LEAK_SUPPRESSION

namespace {
using apptest::DesignerApp;
using namespace std::chrono_literals;

// The run's size: seeds and actions a seed; the bounded run of ./test by default.
std::vector<uint32_t> soakSeeds() {
    const QString given = qEnvironmentVariable("LW_SOAK_SEEDS");
    std::vector<uint32_t> seeds;
    for (const QString &part : given.split(u',', Qt::SkipEmptyParts))
        seeds.push_back(part.trimmed().toUInt());
    if (seeds.empty()) seeds = {20261214, 7, 1966};
    return seeds;
}
int soakActions() {
    const int given = qEnvironmentVariableIntValue("LW_SOAK_ACTIONS");
    return given > 0 ? given : 300;
}

// Ends the process when one action runs too long, telling the seed and the actions so far.
class Watchdog {
public:
    Watchdog() : m_thread([this] { watch(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    // Each line of the story is told as it comes, and told again when an action hangs.
    void arm() {
        std::lock_guard lock(m_mutex);
        m_deadline = std::chrono::steady_clock::now() + kLimit;
        m_armed = true;
    }
    void tell(const QString &line) {
        std::lock_guard lock(m_mutex);
        m_story += '\n' + line.toStdString();
    }
    void disarm() {
        std::lock_guard lock(m_mutex);
        m_armed = false;
    }

private:
    static constexpr auto kLimit = 120s; // under the sanitizers a print takes seconds
    void watch() {
        std::unique_lock lock(m_mutex);
        while (!m_stop) {
            m_wake.wait_for(lock, 1s);
            if (m_armed && std::chrono::steady_clock::now() > m_deadline) {
                std::fprintf(stderr, "soak: an action hangs\n%s\n", m_story.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_armed = false;
    std::chrono::steady_clock::time_point m_deadline;
    std::string m_story;
    std::thread m_thread;
};

// Texts typed into boxes: valid, at the edges and invalid, in several scripts.
const QString kTyped[] = {
    QStringLiteral("0"),     QStringLiteral("1"),        QStringLiteral("-1"),
    QStringLiteral("12.5"),  QStringLiteral("2,5"),      QStringLiteral("99999999"),
    QStringLiteral(""),      QStringLiteral("abc"),      QStringLiteral("Grüße, Ærø"),
    QStringLiteral("1e309"), QStringLiteral("<<Name>>"), QStringLiteral("[[CR]]"),
    QStringLiteral("%d %s"), QString(300, u'x')};

// Words typed as a keyboard types them: one key event a character.
void typeWords(QWidget *widget, const QString &words) {
    for (const QChar c : words) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The file text of a document as undo and redo promise to bring it back: every block but the
// thumbnail (SNAPSHOT, drawn anew at each saving), without the block sizes. Left out: which side
// the window shows (a view, chosen by Front Side and Back Side), which object of a layer is the
// active one (the selection's) and the rows a stacked symbol worked out when it was last drawn.
QString historyTextOf(const std::shared_ptr<clsDocument> &document) {
    clsLBWFile file;
    auto held = document;
    file.setDocumentData(held);
    QString text = file.writeObject();
    const qsizetype snapshot = text.indexOf(QStringLiteral("<BLOCK ID=SNAPSHOT"));
    if (snapshot >= 0) {
        const QString close = QStringLiteral("</BLOCK>");
        const qsizetype end = text.indexOf(close, snapshot);
        text.remove(snapshot, end < 0 ? text.size() - snapshot : end + close.size() - snapshot);
    }
    text.replace(QRegularExpression(QStringLiteral("(<BLOCK ID=\\w+) SIZE=\\d+>")),
                 QStringLiteral("\\1>"));
    text.remove(QRegularExpression(QStringLiteral("<DesignSide>\\d+</DesignSide>")));
    text.replace(QRegularExpression(QStringLiteral(
                     "<CollObj><NamedList><CurrentItemIndex>\\d+</CurrentItemIndex>")),
                 QStringLiteral("<CollObj><NamedList>"));
    text.remove(
        QRegularExpression(QStringLiteral("<NumOfDataCodewordRows>\\d+</NumOfDataCodewordRows>")));
    return text;
}

// The text with the blocks the edit history holds taken from another: the document undo leads
// back to. The history holds the designs and the page (Page Setup is undone with the rescaling
// it makes); the document's other settings (Double Sided, Lock Objects, the printer, database
// and print settings, the password) are changed outside it and stay as they are.
QString withHistoryOf(const QString &text, const QString &other) {
    const auto blockIn = [](const QString &t, const char *id) {
        const qsizetype start = t.indexOf(QStringLiteral("<BLOCK ID=%1>").arg(QLatin1String(id)));
        const qsizetype end = start < 0 ? -1 : t.indexOf(QStringLiteral("</BLOCK>"), start);
        return std::pair{start, end < 0 ? qsizetype(0) : end - start};
    };
    QString mixed = text;
    for (const char *id : {"PAGESET", "DESIGNS"}) {
        const auto [at, size] = blockIn(mixed, id);
        const auto [otherAt, otherSize] = blockIn(other, id);
        if (at < 0 || otherAt < 0) return other;
        mixed.replace(at, size, other.mid(otherAt, otherSize));
    }
    return mixed;
}

// Where two texts part, with a little before: "" when they are the same.
std::string whereTheyPart(const QString &expected, const QString &actual) {
    if (expected == actual) return {};
    qsizetype at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 300);
    return QStringLiteral("from %1:\n--- expected\n%2\n--- got\n%3")
        .arg(at)
        .arg(expected.mid(from, 500), actual.mid(from, 500))
        .toStdString();
}

class Soak : public DesignerApp, public testing::WithParamInterface<uint32_t> {
protected:
    // Answers every dialog at random: cancelled, closed, or filled with random values and
    // confirmed.
    class RandomRunner : public common::IDialogRunner {
    public:
        explicit RandomRunner(Soak &soak) : m_soak(soak) {}
        int run(QDialog &dialog) override {
            m_soak.note(QStringLiteral("  dialog ") + dialog.objectName());
            ++m_soak.figures.dialogs;
            dialog.setResult(QDialog::Rejected);
            dialog.show();
            QApplication::processEvents();
            if (m_soak.plainAnswers) {
                m_soak.confirm(dialog); // as it stands
            } else if (m_depth < 3) {
                ++m_depth;
                const int way = m_soak.pick(10);
                if (way == 0)
                    dialog.close();
                else if (way >= 4)
                    m_soak.fillAndConfirm(dialog);
                --m_depth;
            }
            if (dialog.isVisible()) dialog.reject();
            if (dialog.isVisible()) dialog.hide();
            return dialog.result();
        }

    private:
        Soak &m_soak;
        int m_depth = 0;
    };

    void SetUp() override {
        DesignerApp::SetUp();
        common::setDialogRunner(std::make_shared<RandomRunner>(*this));
        // The PDF printer writes into a folder of the test's own.
        printed = temp.filePath("printed");
        QDir().mkpath(printed);
        qputenv("LABELWRIGHT_PDF_DIR", printed.toLocal8Bit());
        saved = temp.filePath("saved");
        QDir().mkpath(saved);
        // Dates and times shown on the label stand still, so the same steps draw the same.
        clsSystemData::setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 30)); });
    }
    void TearDown() override {
        clsSystemData::setClock(nullptr);
        DesignerApp::TearDown();
    }

    int pick(int n) { return n <= 1 ? 0 : int(rng() % uint32_t(n)); }
    void note(const QString &line) {
        story << line;
        if (watchdog) watchdog->tell(line);
    }
    // The seeds run before this one in the same process leave the designer's settings, its
    // clipboard and its recent files behind: a replay runs them again, with as many actions.
    std::string storyText() const {
        QStringList before;
        for (const uint32_t earlier : soakSeeds()) {
            if (earlier == seed) break;
            before << QString::number(earlier);
        }
        const QString replay = before.isEmpty()
                                   ? QStringLiteral("LW_SOAK_SEEDS=%1 LW_SOAK_ACTIONS=%2")
                                         .arg(seed)
                                         .arg(figures.actions)
                                   : QStringLiteral("LW_SOAK_SEEDS=%1,%2 LW_SOAK_ACTIONS=%3")
                                         .arg(before.join(u','))
                                         .arg(seed)
                                         .arg(soakActions());
        return QStringLiteral("seed %1 (replay: %2):\n%3")
            .arg(seed)
            .arg(replay)
            .arg(story.join('\n'))
            .toStdString();
    }

    // A dialog filled as a user might: boxes typed into, boxes ticked, lists moved, pages
    // turned; then its confirming button.
    void fillAndConfirm(QDialog &dialog) {
        QList<QPointer<QWidget>> widgets;
        for (QWidget *w : dialog.findChildren<QWidget *>()) widgets << w;
        for (const QPointer<QWidget> &w : widgets) {
            if (!w || !dialog.isVisible() || !w->isVisible() || !w->isEnabled()) continue;
            if (pick(4) != 0) continue;
            if (auto *tabs = qobject_cast<QTabWidget *>(w.data())) {
                tabs->setCurrentIndex(pick(tabs->count()));
            } else if (auto *combo = qobject_cast<QComboBox *>(w.data())) {
                const int steps = pick(4);
                for (int i = 0; i < steps && w; ++i)
                    QTest::keyClick(combo, pick(2) ? Qt::Key_Down : Qt::Key_Up);
            } else if (auto *box = qobject_cast<QLineEdit *>(w.data())) {
                if (box->isReadOnly() || qobject_cast<QComboBox *>(box->parentWidget())) continue;
                box->setFocus();
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(box, Qt::Key_Delete);
                if (w) typeWords(box, kTyped[pick(std::size(kTyped))]);
                if (w) QTest::keyClick(box, Qt::Key_Tab);
            } else if (auto *check = qobject_cast<QCheckBox *>(w.data())) {
                check->click();
            } else if (auto *option = qobject_cast<QRadioButton *>(w.data())) {
                option->click();
            }
            QApplication::processEvents();
        }
        confirm(dialog);
    }
    void confirm(QDialog &dialog) {
        if (!dialog.isVisible()) return;
        for (const char *name : {"cmdOk", "cmdOK", "cmdCreate", "cmdInsert", "cmdNext", "cmdPrint",
                                 "cmdFinish", "cmdYes", "cmdClose"})
            if (auto *button = dialog.findChild<QAbstractButton *>(QString::fromLatin1(name)))
                if (button->isVisible() && button->isEnabled()) {
                    note(QStringLiteral("  pressed ") + QString::fromLatin1(name));
                    ++figures.confirmed;
                    button->click();
                    QApplication::processEvents();
                    return;
                }
    }

    // ---- actions ------------------------------------------------------------------------------

    void runCommand() {
        QList<QAction *> commands;
        for (QAction *action : main->findChildren<QAction *>()) {
            const QString handler = action->property("handler").toString();
            if (handler.isEmpty() || handler == QLatin1String("FileExit_Click")) continue;
            if (action->isEnabled() && action->isVisible()) commands << action;
        }
        for (QAction *tool : lwtest::windowPart<QToolBar>(*main, "tlbToolBoxObjects")->actions())
            if (tool->isEnabled()) commands << tool;
        for (QAction *button : lwtest::windowPart<QToolBar>(*main, "tlbProperties")->actions())
            if (button->isEnabled() && !button->data().toString().isEmpty()) commands << button;
        if (commands.isEmpty()) return;
        QAction *command = commands[pick(int(commands.size()))];
        const QString handler = command->property("handler").toString();
        // The file dialogs a command asks: a name in the folder of saved documents, a document
        // saved before.
        if (handler.startsWith(QLatin1String("FileSave")))
            files->queueSave(saved + QStringLiteral("/doc%1").arg(++savedCount), 1);
        if (handler == QLatin1String("FileOpen_Click") && !savedFiles.isEmpty()) {
            files->queueSelection(saved, QFileInfo(savedFiles[pick(savedFiles.size())]).fileName());
            files->queueOk();
        }
        note(QStringLiteral("command ") + command->objectName() + ' ' + handler + ' ' +
             command->data().toString());
        // A print moves the counters that count on after printing: a change no undo takes back.
        if (handler.contains(QLatin1String("Print"))) printedSinceCheckpoint = true;
        const QStringList before = QDir(saved).entryList({"*.lbw"}, QDir::Files);
        const qsizetype pdfsBefore = QDir(printed).entryList({"*.pdf"}, QDir::Files).size();
        command->trigger();
        QApplication::processEvents();
        for (const QString &name : QDir(saved).entryList({"*.lbw"}, QDir::Files))
            if (!before.contains(name) || handler.startsWith(QLatin1String("FileSave")))
                checkSavedFile(saved + '/' + name);
        if (QDir(printed).entryList({"*.pdf"}, QDir::Files).size() > pdfsBefore)
            printedToPdf = true;
    }

    QPoint randomPlace(const QWidget *canvas) {
        return {pick(std::max(1, canvas->width())), pick(std::max(1, canvas->height()))};
    }

    void dragOnCanvas() {
        frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
        if (!window) return;
        QWidget *canvas = window->editor().picDoc;
        const QPoint from = randomPlace(canvas), to = randomPlace(canvas);
        const Qt::KeyboardModifiers held = pick(5) == 0   ? Qt::ShiftModifier
                                           : pick(5) == 0 ? Qt::ControlModifier
                                                          : Qt::NoModifier;
        note(QStringLiteral("drag (%1,%2)-(%3,%4) %5 with tool %6")
                 .arg(from.x())
                 .arg(from.y())
                 .arg(to.x())
                 .arg(to.y())
                 .arg(int(held))
                 .arg(modShellState::currentTool()));
        QPointer<QWidget> alive = canvas;
        QTest::mousePress(canvas, Qt::LeftButton, held, from);
        for (int i = 1; i <= 3 && alive; ++i) QTest::mouseMove(canvas, from + (to - from) * i / 3);
        if (alive) QTest::mouseRelease(canvas, Qt::LeftButton, held, to);
        QApplication::processEvents();
    }

    void clickOnCanvas() {
        frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
        if (!window) return;
        QWidget *canvas = window->editor().picDoc;
        const QPoint at = randomPlace(canvas);
        const bool twice = pick(6) == 0;
        note(QStringLiteral("%1 (%2,%3)")
                 .arg(twice ? QStringLiteral("double click") : QStringLiteral("click"))
                 .arg(at.x())
                 .arg(at.y()));
        if (twice)
            QTest::mouseDClick(canvas, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(canvas, Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }

    void pressKeys() {
        frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
        if (!window) return;
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,    Qt::Key_Down,
                                       Qt::Key_Tab,  Qt::Key_Delete, Qt::Key_Escape};
        const Qt::Key key = keys[pick(std::size(keys))];
        const Qt::KeyboardModifiers held = pick(3) == 0   ? Qt::ShiftModifier
                                           : pick(4) == 0 ? Qt::ControlModifier
                                                          : Qt::NoModifier;
        const int times = 1 + pick(4);
        note(QStringLiteral("key %1 x%2 with %3").arg(int(key)).arg(times).arg(int(held)));
        window->editor().picDoc->setFocus();
        QPointer<QWidget> alive = window->editor().picDoc;
        for (int i = 0; i < times && alive; ++i) QTest::keyClick(alive, key, held);
        QApplication::processEvents();
    }

    void zoom() {
        QComboBox *box = lwtest::zoomBox(*main);
        if (!box || !box->isEnabled() || box->count() == 0) return;
        const int index = pick(box->count());
        note(QStringLiteral("zoom %1").arg(box->itemText(index)));
        box->setCurrentIndex(index);
        emit box->activated(index);
        QApplication::processEvents();
    }

    // A box of the property band given a typed value and left.
    void propertyBand() {
        QList<QLineEdit *> boxes;
        for (QLineEdit *box : main->propertyBand()->findChildren<QLineEdit *>())
            if (box->isVisible() && box->isEnabled() && !box->isReadOnly()) boxes << box;
        if (boxes.isEmpty()) return;
        QLineEdit *box = boxes[pick(int(boxes.size()))];
        const QString typed = kTyped[pick(std::size(kTyped))];
        note(QStringLiteral("band %1 \"%2\"").arg(box->objectName(), typed.left(20)));
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        typeWords(box, typed);
        QTest::keyClick(box, pick(2) ? Qt::Key_Return : Qt::Key_Tab);
        QApplication::processEvents();
    }

    void undoRedo() {
        const bool undo = pick(3) != 0;
        const int times = 1 + pick(5);
        note(QStringLiteral("%1 x%2").arg(undo ? "undo" : "redo").arg(times));
        QAction *entry = main->menuEntry(undo ? QStringLiteral("EditUndo") : "EditRedo");
        for (int i = 0; i < times && entry && entry->isEnabled(); ++i) {
            entry->trigger();
            QApplication::processEvents();
        }
    }

    // ---- what must hold -------------------------------------------------------------------------

    // The model of every open document is whole; "" when it is.
    QString modelFault() const {
        for (QMdiSubWindow *child : main->documentArea()->subWindowList()) {
            frmOUDoc *window = frmOUDoc::fromSubWindow(child);
            if (!window) continue;
            const auto layers = window->editor().getDocLayers();
            if (!layers) return QStringLiteral("a window without layers");
            const auto layer = layers->getCurrentLayer();
            if (!layer) return QStringLiteral("no current layer");
            const auto objects = layer->getObjects();
            const auto selection = window->editor().getSelectedObjects();
            if (!objects || !selection) return QStringLiteral("no object list");
            QSet<const clsObject *> inLayer, marked;
            for (int i = 1; i <= objects->getNumberOfObjects(); ++i) {
                const auto object = objects->getObjectItem(i);
                if (!object) return QStringLiteral("object %1 of the layer is missing").arg(i);
                inLayer.insert(object.get());
                if (object->isSelected()) marked.insert(object.get());
            }
            QSet<const clsObject *> chosen;
            for (int i = 1; i <= selection->getNumberOfObjects(); ++i) {
                const auto object = selection->getObjectItem(i);
                if (!object || !inLayer.contains(object.get()))
                    return QStringLiteral("selected object %1 is not in the current layer").arg(i);
                chosen.insert(object.get());
            }
            if (chosen != marked)
                return QStringLiteral("%1 objects selected, %2 marked selected")
                    .arg(chosen.size())
                    .arg(marked.size());
            const int active = objects->getActiveObjectIndex();
            if (active < 0 || active > objects->getNumberOfObjects())
                return QStringLiteral("active object %1 of %2")
                    .arg(active)
                    .arg(objects->getNumberOfObjects());
        }
        return {};
    }

    static bool drawnWysiwyg() {
        const auto preferences = modMisc::getPreferences();
        return !preferences || preferences->getUseWYSIWYG();
    }

    // Whether text was drawn WYSIWYG when the saved file's present bytes were written: the
    // files are looked at after every action, and the file a command saves when it is checked.
    void noteWrittenFiles() {
        for (const QString &name : QDir(saved).entryList({"*.lbw"}, QDir::Files))
            noteWritten(saved + '/' + name);
    }
    void noteWritten(const QString &path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return;
        const QByteArray bytes = file.readAll();
        auto at = writtenFiles.find(path);
        if (at == writtenFiles.end() || at->bytes != bytes)
            writtenFiles[path] = {bytes, drawnWysiwyg()};
    }

    // A saved file's text as it saves again once opened with Use WYSIWYG set as given.
    static QString writtenReadWith(const clsUnicodeData &data, bool wysiwyg) {
        const auto preferences = modMisc::getPreferences();
        if (!preferences) return {};
        const bool was = preferences->getUseWYSIWYG();
        preferences->setUseWYSIWYG(wysiwyg);
        clsLBWFile file, again;
        QString written;
        if (file.readObject(data.getOriginalData()) == 0) {
            auto document = file.getDocumentData();
            again.setDocumentData(document);
            written = again.writeObject();
        }
        preferences->setUseWYSIWYG(was);
        return written;
    }

    // A saved document opens again and saves to the same bytes, its thumbnail (the SNAPSHOT
    // block, drawn anew at each saving) too while text is drawn WYSIWYG, now as when the file was
    // written.
    void checkSavedFile(const QString &path) {
        if (!savedFiles.contains(path)) savedFiles << path;
        noteWritten(path);
        clsUnicodeData data;
        if (!data.readFromFile(path)) {
            ADD_FAILURE() << "cannot read " << path.toStdString() << '\n' << storyText();
            return;
        }
        clsLBWFile file;
        if (file.readObject(data.getOriginalData()) != 0) {
            ADD_FAILURE() << "cannot open " << path.toStdString() << '\n' << storyText();
            return;
        }
        ++figures.savedFiles;
        clsLBWFile again;
        auto document = file.getDocumentData();
        again.setDocumentData(document);
        // The rows a stacked symbol worked out when it was last drawn are left out (an automatic
        // row count reads back as none until the symbol is drawn again), and so the block sizes.
        const auto workedOut = [](QString text) {
            text.remove(QRegularExpression(
                QStringLiteral("<NumOfDataCodewordRows>\\d+</NumOfDataCodewordRows>")));
            text.replace(QRegularExpression(QStringLiteral("(<BLOCK ID=\\w+) SIZE=\\d+>")),
                         QStringLiteral("\\1>"));
            return text;
        };
        const QString written = workedOut(again.writeObject());
        const QString read = workedOut(data.getOriginalData());
        if (written != read) {
            // The blocks that differ, and where the first of them parts, with a little before.
            const auto blockOf = [](const QString &text, const QString &id) {
                const qsizetype at =
                    text.indexOf(QRegularExpression(QStringLiteral("<BLOCK ID=%1>").arg(id)));
                return at < 0 ? QString() : text.mid(at, text.indexOf("</BLOCK>", at) - at);
            };
            QStringList differing;
            const QRegularExpression block(QStringLiteral("<BLOCK ID=(\\w+)>"));
            for (auto it = block.globalMatch(read); it.hasNext();) {
                const QString id = it.next().captured(1);
                if (blockOf(read, id) != blockOf(written, id)) differing << id;
            }
            // Text drawn with the device's own measures (Use WYSIWYG off) can come out otherwise
            // in the thumbnail (design notes): counted; with WYSIWYG the thumbnail must agree.
            // A file written before the Preferences dialog turned Use WYSIWYG on or off has its
            // text measured the other way: its thumbnail is left out.
            const bool wysiwygThen = writtenFiles.value(path).wysiwyg, wysiwygNow = drawnWysiwyg();
            if (wysiwygThen != wysiwygNow) {
                if (differing.removeAll(QStringLiteral("SNAPSHOT")) > 0) ++figures.otherMeasures;
            } else if (!wysiwygNow && differing.removeAll(QStringLiteral("SNAPSHOT")) > 0) {
                ++figures.thumbnails;
            }
            // A text keeps the outline it was measured with until it is measured again, so a
            // document opened or edited before Use WYSIWYG was turned the other way and saved
            // after holds the other way's measures: its designs then read back as written with
            // the setting turned back.
            if (differing.contains(QStringLiteral("DESIGNS")) &&
                blockOf(workedOut(writtenReadWith(data, !wysiwygNow)), QStringLiteral("DESIGNS")) ==
                    blockOf(read, QStringLiteral("DESIGNS"))) {
                differing.removeAll(QStringLiteral("DESIGNS"));
                differing.removeAll(QStringLiteral("SNAPSHOT"));
                ++figures.otherMeasures;
            }
            if (differing.isEmpty()) return;
            if (qEnvironmentVariableIsSet("LW_SOAK_KEEP")) temp.setAutoRemove(false);
            // Where the first differing block parts, counted in the block: the blocks before it
            // (a thumbnail) may differ in length.
            const QString before = blockOf(read, differing.first());
            const QString after = blockOf(written, differing.first());
            qsizetype at = 0;
            while (at < before.size() && at < after.size() && before[at] == after[at]) ++at;
            const qsizetype from = std::max<qsizetype>(0, at - 200);
            ADD_FAILURE() << path.toStdString() << " saves to other bytes when opened again ("
                          << differing.join(' ').toStdString() << "), " << at
                          << " characters into its block:\n--- saved\n"
                          << before.mid(from, 400).toStdString() << "\n--- opened and saved\n"
                          << after.mid(from, 400).toStdString() << '\n'
                          << storyText();
        }
    }

    // The pages of a PDF, drawn by pdftoppm at 100 dots an inch.
    std::vector<QImage> pagesOf(const QString &pdf, const QString &folder) {
        QDir().mkpath(folder);
        QProcess draw;
        draw.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), pdf,
                    folder + QStringLiteral("/page")});
        std::vector<QImage> pages;
        if (!draw.waitForFinished(lwtest::kProgramWaitMs) || draw.exitCode() != 0) {
            ADD_FAILURE() << "pdftoppm cannot read " << pdf.toStdString() << ": "
                          << draw.readAllStandardError().toStdString() << '\n'
                          << storyText();
            return pages;
        }
        for (const QString &name :
             QDir(folder).entryList({QStringLiteral("page*.png")}, QDir::Files, QDir::Name))
            pages.push_back(QImage(folder + '/' + name).convertToFormat(QImage::Format_RGB32));
        QDir(folder).removeRecursively();
        return pages;
    }

    // Whether a saved document holds a date or a time object.
    static bool showsTheMomentOfPrinting(const QString &path) {
        clsUnicodeData data;
        if (!data.readFromFile(path)) return false;
        const QRegularExpression clock(QStringLiteral("<ObjectType>(%1|%2)</ObjectType>")
                                           .arg(int(ObjectType::Date))
                                           .arg(int(ObjectType::Time)));
        return data.getOriginalData().contains(clock);
    }

    // After a print to the PDF printer, at a few checkpoints: the active document saved as a user
    // saves it, printed by the designer with the Print dialog (and every dialog after it)
    // confirmed as it stands, and the saved file printed by lwprint. Both print with the same
    // engine and fonts, so their pages must be the same pixels. Documents that prompt at print
    // time (lwprint refuses them) or print more than a few pages are left out.
    void checkPrintedByLwprint() {
        frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
        if (!window || !window->document()) return;
        if (window->document()->getPagesToPrint() > 4) return;
        QAction *saveAs = main->menuEntry(QStringLiteral("FileSaveAs"));
        QAction *print = main->menuEntry(QStringLiteral("mnuPrint"));
        if (!saveAs || !saveAs->isEnabled() || !print || !print->isEnabled()) return;
        const QString path = saved + QStringLiteral("/printed%1").arg(++savedCount);
        note(QStringLiteral("lwprint check: saved as %1, printed").arg(path));
        files->queueSave(path, 1);
        saveAs->trigger();
        QApplication::processEvents();
        const QString file = path + QStringLiteral(".lbw");
        if (!QFileInfo::exists(file)) return;
        checkSavedFile(file);
        const QStringList before = QDir(printed).entryList({"*.pdf"}, QDir::Files);
        printedSinceCheckpoint = true;
        plainAnswers = true;
        print->trigger();
        QApplication::processEvents();
        plainAnswers = false;
        QStringList made = QDir(printed).entryList({"*.pdf"}, QDir::Files);
        for (const QString &name : before) made.removeAll(name);
        if (made.size() != 1) return; // nothing printed: no printer, no records, a refusal

        const QString out = temp.filePath(QStringLiteral("lwprint%1").arg(savedCount));
        QDir().mkpath(out);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LABELWRIGHT_HOME"), out + QStringLiteral("/home"));
        // lwprint reads its preferences from lbw.ini, and Use WYSIWYG among them decides how
        // text is measured and drawn: its own lbw.ini holds it as the designer holds it now. Not
        // a copy of the designer's file: each seed's designer starts from the default
        // preferences, not from the file the seeds before it left, so that file can say
        // otherwise.
        const QString preferences = out + QStringLiteral("/home/Data/") +
                                    QDir(modFilePaths::getDataFolder())
                                        .relativeFilePath(modFilePaths::getPreferencesFilePath());
        QDir().mkpath(QFileInfo(preferences).absolutePath());
        modInitializationFile::writeIniTokenValue(QStringLiteral("WYSIWYG"),
                                                  QStringLiteral("Use WYSIWYG"), drawnWysiwyg(),
                                                  IniBoolean, preferences);
        environment.insert(QStringLiteral("LABELWRIGHT_PDF_DIR"), out);
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        environment.remove(QStringLiteral("DISPLAY"));
        QProcess lwprint;
        lwprint.setProcessEnvironment(environment);
        lwprint.setProcessChannelMode(QProcess::MergedChannels);
        lwprint.start(modFilePaths::getApplicationFolder() + QStringLiteral("/lwprint"), {file});
        if (!lwprint.waitForFinished(lwtest::kProgramWaitMs)) {
            lwprint.kill();
            lwprint.waitForFinished();
            ADD_FAILURE() << "lwprint did not finish printing " << file.toStdString() << '\n'
                          << storyText();
            return;
        }
        const QString said = QString::fromLocal8Bit(lwprint.readAll());
        if (said.contains(QLatin1String("Prompt At Print-Time"))) return;
        // A date or a time on the label shows the moment of printing: the designer's clock stands
        // still in this run, lwprint's does not, so their pages cannot be the same.
        if (showsTheMomentOfPrinting(file)) return;
        ++figures.lwprintChecks;
        const QStringList pdfs = QDir(out).entryList({"*.pdf"}, QDir::Files);
        if (pdfs.size() != 1) {
            ADD_FAILURE() << "lwprint printed " << pdfs.size() << " PDF files of "
                          << file.toStdString() << ":\n"
                          << said.toStdString() << '\n'
                          << storyText();
            return;
        }
        const std::vector<QImage> designer =
            pagesOf(printed + '/' + made.first(), out + QStringLiteral("/designer"));
        const std::vector<QImage> console =
            pagesOf(out + '/' + pdfs.first(), out + QStringLiteral("/lwprint"));
        if (designer.size() != console.size()) {
            ADD_FAILURE() << "the designer printed " << designer.size() << " pages of "
                          << file.toStdString() << ", lwprint " << console.size() << '\n'
                          << storyText();
            return;
        }
        for (size_t i = 0; i < designer.size(); ++i)
            if (designer[i] != console[i]) {
                designer[i].save(out + QStringLiteral("/designer-page%1.png").arg(i + 1));
                console[i].save(out + QStringLiteral("/lwprint-page%1.png").arg(i + 1));
                if (qEnvironmentVariableIsSet("LW_SOAK_KEEP")) temp.setAutoRemove(false);
                ADD_FAILURE() << "page " << i + 1 << " of " << file.toStdString()
                              << " differs printed by lwprint (" << out.toStdString() << ")\n"
                              << storyText();
                return;
            }
    }

    // Undo back to the checkpoint's text and redo to the text of now, when the history
    // still leads there: never undone below the checkpoint since (new steps would have replaced
    // the ones after it), never as deep as the undo levels (the oldest steps went), nothing
    // printed since (a print moves the counters that count on after printing).
    void checkUndoRedo(const QPointer<QMdiSubWindow> &child, const QString &startText,
                       int startDepth, int lowestDepth, int highestDepth, int startLevels) {
        if (!child || lowestDepth < startDepth || printedSinceCheckpoint) return;
        if (highestDepth >= std::min(startLevels, modDefaults::getDefaultUndoRedoLevel())) return;
        frmOUDoc *window = frmOUDoc::fromSubWindow(child);
        if (!window || window != modDocumentManagement::activeDocumentWindow() ||
            !window->document())
            return;
        const auto document = window->document();
        const auto history = document->getDocumentHistory();
        const int steps = history->getBackwardHistoryCount() - startDepth;
        if (steps < 0) return; // the history was cut, saved over or its oldest steps dropped
        const QString endText = historyTextOf(document);
        ++figures.checkpoints;
        note(QStringLiteral("checkpoint: %1 steps back and forth").arg(steps));
        QAction *undo = main->menuEntry(QStringLiteral("EditUndo"));
        QAction *redo = main->menuEntry(QStringLiteral("EditRedo"));
        for (int i = 0; i < steps; ++i) undo->trigger();
        QApplication::processEvents();
        EXPECT_EQ(whereTheyPart(withHistoryOf(endText, startText), historyTextOf(document)), "")
            << "undo to the checkpoint before\n"
            << storyText();
        for (int i = 0; i < steps; ++i) redo->trigger();
        QApplication::processEvents();
        EXPECT_EQ(whereTheyPart(endText, historyTextOf(document)), "") << "redo to the end\n"
                                                                       << storyText();
    }

    // A print that runs long (a million copies typed) is stopped as a user stops it: Stop in its
    // progress window, Yes to the question.
    void stopLongPrints() {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() != QLatin1String("frmPrintProgress") || !top->isVisible())
                continue;
            for (QAbstractButton *stop : top->findChildren<QAbstractButton *>())
                if (stop->objectName().startsWith(QLatin1String("cmdStop")) && stop->isVisible() &&
                    stop->isEnabled()) {
                    note(QStringLiteral("  stopped a long print"));
                    messages->queueAnswer(ui::IDYES);
                    stop->click();
                    return;
                }
        }
    }

    void play(uint32_t runSeed, int actions) {
        seed = runSeed;
        rng.seed(seed);
        story.clear();
        closeDocuments();
        openWindow(doctest::makeSampleLabel());
        QTimer longPrints;
        longPrints.setInterval(15000);
        QObject::connect(&longPrints, &QTimer::timeout, [this] { stopLongPrints(); });
        Watchdog guard;
        watchdog = &guard;
        guard.tell(QStringLiteral("seed %1 (replay: LW_SOAK_SEEDS=%1 and LW_SOAK_ACTIONS as far "
                                  "as the last number below):")
                       .arg(seed));
        QPointer<QMdiSubWindow> checkpointWindow;
        QString checkpointText;
        int checkpointDepth = 0, lowestDepth = 0, highestDepth = 0, startLevels = 0;
        const auto depthOf = [](const QPointer<QMdiSubWindow> &child) {
            frmOUDoc *window = child ? frmOUDoc::fromSubWindow(child) : nullptr;
            const auto document = window ? window->document() : nullptr;
            return document ? document->getDocumentHistory()->getBackwardHistoryCount() : -1;
        };
        for (int n = 1; n <= actions && !HasFailure(); ++n) {
            if (n % 8 == 1) {
                if (checkpointWindow)
                    checkUndoRedo(checkpointWindow, checkpointText, checkpointDepth, lowestDepth,
                                  highestDepth, startLevels);
                checkpointWindow = nullptr;
                printedSinceCheckpoint = false;
                frmOUDoc *window = modDocumentManagement::activeDocumentWindow();
                if (window && window->document()) {
                    checkpointWindow = window->subWindow();
                    checkpointText = historyTextOf(window->document());
                    checkpointDepth = lowestDepth = highestDepth = depthOf(checkpointWindow);
                    startLevels = modDefaults::getDefaultUndoRedoLevel();
                }
            }
            note(QStringLiteral("%1.").arg(n));
            ++figures.actions;
            guard.arm();
            longPrints.start();
            switch (pick(12)) {
            case 0:
            case 1:
            case 2:
                runCommand();
                break;
            case 3:
            case 4:
            case 5:
                dragOnCanvas();
                break;
            case 6:
                clickOnCanvas();
                break;
            case 7:
                pressKeys();
                break;
            case 8:
                zoom();
                break;
            case 9:
                propertyBand();
                break;
            case 10:
                undoRedo();
                break;
            default:
                if (main->documentArea()->subWindowList().isEmpty() || pick(4) == 0) {
                    note(QStringLiteral("another document"));
                    openWindow(doctest::makeSampleLabel());
                } else {
                    runCommand();
                }
                break;
            }
            if (printedToPdf && n >= nextLwprintCheck) {
                checkPrintedByLwprint();
                nextLwprintCheck = n + kActionsBetweenLwprintChecks;
            }
            printedToPdf = false;
            noteWrittenFiles();
            guard.disarm();
            longPrints.stop();
            if (checkpointWindow) {
                lowestDepth = std::min(lowestDepth, depthOf(checkpointWindow));
                highestDepth = std::max(highestDepth, depthOf(checkpointWindow));
            }
            if (!main->isVisible()) {
                ADD_FAILURE() << "the main window went away\n" << storyText();
                break;
            }
            const QString fault = modelFault();
            if (!fault.isEmpty()) ADD_FAILURE() << fault.toStdString() << '\n' << storyText();
        }
        // The checkpoint of the last actions is checked too, so that a replay to the last action
        // told meets the check that failed after it.
        if (checkpointWindow && !HasFailure())
            checkUndoRedo(checkpointWindow, checkpointText, checkpointDepth, lowestDepth,
                          highestDepth, startLevels);
        watchdog = nullptr;
        closeDocuments();
    }

    // What a run did, for its summary.
    struct Figures {
        int actions = 0, dialogs = 0, confirmed = 0, checkpoints = 0, savedFiles = 0;
        int thumbnails = 0;    // saved documents whose thumbnail came out otherwise (WYSIWYG off)
        int otherMeasures = 0; // ... written or measured while Use WYSIWYG was set the other way
        int lwprintChecks = 0; // designer prints compared with lwprint's
    } figures;
    // Comparing a print with lwprint's takes seconds: at most once in so many actions.
    static constexpr int kActionsBetweenLwprintChecks = 100;
    int nextLwprintCheck = 1;
    bool printedToPdf = false, plainAnswers = false;
    Watchdog *watchdog = nullptr;
    bool printedSinceCheckpoint = false;
    std::mt19937 rng;
    uint32_t seed = 0;
    QStringList story;
    QString printed, saved;
    int savedCount = 0;
    QStringList savedFiles;
    struct Written {
        QByteArray bytes;
        bool wysiwyg = true;
    };
    QHash<QString, Written> writtenFiles; // the saved files as last written
};

// Each seed in a designer of its own, as a user's session starts afresh.
TEST_P(Soak, RandomUserActionsKeepTheModelWholeAndUndoRedoAndSavingExact) {
    play(GetParam(), soakActions());
    std::printf("soak: seed %u, %d actions, %d dialogs (%d confirmed), %d undo and redo "
                "checkpoints, %d saved documents opened again (%d with another thumbnail, %d more "
                "written or measured while Use WYSIWYG was set the other way), %d prints compared "
                "with lwprint's\n",
                GetParam(), figures.actions, figures.dialogs, figures.confirmed,
                figures.checkpoints, figures.savedFiles, figures.thumbnails, figures.otherMeasures,
                figures.lwprintChecks);
    // The run did what it is for.
    EXPECT_GT(figures.dialogs, 0);
    EXPECT_GT(figures.confirmed, 0);
    EXPECT_GT(figures.checkpoints, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Soak, testing::ValuesIn(soakSeeds()));
} // namespace
