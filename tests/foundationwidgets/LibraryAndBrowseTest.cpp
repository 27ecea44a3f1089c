// The loader of the program's own libraries and the folder picker's start and answer.
#include "TestSupport.h"

#include "foundation/clsPreferences.h"
#include "foundation/modMiscObjects.h"
#include "foundation/widgets/ScriptedFileDialogService.h"
#include "foundation/widgets/clsLibrary.h"
#include "foundation/widgets/modBrowse.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Library, OnlyTheProgramsOwnLibrariesLoad) {
    {
        clsLibrary missing;
        EXPECT_FALSE(missing.loadLib("ijl15.dll"));
        EXPECT_EQ(missing.getLibHandle(), 0);
        EXPECT_FALSE(missing.isValidLib());
        missing.freeLib(); // nothing to free
        EXPECT_EQ(missing.getLibHandle(), 0);
    }
    // The count belongs to the class and not to one object, so the test measures from the value it
    // finds instead of assuming zero.
    const int before = clsLibrary::loadCount("lbwrc.dll");
    {
        clsLibrary resources;
        ASSERT_TRUE(resources.loadLib("/opt/somewhere/LBWRC.DLL")); // the bare name decides
        EXPECT_NE(resources.getLibHandle(), 0);
        clsLibrary second;
        ASSERT_TRUE(second.loadLib("lbwrc.dll"));
        // Two objects that load the same library get separate handles and are counted separately,
        // so freeing one leaves the hold of the other.
        EXPECT_NE(second.getLibHandle(), resources.getLibHandle());
        EXPECT_EQ(clsLibrary::loadCount("lbwrc.dll"), before + 2);
        second.freeLib();
        // The first call gave the hold back, so this one must change nothing; a second decrease
        // would take away the hold of resources.
        second.freeLib(); // freed once
        EXPECT_EQ(clsLibrary::loadCount("lbwrc.dll"), before + 1);
        EXPECT_EQ(second.getLibHandle(), 0);
    } // the object's end frees what it holds
    EXPECT_EQ(clsLibrary::loadCount("lbwrc.dll"), before);

    clsLibrary::setAvailable("lbwrc.dll", false);
    clsLibrary gone;
    EXPECT_FALSE(gone.loadLib("lbwrc.dll"));
    clsLibrary::setAvailable("lbwrc.dll", true);
    // A failed load leaves the object usable: the same one succeeds once the library is available
    // again.
    EXPECT_TRUE(gone.loadLib("lbwrc.dll"));
}

TEST(BrowseForFolder, OpensAtTheRightFolderAndAnswersWithoutTrailingSlash) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("labels"));
    QFile file(dir.filePath("labels/a.lbw"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(modMisc::createPreferences());
    modMisc::getPreferences()->setWorkingDirectory(dir.path() + "/");
    auto dialogs = std::make_shared<ScriptedFileDialogService>();
    setFileDialogService(dialogs);

    struct Case {
        QString start, opensAt, answer, result;
    };
    const QString labels = dir.filePath("labels");
    // A start that exists loses its trailing slash, while a missing one is passed on as it stands.
    // An answer loses its slash too, except the root, of which nothing would remain. An empty
    // answer stands for Cancel and comes back empty.
    const Case cases[] = {
        {"", dir.path(), labels + "/", labels},           // the working folder
        {labels + "/a.lbw", labels, labels, labels},      // a file: its folder
        {labels + "/", labels, "/", "/"},                 // the root stays "/"
        {"/no/such/folder/", "/no/such/folder/", "", ""}, // unchanged; cancelled
    };
    for (const auto &c : cases) {
        // Queued first, because browseForFolder() takes the answer during the call.
        dialogs->queueFolder(c.answer);
        EXPECT_EQ(modBrowse::browseForFolder(c.start, nullptr, "Choose"), c.result)
            << c.start.toStdString();
        EXPECT_EQ(dialogs->browseStarts().back(), c.opensAt) << c.start.toStdString();
    }
    setFileDialogService(nullptr);
    modMisc::releasePreferences();
}
