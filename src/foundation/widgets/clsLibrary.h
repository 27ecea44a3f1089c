// One library of the program loaded at run time and freed when the object goes away. Only the
// program's own libraries load: each is built into the program and named in a table here (the
// resource library "lbwrc.dll", which carries the open dialog's preview panel); any other name
// answers false, as a missing library does.
#pragma once
#include <QString>
#include <cstdint>

class clsLibrary {
public:
    clsLibrary() = default;
    ~clsLibrary() { freeLib(); }
    clsLibrary(const clsLibrary &) = delete;
    clsLibrary &operator=(const clsLibrary &) = delete;

    // The bare file name decides (a folder in front is ignored); true with a handle not 0.
    bool loadLib(const QString &path);
    intptr_t getLibHandle() const { return m_handle; }
    bool isValidLib() const { return m_handle != 0; }
    void assignObject(const clsLibrary &) {} // has no effect
    void freeLib();

    // The built-in libraries. A library taken out of the table loads no more (as a library
    // missing from the disk); how many objects hold each is counted.
    static void setAvailable(const QString &fileName, bool available);
    static bool isAvailable(const QString &fileName);
    static int loadCount(const QString &fileName);

private:
    intptr_t m_handle = 0;
    QString m_name;
};
