# Every third-party library as an imported target, found once for the whole tree.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
find_package(CLI11 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
if(FAIRO_TESTS OR FAIRO_BENCH)
  # Canned-reply loopback servers in the network tests, and the clients of the server bench.
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
# The event server: Beast and Asio (header-only), TLS through OpenSSL.
find_package(Boost 1.81 REQUIRED)
find_package(OpenSSL 3 REQUIRED)
