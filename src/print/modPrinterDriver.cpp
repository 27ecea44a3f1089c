/*
 * Answers questions about printers and the platform. The platform id is a constant from which the
 * family tests and name follow, while printer presence and kernel version are looked up on each
 * call.
 */
#include "print/modPrinterDriver.h"

#include "print/modLBD.h"

#include <QSysInfo>

namespace modPrinterDriver {

namespace {
constexpr int32_t kNtFamily = 2;
}

bool isPrinterInstalled() {
    return modLBD::arePrintersInstalled();
}

int32_t GetWinPlatform() {
    return kNtFamily;
}

int32_t GetWinMajorVersion() {
    bool ok = false;
    const int major = QSysInfo::kernelVersion().section(u'.', 0, 0).toInt(&ok);
    return ok ? major : 0;
}

bool isWin9X() {
    return (GetWinPlatform() & 1) != 0;
}

bool isWinNT() {
    return (GetWinPlatform() & 2) != 0;
}

// Id 2 has only bit 1 set, giving "WinNT".
QString getWinPlatformName() {
    if (isWin9X()) return QStringLiteral("Win9X");
    if (isWinNT()) return QStringLiteral("WinNT");
    return QStringLiteral("UNKNOWN");
}

} // namespace modPrinterDriver
