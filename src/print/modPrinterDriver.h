// The machine's answers: is any printer installed, and which platform family and version
// runs the program (the document header records the family's name).
#pragma once
#include <QString>
#include <cstdint>

namespace modPrinterDriver {
bool isPrinterInstalled();
// 2: the multi-user family every current system belongs to; 0 when it cannot be told.
int32_t GetWinPlatform();
// The major version of the running system's kernel; 0 when it cannot be read.
int32_t GetWinMajorVersion();
bool isWin9X();               // bit 0 of the platform id
bool isWinNT();               // bit 1 of the platform id
QString getWinPlatformName(); // "Win9X", "WinNT" or "UNKNOWN"
} // namespace modPrinterDriver
