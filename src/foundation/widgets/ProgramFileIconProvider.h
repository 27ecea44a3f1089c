// The file dialogs' pictures and type names: the program's own files (labels, templates) are
// named by their kind in the user's language instead of Qt's "unknown".
#pragma once
#include <QFileIconProvider>

class ProgramFileIconProvider : public QFileIconProvider {
public:
    QString type(const QFileInfo &info) const override;

    // The one the program's dialogs share.
    static ProgramFileIconProvider *instance();
};
