#pragma once
// The calls of the GPIB adapter's library U2GPLIB that this program makes,
// declared here from what the program passes and what it relies on. Every
// call returns a 32-bit status, 0 meaning success. Text arguments are
// NUL-terminated single-byte strings; a device is named by its primary
// address as text (" 15").
#include <cstdint>

extern "C" {

// Adapter initialisation; the program passes 0, 0, 0.
typedef std::int32_t U2gpInitFn(std::int16_t a, std::int16_t b, std::int16_t c);
// Delimiter of talk ("t") or listen ("l") transfers.
typedef std::int32_t U2gpDelmFn(const char* mode, std::int16_t code);
// Time limit of bus transfers.
typedef std::int32_t U2gpTmoutFn(std::int16_t limit);
// Interface clear.
typedef std::int32_t U2gpCliFn(void);
// Remote enable.
typedef std::int32_t U2gpRenFn(void);
// Device clear.
typedef std::int32_t U2gpClrFn(const char* address);
// Sends the text to the device, byte for byte.
typedef std::int32_t U2gpWrtFn(const char* address, const char* text);
// Waits for a service request within the limit; 0 when one arrived.
typedef std::int32_t U2gpWsrqFn(std::int16_t limit);
// Serial poll; the device's status byte lands in *status.
typedef std::int32_t U2gpRdsFn(const char* address, std::int32_t* status);
// Device trigger.
typedef std::int32_t U2gpTrgFn(const char* address);
// Binary read of `count` bytes into `buffer`.
typedef std::int32_t U2gpTfrinFn(const char* address, std::int32_t count, std::uint8_t* buffer);

} // extern "C"
