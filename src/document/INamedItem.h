// What the named list asks of its items: their name. Designs, layers and object holders answer it.
#pragma once
#include <QString>

class INamedItem {
public:
    virtual ~INamedItem() = default;
    virtual QString getObjectName() const = 0;
    virtual void setObjectName(const QString &name) = 0;
};
