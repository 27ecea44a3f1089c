// A document whose data source is a database server that takes the connection and never answers,
// opened from the command line: the designer shows that it is connecting, naming the server,
// and its Cancel gives the user the designer back at once, with the document open (without its
// records) long before the connection's own time would have run out.
#include "DesignerFixture.h"
#include "OdbcTestConfig.h"
#include "SilentServer.h"
#include "TestSupport.h"

#include "samples/modSampleDocuments.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
class Connecting : public Designer {
protected:
    static void SetUpTestSuite() { modSampleDocuments::registerClasses(); }
};

TEST_F(Connecting, CancelWhileASilentServerIsConnectingOpensTheDocumentAtOnce) {
    lwtest::SilentServer silent;
    ASSERT_NE(silent.port(), 0);
    // The driver list the designer's ODBC driver manager reads: the PostgreSQL driver only.
    QFile drivers(home.path() + "/odbcinst.ini");
    ASSERT_TRUE(drivers.open(QIODevice::WriteOnly));
    drivers.write(
        "[PostgreSQL Unicode]\nDriver=" + odbctest::driverLibrary("psqlodbcw.so").toUtf8() + "\n");
    drivers.close();
    auto document =
        modSampleDocuments::makeDocument(modSampleDocuments::singleLabel(4000, 2000), QString());
    modSampleDocuments::addText(*document, "<<Name>>", 14, 200, 150, 3000, 450);
    modSampleDocuments::linkToDataSource(
        *document, 10,
        "DRIVER={PostgreSQL Unicode};Servername=127.0.0.1;Port=" + silent.portText() +
            ";Database=étiquettes;UID=clerk;PWD=secret",
        "people");
    const QString path = home.path() + "/Grüße silent.lbw";
    ASSERT_TRUE(modSampleDocuments::writeDocument(document, path));

    start({path});
    const QString connecting = waitForWindow("^Connecting$");
    ASSERT_FALSE(connecting.isEmpty()) << designer.readAll().toStdString();
    QElapsedTimer sinceShown;
    sinceShown.start();
    // It says which server it waits for.
    EXPECT_FALSE(
        control("^Connecting$", "label",
                "Connecting to the database server '127.0.0.1:" + silent.portText() + "'...")
            .isEmpty());
    EXPECT_EQ(silent.connections(), 1);
    ASSERT_NO_FATAL_FAILURE(click("^Connecting$", "push button", "Cancel"));
    ASSERT_TRUE(waitUntilGone("^Connecting$"));
    // The document's window, while the connection would still be waiting for the server.
    const QString mainWindow = waitForWindow("^Labelwright - \\[Grüße silent\\.lbw\\]$");
    ASSERT_FALSE(mainWindow.isEmpty()) << designer.readAll().toStdString();
    EXPECT_LT(sinceShown.elapsed(), 50000) << "the designer waited for the connection's time";
    // The designer takes the user's keys again.
    ASSERT_NO_FATAL_FAILURE(dismiss("^Tip of the Day$", "Return"));
    EXPECT_EQ(silent.connections(), 1) << "the server is not asked again while nothing changed";
}
} // namespace
