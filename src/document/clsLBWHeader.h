// The "HEAD" record at the start of a document text: which program wrote the file and the
// colour depth of its screen. A new header describes the running program; reading takes every
// value from the file.
//
// We always write 32 bits per pixel and the platform "WinNT": older readers correct the colours of
// a file whose depth is 16 or less (pure blue would become (0, 1, 0)), and expect one of their own
// platform names.
#pragma once
#include "foundation/IPersistentObject.h"

#include <QString>
#include <cstdint>

class clsLBWHeader : public IPersistentObject {
public:
    // Product "Labelwright", version "2.0", the build's edition, 32 bits per pixel, "WinNT".
    clsLBWHeader();
    // "Labelwright <version> (Linux)": the build that writes the file; no reader interprets it.
    static QString buildEdition();

    void assignObject(const clsLBWHeader &other);
    bool assignObject(const IPersistentObject &other) override;
    // A missing "BPP" reads 0; one outside 0 to 255 keeps the value.
    bool readObject(const QString &buffer) override;
    // "PRODUCT", "VERSION", "EDITION", "BPP", "OS"; a depth of 16 or less is written as 32.
    QString writeObject() const override;
    QString getProduct() const { return m_product; }
    void setProduct(const QString &text) { m_product = text; }
    QString getVersion() const { return m_version; }
    void setVersion(const QString &text) { m_version = text; }
    QString getEdition() const { return m_edition; }
    void setEdition(const QString &text) { m_edition = text; }
    uint8_t getBitsPerPixel() const { return m_bitsPerPixel; }
    // "Win9X", "WinNT" or "UNKNOWN" as the file says; a new header says "WinNT".
    QString getWindowsPlatform() const { return m_platform; }
    QString getClassName() const override { return QStringLiteral("clsLBWHeader"); }
    QString getSaveTag() const override { return QStringLiteral("HEAD"); }

private:
    QString m_product;
    QString m_version;
    QString m_edition;
    uint8_t m_bitsPerPixel = 0;
    QString m_platform;
};
