#include "QtFileDialogService.h"

#include "ProgramFileIconProvider.h"
#include "ucPreviewPanel.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace {
// The file list's sizes and dates in the language's own way ("3,35 Kio", "16/12/2026 06:47" in
// French): Qt's file model writes them in the locale of the environment, which the language
// chosen in the program does not change.
class LocaleFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex file = mapToSource(index);
        if (index.column() == 1)
            return files->isDir(file) ? QString() : QLocale().formattedDataSize(files->size(file));
        return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    }
};

// The folder and type lists are named by the captions beside them (their labels are made
// without buddies), so that screen readers announce what they are rather than what they hold.
void nameLists(QFileDialog &dialog) {
    // The Type column names the program's own files by their kind.
    dialog.setIconProvider(ProgramFileIconProvider::instance());
    dialog.setProxyModel(new LocaleFileList(&dialog));
    for (const auto &[label, list] :
         {std::pair{"lookInLabel", "lookInCombo"}, std::pair{"fileTypeLabel", "fileTypeCombo"},
          std::pair{"fileNameLabel", "fileNameEdit"}}) {
        auto *caption = dialog.findChild<QLabel *>(QString::fromLatin1(label));
        auto *control = dialog.findChild<QWidget *>(QString::fromLatin1(list));
        if (caption && control && !caption->buddy()) caption->setBuddy(control);
    }
    // The detail view's size, type and date columns are as wide as their captions in the
    // user's language and what they hold; the name column takes the rest.
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}
} // namespace

CommonFileDialog::CommonFileDialog(const OpenDialogRequest &request, CommonDialogHook hook)
    : QFileDialog(request.owner), m_hook(std::move(hook)) {
    setObjectName(QStringLiteral("CommonFileDialog"));
    setOption(QFileDialog::DontUseNativeDialog, true);
    // The list shows the captions alone: the patterns ride in parentheses the user never sees.
    setOption(QFileDialog::HideNameFilterDetails, true);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    setWindowTitle(request.title);
    setNameFilters(toNameFilters(request.filters, true));
    setDirectory(request.startFolder);
    nameLists(*this);
    m_fileName = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (request.withPreviewPanel) {
        m_panel = new ucPreviewPanel(this);
        if (auto *grid = qobject_cast<QGridLayout *>(layout()))
            grid->addWidget(m_panel, grid->rowCount(), 0, 1, grid->columnCount());
    }
    // Connected after the dialog's own handlers, so the hook has the last word on the button.
    if (m_fileName)
        connect(m_fileName, &QLineEdit::textChanged, this, &CommonFileDialog::selectionChanged);
    connect(this, &QFileDialog::directoryEntered, this, &CommonFileDialog::selectionChanged);
}

CommonFileDialog::~CommonFileDialog() {
    if (m_hook) m_hook(this, CommonDialogEvent::Destroy);
}

void CommonFileDialog::selectionChanged() {
    if (m_hook) m_hook(this, CommonDialogEvent::SelChange);
}

QString CommonFileDialog::folderPath() const {
    return directory().absolutePath();
}

QString CommonFileDialog::fileNameText() const {
    return m_fileName ? m_fileName->text() : QString();
}

void CommonFileDialog::setOkButtonText(const QString &text) {
    setLabelText(QFileDialog::Accept, text);
}

int CommonFileDialog::findButton(const QString &text) const {
    const auto buttons = findChildren<QPushButton *>();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->text() == text) return i + 1;
    return 0;
}

void CommonFileDialog::enableButton(int id, bool enabled) {
    const auto buttons = findChildren<QPushButton *>();
    if (id >= 1 && id <= buttons.size()) buttons[id - 1]->setEnabled(enabled);
}

bool CommonFileDialog::isButtonEnabled(int id) const {
    const auto buttons = findChildren<QPushButton *>();
    return id >= 1 && id <= buttons.size() && buttons[id - 1]->isEnabled();
}

QRect CommonFileDialog::windowRect() const {
    return frameGeometry();
}

QSize CommonFileDialog::screenSize() const {
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize();
}

void CommonFileDialog::moveWindow(const QRect &rect) {
    resize(rect.width(), rect.height());
    move(rect.topLeft());
}

void CommonFileDialog::hideWindow() {
    hide();
}

void CommonFileDialog::accept() {
    // A folder typed or picked is opened, as in any file dialog; files go to the hook.
    const QStringList files = selectedFiles();
    if (files.size() == 1 && QFileInfo(files.first()).isDir() && !fileNameText().isEmpty()) {
        QFileDialog::accept();
        return;
    }
    if (m_hook && m_hook(this, CommonDialogEvent::FileOk) != 0) return; // refused: stays open
    QDialog::accept();
}

bool QtFileDialogService::runOpenDialog(const OpenDialogRequest &request,
                                        const CommonDialogHook &hook) {
    CommonFileDialog dialog(request, hook);
    if (hook) {
        hook(&dialog, CommonDialogEvent::InitDone);
        hook(&dialog, CommonDialogEvent::Paint);
    }
    const bool accepted = dialog.exec() == QDialog::Accepted;
    return accepted;
}

QString QtFileDialogService::browseForFolder(const QString &startFolder, QWidget *owner,
                                             const QString &title) {
    return QFileDialog::getExistingDirectory(
        owner, title, startFolder, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

SaveDialogAnswer QtFileDialogService::runSaveDialog(const SaveDialogRequest &request) {
    QFileDialog dialog(request.owner, request.title, request.startFolder);
    dialog.setObjectName(QStringLiteral("SaveFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    nameLists(dialog);
    const QStringList names = toNameFilters(request.filters);
    dialog.setNameFilters(names);
    // A name without an extension takes the chosen filter's before the overwrite question.
    auto suffixFor = [&request](int index) {
        if (index < 0 || size_t(index) >= request.filters.size()) return QString();
        const QString named =
            withFilterExtension(QStringLiteral("x"), request.filters[size_t(index)].second);
        return named.size() > 2 ? named.mid(2) : QString();
    };
    const int first =
        std::clamp(request.filterIndex, 1, int(std::max<size_t>(names.size(), 1))) - 1;
    if (!names.isEmpty()) dialog.selectNameFilter(names.at(first));
    dialog.setDefaultSuffix(suffixFor(first));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &names, suffixFor](const QString &filter) {
                         dialog.setDefaultSuffix(suffixFor(int(names.indexOf(filter))));
                     });
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    SaveDialogAnswer answer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return answer;
    answer.accepted = true;
    answer.fileName = dialog.selectedFiles().first();
    answer.filterIndex = int(names.indexOf(dialog.selectedNameFilter())) + 1;
    return answer;
}
