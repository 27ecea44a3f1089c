/*
 * Looks up label stocks by name, size and label counts and hands back the chosen category and
 * product. A search runs in two stages: m_manager fills the list from a deliberately wide query,
 * then keepMatchingRows removes the rows that miss the criteria as typed and shown. The first
 * remaining row, or a later click, sets m_categoryName and m_productName and refreshes the
 * preview. The caller reads the names after the dialog closes and should check getExitStatus
 * first, since they change with each selection and not only on OK.
 */
#include "frmSearchTemplate.h"

#include "platform/uiwidgets/modAccessibility.h"

#include "foundation/clsEventLock.h"
#include "foundation/modMeasurements.h"
#include "foundation/modMisc.h"
#include "platform/ui/HelpService.h"
#include "text/modCaptions.h"
#include "text/widgets/QtControlAdapters.h"
#include "text/widgets/modL10Forms.h"

#include <QHeaderView>
#include <algorithm>
#include <cmath>

frmSearchTemplate::frmSearchTemplate(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    // Each box is named after the check box that switches it on.
    modAccessibility::nameAfter(ui.txtProductName, ui.chkProductName);
    modAccessibility::nameAfter(ui.txtCategoryName, ui.chkCategory);
    modAccessibility::nameAfter(ui.ucLabelWidth, ui.chkLabelWidth);
    modAccessibility::nameAfter(ui.ucLabelHeight, ui.chkLabelHeight);
    modAccessibility::nameAfter(ui.ucLabelsAcross, ui.chkLabelsAcross);
    modAccessibility::nameAfter(ui.ucLabelsDown, ui.chkLabelsDown);
    ui.lsvProductMap->setColumnCount(2);
    ui.lsvProductMap->setHeaderLabels({QStringLiteral("Category"), QStringLiteral("Product")});
    ui.lsvProductMap->header()->setSectionsClickable(true);
    // eventFilter watches the focus of this list to switch the default button between OK and
    // Search.
    ui.lsvProductMap->installEventFilter(this);
    for (ucTextbox *box : {ui.ucLabelWidth, ui.ucLabelHeight}) box->setShowDisplayUnit(true);

    const std::pair<QCheckBox *, QWidget *> pairs[] = {
        {ui.chkProductName, ui.txtProductName},  {ui.chkCategory, ui.txtCategoryName},
        {ui.chkLabelWidth, ui.ucLabelWidth},     {ui.chkLabelHeight, ui.ucLabelHeight},
        {ui.chkLabelsAcross, ui.ucLabelsAcross}, {ui.chkLabelsDown, ui.ucLabelsDown}};
    for (const auto &[check, entry] : pairs) {
        // A plain local copy, because a lambda cannot capture a structured binding before C++20.
        QWidget *field = entry;
        connect(check, &QCheckBox::toggled, field, [field](bool on) { field->setEnabled(on); });
    }
    // A change of unit alters only how the two length boxes display; their values are still read
    // in mils by the search.
    connect(ui.ucLabelScale, &ucMeasuringUnit::MeasuringUnitChanged, this, [this](int32_t unit) {
        ui.ucLabelWidth->setDisplayUnit(unit);
        ui.ucLabelHeight->setDisplayUnit(unit);
    });
    connect(ui.cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(ui.cmdHelp, &QPushButton::clicked, this, [] { ui::showContextHelp(kHelpContext); });
    connect(ui.lsvProductMap, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // Clicks are ignored while cmdSearch_Click holds its lock on m_events, so the names are
        // not taken from a list that is being rebuilt.
        if (m_events->areEventsLocked() || !item) return;
        setNamesFromListItem(item);
        previewLabelLayout(m_manager.getLabelData(m_productName).get());
    });
    connect(ui.lsvProductMap, &QTreeWidget::itemDoubleClicked, this, [this] {
        // A double click acts as OK, and so obeys the same rule: OK stays disabled until a search
        // has listed a row.
        if (ui.cmdOk->isEnabled()) cmdOk_Click();
    });
    connect(ui.lsvProductMap->header(), &QHeaderView::sectionClicked, this,
            [this](int column) { sortByColumn(column); });

    // Loading.
    m_exitStatus = false;
    ui.cmdOk->setEnabled(false);
    // One third for the category and two for the product, a few pixels short of the full width: a
    // list 300 wide gives 98 and 196, together 294.
    const int third = ui.lsvProductMap->width() / 3 - 2;
    ui.lsvProductMap->setColumnWidth(0, third);
    ui.lsvProductMap->setColumnWidth(1, 2 * third);
    for (ucTextbox *box : {ui.ucLabelWidth, ui.ucLabelHeight}) {
        // The boxes and ucLabelScale must start in the same unit, as the handler above only brings
        // them together when the unit changes.
        box->setDisplayUnit(1);
        box->setEnabled(false);
    }
    ui.ucLabelScale->setMeasuringUnit(1);
    for (ucSpinText *spin : {ui.ucLabelsAcross, ui.ucLabelsDown}) {
        spin->initializeValues(1, 500, 1, true);
        // The toggled signal comes only on a change, so the first state is set by hand to agree
        // with a box that starts unticked.
        spin->setEnabled(false);
    }
    modL10::localizeForm(this);
}

