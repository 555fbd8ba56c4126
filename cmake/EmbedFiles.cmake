# Writes a C++ source holding the bytes of each file in FILES (names joined by "|") under its
# file name, for a program that serves them from memory:
# cmake -DOUTPUT=x.cpp "-DFILES=a.html|b.js" -P EmbedFiles.cmake
string(REPLACE "|" ";" FILES "${FILES}")
set(arrays "")
set(entries "")
set(index 0)
foreach(file IN LISTS FILES)
  get_filename_component(name "${file}" NAME)
  file(READ "${file}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char kFile${index}[] = {${bytes}};\n")
  string(APPEND entries "        {\"${name}\", Bytes(kFile${index}, sizeof kFile${index})},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE "${OUTPUT}.new" "// Made by cmake/EmbedFiles.cmake from server/organiser/web/; do not edit.
#include \"organiser/PageFiles.h\"

namespace fairo::server {

namespace {

std::string_view Bytes(const unsigned char* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

${arrays}
}  // namespace

const std::vector<PageFile>& PageFiles() {
    static const std::vector<PageFile> files = {
${entries}    };
    return files;
}

}  // namespace fairo::server
")
# Rewritten only when it changes, so an unchanged page rebuilds nothing.
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
