// The codes of the data-access interface the data layer is written against: data types, states,
// modes, cursor and lock types, command types, cursor abilities, field attributes, schema kinds.
// Values are those the stored documents and the data layer's tables use.
#pragma once
#include <QMetaType>
#include <QVariant>
#include <cstdint>

namespace ado {
enum DataType : int {
    adEmpty = 0,
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBSTR = 8,
    adBoolean = 11,
    adDecimal = 14,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adGUID = 72,
    adBinary = 128,
    adChar = 129,
    adWChar = 130,
    adNumeric = 131,
    adDBDate = 133,
    adDBTime = 134,
    adDBTimeStamp = 135,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
};

enum ObjectState : int { adStateClosed = 0, adStateOpen = 1 };
enum ConnectMode : int { adModeUnknown = 0, adModeRead = 1, adModeWrite = 2, adModeReadWrite = 3 };
enum CursorLocation : int { adUseServer = 2, adUseClient = 3 };
enum CursorType : int {
    adOpenUnspecified = -1,
    adOpenForwardOnly = 0,
    adOpenKeyset = 1,
    adOpenDynamic = 2,
    adOpenStatic = 3
};
enum LockType : int {
    adLockUnspecified = -1,
    adLockReadOnly = 1,
    adLockPessimistic = 2,
    adLockOptimistic = 3,
    adLockBatchOptimistic = 4
};
enum CommandType : int {
    adCmdUnspecified = -1,
    adCmdText = 1,
    adCmdTable = 2,
    adCmdStoredProc = 4,
    adCmdUnknown = 8
};
enum CursorOption : int64_t {
    adMovePrevious = 0x200,
    adBookmark = 0x2000,
    adApproxPosition = 0x4000,
    adAddNew = 0x1000400,
    adDelete = 0x1000800,
    adUpdate = 0x1008000,
};
enum FieldAttribute : int32_t {
    adFldUpdatable = 4,
    adFldUnknownUpdatable = 8,
    adFldFixed = 16,
    adFldIsNullable = 32,
    adFldMayBeNull = 64,
    adFldLong = 128,
};
enum EditMode : int { adEditNone = 0, adEditInProgress = 1, adEditAdd = 2 };
enum BookmarkStart : int { adBookmarkCurrent = 0, adBookmarkFirst = 1, adBookmarkLast = 2 };
enum ParameterDirection : int { adParamInput = 1 };
// Schema rowsets a connection answers.
enum SchemaKind : int {
    adSchemaColumns = 4,
    adSchemaProcedures = 16,
    adSchemaTables = 20,
    adSchemaViews = 23,
    adSchemaDBInfoLiterals = 31,
};
// Families of the type codes (18 and 19 are the unsigned small and whole numbers, 139 the variable
// numeric).
inline bool isWholeType(int t) {
    return t == adSmallInt || t == adInteger || t == adTinyInt || t == adUnsignedTinyInt ||
           t == 18 || t == 19;
}
inline bool isFractionType(int t) {
    return t == adSingle || t == adDouble || t == adCurrency || t == adDecimal || t == adNumeric ||
           t == 139;
}
inline bool isTextType(int t) {
    return t == adBSTR || t == adChar || t == adWChar || t == adVarChar || t == adLongVarChar ||
           t == adVarWChar || t == adLongVarWChar || t == adGUID;
}

// Literal kinds of the literal-information rowset.
enum LiteralKind : int { DBLITERAL_QUOTE_PREFIX = 15, DBLITERAL_QUOTE_SUFFIX = 28 };

// Values: an invalid QVariant is Empty (no value at all); the database's Null is a QVariant
// holding std::nullptr_t, so the two stay apart as the data layer needs them apart.
inline QVariant null() {
    return QVariant::fromValue(nullptr);
}
inline bool isNull(const QVariant &value) {
    return value.metaType() == QMetaType::fromType<std::nullptr_t>();
}
inline bool isEmpty(const QVariant &value) {
    return !value.isValid();
}
} // namespace ado
