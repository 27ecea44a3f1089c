// Files a file chooser is shown in tests: a document carrying a snapshot, one without, a
// template, pictures good and bad, and files of other kinds; all in one temporary folder.
#pragma once
#include <QImage>
#include <QString>
#include <QTemporaryDir>

namespace dlgtest {
// The snapshot stored in doc.lbw: 60 x 30, red with a blue square at its right end.
QImage snapshotPicture();

class ChooserFolder {
public:
    ChooserFolder();
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString folder() const { return m_dir.path(); }
    // doc.lbw, bare.lbw (no snapshot), stock.lbt, broken.lbt, red.png (24 x 12, red),
    // big.png (400 x 100), broken.png, photo.jpeg (a good picture, refused by its extension),
    // notes.txt, and a folder "sub" holding other.lbw.
private:
    QTemporaryDir m_dir;
};
} // namespace dlgtest
