/*
 * Edits the font of a whole text through a hidden rich-text box. A fill loads the text's RTF into
 * the box, selects everything and shows what the selection has on the pickers, the toolbar and the
 * sample. Each user choice goes to the box's selection at once and the sample is redrawn from it.
 * The text object itself changes only in readValuesFromUI, which applies the controls once more
 * and stores the box's RTF. An event lock keeps the pickers' own signals from acting as user
 * choices during a fill.
 */
#include "ucFontProperties.h"

#include "foundation/clsEventLock.h"
#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "graphics/modColor.h"
#include "lwdesigner/controls/modDialogsColors.h"
#include "objects/clsText.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/uiwidgets/modIcons.h"
#include "text/widgets/modL10Forms.h"

#include <QAction>
#include <QActionGroup>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

namespace {
// What the hidden box holds before the first fill; nothing reads the placeholder.
const char *const kDesignTimeRTF = "{\\rtf1\\ansi\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss "
                                   "Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs17 #AUTOTEXT#}";

struct ButtonInfo {
    const char *key;
    const char *toolTip;
};
// The one source for the toolbar: the keys, the order of the buttons and the tooltips come from
// here. Code below looks buttons up by these keys and uses the result unchecked, so a key changed
// here must change there too.
constexpr ButtonInfo kButtons[] = {
    {"BOLD", "Bold"},
    {"ITALIC", "Italic"},
    {"UNDERLINE", "Underline"},
    {"ALIGN LEFT", "Align Left"},
    {"ALIGN CENTER", "Align Center"},
    {"ALIGN RIGHT", "Align Right"},
};
} // namespace

const QStringList &ucFontProperties::toolbarKeys() {
    static const QStringList keys = [] {
        QStringList list;
        for (const auto &button : kButtons) list << QString::fromLatin1(button.key);
        return list;
    }();
    return keys;
}

ucFontProperties::ucFontProperties(QWidget *parent) : QWidget(parent) {
    ui.setupUi(this);
    ui.lblFontName->setBuddy(ui.ucFontName1);
    ui.lblFontSize->setBuddy(ui.ucFontSize1);
    ui.picFontColor->setAccessibleName(ui.picFontColor->toolTip());
    ui.picFontColor->installEventFilter(this);
    ui.picFontColor->setCursor(Qt::PointingHandCursor);
    ui.lblfontPreview->setProperty("Tag", QStringLiteral("DNT"));
    ui.lblfontPreview->setAccessibleName(ui.lblfontPreview->toolTip());
    ui.tlbFont->setAccessibleName(QStringLiteral("Font Style"));
    auto *alignGroup = new QActionGroup(this);
    // Pressing one alignment releases the other two, so showSelectionOnToolbar need only set the
    // pressed one.
    alignGroup->setExclusive(true);
    for (const auto &info : kButtons) {
        const QString key = QString::fromLatin1(info.key);
        auto *action = ui.tlbFont->addAction(modIcons::getIcon(key), tr(info.toolTip));
        action->setObjectName(QStringLiteral("tlbFont_") + QString(key).replace(' ', '_'));
        action->setData(key);
        action->setToolTip(tr(info.toolTip));
        action->setCheckable(true);
        if (key.startsWith(QLatin1String("ALIGN"))) alignGroup->addAction(action);
        // Connected to triggered, which setChecked does not raise, so showSelectionOnToolbar can
        // set the buttons without being taken for a click.
        connect(action, &QAction::triggered, this, [this, key] { tlbFont_ButtonClick(key); });
        m_buttons << action;
    }
    // A button in the mixed state is drawn hatched.
    ui.tlbFont->setStyleSheet(
        QStringLiteral("QToolButton[mixed=\"true\"] { background: qlineargradient(x1:0, y1:0, "
                       "x2:1, y2:1, stop:0 palette(midlight), stop:0.5 palette(mid), stop:1 "
                       "palette(midlight)); }"));
    connect(ui.ucFontName1, &ucFontName::FontNameChanged, this,
            &ucFontProperties::ucFontName1_FontNameChanged);
    connect(ui.ucFontSize1, &ucFontSize::FontSizeChanged, this,
            &ucFontProperties::ucFontSize1_FontSizeChanged);
    m_rtbHidden.setTextRTF(QString::fromLatin1(kDesignTimeRTF));
    m_text = std::make_shared<clsText>();
    // Replaces the placeholder content, so the box and the controls agree from the start.
    writeValuesToUI(m_text);
}

ucFontProperties::~ucFontProperties() = default;

QAction *ucFontProperties::toolbarButton(const QString &key) const {
    for (auto *action : m_buttons)
        if (action->data().toString() == key) return action;
    return nullptr;
}

bool ucFontProperties::isMixed(const QString &key) const {
    return m_mixed.contains(key);
}