frmSearchTemplate::~frmSearchTemplate() = default;

void frmSearchTemplate::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A disabled widget cannot take the focus, so the form's own choice stands in that case.
    if (ui.txtProductName->isEnabled()) ui.txtProductName->setFocus();
}

// Blank text gives "%%", which as a pattern matches any name, just as "%" does.
QString frmSearchTemplate::getSearchPattern(const QString &text) {
    QString pattern = text.trimmed();
    pattern.replace(QLatin1Char(' '), QLatin1Char('%'));
    return QLatin1Char('%') + pattern + QLatin1Char('%');
}

// Trailing zeros are dropped: 8500 mils gives "8.5" and 4000 mils gives "4".
QString frmSearchTemplate::formatInches(double mils) {
    // QString::number does not follow the user's locale: "2.625" under a decimal comma too.
    return QString::number(mils / 1000.0, 'g', 15);
}

QString frmSearchTemplate::getProduct() const {
    return ui.chkProductName->isChecked() ? getSearchPattern(ui.txtProductName->text())
                                          : QStringLiteral("%");
}

QString frmSearchTemplate::getCategory() const {
    return ui.chkCategory->isChecked() ? getSearchPattern(ui.txtCategoryName->text())
                                       : QStringLiteral("%");
}

QString frmSearchTemplate::getLabelWidthCriterion() const {
    return ui.chkLabelWidth->isChecked() ? formatInches(ui.ucLabelWidth->getValue())
                                         : QStringLiteral("%");
}

QString frmSearchTemplate::getLabelHeightCriterion() const {
    return ui.chkLabelHeight->isChecked() ? formatInches(ui.ucLabelHeight->getValue())
                                          : QStringLiteral("%");
}

// A ticked box with an empty text or a count of 0 does not count as a criterion, while a size
// counts by its tick alone. Without this test a search with nothing filled in would ask for the
// whole catalogue.
bool frmSearchTemplate::isAnyCriteriaSpecified() const {
    return (ui.chkLabelsAcross->isChecked() && ui.ucLabelsAcross->getCurrentValue() != 0) ||
           (ui.chkLabelsDown->isChecked() && ui.ucLabelsDown->getCurrentValue() != 0) ||
           (ui.chkCategory->isChecked() && !ui.txtCategoryName->text().isEmpty()) ||
           (ui.chkProductName->isChecked() && !ui.txtProductName->text().isEmpty()) ||
           ui.chkLabelHeight->isChecked() || ui.chkLabelWidth->isChecked();
}

