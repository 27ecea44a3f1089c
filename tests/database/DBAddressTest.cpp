/*
 * Checks what a clsDBAddress holds and how it passes that on. An address can be written to and
 * read from element text, and can configure an ado::Connection or be filled from one. The type
 * number decides much of the outcome: which credentials reach the connection, whether the OLE
 * bitmap flag can be set, and whether there is a connection string at all.
 */
#include "database/clsDBAddress.h"
#include "foundation/modFilePaths.h"
#include "platform/ado/Connection.h"

#include <gtest/gtest.h>

TEST(DBAddress, NewAddressIsTheSampleDatabase) {
    clsDBAddress address;
    EXPECT_EQ(address.getDataSourceType(), 0);
    EXPECT_EQ(address.getConnectionSettings(), modFilePaths::getSampleDBPath());
    EXPECT_TRUE(address.getUserID().isEmpty() && address.getUserPassword().isEmpty());
    EXPECT_FALSE(address.getIsReadOnly());
    EXPECT_TRUE(address.getUseOleBmp()) << "the sample database always stores OLE bitmaps";
    EXPECT_TRUE(address.writeObject().contains("<UseOleBmp>True</UseOleBmp>"));
}

// The type can overrule the flag: type 0 answers true even when it is set to false, type 1 keeps
// what was set, and types 2, 8 and 10 answer false even when it is set to true.
TEST(DBAddress, OleBitmapFlagIsNormalisedByType) {
    struct Case {
        int type;
        bool set;
        bool answered;
    };
    const Case cases[] = {{0, false, true}, {1, true, true},  {1, false, false},
                          {2, true, false}, {8, true, false}, {10, true, false}};
    for (const auto &c : cases) {
        clsDBAddress address;
        address.setDataSourceType(c.type);
        address.setUseOleBmp(c.set);
        EXPECT_EQ(address.getUseOleBmp(), c.answered) << c.type;
        // The written element must carry the answered value rather than the one that was set, so
        // both are compared with the same field.
        EXPECT_EQ(address.writeObject().contains("<UseOleBmp>True</UseOleBmp>"), c.answered)
            << c.type;
    }
}

TEST(DBAddress, ElementReadsWhatItCanAndKeepsUnusedTypes) {
    clsDBAddress address;
    // The type is left out, so the address stays at 0. Entity names and the boolean are accepted
    // in capitals: &LT;1&GT; becomes <1>, and TRUE counts as true.
    address.readObject("<DBAddress><ConnectionSettings>C:\\x&LT;1&GT;.mdb</ConnectionSettings>"
                       "<IsReadOnly>TRUE</IsReadOnly></DBAddress>");
    EXPECT_EQ(address.getDataSourceType(), 0);
    EXPECT_EQ(address.getConnectionSettings(), "C:\\x<1>.mdb");
    EXPECT_TRUE(address.getIsReadOnly());

    clsDBAddress unused;
    // Type 6 has no connection string, but its number and settings must survive reading.
    unused.readObject("<DBAddress><DataSourceType>6</DataSourceType><ConnectionSettings>abc</"
                      "ConnectionSettings></DBAddress>");
    EXPECT_EQ(unused.getDataSourceType(), 6);
    EXPECT_EQ(unused.getConnectionSettings(), "abc");
    EXPECT_EQ(unused.getConnectionString(), "");

    clsDBAddress copy;
    // Writing and reading back must give an equal address, including the angle brackets in the
    // path.
    copy.readObject(address.writeObject());
    EXPECT_TRUE(copy.isSameAs(address));
    copy.setConnectionSettings("c:\\X<1>.MDB");
    EXPECT_FALSE(copy.isSameAs(address)) << "paths differing in letter case are not the same";
}

TEST(DBAddress, CredentialsGoWhereTheTypeTakesThem) {
    // The inputs of one address and the credentials the connection should end up with; user ID and
    // password are the same for each case.
    struct Case {
        int type;
        const char *settings;
        const char *user;
        const char *jetPassword;
        const char *password;
    };
    // What the connection holds after the address configured it ("-": no such property).
    const Case cases[] = {
        {1, "/a.mdb", "admin", "pw", ""}, {8, "Payroll", "admin", "-", "pw"},
        {3, "/t/a.csv", "", "-", ""},     {5, "/f/Sales.dbc", "admin", "-", "pw"},
        {5, "/f/Items.dbf", "", "-", ""}, {0, "", "", "", ""},
    };
    for (const auto &c : cases) {
        clsDBAddress address;
        address.setDataSourceType(c.type);
        address.setConnectionSettings(c.settings);
        address.setUserID("admin");
        address.setUserPassword("pw");
        address.setIsReadOnly(true);
        ado::Connection connection;
        ASSERT_TRUE(address.writeToConnection(&connection));
        EXPECT_EQ(connection.connectionString(), address.getConnectionString());
        EXPECT_EQ(connection.property("User ID")->toString(), c.user) << c.type << c.settings;
        const auto jet = connection.property("Jet OLEDB:Database Password");
        // The Jet property is missing for some types, so its pointer is tested before use; "-"
        // stands for its absence.
        EXPECT_EQ(jet ? jet->toString() : QString("-"), c.jetPassword) << c.type << c.settings;
        EXPECT_EQ(connection.property("Password")->toString(), c.password) << c.type << c.settings;
        EXPECT_EQ(connection.mode(), 1);
        EXPECT_TRUE(connection.connectionString().isEmpty() ||
                    !connection.connectionString().contains("Mode=Read;"));
    }
    clsDBAddress access;
    access.setDataSourceType(1);
    access.setConnectionSettings("/a.mdb");
    access.setIsReadOnly(true);
    EXPECT_TRUE(access.getConnectionString().contains("Mode=ReadWrite;"))
        << "the mode comes from the connection's Mode, not the string";
}

TEST(DBAddress, ReadsBackWhatAConnectionDescribes) {
    ado::Connection connection;
    connection.setConnectionString("Provider=MSDASQL.1;Data Source=Payroll");
    connection.setProperty("User ID", "clerk");
    connection.setProperty("Password", "secret");
    connection.setMode(1);
    clsDBAddress address;
    // Starts from a different type to show that reading replaces it. The result is type 10 with
    // the whole string as settings, even though type 8 with "Payroll" would build the same string.
    address.setDataSourceType(1);
    address.setUseOleBmp(true);
    ASSERT_TRUE(address.readFromConnection(&connection));
    EXPECT_EQ(address.getDataSourceType(), 10);
    EXPECT_EQ(address.getConnectionSettings(), "Provider=MSDASQL.1;Data Source=Payroll");
    EXPECT_EQ(address.getUserID(), "clerk");
    EXPECT_EQ(address.getUserPassword(), "secret");
    // Mode 1 on the connection comes back as read-only, the reverse of the mode check in the
    // credentials test.
    EXPECT_TRUE(address.getIsReadOnly());
}
