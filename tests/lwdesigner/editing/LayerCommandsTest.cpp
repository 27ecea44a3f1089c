// The layer commands of the layers window: add, delete and the four moves of the current layer,
// each one undo record that Undo and Redo take back and make again byte for byte; refused
// changes record nothing.
#include "EditingTestSupport.h"

#include "lwdesigner/editing/modLayerArrangement.h"
#include "lwdesigner/editing/modLayerManagement.h"

using namespace edittest;

namespace {
class LayerCommands : public EditingFixture {
protected:
    // Five layers, top first, each named and holding one rectangle at its own place; the third
    // is current and its rectangle selected.
    void makeFiveLayers() {
        auto layers = window->editor().getDocLayers();
        while (layers->getNumberOfLayers() > 1) layers->removeLayer(1);
        layers->getCurrentLayer()->setLayerName(QStringLiteral("E"));
        for (const char *name : {"D", "C", "B", "A"}) {
            auto layer = std::make_shared<clsLayer>();
            layer->setLayerName(QString::fromLatin1(name));
            layers->addLayerAtPosition(1, layer);
        }
        for (int32_t i = 1; i <= 5; ++i) {
            layers->setCurrentLayerIndex(i);
            addRectangle(100 * i, 100, 50, 50)->setSelected(i == 3);
        }
        layers->setCurrentLayerIndex(3);
        history()->assignObject(clsEditHistory());
    }
    QString names() const {
        const auto layers = window->editor().getDocLayers();
        QStringList list;
        for (int32_t i = 1; i <= layers->getNumberOfLayers(); ++i) {
            const auto layer = layers->getLayerItem(i);
            QString name =
                layer->getLayerName().isEmpty() ? QStringLiteral("?") : layer->getLayerName();
            if (i == layers->getCurrentLayerIndex()) name += '*';
            list << name;
        }
        return list.join(' ');
    }
    bool anySelected() const {
        const auto layers = window->editor().getDocLayers();
        for (int32_t i = 1; i <= layers->getNumberOfLayers(); ++i)
            if (layers->getLayerItem(i)->getObjects()->getSelection()->getNumberOfObjects() > 0)
                return true;
        return false;
    }
    void menu(const char *entry) {
        ASSERT_TRUE(modCommands::runHandler(QString::fromLatin1(entry) + "_Click")) << entry;
    }
};
} // namespace

TEST_F(LayerCommands, EachCommandRecordsOnceAndUndoAndRedoGiveTheDocumentBack) {
    struct Case {
        const char *name;
        void (*command)(DocumentEditor *);
        int32_t type;
        const char *layers; // afterwards, top first, * the current one
    };
    const Case kCases[] = {
        {"Add", [](DocumentEditor *w) { modLayerManagement::addLayer(w); }, 1,
         "A B Layer 1* C D E"},
        // The layers window deletes the current layer only.
        {"Delete the current", [](DocumentEditor *w) { modLayerManagement::deleteLayer(w, 3); }, 2,
         "A B D* E"},
        {"Raise", modLayerArrangement::raiseLayer, 4, "A C* B D E"},
        {"Lower", modLayerArrangement::lowerLayer, 4, "A B D C* E"},
        {"Bring to the top", modLayerArrangement::bringLayerToTop, 4, "C* A B D E"},
        {"Send to the bottom", modLayerArrangement::sendLayerToBottom, 4, "A B D E C*"},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        makeFiveLayers();
        const QString before = saved();
        markCanvas();
        c.command(frmOUDoc::editorOf(window));
        EXPECT_EQ(names().toStdString(), c.layers);
        EXPECT_FALSE(anySelected()) << "the selection is cleared first";
        EXPECT_EQ(history()->getBackwardHistoryCount(), 1);
        EXPECT_EQ(history()->getPreviousOperationType(), c.type);
        // Adding an empty layer changes no pixel; the others repaint the whole canvas.
        EXPECT_STREQ(toString(repainted()), c.type == 1 ? "none" : "whole");
        const QString after = saved();
        menu("EditUndo");
        EXPECT_EQ(saved(), before);
        menu("EditRedo");
        EXPECT_EQ(saved(), after);
    }
}

TEST_F(LayerCommands, DeletingTheLastLayerWhileCurrentMakesTheFirstCurrent) {
    makeFiveLayers();
    window->editor().getDocLayers()->setCurrentLayerIndex(5);
    modLayerManagement::deleteLayer(frmOUDoc::editorOf(window), 5);
    EXPECT_EQ(names(), "A* B C D");
    menu("EditUndo");
    EXPECT_EQ(names().left(9), "A B C D E");
    EXPECT_EQ(window->editor().getDocLayers()->getLayerItem(5)->getObjects()->getNumberOfObjects(),
              1);
}

TEST_F(LayerCommands, MovesThatCannotBeMadeRecordNothing) {
    makeFiveLayers();
    window->editor().getDocLayers()->setCurrentLayerIndex(1);
    modLayerArrangement::raiseLayer(frmOUDoc::editorOf(window));
    modLayerArrangement::bringLayerToTop(frmOUDoc::editorOf(window));
    window->editor().getDocLayers()->setCurrentLayerIndex(5);
    modLayerArrangement::lowerLayer(frmOUDoc::editorOf(window));
    modLayerArrangement::sendLayerToBottom(frmOUDoc::editorOf(window));
    EXPECT_EQ(names(), "A B C D E*");
    EXPECT_EQ(history()->getBackwardHistoryCount(), 0);
    // A side of one layer: no move and no deletion.
    auto layers = window->editor().getDocLayers();
    while (layers->getNumberOfLayers() > 1) layers->removeLayer(1);
    modLayerArrangement::raiseLayer(frmOUDoc::editorOf(window));
    modLayerArrangement::lowerLayer(frmOUDoc::editorOf(window));
    modLayerManagement::deleteLayer(frmOUDoc::editorOf(window), 1);
    EXPECT_EQ(layers->getNumberOfLayers(), 1);
    EXPECT_EQ(history()->getBackwardHistoryCount(), 0);
}

TEST_F(LayerCommands, AnAdditionOrDeletionTheListRefusesLeavesNoRecordToUndo) {
    makeFiveLayers();
    // No current layer: the list takes no layer before position 0.
    window->editor().getDocLayers()->setCurrentLayer(nullptr);
    modLayerManagement::addLayer(frmOUDoc::editorOf(window));
    // No layer at position 9.
    modLayerManagement::deleteLayer(frmOUDoc::editorOf(window), 9);
    EXPECT_EQ(window->editor().getDocLayers()->getNumberOfLayers(), 5);
    EXPECT_EQ(history()->getBackwardHistoryCount(), 0);
    const QString before = saved();
    menu("EditUndo");
    EXPECT_EQ(saved(), before);
}