void frmSearchTemplate::cmdSearch_Click() {
    if (!isAnyCriteriaSpecified()) {
        ui.lsvProductMap->clear();
        return;
    }
    try {
        // Held to the end of the try block, and released on an exception as well.
        clsEventLock lock(m_events);
        const QString rows = ui.chkLabelsDown->isChecked()
                                 ? QString::number(ui.ucLabelsDown->getCurrentValue())
                                 : QStringLiteral("%");
        const QString columns = ui.chkLabelsAcross->isChecked()
                                    ? QString::number(ui.ucLabelsAcross->getCurrentValue())
                                    : QStringLiteral("%");
        // The catalogue's query knows no literal "%" or "_" and meets a size within one mil: it
        // is asked for a wider choice, which the names as typed and the sizes as shown narrow.
        QtListView list(ui.lsvProductMap);
        // Both sizes are passed as "%", so the query does not restrict them; keepMatchingRows
        // compares them later with the tolerance of the digits shown.
        m_manager.fillListViewForSelectedCriteria(
            &list,
            ui.chkProductName->isChecked() ? getWidenedPattern(ui.txtProductName->text())
                                           : QStringLiteral("%"),
            ui.chkCategory->isChecked() ? getWidenedPattern(ui.txtCategoryName->text())
                                        : QStringLiteral("%"),
            QStringLiteral("%"), QStringLiteral("%"), rows, columns,
            ui.ucLabelScale->getMeasuringUnit(), m_listUnassigned);
        // Has to run before the count is taken, so that the caption, the OK button and the first
        // row reflect the narrowed list.
        keepMatchingRows();
        const int count = ui.lsvProductMap->topLevelItemCount();
        if (count == 0) {
            // The names still hold the earlier choice here, so OK must not be able to accept them.
            ui.cmdOk->setEnabled(false);
        } else {
            QTreeWidgetItem *first = ui.lsvProductMap->topLevelItem(0);
            ui.lsvProductMap->setCurrentItem(first);
            // Called directly because setCurrentItem does not emit itemClicked, which is what sets
            // the names on a user's click.
            setNamesFromListItem(first);
            ui.lsvProductMap->setFocus();
            // Set here as well as in eventFilter, since the focus-in event waits until the window
            // is active.
            setDefaultButton(ui.cmdOk);
            ui.cmdOk->setEnabled(true);
            previewLabelLayout(m_manager.getLabelData(m_productName).get());
        }
        ui.lblFinalResult->setText(modCaptions::getMatchesFoundCaption(count));
    } catch (const std::exception &) {
        modMisc::reportError(QStringLiteral("frmSearchTemplate.cmdSearch_Click"), 5);
    }
}

// Typing "50% off" gives "%50_%off%", which finds "50% off" but also "50x off"; nameMatches then
// drops the second.
QString frmSearchTemplate::getWidenedPattern(const QString &text) {
    // "_" matches any one character, the literal ones too; a typed "%" is made one as well.
    return getSearchPattern(QString(text).replace(QLatin1Char('%'), QLatin1Char('_')));
}

// Each word is sought from the end of the one before, so words cannot overlap or swap places. In
// "Shipping Label", "ship label" is found at 0 and then at 9; "label ship" fails, because after
// "label" the search goes on from 14, the end of the name. Text without words matches every name.
bool frmSearchTemplate::nameMatches(const QString &name, const QString &typed) {
    const QStringList words = typed.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype from = 0;
    for (const QString &word : words) {
        const qsizetype at = name.indexOf(word, from, Qt::CaseInsensitive);
        if (at < 0) return false;
        from = at + word.size();
    }
    return true;
}

double frmSearchTemplate::sizeTolerance(const QString &shown, int32_t unit) {
    // The digits after the separator, "." or "," as a length box takes either.
    const qsizetype at = std::max(shown.indexOf(u'.'), shown.indexOf(u','));
    qsizetype decimals = 0;
    // Stops at the first character that is not a digit, so a unit shown after the number is not
    // counted.
    while (at >= 0 && at + 1 + decimals < shown.size() && shown.at(at + 1 + decimals).isDigit())
        ++decimals;
    // In inches, "2.625" has three decimals and gives 0.0005, or 0.5 mil, which is raised to the
    // minimum of 1. A whole number such as "4" has none and gives 0.5, or 500 mils either way.
    const double half = 0.5 * std::pow(10.0, -double(decimals));
    return std::max(1.0, modMeasurements::convertToMils(unit, half));
}

