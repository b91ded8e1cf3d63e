#pragma once
// Code pages: files on disk are in the edition's code page (Edition::codePage:
// "CP1252" for the English editions, "CP932" for the Japanese ones); inside
// the program all text is UTF-8.
#include <cstddef>
#include <string>
#include <string_view>

namespace mira {

// Code page conversion (glibc iconv). `codePage` is an iconv name such as
// "CP1252" or "CP932". Bytes that cannot be converted become '?' (to the code
// page) or U+FFFD (to UTF-8); the conversion itself never fails. The five
// bytes CP1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// control characters of the same value, as Windows does, so that they survive
// a read and a write; so do the single bytes CP932 leaves undefined (0x80,
// 0xA0, 0xFD, 0xFE, 0xFF), which Windows reads as U+0080 and U+F8F0..U+F8F3.
std::string ToUtf8(const std::string& bytes, const std::string& codePage);
// The text of a file's bytes, in UTF-8. A file that begins with the UTF-8
// byte-order mark (a spreadsheet's "CSV UTF-8") is UTF-8 after the mark, in
// every edition; a sequence in it that is not UTF-8 becomes U+FFFD. Any other
// file is in `codePage` (ToUtf8). The program writes its files in its code
// page again, never with the mark.
std::string DecodeFileText(std::string bytes, const std::string& codePage);
// True when every byte is ASCII: such text is the same in UTF-8 and in every
// code page the program writes.
bool IsAscii(std::string_view s);
std::string FromUtf8(const std::string& utf8, const std::string& codePage);
// True when `utf8` survives the way to `codePage` and back unchanged, so that
// a file in that code page can record it (a path with "Ω" does not fit CP1252).
bool FitsCodePage(const std::string& utf8, const std::string& codePage);
// True for the code pages whose bytes 0x00..0x7F are ASCII both ways, so that
// text made of ASCII alone is the same in the code page and in UTF-8.
bool AsciiTransparent(const std::string& codePage);
// The bytes of the UTF-8 character that starts at s[i] (i < s.size()): its
// lead byte and the continuation bytes after it, at most as many as the lead
// byte announces. A broken sequence so counts as one character too.
size_t Utf8SequenceLength(std::string_view s, size_t i);

} // namespace mira
