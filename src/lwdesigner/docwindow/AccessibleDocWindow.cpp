// The document window as screen readers and AT-SPI tools reach it: a document named as its
// window is titled, holding the canvas (and the rulers) as canvases. The canvas holds the objects
// of the current layer, each named by its kind and what it shows ("Text: Grüße", "Barcode CODE
// 128: ABC-123"), placed where it is drawn, selected as it is on the label; while the canvas has
// the focus the object the keyboard is on (the highlighted one, else the active one of the
// selection) is focused. An object's description says where it lies on the label and its size, in
// the document's unit. After the user acts on the canvas the changes are sent: a selected state
// that changed, the object the keyboard newly is on, a description that changed with a move or a
// resize, a name that changed with an edit.
#include "DocPicture.h"
#include "DocumentEditor.h"
#include "document/clsDocument.h"

#include "barcode/object/clsBarcode.h"
#include "barcode/object/clsBarcode2d.h"
#include "document/ObjectType.h"
#include "document/clsCollObj.h"
#include "document/clsObject.h"
#include "foundation/modMeasurements.h"
#include "graphics/clsBoundingBox.h"
#include "objects/clsText.h"
#include "objects/clsTextVariableObject.h"
#include "text/modL10.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>
#include <utility>

namespace {
class AccessibleDocWindow : public QAccessibleWidget {
public:
    explicit AccessibleDocWindow(QWidget *window)
        : QAccessibleWidget(window, QAccessible::Document) {}
    QString text(QAccessible::Text t) const override {
        QString text = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && text.isEmpty()) {
            const QWidget *frame = widget()->parentWidget();
            text = qobject_cast<const QMdiSubWindow *>(frame) ? frame->windowTitle()
                                                              : widget()->windowTitle();
        }
        return text;
    }
};

// The kind of a label object as its user calls it (an English key of the store).
QString kindOf(const clsObject &object) {
    switch (object.getObjectType()) {
    case ObjectType::Line:
        return QStringLiteral("Line");
    case ObjectType::Rectangle:
    case ObjectType::RectangleAlias:
        return QStringLiteral("Rectangle");
    case ObjectType::Ellipse:
        return QStringLiteral("Ellipse");
    case ObjectType::Image:
        return QStringLiteral("Image");
    case ObjectType::Text:
        return QStringLiteral("Text");
    case ObjectType::Counter:
        return QStringLiteral("Counter");
    case ObjectType::Barcode:
        return QStringLiteral("Barcode");
    case ObjectType::DatabaseText:
        return QStringLiteral("Database Text");
    case ObjectType::DatabasePicture:
        return QStringLiteral("Database Picture");
    case ObjectType::PromptedText:
        return QStringLiteral("Prompted Text");
    case ObjectType::ObjectGroup:
        return QStringLiteral("Group");
    case ObjectType::Date:
        return QStringLiteral("Date");
    case ObjectType::Time:
        return QStringLiteral("Time");
    case ObjectType::PromptedPicture:
        return QStringLiteral("Prompted Picture");
    case ObjectType::Barcode2d:
        return QStringLiteral("2D Barcode");
    default:
        return QStringLiteral("Object");
    }
}

// "Kind: what it shows", the symbology after a barcode's kind.
QString objectName(const clsObject &object) {
    QString kind = modL10::localizeString(kindOf(object));
    QString shows;
    const auto data = object.getObjectData();
    if (const auto *text = dynamic_cast<const clsText *>(data.get())) {
        shows = text->getTextStr();
    } else if (const auto *variable = dynamic_cast<const clsTextVariableObject *>(data.get())) {
        // What the canvas shows of a date, a counter, a database or prompted text.
        shows = variable->getTextProperties().getTextStr();
    } else if (const auto *barcode = dynamic_cast<const clsBarcode *>(data.get())) {
        kind += QLatin1Char(' ') + barcode->getBarcodeIdentifier();
        shows = barcode->getStaticData();
    } else if (const auto *symbol = dynamic_cast<const clsBarcode2d *>(data.get())) {
        kind += QLatin1Char(' ') + symbol->getBarcodeIdentifier();
        shows = symbol->getStaticData();
    }
    shows = shows.simplified();
    if (shows.isEmpty()) return kind.trimmed();
    // The language's pattern, filled at once: what the object shows is the user's and may hold
    // anything, "{%s}" too.
    const QString pattern = modL10::localizeText(QStringLiteral("{%s}: {%s}"), QStringLiteral("%1"),
                                                 QStringLiteral("%2"));
    return pattern.arg(kind.trimmed(), shows);
}

