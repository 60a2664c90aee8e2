# Turns every picture file of PICTURE_DIR into an entry of a generated C++
# source, OUTPUT, holding the file's text as a raw string literal, so the
# pictures stay plain editable files and the binary needs none of them.
# Each text is an array of its own rather than a literal in the table, so the
# linker can place the pictures a start shows beside the rest of the start.
#   cmake -DPICTURE_DIR=dir -DOUTPUT=file.cpp -P embed_pictures.cmake
file(GLOB pictures ${PICTURE_DIR}/*.pic)
list(SORT pictures)

set(delimiter "qwpicture")
set(texts "")
set(entries "")
foreach(picture IN LISTS pictures)
  get_filename_component(name ${picture} NAME_WE)
  string(TOLOWER ${name} name)
  file(READ ${picture} text)
  string(FIND "${text}" ")${delimiter}\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${picture} contains the literal's end marker")
  endif()
  string(MAKE_C_IDENTIFIER ${name} identifier)
  string(SUBSTRING ${identifier} 0 1 first)
  string(SUBSTRING ${identifier} 1 -1 rest)
  string(TOUPPER ${first} first)
  set(identifier "k${first}${rest}")
  string(APPEND texts
    "constexpr char ${identifier}[] = R\"${delimiter}(${text})${delimiter}\";\n")
  string(APPEND entries "    {\"${name}\", ${identifier}},\n")
endforeach()

set(source "// Generated from src/images/pictures/*.pic by embed_pictures.cmake; edit
// the pictures, not this file.
#include \"images/picture_sources.h\"

namespace qw::images {
namespace {
${texts}
constexpr PictureSource kSources[] = {
${entries}};
}  // namespace

std::span<const PictureSource> PictureSources() { return kSources; }

}  // namespace qw::images
")
# Rewritten only when it changes, so an unchanged picture rebuilds nothing.
file(WRITE ${OUTPUT}.new "${source}")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
