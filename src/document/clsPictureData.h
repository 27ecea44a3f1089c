// A picture inside the tagged document text, the "PictureData" record: the picture's file image
// packed with zlib, one character per byte in code page 1252, with its two lengths.
#pragma once
#include "foundation/IPersistentObject.h"

#include <QImage>
#include <QString>
#include <cstdint>

class clsPictureData : public IPersistentObject {
public:
    QImage getOriginalPicture() const { return m_picture; }
    // Held as given (pictures are shared and never changed in place).
    void setOriginalPicture(const QImage &picture) { m_picture = picture; }
    // A record carries one picture one way: copying does nothing.
    bool assignObject(const IPersistentObject &) override { return true; }
    // "PictureData" with "PicOriginalSize", "PicCompressedSize" and "PicCompressedData"; the
    // empty text for no picture or one that cannot be saved or packed. The packed bytes never
    // spell "&LT;", "&GT;" or "&#x" (they would read back as one character): the picture is
    // packed anew with other settings until they do not.
    QString writeObject() const override;
    // The current record or the older pound-tagged one ("PICOS", "PICCS", "PICDT"). The empty
    // text drops the picture; data whose length disagrees with the stored size keeps the
    // picture held before; data that cannot be unpacked or loaded leaves no picture.
    bool readObject(const QString &buffer) override;
    static void replacePoundTags(QString &buffer);
    QString getClassName() const override { return QStringLiteral("clsPictureData"); }
    QString getSaveTag() const override { return QStringLiteral("PictureData"); }

    // Whether packed bytes would read back changed from the escaped text.
    static bool spellsAnEscape(const QByteArray &packed);

private:
    mutable int32_t m_imageSize = 0;
    mutable int32_t m_packedSize = 0;
    QImage m_picture;
};
