// The process-wide objects (the preferences, the application-identifier table and the two
// label-stock template databases), the designer's document argument and the key text that
// forwards a key press. Start-up creates the objects and shut-down releases them; everything
// else only asks for them.
#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

class clsPreferences;
class clsUccAIDB;
class clsTemplateDB;

namespace modMisc {
// A new preferences object (the defaults) becomes the process-wide one; false after a failure.
bool createPreferences();
std::shared_ptr<clsPreferences> getPreferences(); // none before creation and after release
void releasePreferences();

// The application-identifier table is made by the barcode layer, which installs its maker:
// it creates the table and answers whether loadDB opened it.
using UccAIDBMaker = std::function<std::shared_ptr<clsUccAIDB>(bool &loaded)>;
void setUccAIDBMaker(UccAIDBMaker maker);
bool createUccAIDB(); // false without a maker, or when the table could not be opened
std::shared_ptr<clsUccAIDB> getUccAIDB();
void releaseUccAIDB();

// The template databases; openTemplateDB (start-up) sets them.
void setTemplateDBs(std::shared_ptr<clsTemplateDB> standard, std::shared_ptr<clsTemplateDB> custom);
std::shared_ptr<clsTemplateDB> getStandardTemplateDB();
std::shared_ptr<clsTemplateDB> getCustomTemplateDB();
void releaseTemplateDBs(); // the standard one first, then the custom one

// The program's command-line arguments after its own name, as start-up hands them over (the
// application object's arguments when none were set).
void setCommandLineArguments(const QStringList &arguments);
// The document named by the first argument, trimmed, when it ends in ".lbw" (any case); else "".
QString getArgument();
// The key in the send-keys notation: "+", "^", "%" for Shift (1), Ctrl (2), Alt (4), then the
// key's name in braces or its character.
QString getSendKeysText(int32_t keyCode, int32_t shift);
} // namespace modMisc