void ucFontProperties::setMixed(const QString &key, bool mixed) {
    // Removed before it is added, so a key is listed at most once however often it is set.
    m_mixed.removeAll(key);
    if (mixed) m_mixed << key;
    auto *action = toolbarButton(key);
    if (!action) return;
    if (auto *button = ui.tlbFont->widgetForAction(action)) {
        button->setProperty("mixed", mixed);
        // A style sheet rule that selects on a property is not evaluated again when the property
        // changes; polishing anew makes the hatching appear or go.
        button->style()->unpolish(button);
        button->style()->polish(button);
    }
}

void ucFontProperties::setSwatchColor(int32_t color) {
    m_swatchColor = color;
    QPalette palette = ui.picFontColor->palette();
    palette.setColor(QPalette::Window, gdi::toQColor(gdi::ColorRef(color)));
    ui.picFontColor->setPalette(palette);
}

void ucFontProperties::setTextObject(const std::shared_ptr<clsText> &text) {
    m_text = text;
    // With no text the controls keep showing the earlier values, and getTextObject then gives
    // none.
    if (m_text) writeValuesToUI(m_text);
}

std::shared_ptr<clsText> ucFontProperties::getTextObject() {
    if (m_text) readValuesFromUI(m_text);
    return m_text;
}

void ucFontProperties::selectAll(int length) {
    m_rtbHidden.setSelStart(0);
    m_rtbHidden.setSelLength(length);
}

// Fills the controls from the text given without making it the held one; setTextObject does that.
void ucFontProperties::writeValuesToUI(const std::shared_ptr<clsText> &text) {
    if (!text) return;
    // Setting the pickers below may raise their change signals; while this lock is held, both
    // handlers return without touching the box.
    clsEventLock lock(m_events);
    m_rtbHidden.setTextRTF(text->getTextRTF());
    ui.ucFontName1->setFontName(text->getFontName());
    ui.ucFontSize1->setFontSize(text->getFontSize());
    setSwatchColor(modColor::replaceReservedColor(text->getFontColor()));
    // Has to follow setTextRTF, as the length is that of the new content and everything read or
    // set below concerns this selection.
    selectAll(int(m_rtbHidden.Text().size()));
    // Mixed sizes and names read 0 and "", which the box refuses: those stay as they are. A
    // size of half a point, which the text reads as whole points, stays too.
    const auto size = m_rtbHidden.SelFontSize();
    if (!size) m_rtbHidden.setSelFontSize(text->getFontSize());
    m_rtbHidden.setSelFontName(text->getFontName());
    // The picker was just given the text's size; it shows another one only when it cannot
    // show that size.
    m_shownSize = ui.ucFontSize1->getFontSize();
    // A selection of 10.5 points with the picker showing 10 sets the flag, so reading back leaves
    // 10.5 alone. Mixed sizes give no single size and leave it clear, so the picker's size is
    // applied on reading.
    m_sizeKept = size && *size != m_shownSize;
    showSelectionOnToolbar();
    updatePreview();
}

// The object given should be the one the panel was filled from: its text length sets the
// selection, but the RTF stored in it is the box's, whatever text that came from.
void ucFontProperties::readValuesFromUI(const std::shared_ptr<clsText> &text) {
    if (!text) return;
    selectAll(int(text->getTextStr().size()));
    m_rtbHidden.setSelColor(uint32_t(m_swatchColor));
    m_rtbHidden.setSelFontName(ui.ucFontName1->getFontName());
    // Skipped while the picker cannot show the text's size, as applying the shown number would
    // change a size the user never touched.
    if (!m_sizeKept) m_rtbHidden.setSelFontSize(ui.ucFontSize1->getFontSize());
    applyToolbarToSelection();
    text->setTextRTF(m_rtbHidden.TextRTF());
}

void ucFontProperties::applyToolbarToSelection() {
    // A button in the mixed state is unpressed: its attribute is switched off.
    m_rtbHidden.setSelBold(toolbarButton("BOLD")->isChecked());
    m_rtbHidden.setSelItalic(toolbarButton("ITALIC")->isChecked());
    m_rtbHidden.setSelUnderline(toolbarButton("UNDERLINE")->isChecked());
    static const std::pair<const char *, int> kAlignments[] = {
        {"ALIGN LEFT", richtext::AlignLeft},
        {"ALIGN RIGHT", richtext::AlignRight},
        {"ALIGN CENTER", richtext::AlignCenter},
    };
    for (const auto &[key, alignment] : kAlignments) {
        // The group is exclusive, so the first pressed button found is the only one.
        if (toolbarButton(key)->isChecked()) {
            m_rtbHidden.setSelAlignment(alignment);
            break;
        }
    }
}

// Turns the selection's attributes into button states. An attribute without a value differs within
// the selection: its button is marked mixed and released.
void ucFontProperties::showSelectionOnToolbar() {
    const std::pair<const char *, std::optional<bool>> styles[] = {
        {"BOLD", m_rtbHidden.SelBold()},
        {"ITALIC", m_rtbHidden.SelItalic()},
        {"UNDERLINE", m_rtbHidden.SelUnderline()},
    };
    for (const auto &[key, value] : styles) {
        setMixed(key, !value.has_value());
        toolbarButton(key)->setChecked(value.value_or(false));
    }
    const auto alignment = m_rtbHidden.SelAlignment();
    for (const char *key : {"ALIGN LEFT", "ALIGN CENTER", "ALIGN RIGHT"})
        setMixed(key, !alignment.has_value());
    // Mixed alignment equals neither value tested below, so ALIGN LEFT ends up pressed while all
    // three are marked mixed; reading the panel back then aligns every paragraph left.
    const char *pressed = "ALIGN LEFT";
    if (alignment == richtext::AlignCenter) pressed = "ALIGN CENTER";
    if (alignment == richtext::AlignRight) pressed = "ALIGN RIGHT";
    toolbarButton(pressed)->setChecked(true);
}

