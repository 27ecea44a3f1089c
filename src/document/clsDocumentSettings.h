// The options of one document beside its page layout: the display unit (0 mils, 1 inches ...
// 11 himetrics), the lock on moving objects, the ruler and grid of its window, whether the card
// has a back side, and the password (plain text; empty: not protected). The DOC_SETTINGS block
// of the document file holds its record; older files carry a DOC_PROP block instead.
#pragma once
#include "clsGridSettings.h"
#include "clsRulerSettings.h"
#include "foundation/IPersistentObject.h"

#include <QString>
#include <cstdint>
#include <memory>

class clsDocumentSettings : public IPersistentObject {
public:
    clsDocumentSettings();

    // Display unit, lock, ruler, grid, double sided, password, in this order.
    void assignObject(const clsDocumentSettings &other);
    bool assignObject(const IPersistentObject &other) override;
    void setDisplayUnit(int32_t unit) { m_displayUnit = unit; }
    int32_t getDisplayUnit() const { return m_displayUnit; }
    void setLockObjects(bool lock) { m_lockObjects = lock; }
    bool getLockObjects() const { return m_lockObjects; }
    // Copy in (none given: fresh defaults, handed back), or the owned live instance.
    void setRulerSettings(std::shared_ptr<clsRulerSettings> &settings);
    std::shared_ptr<clsRulerSettings> getRulerSettings() const { return m_ruler; }
    void setGridSettings(std::shared_ptr<clsGridSettings> &settings);
    std::shared_ptr<clsGridSettings> getGridSettings() const { return m_grid; }
    bool getDoubleSided() const { return m_doubleSided; }
    void setDoubleSided(bool doubleSided) { m_doubleSided = doubleSided; }
    QString getPassword() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }

    QString getClassName() const override { return QStringLiteral("clsDocumentSettings"); }
    QString getSaveTag() const override { return QStringLiteral("DocumentSettings"); }
    QString writeObject() const override;
    // Every key is the first element of its name anywhere in the text; a missing display unit
    // reads 0 (mils).
    bool readObject(const QString &buffer) override;
    // The release-5 form ("PSDSM", "DLO", "DRV" pound tags, rewritten in the caller's text).
    void readObjectVerR5(QString &text);
    // The older DOC_PROP block ("DOCSIZE" and "DOCFrul", rewritten in the caller's text): the
    // display unit from the third field of the document size, the ruler from its key.
    void readOldDOCSettings(QString &text);

private:
    int32_t m_displayUnit = 1;
    bool m_lockObjects = false;
    std::shared_ptr<clsRulerSettings> m_ruler;
    std::shared_ptr<clsGridSettings> m_grid;
    bool m_doubleSided = false;
    QString m_password;
};
