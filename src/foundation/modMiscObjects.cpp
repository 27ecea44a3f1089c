/*
 * Holds the objects the whole process shares, finds the document to open from the command line,
 * and writes key presses as send-keys text. The references live in one function-local state
 * reached through objects(): create and set calls fill it, get calls hand out shared references,
 * and release calls empty it. A maker must be installed before createUccAIDB can succeed. The
 * state is not locked.
 */
#include "modMiscObjects.h"

#include "clsPreferences.h"
#include "modMisc.h"
#include "modStringHandler.h"

#include <QCoreApplication>
#include <optional>

namespace modMisc {
namespace {
// The module state: each reference empty until created and again after release.
struct ProcessObjects {
    std::shared_ptr<clsPreferences> preferences;
    std::shared_ptr<clsUccAIDB> uccAIDB;
    std::shared_ptr<clsTemplateDB> standardTemplateDB;
    std::shared_ptr<clsTemplateDB> customTemplateDB;
    UccAIDBMaker uccAIDBMaker;
    // Empty means never set, which differs from a list set without entries: only the former falls
    // back to the application object's arguments.
    std::optional<QStringList> arguments;
};

ProcessObjects &objects() {
    static ProcessObjects state;
    return state;
}

struct KeyName {
    int32_t code;
    const char *text;
};
// Compared in this order; the first match decides.
constexpr KeyName kKeyNames[] = {
    {8, "{BACKSPACE}"}, {19, "{BREAK}"}, {20, "{CAPSLOCK}"},    {46, "{DELETE}"}, {40, "{DOWN}"},
    {35, "{END}"},      {13, "{ENTER}"}, {27, "{ESC}"},         {47, "{HELP}"},   {36, "{HOME}"},
    {45, "{INSERT}"},   {37, "{LEFT}"},  {144, "{NUMLOCK}"},    {34, "{PGDN}"},   {33, "{PGUP}"},
    {44, "{PRTSC}"},    {39, "{RIGHT}"}, {145, "{SCROLLLOCK}"}, {9, "{TAB}"},     {38, "{UP}"},
};
} // namespace

bool createPreferences() {
    try {
        // The new object is complete before it replaces the old one, so a constructor that throws
        // leaves the earlier preferences in place.
        objects().preferences = std::make_shared<clsPreferences>();
        return true;
    } catch (...) {
        return false;
    }
}
std::shared_ptr<clsPreferences> getPreferences() {
    // The caller shares ownership: a reference it keeps holds the object alive after
    // releasePreferences.
    return objects().preferences;
}
void releasePreferences() {
    objects().preferences.reset();
}

void setUccAIDBMaker(UccAIDBMaker maker) {
    objects().uccAIDBMaker = std::move(maker);
}
bool createUccAIDB() {
    if (!objects().uccAIDBMaker) return false;
    bool loaded = false;
    objects().uccAIDB = objects().uccAIDBMaker(loaded);
    // Success needs both an object and the loaded flag. A table that was made but not opened still
    // stays in the state, so getUccAIDB can return one after false.
    return objects().uccAIDB && loaded;
}
std::shared_ptr<clsUccAIDB> getUccAIDB() {
    return objects().uccAIDB;
}
void releaseUccAIDB() {
    objects().uccAIDB.reset();
}

void setTemplateDBs(std::shared_ptr<clsTemplateDB> standard,
                    std::shared_ptr<clsTemplateDB> custom) {
    objects().standardTemplateDB = std::move(standard);
    objects().customTemplateDB = std::move(custom);
}
std::shared_ptr<clsTemplateDB> getStandardTemplateDB() {
    return objects().standardTemplateDB;
}
std::shared_ptr<clsTemplateDB> getCustomTemplateDB() {
    return objects().customTemplateDB;
}
void releaseTemplateDBs() {
    // Drops this module's reference only; a database is destroyed here if nobody else holds it.
    objects().standardTemplateDB.reset();
    objects().customTemplateDB.reset();
}

void setCommandLineArguments(const QStringList &arguments) {
    objects().arguments = arguments;
}

QString getArgument() {
    QStringList arguments;
    if (objects().arguments)
        arguments = *objects().arguments;
    else if (QCoreApplication::instance())
        arguments = QCoreApplication::arguments().mid(1);
    // The shell has split and unquoted the command line: only the first argument counts.
    if (arguments.isEmpty()) return QString();
    const QString argument = arguments.first().trimmed();
    // A blank argument skips the test and comes back empty. "Box.LBW" passes, while "box.txt"
    // gives the empty text even if a later argument would fit.
    if (!argument.isEmpty() &&
        !modStringHandler::isStringEqual(argument.right(4), QStringLiteral(".lbw"), true))
        return QString();
    return argument;
}

QString getSendKeysText(int32_t keyCode, int32_t shift) {
    QString text;
    // The bits add up, and the prefixes keep this order: shift 3 with key 46 gives "+^{DELETE}".
    if (shift & 1) text += QLatin1Char('+');
    if (shift & 2) text += QLatin1Char('^');
    if (shift & 4) text += QLatin1Char('%');
    for (const KeyName &key : kKeyNames)
        if (key.code == keyCode) return text + QLatin1String(key.text);
    // Codes 112 to 127 are F1 to F16: 115 - 111 is 4, so Alt with 115 gives "%{F4}".
    if (keyCode >= 112 && keyCode <= 127) return text + QStringLiteral("{F%1}").arg(keyCode - 111);
    // These characters have a meaning of their own in the notation, so braces make them literal: a
    // bare "+" would be read as Shift.
    switch (keyCode) {
    case 43:
        return text + QStringLiteral("{+}");
    case 94:
        return text + QStringLiteral("{^}");
    case 91:
        return text + QStringLiteral("{[}");
    case 93:
        return text + QStringLiteral("{]}");
    default:
        // Other codes are taken as the character itself: 65 with shift 2 gives "^A".
        return text + QChar(char16_t(keyCode));
    }
}
} // namespace modMisc