void frmSearchTemplate::keepMatchingRows() {
    const int32_t unit = ui.ucLabelScale->getMeasuringUnit();
    // Both sides are in mils and only the tolerance depends on the unit shown. A difference
    // exactly equal to the tolerance still passes.
    const auto sizeOff = [unit](const ucTextbox *box, double mils) {
        return std::abs(mils - box->getValue()) > sizeTolerance(box->getText(), unit);
    };
    // Runs from the last row to the first, because taking a row out moves the later ones up and a
    // forward loop would skip the next row.
    for (int i = ui.lsvProductMap->topLevelItemCount() - 1; i >= 0; --i) {
        const QTreeWidgetItem *item = ui.lsvProductMap->topLevelItem(i);
        bool keep = (!ui.chkCategory->isChecked() ||
                     nameMatches(item->text(0), ui.txtCategoryName->text())) &&
                    (!ui.chkProductName->isChecked() ||
                     nameMatches(item->text(1), ui.txtProductName->text()));
        // The label data is looked up only for rows whose names already match and only when a size
        // is asked for, which saves a lookup for the others.
        if (keep && (ui.chkLabelWidth->isChecked() || ui.chkLabelHeight->isChecked())) {
            const clsTemplateInfoPtr info = m_manager.getLabelData(item->text(1));
            const auto outline = info ? info->getOutlineObject() : nullptr;
            // A row without label data or an outline has no size to compare and is dropped when a
            // size criterion is on.
            keep = outline &&
                   !(ui.chkLabelWidth->isChecked() &&
                     sizeOff(ui.ucLabelWidth, outline->getLabelWidth())) &&
                   !(ui.chkLabelHeight->isChecked() &&
                     sizeOff(ui.ucLabelHeight, outline->getLabelHeight()));
        }
        // takeTopLevelItem passes ownership of the row to the caller, so it has to be deleted
        // here.
        if (!keep) delete ui.lsvProductMap->takeTopLevelItem(i);
    }
}

void frmSearchTemplate::setNamesFromListItem(const QTreeWidgetItem *item) {
    if (!item) return;
    m_categoryName = item->text(0);
    m_productName = item->text(1);
}

// Without a template or a picture the previous preview stays, both on screen and in m_preview.
void frmSearchTemplate::previewLabelLayout(const clsTemplateInfo *templateInfo) {
    if (!templateInfo) return;
    const QImage picture = templateInfo->generatePagePreview(false, -1, -1, false, false);
    if (picture.isNull()) return;
    // Kept at its generated size for getPreviewPicture; only the pixmap on screen is scaled down
    // or up to the frame.
    m_preview = picture;
    const QSize area = ui.fraPreview->contentsRect().size() - QSize(16, 24);
    // A frame smaller than the margin gives a zero or negative size, to which nothing can be
    // scaled. A contents area of 200 by 200 leaves 184 by 176 for the picture.
    if (area.width() > 0 && area.height() > 0)
        ui.imgPreview->setPixmap(QPixmap::fromImage(
            picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// A second click on the same column reverses the order and another column starts ascending. As
// m_sortColumn begins at -1, the first click on either column sorts ascending.
void frmSearchTemplate::sortByColumn(int column) {
    if (column == m_sortColumn)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else
        m_sortOrder = Qt::AscendingOrder;
    m_sortColumn = column;
    ui.lsvProductMap->sortItems(column, m_sortOrder);
    ui.lsvProductMap->header()->setSortIndicatorShown(true);
    ui.lsvProductMap->header()->setSortIndicator(column, m_sortOrder);
}

void frmSearchTemplate::setDefaultButton(QPushButton *button) {
    ui.cmdOk->setDefault(button == ui.cmdOk);
    ui.cmdSearch->setDefault(button == ui.cmdSearch);
}

// While the results hold the focus, Enter takes the chosen row; elsewhere it searches.
bool frmSearchTemplate::eventFilter(QObject *watched, QEvent *event) {
    if (watched == ui.lsvProductMap) {
        if (event->type() == QEvent::FocusIn) setDefaultButton(ui.cmdOk);
        if (event->type() == QEvent::FocusOut) setDefaultButton(ui.cmdSearch);
    }
    // The event is only observed and goes on to the base class, so the list still handles its own
    // focus change.
    return QDialog::eventFilter(watched, event);
}

// The names and the preview were already set when the row was selected, so only the exit status is
// left to record.
void frmSearchTemplate::cmdOk_Click() {
    m_exitStatus = true;
    accept();
}

void frmSearchTemplate::cmdCancel_Click() {
    m_exitStatus = false;
    reject();
}
