// One named parameter of a command (stored queries carry named parameters).
#pragma once
#include "AdoTypes.h"

#include <QString>
#include <QVariant>

namespace ado {
struct Parameter {
    QString name;
    int type = adVarWChar;
    QVariant value; // Empty until set
    int32_t attributes = 0;
    int direction = adParamInput;
    int numericScale = 0;
    int precision = 0;
    int32_t size = 0;
};
} // namespace ado