// Starts from the label's present font and palette and changes only what the selection has in
// common, so a mixed attribute leaves the sample as it was.
void ucFontProperties::updatePreview() {
    auto *label = ui.lblfontPreview;
    QPalette palette = label->palette();
    // The swatch colour serves when the characters differ in colour; a common colour replaces it
    // below.
    palette.setColor(QPalette::WindowText, gdi::toQColor(gdi::ColorRef(m_swatchColor)));
    QFont font = label->font();
    if (const auto name = m_rtbHidden.SelFontName()) font.setFamily(*name);
    if (const auto size = m_rtbHidden.SelFontSize()) font.setPointSizeF(float(*size));
    if (const auto color = m_rtbHidden.SelColor())
        palette.setColor(
            QPalette::WindowText,
            gdi::toQColor(gdi::ColorRef(modColor::replaceReservedColor(int32_t(*color)))));
    if (const auto bold = m_rtbHidden.SelBold()) font.setBold(*bold);
    if (const auto italic = m_rtbHidden.SelItalic()) font.setItalic(*italic);
    if (const auto underline = m_rtbHidden.SelUnderline()) font.setUnderline(*underline);
    label->setFont(font);
    label->setPalette(palette);
    if (const auto alignment = m_rtbHidden.SelAlignment()) {
        const Qt::Alignment horizontal = *alignment == richtext::AlignCenter  ? Qt::AlignHCenter
                                         : *alignment == richtext::AlignRight ? Qt::AlignRight
                                                                              : Qt::AlignLeft;
        label->setAlignment(horizontal | Qt::AlignVCenter);
    }
}

void ucFontProperties::savePreferences() {
    const auto preferences = modMisc::getPreferences();
    if (!preferences) return;
    preferences->setFontName(ui.ucFontName1->getFontName());
    preferences->setFontSize(ui.ucFontSize1->getFontSize());
    preferences->setForegroundColor(m_swatchColor);
}

QList<QWidget *> ucFontProperties::getControls() {
    return modL10::getControls(this);
}

void ucFontProperties::ucFontName1_FontNameChanged(const QString &name) {
    if (m_events->areEventsLocked()) return;
    m_rtbHidden.setSelFontName(name);
    updatePreview();
}

void ucFontProperties::ucFontSize1_FontSizeChanged(int size) {
    if (m_events->areEventsLocked()) return;
    // The picker reporting the size it shows (as the focus leaves it) changes nothing.
    if (m_sizeKept && size == m_shownSize) return;
    m_sizeKept = false;
    m_rtbHidden.setSelFontSize(size);
    updatePreview();
}

void ucFontProperties::picFontColor_Click() {
    const int32_t color = modDialogs::showColorsDialog(m_swatchColor);
    setSwatchColor(color);
    // The box gets the colour now so that the sample can show it; readValuesFromUI applies the
    // swatch colour again.
    m_rtbHidden.setSelColor(uint32_t(color));
    updatePreview();
}

void ucFontProperties::tlbFont_ButtonClick(const QString &key) {
    // Decides from the box's selection, not from the button. Partly bold text has no value and
    // becomes all bold; the next click finds true and switches bold off.
    const auto toggle = [&](std::optional<bool> value, auto set) {
        (m_rtbHidden.*set)(value.has_value() ? !*value : true);
    };
    if (key == QLatin1String("BOLD")) {
        toggle(m_rtbHidden.SelBold(), &richtext::RichTextBox::setSelBold);
    } else if (key == QLatin1String("ITALIC")) {
        toggle(m_rtbHidden.SelItalic(), &richtext::RichTextBox::setSelItalic);
    } else if (key == QLatin1String("UNDERLINE")) {
        toggle(m_rtbHidden.SelUnderline(), &richtext::RichTextBox::setSelUnderline);
    } else if (key == QLatin1String("ALIGN LEFT")) {
        m_rtbHidden.setSelAlignment(richtext::AlignLeft);
    } else if (key == QLatin1String("ALIGN CENTER")) {
        m_rtbHidden.setSelAlignment(richtext::AlignCenter);
    } else if (key == QLatin1String("ALIGN RIGHT")) {
        m_rtbHidden.setSelAlignment(richtext::AlignRight);
    }
    // The button shows what the selection now has.
    showSelectionOnToolbar();
    updatePreview();
}

// Makes the swatch act as a button: a left release opens the colour dialog and goes no further,
// and other events take their normal way.
bool ucFontProperties::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui.picFontColor && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        picFontColor_Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
