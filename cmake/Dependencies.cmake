# Every third-party library as an imported target, found once for the whole tree.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
# The event data of a larger event, shared by several server instances.
pkg_check_modules(PQXX REQUIRED IMPORTED_TARGET libpqxx)
pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
find_package(CLI11 REQUIRED)
find_package(box2d 2.4 REQUIRED)
# 3D physics; its headers stay inside src/engine/physics/.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
pkg_check_modules(RE2 REQUIRED IMPORTED_TARGET re2)
if(FAIRO_TESTS OR FAIRO_BENCH)
  # Canned-reply loopback servers in the network tests, and the clients of the server bench.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
# Window, input, drawing, text, pictures and sound: only src/engine/media/ and the desktop shell use them.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
# Voice frames: only src/engine/media/VoiceCodec.cpp uses it.
pkg_check_modules(OPUS REQUIRED IMPORTED_TARGET opus)
# The event server: Beast and Asio (header-only), TLS through OpenSSL.
find_package(Boost 1.81 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
# Video decoding: only src/engine/media/ uses them.
pkg_check_modules(AVFORMAT REQUIRED IMPORTED_TARGET libavformat)
pkg_check_modules(AVCODEC REQUIRED IMPORTED_TARGET libavcodec)
pkg_check_modules(SWSCALE REQUIRED IMPORTED_TARGET libswscale)
pkg_check_modules(SWRESAMPLE REQUIRED IMPORTED_TARGET libswresample)
pkg_check_modules(AVUTIL REQUIRED IMPORTED_TARGET libavutil)