class AccessibleCanvas;

// One object of the current layer, known by its holder; invalid once the holder is gone.
class AccessibleCanvasObject : public QAccessibleInterface {
public:
    AccessibleCanvasObject(AccessibleCanvas *canvas, const std::shared_ptr<clsObject> &object)
        : m_canvas(canvas), m_object(object) {}

    std::shared_ptr<clsObject> labelObject() const { return m_object.lock(); }
    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override;

    // What was last sent of the object.
    bool sentSelected = false;
    bool sentFocused = false;
    QString sentPlace;
    QString sentName;

private:
    AccessibleCanvas *m_canvas;
    std::weak_ptr<clsObject> m_object;
};

class AccessibleCanvas : public QAccessibleWidget {
public:
    explicit AccessibleCanvas(DocPicture *canvas)
        : QAccessibleWidget(canvas, QAccessible::Canvas) {}
    ~AccessibleCanvas() override {
        for (auto &[holder, child] : m_children) forget(child);
    }
    DocPicture *canvas() const { return static_cast<DocPicture *>(object()); }
    // The document window whose canvas it is; none for a ruler.
    DocumentEditor *document() const {
        CanvasOwner *owner = canvas()->owner();
        DocumentEditor *editor = owner ? &owner->editor() : nullptr;
        return editor && editor->picDoc == canvas() ? editor : nullptr;
    }

    // The objects of the current layer, in their order.
    std::vector<std::shared_ptr<clsObject>> objects() const {
        std::vector<std::shared_ptr<clsObject>> list;
        DocumentEditor *doc = document();
        const auto collection = doc ? doc->currentObjects() : nullptr;
        if (!collection) return list;
        for (int32_t i = 1; i <= collection->getNumberOfObjects(); ++i)
            if (auto object = collection->getObjectItem(i)) list.push_back(object);
        return list;
    }
    std::shared_ptr<clsObject> activeObject() const {
        DocumentEditor *doc = document();
        const auto collection = doc ? doc->currentObjects() : nullptr;
        if (!collection) return nullptr;
        const int32_t active = collection->getActiveObjectIndex();
        return active > 0 ? collection->getObjectItem(active) : nullptr;
    }

