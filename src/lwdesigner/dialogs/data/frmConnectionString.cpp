/*
 * Shows a connection string as editable text with a live table of its parts. Each text change runs
 * showParts, which reads the box through getConnectionString, splits the result and rebuilds the
 * table, so the table is only a view and is never read back. showConnectionStringDialog drives the
 * dialog: it sets the string, runs the dialog, then takes the edited text only if OK set the exit
 * status.
 */
#include "frmConnectionString.h"

#include "platform/uiwidgets/DialogRunner.h"
#include "text/widgets/modL10Forms.h"

frmConnectionString::frmConnectionString(QWidget *parent) : QDialog(parent) {
    ui.setupUi(this);
    connect(ui.txtConnectionString, &QPlainTextEdit::textChanged, this, [this] { showParts(); });
    connect(ui.cmdOk, &QPushButton::clicked, this, [this] {
        m_exitStatus = true;
        accept();
    });
    connect(ui.cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    try {
        modL10::localizeForm(this);
    } catch (...) {
    }
    resize(520, 340);
}

void frmConnectionString::setConnectionString(const QString &text) {
    ui.txtConnectionString->setPlainText(text);
    showParts();
}

QString frmConnectionString::getConnectionString() const {
    // A connection string is one line: the line breaks typed into the box are dropped.
    QString text = ui.txtConnectionString->toPlainText();
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}

std::vector<std::pair<QString, QString>>
frmConnectionString::splitConnectionString(const QString &text) {
    std::vector<std::pair<QString, QString>> parts;
    QString piece;
    QChar closing;
    // Ends the current piece and splits it at its first "=" only, so "Password=x=y" gives the name
    // "Password" and the value "x=y". The piece is cleared before the empty test, so ";;" leaves
    // nothing behind for the next one.
    auto finish = [&] {
        const QString trimmed = piece.trimmed();
        piece.clear();
        if (trimmed.isEmpty()) return;
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (equals < 0)
            parts.emplace_back(trimmed, QString());
        else
            parts.emplace_back(trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed());
    };
    for (const QChar c : text) {
        // Inside a quoted or braced value everything is copied up to the closing character, ";"
        // included. The quotes or braces stay in the value.
        if (!closing.isNull()) {
            piece += c;
            if (c == closing) closing = QChar();
            continue;
        }
        if (c == QLatin1Char(';')) {
            finish();
            continue;
        }
        // A quoted or braced value starts right after the "=" (blanks between allowed).
        if ((c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('{')) &&
            piece.contains(QLatin1Char('=')) &&
            piece.mid(piece.indexOf(QLatin1Char('=')) + 1).trimmed().isEmpty())
            closing = c == QLatin1Char('{') ? QLatin1Char('}') : c;
        piece += c;
    }
    // The last piece needs no ";" after it; a value whose quote is never closed also ends here, as
    // one part.
    finish();
    return parts;
}

void frmConnectionString::showParts() {
    const auto parts = splitConnectionString(getConnectionString());
    ui.grdParts->setRowCount(int(parts.size()));
    for (int row = 0; row < int(parts.size()); ++row) {
        ui.grdParts->setItem(row, 0, new QTableWidgetItem(parts[row].first));
        ui.grdParts->setItem(row, 1, new QTableWidgetItem(parts[row].second));
    }
    ui.grdParts->resizeColumnToContents(0);
}

namespace modDialogs {
bool showConnectionStringDialog(QWidget *owner, QString &connectionString) {
    frmConnectionString dialog(owner);
    dialog.setConnectionString(connectionString);
    common::runDialog(dialog);
    if (!dialog.getExitStatus()) return false;
    connectionString = dialog.getConnectionString();
    return true;
}
} // namespace modDialogs
