// Hands the label-stock library to the layers below it: the page settings of a document reload
// their label stock through it, and start-up opens the two template databases with it.
#pragma once
#include <QString>
#include <memory>

class clsTemplateDB;

namespace modTemplateClasses {
// Installs the library behind clsPageSettings::resetDefaults.
void registerTemplateClasses();
// A template database object on the file (its initializeLabelDatabase done).
std::shared_ptr<clsTemplateDB> openTemplateDB(const QString &path);
} // namespace modTemplateClasses
