#pragma once

#include <string>
#include <string_view>

namespace qw {

// The one code page 437 table, both ways.
char32_t Cp437ToUnicode(unsigned char code);
// The code page 437 code of a Unicode character, or -1 where it has none.
// Codes 0-31 and 127 map to themselves as well as to their glyphs, so plain
// control characters pass through.
int UnicodeToCp437(char32_t character);

// UTF-8 text to code page 437 codes; a character without a code becomes "?".
std::string ToCp437(std::string_view utf8);
// Code page 437 codes to UTF-8 text (codes 1-31 as their glyphs).
std::string FromCp437(std::string_view codes);
// The character of code page 437 code `code`, as UTF-8 text.
std::string Chr(int code);

// Appends `character` to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t character);
// How many bytes a UTF-8 character that starts with `lead` has; 0 for a
// byte that starts none.
int Utf8Length(unsigned char lead);
// Decodes one UTF-8 character from the front of `text`; returns its length
// in bytes (at least 1; a malformed or overlong form, a surrogate or a value
// past U+10FFFF decodes as U+FFFD, one byte long).
int DecodeUtf8(std::string_view text, char32_t& character);

// `text` without the `blanks` it begins and ends with.
std::string_view Trim(std::string_view text, std::string_view blanks = " ");

}  // namespace qw