    int childCount() const override { return int(objects().size()); }
    QAccessibleInterface *child(int index) const override {
        const auto list = objects();
        if (index < 0 || size_t(index) >= list.size()) return nullptr;
        return interfaceFor(list[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface *child) const override {
        const auto *item = dynamic_cast<const AccessibleCanvasObject *>(child);
        const auto object = item ? item->labelObject() : nullptr;
        const auto list = objects();
        for (size_t i = 0; object && i < list.size(); ++i)
            if (list[i] == object) return int(i);
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override {
        const auto list = objects();
        // The topmost object drawn there.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            QAccessibleInterface *face = interfaceFor(*it);
            if (face->rect().contains(x, y)) return face;
        }
        return nullptr;
    }
    // The object the keyboard is on: the one highlighted (N and P move the highlight), else the
    // active one of the selection.
    std::shared_ptr<clsObject> keyboardObject() const {
        const auto list = objects();
        for (const auto &object : list)
            if (object->isHightlighted()) return object;
        const auto active = activeObject();
        return active && active->isSelected() ? active : nullptr;
    }
    QAccessibleInterface *focusChild() const override {
        if (!canvas()->hasFocus()) return nullptr;
        const auto object = keyboardObject();
        return object ? interfaceFor(object) : nullptr;
    }

    // Where the object is drawn on the screen: its box on the canvas's scale.
    QRect screenRect(const clsObject &object) const {
        const auto box = object.getBoundingBox();
        if (!box) return {};
        const QPointF topLeft = canvas()->fromScale(QPointF(box->getXMin(), box->getYMin()));
        const QPointF bottomRight = canvas()->fromScale(QPointF(box->getXMax(), box->getYMax()));
        const QRect local = QRectF(topLeft, bottomRight).normalized().toAlignedRect();
        return QRect(canvas()->mapToGlobal(local.topLeft()), local.size());
    }
    // Where the object lies on the label and how large it is, in the document's unit with the
    // user's decimal separator.
    QString place(const clsObject &object) const {
        const auto box = object.getBoundingBox();
        DocumentEditor *doc = document();
        if (!box || !doc || !doc->document()) return {};
        const int32_t unit = doc->document()->getDocumentSettings()->getDisplayUnit();
        const QString abbreviation = modMeasurements::getUnitAbbreviation(unit);
        const auto length = [&](int32_t mils) {
            return QLocale().toString(modMeasurements::convertFromMils(mils, unit), 'f', 2) +
                   QLatin1Char(' ') + abbreviation;
        };
        return modL10::localizeString(
            QStringLiteral("Left {%s}, top {%s}, width {%s}, height {%s}"),
            {length(box->getXMin()), length(box->getYMin()),
             length(box->getXMax() - box->getXMin()), length(box->getYMax() - box->getYMin())});
    }

    // The focus given to the object the keyboard is on, as the canvas takes the keyboard; false
    // when it is on none (the canvas's own focus then stands).
    bool focusKeyboardObject() {
        const auto object = canvas()->hasFocus() ? keyboardObject() : nullptr;
        if (!object) return false;
        auto *face = static_cast<AccessibleCanvasObject *>(interfaceFor(object));
        face->sentFocused = true;
        QAccessibleEvent event(face, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
        return true;
    }

    // Sends what changed since it was last sent: selected states, the focused object, places.
    void announceChanges() {
        const auto list = objects();
        const auto keyboard = canvas()->hasFocus() ? keyboardObject() : nullptr;
        // The keyboard left the object it was on for the canvas itself (Esc, a deletion): the
        // canvas has the focus again.
        bool objectHadFocus = false;
        for (const auto &[holder, child] : m_children) objectHadFocus |= child->sentFocused;
        if (canvas()->hasFocus() && !keyboard && objectHadFocus) {
            for (const auto &[holder, child] : m_children) child->sentFocused = false;
            QAccessibleEvent event(canvas(), QAccessible::Focus);
            QAccessible::updateAccessibility(&event);
        }
        // Objects gone from the layer are forgotten.
        for (auto it = m_children.begin(); it != m_children.end();) {
            if (!it->second->labelObject() ||
                std::find(list.begin(), list.end(), it->second->labelObject()) == list.end()) {
                forget(it->second);
                it = m_children.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto &object : list) {
            auto *face = static_cast<AccessibleCanvasObject *>(interfaceFor(object));
            const bool selected = object->isSelected();
            if (face->sentSelected != selected) {
                face->sentSelected = selected;
                QAccessibleEvent event(face, QAccessible::Selection);
                QAccessible::updateAccessibility(&event);
            }
            const bool hasFocus = object == keyboard;
            if (hasFocus && !face->sentFocused) {
                QAccessibleEvent event(face, QAccessible::Focus);
                QAccessible::updateAccessibility(&event);
            }
            face->sentFocused = hasFocus;
            // A reader keeps the names it was told until it is told of a change.
            const QString name = objectName(*object);
            if (face->sentName != name) {
                face->sentName = name;
                QAccessibleEvent event(face, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
            }
            const QString where = place(*object);
            if (face->sentPlace != where) {
                const bool moved = !face->sentPlace.isEmpty();
                face->sentPlace = where;
                if (moved) {
                    QAccessibleEvent event(face, QAccessible::DescriptionChanged);
                    QAccessible::updateAccessibility(&event);
                }
            }
        }
    }

private:
    static void forget(AccessibleCanvasObject *child) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(child));
    }
    QAccessibleInterface *interfaceFor(const std::shared_ptr<clsObject> &object) const {
        auto found = m_children.find(object.get());
        if (found != m_children.end() && found->second->labelObject() == object)
            return found->second;
        if (found != m_children.end()) {
            forget(found->second);
            m_children.erase(found);
        }
        auto *face = new AccessibleCanvasObject(const_cast<AccessibleCanvas *>(this), object);
        face->sentSelected = object->isSelected();
        face->sentPlace = place(*object);
        face->sentName = objectName(*object);
        QAccessible::registerAccessibleInterface(face);
        m_children.emplace(object.get(), face);
        return face;
    }
    mutable std::map<const clsObject *, AccessibleCanvasObject *> m_children;
};

bool AccessibleCanvasObject::isValid() const {
    return m_object.lock() != nullptr;
}
QWindow *AccessibleCanvasObject::window() const {
    return m_canvas->QAccessibleWidget::window();
}
QAccessibleInterface *AccessibleCanvasObject::parent() const {
    return m_canvas;
}
QString AccessibleCanvasObject::text(QAccessible::Text t) const {
    const auto object = labelObject();
    if (!object) return {};
    if (t == QAccessible::Name) return objectName(*object);
    if (t == QAccessible::Description) return m_canvas->place(*object);
    return {};
}
QRect AccessibleCanvasObject::rect() const {
    const auto object = labelObject();
    return object ? m_canvas->screenRect(*object) : QRect();
}
QAccessible::State AccessibleCanvasObject::state() const {
    QAccessible::State s;
    const auto object = labelObject();
    if (!object) {
        s.invisible = true;
        return s;
    }
    s.selectable = true;
    s.selected = object->isSelected();
    s.focusable = true;
    s.focused = m_canvas->focusChild() == this;
    s.hotTracked = object->isHightlighted();
    const QRect shown(m_canvas->canvas()->mapToGlobal(QPoint(0, 0)), m_canvas->canvas()->size());
    s.offscreen = !shown.intersects(rect());
    s.invisible = !m_canvas->canvas()->isVisible();
    return s;
}

// The canvas taking the keyboard is told as one focus: that of the object the keyboard is on, when
// there is one, else the canvas's own. The toolkit tells the focus of the widget itself right after
// the widget's focus-in event, so that event arms a one-time handler of the toolkit's accessibility
// updates that tells the object's focus in place of the canvas's; every other update goes on as it
// came. Unless consumed, the handler is taken away at the next turn of the event loop; the handler
// it stood in front of (the program's own) then takes the updates again and sends those it lets by.
QPointer<DocPicture> g_canvasTakingFocus;
QAccessible::UpdateHandler g_handlerBehind = nullptr;

void tellCanvasFocus(QAccessibleEvent *event) {
    QAccessible::installUpdateHandler(g_handlerBehind);
    const QPointer<DocPicture> canvas = std::exchange(g_canvasTakingFocus, nullptr);
    if (event->type() == QAccessible::Focus && canvas && event->object() == canvas.data() &&
        event->child() < 0)
        if (auto *face = dynamic_cast<AccessibleCanvas *>(
                QAccessible::queryAccessibleInterface(canvas.data())))
            if (face->focusKeyboardObject()) return;
    if (event->type() == QAccessible::TableModelChanged) {
        // The table has taken this change already: sent again it would be counted twice. The
        // reader is told that the table changed as a whole instead.
        if (event->object()) {
            QAccessibleTableModelChangeEvent reset(event->object(),
                                                   QAccessibleTableModelChangeEvent::ModelReset);
            QAccessible::updateAccessibility(&reset);
        }
        return;
    }
    QAccessible::updateAccessibility(event);
}

QAccessibleInterface *docWindowFactory(const QString &className, QObject *object) {
    if (!object || !object->isWidgetType()) return nullptr;
    // The rulers are canvases without children.
    if (className == QLatin1String("DocPicture"))
        return new AccessibleCanvas(static_cast<DocPicture *>(object));
    if (className == QLatin1String("frmOUDoc"))
        return new AccessibleDocWindow(static_cast<QWidget *>(object));
    return nullptr;
}
} // namespace

void installDocWindowAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(docWindowFactory);
        return true;
    }();
    (void)installed;
}

void tellCanvasTakingFocus(DocPicture *canvas) {
    if (!canvas || !QAccessible::isActive() || !canvas->hasFocus()) return;
    auto *face = dynamic_cast<AccessibleCanvas *>(QAccessible::queryAccessibleInterface(canvas));
    if (!face || !face->keyboardObject()) return;
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(tellCanvasFocus);
    if (previous != tellCanvasFocus) g_handlerBehind = previous;
    g_canvasTakingFocus = canvas;
    QTimer::singleShot(0, [] {
        if (!g_canvasTakingFocus) return;
        g_canvasTakingFocus = nullptr;
        QAccessible::installUpdateHandler(g_handlerBehind);
    });
}

void announceCanvasChanges(DocPicture *canvas) {
    if (!canvas || !QAccessible::isActive()) return;
    if (auto *face =
            dynamic_cast<AccessibleCanvas *>(QAccessible::queryAccessibleInterface(canvas)))
        face->announceChanges();
}
