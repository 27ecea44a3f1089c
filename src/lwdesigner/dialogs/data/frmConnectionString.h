// The editor of a free connection string behind the Build button of the Database Settings
// dialog: the string as text, and below it its parts ("name=value" pieces between ";"), listed
// as the string is typed. OK hands the edited string back; Cancel leaves it.
#pragma once
#include "ui_frmConnectionString.h"

#include <QDialog>
#include <QString>
#include <utility>
#include <vector>

class frmConnectionString : public QDialog {
    Q_OBJECT
public:
    explicit frmConnectionString(QWidget *parent = nullptr);

    void setConnectionString(const QString &text);
    QString getConnectionString() const;
    bool getExitStatus() const { return m_exitStatus; }

    // The parts of a connection string in order: name and value trimmed, a value between double
    // quotes or braces kept whole with the ";" inside it; a piece without "=" is a name with an
    // empty value; empty pieces are skipped.
    static std::vector<std::pair<QString, QString>> splitConnectionString(const QString &text);

    Ui::frmConnectionString ui;

private:
    void showParts();
    bool m_exitStatus = false;
};

namespace modDialogs {
// Edits the string in the dialog; true, with the string replaced, after OK.
bool showConnectionStringDialog(QWidget *owner, QString &connectionString);
} // namespace modDialogs
