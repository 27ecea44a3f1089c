// The application-identifier table "lbw.mdb", opened once a process, with a cache of the last
// row read and of every answer its connection gave. The file holds one row per AI and two stored
// queries: "getDataForAllAI" (AI and Description of every row, in order of AI; a view) and
// "getDataForAI" (the row of the AI given as "ai_"; a query with that parameter). It is reached as
// a read-only Access data source through the data layer's connection; the statements that write a
// new table live in createDB.
#pragma once
#include "clsUccAIRow.h"
#include <cstdint>

#include "barcode/UccAITable.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

class IFlexGrid;
class clsDBConnection;

class clsUccAIDB : public UccAITable {
public:
    // No connection; the cached row is AI "00".
    clsUccAIDB();

    // Shares the other table's connection; the cached row stays this table's own.
    void assignObject(const clsUccAIDB &other);
    void setDBConnection(std::shared_ptr<clsDBConnection> connection);
    std::shared_ptr<clsDBConnection> getDBConnection() const { return m_connection; }

    // The AI, turned into its stored form, has a row.
    bool isAIPresent(const QString &ai) const override;
    // The AI's row has a predefined length (false when it has no row).
    bool getHasPredefinedLength(const QString &ai) const override;
    // The stored form: AIs beginning "31" to "36" or "39" become their first three characters
    // and "y", AIs beginning "23" become "23x", others stay. Always false.
    static bool stripLotOrDecimalNumber(QString &ai);
    // A copy of the AI's row; none when the AI is unknown or no table is open.
    std::shared_ptr<clsUccAIRow> getAISpec(const QString &ai) const;
    // The list of every AI ("AI", "Description") with the selected AI's row selected (the
    // header row when it is not there).
    void fillGridWithAIs(IFlexGrid *grid, const QString &selectedAI) const;
    // Opens the table of the Program Data folder and reads AI "00"; true unless something
    // unexpected failed (a table that cannot be opened shows why and answers every AI unknown).
    bool loadDB();
    // The same with the file given.
    bool loadDB(const QString &path);

    // Writes a new table file with the rows and the notice of where they come from (kept in the
    // file's table "Notice"); false with the reason in *error.
    static bool createDB(const QString &path, const std::vector<clsUccAIRow> &rows,
                         const QString &notice, QString *error);
    // Marks the answers the table gives: a new number whenever they may change (a new
    // connection), never given to two tables.
    uint64_t getAnswersStamp() const { return m_stamp; }

private:
    // Reads the AI's row into the cached row; false when it has none.
    bool updateAISpecCache(const QString &ai) const;
    // The row of one form as the table answers it (none when it has no row), read once a
    // connection; false when the query itself failed.
    bool lookUpRow(const QString &form, std::optional<clsUccAIRow> &row) const;
    // Shows the connection's kept failure, clearing it.
    void showConnectionError() const;
    // Forgets the answers given so far under a new stamp.
    void newAnswers();
    uint64_t m_stamp = 0;
    std::shared_ptr<clsDBConnection> m_connection;
    // The last row read; lookups through const operations change only the two caches.
    mutable std::shared_ptr<clsUccAIRow> m_cached;
    // Every form the connection was asked about and its answer. The file is opened read-only, so
    // an answer stays true while the connection does; UCC/EAN-128 data asks for the same few AIs
    // again and again while it is refined, encoded and drawn.
    mutable QHash<QString, std::optional<clsUccAIRow>> m_answers;
};
