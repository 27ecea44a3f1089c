// A temporary file: a new empty file with a unique name ("lbw", hexadecimal digits, ".tmp")
// exists from the object's creation and is deleted when the object goes.
#pragma once
#include <QString>

class clsTmpFile {
public:
    clsTmpFile();
    ~clsTmpFile();
    clsTmpFile(const clsTmpFile &) = delete;
    clsTmpFile &operator=(const clsTmpFile &) = delete;

    QString getFileName() const; // "" when no file could be made
    // Moves the file to the same name with a new extension (no dot), replacing a file of that
    // name. When the move fails the object keeps its file and its path.
    void changeExtension(const QString &extension);
    // Moves the file to a new name in the same folder, as changeExtension does.
    void renameFile(const QString &name);
    bool deleteFile(); // true when the file existed and was deleted; the path stays

private:
    void moveTo(const QString &path);
    QString m_filePath;
};
