// Opening the standard and custom label-stock template databases at the designer's start-up.
// The template library installs how a database is opened and emptied into a custom one.
#pragma once
#include <QString>
#include <functional>
#include <memory>

class clsTemplateDB;

namespace modMisc {
struct TemplateDBServices {
    // A new database object over the file (its initializeLabelDatabase done).
    std::function<std::shared_ptr<clsTemplateDB>(const QString &path)> open;
    // Turns a fresh copy of the standard database into an empty custom one.
    std::function<void(clsTemplateDB &database)> convertToCustomDatabase;
};
void setTemplateDBServices(TemplateDBServices services);

// Makes the custom database from the standard one when it is missing, then opens both. A copy
// that fails shows the template-database message and opens neither. Nothing happens while no
// template library has installed its services.
void openTemplateDB();
} // namespace modMisc
