/*
 * Brings up the process-wide services in the order they depend on each other and takes them down
 * again. prepareProcess does the registration that later steps build on, the reserved colours come
 * before the preferences are read, and the preferences supply the language for the localisation
 * database. The Program value picks the steps that are the designer's alone.
 */
#include "modStartup.h"

#include "barcode/modBarcode.h"
#include "barcode/modBarcode2dPdf417.h"
#include "barcode/object/modBarcodeClasses.h"
#include "database/modDatabaseClasses.h"
#include "document/modDocumentClasses.h"
#include "foundation/clsPreferences.h"
#include "foundation/modCST.h"
#include "foundation/modClassFactory.h"
#include "foundation/modColorHooks.h"
#include "foundation/modDefaults.h"
#include "foundation/modFileOperations.h"
#include "foundation/modFilePaths.h"
#include "foundation/modMiscObjects.h"
#include "graphics/modColor.h"
#include "graphics/modGraphicsClasses.h"
#include "images/modFI.h"
#include "modTemplateDBs.h"
#include "modValidation.h"
#include "objects/modFontNames.h"
#include "objects/modLabelObjectClasses.h"
#include "objects/modTextObjectClasses.h"
#include "objects/modVariableDataClasses.h"
#include "platform/devices/Screen.h"
#include "print/engine/modPrintMagStripe.h"
#include "print/thermal/modThermal.h"
#include "templates/clsTemplateDB.h"
#include "templates/modTemplateClasses.h"
#include "text/modL10.h"

namespace modStartup {
namespace {
QString firstScreenFont() {
    return devices::Screen::Fonts(0);
}
} // namespace

void prepareProcess(const QStringList &arguments) {
    modL10::installServices();
    modMisc::setCommandLineArguments(arguments);
    modFilePaths::prepareDataFolder();
    modClassFactory::registerFoundationClasses();
    modDatabaseClasses::registerDatabaseClasses(); // and the data layer's readers below it
    modGraphicsClasses::registerGraphicsClasses();
    modDocumentClasses::registerDocumentClasses();
    modVariableDataClasses::registerVariableDataClasses();
    modTextObjectClasses::registerTextObjectClasses();
    modLabelObjectClasses::registerLabelObjectClasses();
    modBarcodeClasses::registerBarcodeClasses();
    modTemplateClasses::registerTemplateClasses();
    // openTemplateDB reaches the template library only through these two functions and does
    // nothing until they are installed.
    modMisc::setTemplateDBServices(
        {&modTemplateClasses::openTemplateDB,
         [](clsTemplateDB &database) { database.convertToCustomDatabase(); }});
    modThermal::registerThermalPrinting();
    modFI::install();             // the picture library reads what the native loader does not
    modPrintMagStripe::install(); // the card printers' stripe commands
}

void initializeReservedColors() {
    modColor::initializeReservedColors();
    modColorHooks::install({&modColor::replaceReservedColor, &modColor::initializeCustomColors});
    // Handed over as a function, so the foundation can ask the screen for the font name without
    // depending on the screen code.
    modDefaults::setFirstScreenFontSource(&firstScreenFont);
}

bool startProcess(Program program, const QStringList &arguments) {
    prepareProcess(arguments);
    // The reserved colours come first: the preferences store their colours through them.
    initializeReservedColors();

    // A null preferences object is provided for below: the localisation database then opens in
    // English and start-up goes on.
    if (modMisc::createPreferences()) modMisc::getPreferences()->readPreferences();
    const auto preferences = modMisc::getPreferences();
    modL10::openL10Database(modFilePaths::getL10DBPath(),
                            preferences ? preferences->getL10Language() : modL10::English);
    modMisc::createUccAIDB();
    // Encoder tables are built once, after the identifier table; a failure is reported by the
    // initialiser itself and start-up goes on.
    modBarcode::initializeBarcodeEncodingTables();
    modBarcode2dPdf417::initializePdf417EccEncodingTables();
    modFontNames::initializeFontNames();
    if (program == Program::Designer) {
        // Only the designer can be refused here, and by now the preferences, the colours and the
        // localisation database are set up, so false does not mean that nothing needs releasing.
        if (!modCST::canStartApplication()) return false;
        modMisc::openTemplateDB();
    }
    return modValidation::validateInstallation();
}

void endProcess(Program program) {
    if (program == Program::Designer) {
        modFileOperations::deleteTemporaryFiles();
        // Writing has to come before releasePreferences, which gives up the object being written.
        if (const auto preferences = modMisc::getPreferences()) preferences->writeObject();
    }
    modMisc::releasePreferences();
    modMisc::releaseUccAIDB();
    modMisc::releaseTemplateDBs();
    modL10::closeL10Database();
}
} // namespace modStartup
