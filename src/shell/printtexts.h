// The messages of a print job that failed.
#pragma once

#include <string>
#include <string_view>

// Every reason follows this line.
inline constexpr std::u16string_view kPrintFailed =
    u"Das Bild konnte nicht gedruckt werden!\r\n\r\n";
inline constexpr std::u16string_view kPrintNoPicture = u"Die Datei enthält keine gültigen Bildaten";

// The reason of a print job the spooler did not take: -1 to -5, anything else unknown.
std::u16string_view PrintSpoolerReason(int code);
// kPrintFailed followed by the reason.
std::u16string PrintFailedMessage(std::u16string_view reason);
